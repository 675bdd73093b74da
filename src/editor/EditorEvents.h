// Event types the editors post. CHANGE_POS_AND_PLAY is queued with id 206
// (TRANSCRIPT_EDITOR_ID, used by both editors) and the stamp's time in milliseconds
// (offset taken out) in GetExtraLong() to the editor's parent, and travels up to the
// main window (id 99), which seeks there and plays. The main window posts it itself with
// id 99 for its play-on-position hotkey.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(CHANGE_POS_AND_PLAY, wxCommandEvent);
