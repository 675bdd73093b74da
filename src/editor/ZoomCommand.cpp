#include "editor/ZoomCommand.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/PaintingSteps.h"
#include "editor/TextPanel.h"

#include <optional>

ZoomCommand::ZoomCommand(TextPanel* panel, int oldOffset, int newOffset)
    : wxCommand(true, "ZOOM"), panel(panel), oldOffset(oldOffset), newOffset(newOffset) {}

bool ZoomCommand::Do() {
  apply(newOffset);
  return true;
}

bool ZoomCommand::Undo() {
  apply(oldOffset);
  return true;
}

void ZoomCommand::apply(int offset) {
  wxString message = languagePrefs ? languagePrefs->GetPref("TEXT_ZOOM") : wxString();
  if (message.IsEmpty()) message = "Zoom %d";
  // The translated text is not trusted as a format string: only "%d" is filled in.
  message.Replace("%d", wxString::Format("%d", panel->getZoomLevel(offset)));
  // On a long transcript the walk over every run and the layout of the view are steps of
  // their own: the windows paint between them, and keys typed meanwhile go in after the
  // zoom, in order.
  std::optional<PaintingSteps> steps;
  if (panel->isLongText()) steps.emplace(panel, message);
  // Every run gets its zoomed size as its own, in one walk over the text.
  panel->doZoom(offset, true, true);
  // Clears the selection, places the caret again and takes the typing style from there.
  panel->SelectNone();
  panel->SetCaretPosition(panel->GetCaretPosition());
  panel->PositionCaret();
  panel->takeTypingStyleAtCaret();
  panel->showMessage(message);
}
