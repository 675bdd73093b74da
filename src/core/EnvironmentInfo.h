// Where the program finds its folders: the user preference directory, the folder of the
// running executable, the installed presets beside it and the toolkit log file.
// A process-wide object that is never destroyed; every path is computed anew on each call
// from the toolkit's standard paths, so it follows the application name set at start-up.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

class EnvironmentInfo {
 public:
  static EnvironmentInfo* getInstance();

  // The hidden folder named after the application in the home directory (not created).
  wxFileName getPreferenceDirectory() const;
  // The executable's folder, ending in a path separator.
  wxString getExecDirectory() const;
  // The folder "presets" beside the executable's folder.
  wxFileName getPresetsDirectory() const;
  // "log.txt" in the preference directory.
  wxFileName getLogFile() const;

  // The executable's folder for a given executable path (the seam tests use).
  static wxString execDirectoryOf(const wxString& executablePath);
  // The presets folder for a given executable folder.
  static wxFileName presetsDirectoryOf(const wxString& execDirectory);

 private:
  EnvironmentInfo() = default;
};
