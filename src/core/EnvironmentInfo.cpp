/*
 * Derives the program's paths from wxStandardPaths at the time of each call; the rules for the
 * executable and presets folders sit in static helpers that work on a given path.
 */
#include "core/EnvironmentInfo.h"

#include <wx/stdpaths.h>

EnvironmentInfo* EnvironmentInfo::getInstance() {
  // Heap-held and never freed: it is read during shutdown and from static destructors.
  static EnvironmentInfo* instance = new EnvironmentInfo();
  return instance;
}

wxFileName EnvironmentInfo::getPreferenceDirectory() const {
  return wxFileName::DirName(wxStandardPaths::Get().GetUserLocalDataDir());
}

wxString EnvironmentInfo::execDirectoryOf(const wxString& executablePath) {
  return wxFileName(executablePath).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

wxString EnvironmentInfo::getExecDirectory() const {
  return execDirectoryOf(wxStandardPaths::Get().GetExecutablePath());
}

wxFileName EnvironmentInfo::presetsDirectoryOf(const wxString& execDirectory) {
  wxFileName dir = wxFileName::DirName(execDirectory);
  // "/opt/app/bin/" loses its last folder and gains "presets", giving "/opt/app/presets/"; the
  // root has no folder to remove, so it gives "/presets/".
  if (dir.GetDirCount() > 0) dir.RemoveLastDir();
  dir.AppendDir("presets");
  return dir;
}

wxFileName EnvironmentInfo::getPresetsDirectory() const {
  return presetsDirectoryOf(getExecDirectory());
}

wxFileName EnvironmentInfo::getLogFile() const {
  return wxFileName(getPreferenceDirectory().GetPath(), "log.txt");
}
