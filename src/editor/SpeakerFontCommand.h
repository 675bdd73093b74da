// The undoable change of speakers' fonts ("Set Speaker-Font"): one step of the shared undo
// history that gives one or more speakers a font and font colour and sets
// "APPLY_FONT_TO_PARA" (whether a speaker's font covers the whole paragraph or only the
// name) in the same step. The transcript panel restyles each speaker's paragraphs when it
// hears SPEAKER_FONT_SET; the command lets it do so with the editor's own undo suppressed
// and keeps a copy of every paragraph the restyle may touch, taken just before. Undo puts
// the old values back and then exactly those paragraphs, so formatting the user gave the
// names by hand survives (restyling with the old font would flatten it); Redo runs Do
// again. Neither adds a step.
//
// Created by the speaker rows (one speaker) and the speaker page (all speakers at once,
// one step), handed to SharedUndoHistory, which owns it from then on. It keeps plain
// pointers to its speakers: a speaker removed from the list stays valid and is still
// set; when the speaker list is cleared (a loaded transcript brings its own speakers and
// the records are destroyed) the command forgets its speakers and changes only the
// setting. User-interface thread only.
#pragma once

#include "speakers/SpeakerObserver.h"

#include <memory>
#include <vector>
#include <wx/cmdproc.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/weakref.h>
#include <wx/window.h>

class PaintingSteps;
class Speaker;
class TextPanel;
class wxRichTextParagraph;

class SpeakerFontCommand : public wxCommand, public SpeakerObserver {
 public:
  // The name of the step in the undo history.
  static const char* const STEP_NAME;

  struct Change {
    Speaker* speaker;
    wxFont font;
    wxColour fontClr;
  };

  // `panel` is the transcript editor whose paragraphs follow the speakers (may be null:
  // then only the speakers and the setting change). The old values are read now.
  SpeakerFontCommand(TextPanel* panel, Speaker* speaker, const wxFont& font,
                     const wxColour& fontClr, bool applyToPara);
  SpeakerFontCommand(TextPanel* panel, std::vector<Change> changes, bool applyToPara);
  ~SpeakerFontCommand() override;

  // Creates the command and runs it as the newest step of the shared undo history.
  static bool submit(TextPanel* panel, Speaker* speaker, const wxFont& font,
                     const wxColour& fontClr, bool applyToPara);
  static bool submit(TextPanel* panel, std::vector<Change> changes, bool applyToPara);

  bool Do() override;
  bool Undo() override;
  void notify(SpeakerEvent event) override;

  // The speakers concerned, in the order given (null once the list was cleared).
  std::vector<Speaker*> getSpeakers() const;

 private:
  struct Entry {
    Speaker* speaker;
    wxFont oldFont;
    wxColour oldFontClr;
    wxFont newFont;
    wxColour newFontClr;
  };

  void setValues(bool forward, PaintingSteps& steps);
  void takeSnapshot(PaintingSteps& steps);
  void restoreSnapshot();

  // The editor while it lives (the history outlives the main window's panels).
  TextPanel* livePanel() const;

  wxWeakRef<wxWindow> panel;
  std::vector<Entry> entries;
  bool oldApplyToPara;
  bool newApplyToPara;
  // Copies of the paragraphs the restyle may change, as they were before the last Do,
  // with their ranges in the buffer, and the editor's zoom offset at that time.
  std::vector<std::unique_ptr<wxRichTextParagraph>> snapshot;
  int snapshotOffset = 0;
};
