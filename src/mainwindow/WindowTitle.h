// The main window's title text: current time, total time and the medium's name, followed
// by the product name and version ("00:01:05-3 / 00:45:10-0 - interview.mp3 Zettora
// v7.0.6"). Both times arrive with the user's time offset already applied. No windows.
#pragma once

#include <wx/string.h>

namespace WindowTitle {
// With no medium the name is empty, which leaves two blanks between the dash and the
// product name; that is the title users and scripts know, so it is kept.
wxString format(long currentMs, long totalMs, const wxString& mediaName);
}  // namespace WindowTitle
