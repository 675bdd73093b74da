// The what's-new notice at start-up: shown once per major or minor version (and on the
// very first start), then the running version is recorded in "NEWS_HINT_VERSION" however
// the dialog was closed. Reads and writes mainPrefs; user-interface thread.
#pragma once

#include "app/StartupServices.h"

class ProgramVersionNews : public VersionNews {
 public:
  // Whether `running` ("LAST_VERSION") is newer than `seen` ("NEWS_HINT_VERSION") in its
  // major or minor number; patch, pre-release and build play no part.
  static bool isNewerLine(const wxString& seen, const wxString& running);

  void showIfNew(wxWindow* parent) override;
};
