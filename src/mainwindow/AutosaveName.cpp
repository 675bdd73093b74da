/*
 * Joins the folder, the transcript's name without directory or extension, and the minute; the
 * replacements run before the folder is added, leaving its characters untouched.
 */
#include "mainwindow/AutosaveName.h"

#include <wx/filename.h>

wxString AutosaveName::basePath(const wxString& folder, const wxString& transcriptPath,
                                const wxDateTime& when) {
  wxString name = wxFileName(transcriptPath).GetName() + "_autosave_" +
                  when.Format("%Y-%m-%d_%H%M");
  name.Replace(":", "");
  name.Replace(".", "");
  name.Replace(",", "");
  name.Replace(" ", "_");
  return folder + "/" + name;
}
