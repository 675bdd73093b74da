// The one application object: brings every process-wide service up in a fixed order at
// start-up (OnInit), sees every event first (FilterEvent), and at exit saves the preference
// files and tears the stores down (OnExit). The process-wide pointers mainPrefs,
// hotKeyPrefs, languagePrefs (AppGlobals.h) and images (ImageDB.h) live from their step in
// OnInit until OnExit.
#pragma once

#include <functional>
#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "app/SettingsFiles.h"
#include "mainwindow/InputFilter.h"
#include "mainwindow/MainFrame.h"

struct CommandLine;
class PreferenceManager;

class ZtApp : public wxApp {
 public:
  // Starts the toolkit without its GL probe (see the definition).
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;
  int FilterEvent(wxEvent& event) override;
  // An error escaping start-up or the event loop ends the program with status 255,
  // silently: no message box.
  void OnUnhandledException() override;

  // What FilterEvent does with each event: the input lock, the global catchers, the help
  // key and the hotkeys, aimed at the main window while it exists.
  InputFilter inputFilter;
  // The main window, from the step that creates it until the window is destroyed; not
  // owned (the reference clears itself when the window dies).
  wxWeakRef<MainFrame> mainFrame;

  // Second logger: console and "ztstats.log" at the given path.
  static void initPocoLogging(const wxString& statsLogFile);
  // Sends the toolkit log to "log.txt" in the preference directory, emptying it. Returns
  // false, leaving the log on the standard error stream, when the file cannot be opened.
  bool initWxwLogging();
  // Registers the defaults of every setting in mainPrefs.
  static void initSimplePrefs();
  // The user's "presets" folder, filled once from the installed presets.
  void initUserPresetFolder(const wxFileName& preferenceDir);
  // The same on any store and with any installed presets folder: creates "presets" in the
  // preference directory, copies the installed files once per store (flag
  // "PRESETS_COPIED") and makes the folder the default of "LAST_PATH_AUTOTEXT".
  static void prepareUserPresets(PreferenceManager& prefs, const wxFileName& preferenceDir,
                                 const wxFileName& installedPresets);
  // Fills languagePrefs with the texts of the chosen language.
  void initLanguage() const;
  // True when an update is being installed and the program must end.
  bool updateCheck(const wxString& preferenceDir, const wxString& execDir);
  // Points the crash guard at the autosave folder and, when no file was opened, offers to
  // recover the project of an instance that did not end normally.
  void initCrashGuard(bool fileOpened);
  // Shows what is new when this version is newer than the last notice; never when
  // "prefs.pref" could not be read, as that notice's version is stored there.
  void showNewsForVersion();

 private:
  // The main window, built hidden while the update server answers, then placed and shown.
  void buildMainFrame();
  void showMainFrame();
  // The notice about settings files that could not be read, the files named on the
  // command line, then the crash guard, the news and the foot switch: the steps of
  // start-up that come once the window is up.
  void openStartFiles(const CommandLine& commandLine);
  // Runs openStartFiles if it has not run yet. A key, click or close request that comes
  // before it (the main window takes input before the loop is idle) waits for it, as the
  // user gave it after starting the program with those files.
  void runPendingStart();

  // SIGTERM, SIGHUP or SIGINT, heard on the user-interface thread: the program ends as a
  // close that may not ask would end it, without asking anything, the work and the
  // settings written before the windows are torn down.
  void endOnSignal(int signal);
  // The display went away: the autosave copies and the settings files are written before
  // the toolkit ends the process.
  void secureOnDisplayLoss();
  // This instance's lock file, unless it records work that was not saved.
  void removeLockFileUnlessWorkUnsaved();
  // "hotkeys.pref" (speaker bindings by position), then the autotexts into "prefs.pref"; may
  // run more than once.
  void saveSettingsFiles();
  bool endingOnSignal = false;
  // openStartFiles with the command line, until it runs.
  std::function<void()> pendingStart;
  // Writes the settings files soon after each change, from loading them to the exit.
  std::unique_ptr<SettingsFiles> settingsFiles;
};

// The running ZtApp, or null when the application object is another one (tests). The
// program's entry point (main.cpp) creates it; libraries and tests never do.
ZtApp* ztApp();
