// Callback interface of the preference stores: an object that wants to hear about changes
// of a key registers itself with PreferenceManager::registerObserver and deregisters before
// it is destroyed. The store never owns its observers.
#pragma once

#include <wx/string.h>

class PreferenceObserver {
 public:
  enum PreferenceEventType {
    PREF_REMOVED = 0,        // Remove
    PREF_CHANGED = 1,        // Add, ChangePref (real changes only), ResetPref, ResetAll
    PREF_LABEL_CHANGED = 2,  // ChangeLabel
  };

  // Called synchronously on the thread that made the change, after the store holds the new
  // state. The callback may read and change values of the same store, but must not register
  // or deregister observers of it.
  virtual void onPreferenceEvent(wxString key, PreferenceEventType type) = 0;

 protected:
  // Not virtual: observers are never deleted through this interface.
  ~PreferenceObserver() = default;
};
