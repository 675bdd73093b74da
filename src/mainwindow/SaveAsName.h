// How the save dialog's answer becomes the file written, without windows.
#pragma once

#include <wx/string.h>

namespace SaveAsName {
// The path with "." and the chosen filter's extension appended, unless the typed
// extension is exactly that one (letter case counts: "a.RTF" under "rtf" gives
// "a.RTF.rtf").
wxString withFilterExtension(const wxString& typedPath, const wxString& filterExtension);
// The name proposed for a new file: the name of the file it belongs to (the medium, or
// the transcript a recovered copy came from) cut before its last "."; empty when there is
// none or its name has no ".".
wxString proposedName(const wxString& fileName);
}  // namespace SaveAsName
