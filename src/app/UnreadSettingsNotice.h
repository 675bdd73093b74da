// The start-up notice about settings files that are there but could not be read
// ("prefs.pref", "hotkeys.pref", the media associations). Their stores leave such a file
// alone for the whole session; the user is told once which files, and why, so that the
// settings missing from this session are not taken for lost. User-interface thread, once
// the message dialogs are installed as the `UserQuestions`.
#pragma once

class wxWindow;

// Logs and shows one notice over the parent (may be null) naming each such file with the
// system's error; does nothing when every file was read or is missing.
void tellAboutUnreadSettingsFiles(wxWindow* parent);
