// The undoable zoom step "ZOOM" of the shared undo history: moves the transcript editor
// from one font-size offset to another and back. Created by TextPanel::pushZoom and
// owned by the history from its submission on; the panel outlives the history's use of
// it (the main window clears the history before it destroys the panel).
#pragma once

#include <wx/cmdproc.h>

class TextPanel;

class ZoomCommand : public wxCommand {
 public:
  ZoomCommand(TextPanel* panel, int oldOffset, int newOffset);

  bool Do() override;
  bool Undo() override;

  int getOldOffset() const { return oldOffset; }
  int getNewOffset() const { return newOffset; }

 private:
  void apply(int offset);

  TextPanel* panel;
  int oldOffset;
  int newOffset;
};
