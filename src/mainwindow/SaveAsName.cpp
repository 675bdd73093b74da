/*
 * Works on the text of the paths alone and never looks at the disk.
 */
#include "mainwindow/SaveAsName.h"

#include <wx/filename.h>

wxString SaveAsName::withFilterExtension(const wxString& typedPath,
                                         const wxString& filterExtension) {
  if (filterExtension.empty()) return typedPath;
  // Only the part after the last dot is compared: "a.b" under "rtf" becomes "a.b.rtf".
  const wxString extension = wxFileName(typedPath).GetExt();
  if (extension == filterExtension) return typedPath;
  return typedPath + "." + filterExtension;
}

wxString SaveAsName::proposedName(const wxString& fileName) {
  // The directory goes first, so that a dot in a folder's name is not taken for the extension's:
  // "/my.files/talk.part1.mp3" gives "talk.part1".
  const wxString name = fileName.AfterLast('/');
  const int dot = name.Find('.', true);
  return dot == wxNOT_FOUND ? wxString() : name.Left(dot);
}
