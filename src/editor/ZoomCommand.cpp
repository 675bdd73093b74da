#include "editor/ZoomCommand.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"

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
  // Both steps change every run's size; frozen around both, the control lays the document
  // out once, at the outer thaw, instead of once per step.
  panel->Freeze();
  panel->doZoom(offset, true);
  panel->increaseSize(0);
  panel->Thaw();
  // Clears the selection, places the caret again and takes the typing style from there.
  panel->MoveRight(0, 0);
  wxString message = languagePrefs ? languagePrefs->GetPref("TEXT_ZOOM") : wxString();
  if (message.IsEmpty()) message = "Zoom %d";
  // The translated text is not trusted as a format string: only "%d" is filled in.
  message.Replace("%d", wxString::Format("%d", panel->getZoomLevel(offset)));
  panel->showMessage(message);
}
