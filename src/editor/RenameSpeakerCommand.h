// The undoable rename of a speaker ("RENAME_SPEAKER"): one step of the shared undo
// history that changes the speaker's name and the names at the start of the speaker's
// paragraphs together, in both directions. The text edits run with the editor's own
// undo suppressed, so that nothing else records them; the step keeps where it wrote, so
// Undo and Redo put back exactly what Do changed (the history is strictly last in,
// first out, so the text is then exactly as Do left it).
//
// Created by TextPanel::renameSpeaker, owned by the history. A speaker removed in the
// meantime is no longer touched; the text still follows.
#pragma once

#include "speakers/SpeakerObserver.h"

#include <string>
#include <vector>
#include <wx/cmdproc.h>

class Speaker;
class TextPanel;

class RenameSpeakerCommand : public wxCommand, public SpeakerObserver {
 public:
  RenameSpeakerCommand(TextPanel* panel, Speaker* speaker, std::string oldName,
                       std::string newName);
  ~RenameSpeakerCommand() override;

  bool Do() override;
  bool Undo() override;
  void notify(SpeakerEvent event) override;

  Speaker* getSpeaker() const { return speaker; }

 private:
  void apply(bool forward);

  TextPanel* panel;
  Speaker* speaker;
  std::string oldName;
  std::string newName;
  bool runBefore = false;
  // Character positions of the names in the text before the first Do, ascending.
  std::vector<long> positions;
};
