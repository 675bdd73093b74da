// The name of an autosave copy, without windows: the transcript's name, "_autosave_" and
// the local minute ("2024-01-31_1542"), with ":", "." and "," removed and blanks turned
// into "_". Copies of one transcript within one minute share the name.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

namespace AutosaveName {
// The folder, "/" and the name, without extension.
wxString basePath(const wxString& folder, const wxString& transcriptPath, const wxDateTime& when);
}  // namespace AutosaveName
