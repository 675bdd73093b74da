// A preference store: text values under text keys, with a registered default and a display
// label per key, observers that hear about changes, and an optional backing file in the
// ".pref" format (one "key=value" line per entry, UTF-8, sorted). The application creates
// the three process-wide stores (see AppGlobals.h); values are used on the user-interface
// thread only, the observer registry is guarded by its own lock.
#pragma once

#include <functional>
#include <map>
#include <shared_mutex>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include "core/PreferenceObserver.h"

WX_DECLARE_STRING_HASH_MAP(wxString, preferenceMap);

class PreferenceManager {
 public:
  // An empty file name makes a store that lives in memory only.
  explicit PreferenceManager(wxFileName file);
  // Drops everything without saving and without notifying anybody.
  ~PreferenceManager();

  PreferenceManager(const PreferenceManager&) = delete;
  PreferenceManager& operator=(const PreferenceManager&) = delete;

  bool keyExists(const wxString& key) const;
  bool labelExists(const wxString& key) const;

  // The value; "" for a missing key (the default is not consulted, nothing is created).
  wxString GetPref(const wxString& key) const;
  // True exactly when GetPrefInt gives 1.
  bool GetPrefBool(const wxString& key) const;
  // The leading decimal integer (white space skipped, optional sign), 0 when there is none;
  // numbers beyond the 32-bit range read as the nearest end of it.
  int GetPrefInt(const wxString& key) const;
  // The same reading as GetPrefInt, widened to long.
  long GetPrefLong(const wxString& key) const;
  wxString GetLabel(const wxString& key) const;

  // The first key (in the map's iteration order) whose value / label equals the text; "".
  wxString findByVal(const wxString& text) const;
  wxString findByLabel(const wxString& text) const;
  // The keys that begin with the prefix, in the map's iteration order.
  std::vector<wxString> keysStartingWith(const wxString& prefix) const;

  // Sets value and default; a resettable key is appended to the reset list. Always notifies
  // PREF_CHANGED, also when nothing changed.
  void Add(const wxString& key, const wxString& value, bool resettable = false);
  void Add(const wxString& key, const wchar_t* value, bool resettable = false);
  // Narrow literals are taken as UTF-8 (without this they would bind to the bool form).
  void Add(const wxString& key, const char* value, bool resettable = false);
  void Add(const wxString& key, int value, bool resettable = false);
  void Add(const wxString& key, long value, bool resettable = false);
  void Add(const wxString& key, bool value, bool resettable = false);

  // Stores the value and notifies PREF_CHANGED only when it differs from the current one
  // (a missing key counts as "" and is created).
  void ChangePref(const wxString& key, const wxString& value);
  void ChangePref(const wxString& key, const wchar_t* value);
  void ChangePref(const wxString& key, const char* value);
  void ChangePref(const wxString& key, int value);
  void ChangePref(const wxString& key, long value);
  void ChangePref(const wxString& key, bool value);

  // Sets the label without notifying.
  void AddLabel(const wxString& key, const wxString& label);
  // Sets the label and always notifies PREF_LABEL_CHANGED.
  void ChangeLabel(const wxString& key, const wxString& label);
  // Erases value and label (the default and the reset-list places stay); always notifies
  // PREF_REMOVED.
  void Remove(const wxString& key);
  // ChangePref with the key's default ("" when it has none); nothing for the empty key.
  void ResetPref(const wxString& key);
  // Sets every key of the reset list back to its default, in list order.
  void ResetAll();
  // Copies every pair into the values; defaults and labels untouched, nobody notified.
  void SetPreferences(const preferenceMap& values);

  // base + index in decimal: ("LAST_MEDIA_", 1) gives "LAST_MEDIA_1".
  static wxString createKey(const wxString& base, int index);

  // Reads the backing file into the values (keys not in the file keep theirs). A missing
  // file changes nothing. A file that is there, or cannot be asked about (a failed stat
  // other than by its absence), but cannot be read (loadError) is logged and
  // not read at all, and this store never writes over it: what it holds is unknown, so
  // every later Save leaves it alone for the rest of the session. Lines that are
  // not UTF-8 are read as Latin-1 (and logged); a UTF-16 or UTF-32 file that does not
  // decode is logged and not read. In both cases the file's bytes are kept aside as
  // "<name>.bak-<date>" by the first Save that changes the file.
  void Load();
  // Writes all values to the backing file through a temporary file beside it that is
  // renamed over it. Entries the format cannot hold (a key with "=" or a line break, a
  // value with a line break) stay in memory and are logged. Failures are logged; the old
  // file then stays as it was (also when its original content had to be kept aside first
  // and that failed), and the result is false with the reason in `error` when given. After
  // a Load that could not read the file it writes nothing and reports success.
  bool Save(wxString* error = nullptr);
  // The system's error (errno) of the Load that found the file but could not read it; 0
  // when the file was read or is missing.
  int loadError() const { return unreadFileError; }
  // The system's error (errno) of the last Save that failed at a system call; 0 after a
  // success, or when the failure had no such cause.
  int saveError() const { return saveFailureErrno; }

  // Called after every change of a value (not of a label or default alone), before the
  // observers hear of it; the settings files use it to be written soon after. Empty: none.
  void setChangeHook(std::function<void()> hook) { changeHook = std::move(hook); }
  // Applied by Save to a copy of the values before they are written; the values in memory
  // stay as they are. Empty: the values are written as they are.
  void setSaveAdjustment(std::function<void(preferenceMap&)> adjust) {
    saveAdjustment = std::move(adjust);
  }

  // With first set, ahead of every registration the key has now; otherwise behind them.
  // Made during a notification, it hears from the next one on.
  void registerObserver(PreferenceObserver* observer, const wxString& key, bool first = false);
  // Removes every registration of the observer. Made during a notification, the removed
  // registrations are not called by the rest of that walk.
  void deregisterObserver(PreferenceObserver* observer);
  // Removes the first registration (in notification order) of the observer under the key.
  void deregisterObserver(PreferenceObserver* observer, const wxString& key);

  const wxFileName& getFile() const { return file; }

 private:
  struct Registration {
    unsigned long long id;
    PreferenceObserver* observer;
  };

  void notifyObservers(wxString key, PreferenceObserver::PreferenceEventType type);
  void valueChanged() const {
    if (changeHook) changeHook();
  }
  bool isRegistered(const wxString& key, unsigned long long id) const;
  // Notes a file that is there, or may be, but could not be read: no Save writes over it.
  void refuseUnreadFile(const wxString& path, int error);

  preferenceMap values;
  preferenceMap labels;
  preferenceMap defaults;
  wxFileName file;
  mutable std::shared_mutex observerLock;
  std::map<wxString, std::vector<Registration>> observers;
  unsigned long long lastRegistrationId = 0;
  std::vector<wxString> resettableKeys;
  std::function<void()> changeHook;
  std::function<void(preferenceMap&)> saveAdjustment;

  // The errno of a Load that found the file but could not read it: Save leaves it alone.
  int unreadFileError = 0;
  int saveFailureErrno = 0;
  // The file's bytes as read, while they must be kept aside before the next save.
  bool keepOriginalBeforeSave = false;
  std::string originalBytes;
};
