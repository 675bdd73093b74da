// A settings store in memory that stands in for mainPrefs while a test runs.
#pragma once

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

#include <wx/filename.h>

class MemoryPrefs {
 public:
  MemoryPrefs() : previous(mainPrefs) { mainPrefs = &store; }
  ~MemoryPrefs() { mainPrefs = previous; }
  MemoryPrefs(const MemoryPrefs&) = delete;
  MemoryPrefs& operator=(const MemoryPrefs&) = delete;

  void set(const wxString& key, const wxString& value) { store.ChangePref(key, value); }

  PreferenceManager store{wxFileName()};

 private:
  PreferenceManager* previous;
};
