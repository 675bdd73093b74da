// The three process-wide preference stores. The application object creates them at
// start-up (mainPrefs, then languagePrefs, then hotKeyPrefs), saves the file-backed two and
// deletes all three at exit; until then, and after, they are null.
#pragma once

class PreferenceManager;

// Every setting of the program ("prefs.pref" in the user preference folder).
extern PreferenceManager* mainPrefs;
// The binding of every hotkey action, with translated action names as labels ("hotkeys.pref").
extern PreferenceManager* hotKeyPrefs;
// The user-visible texts of the chosen language by translation key (memory only).
extern PreferenceManager* languagePrefs;
