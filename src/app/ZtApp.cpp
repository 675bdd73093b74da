#include "app/ZtApp.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "core/AppGlobals.h"
#include "app/CommandLine.h"
#include "core/CrashGuard.h"
#include "core/SystemErrorText.h"
#include "app/CrashRecovery.h"
#include "app/DisplayLoss.h"
#include "app/TerminationSignals.h"
#include "app/UnreadSettingsNotice.h"
#include "core/DefaultSettings.h"
#include "core/EnvironmentInfo.h"
#include "core/FileUtils.h"
#include "core/GlobalEventManager.h"
#include "core/ImageDB.h"
#include "controls/OpeningDialogKeys.h"
#include "core/InputLock.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "app/StartupServices.h"
#include "core/StatsLog.h"
#include "core/ToolkitLog.h"
#include "core/Fonts.h"
#include "controls/WindowPlacement.h"
#include "dialogs/MessageDlg.h"
#include "documents/SpeakerListing.h"
#include "editor/ZtRichTextCtrl.h"
#include "editor/TextPanel.h"
#include "editor/TextCtrlsHooks.h"
#include "mainwindow/MainFrame.h"
#include "translations/LanguageLoader.h"

ZtApp* ztApp() { return dynamic_cast<ZtApp*>(wxApp::GetInstance()); }

namespace {
void logLine(const wxString& line) { wxLogMessage("%s", line); }

// Asserts stay on in Debian's wx; they are logged, never shown in a modal dialog.
void logAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  wxLogError("%s", wxString::Format("assertion \"%s\" failed in %s (%s:%d) %s", cond, func,
                                    file, line, msg));
}

}  // namespace

bool ZtApp::Initialize(int& argc, wxChar** argv) {
  // When GTK opens the display it loads the whole GL stack only to choose among visuals,
  // which takes a tenth of a second and more. The program draws without GL (libvlc loads
  // its own for video). Programs started later get the user's setting, not this one.
  const bool userChose = std::getenv("GDK_GL") != nullptr;
  if (!userChose) setenv("GDK_GL", "disable", 1);
  const bool initialized = wxApp::Initialize(argc, argv);
  if (!userChose) unsetenv("GDK_GL");
  if (!initialized) return false;

  // From here on a shutdown's signal or the end of the session no longer loses the work.
  TerminationSignals::install([this](int signal) { endOnSignal(signal); });
  DisplayLoss::install([this] { secureOnDisplayLoss(); });
  return true;
}

bool ZtApp::OnInit() {
  // Until log.txt is open, and for good when it cannot be, the log goes to stderr; the
  // toolkit's default target would show dialogs.
  delete wxLog::SetActiveTarget(new wxLogStderr());
  wxSetAssertHandler(logAssertion);

  // The application name alone names the preference directory.
  SetAppName("Zettora");
  SetVendorName("Halvengard");

  EnvironmentInfo* environment = EnvironmentInfo::getInstance();
  const wxFileName preferenceDir = environment->getPreferenceDirectory();
  const wxString preferencePath = preferenceDir.GetPath();
  initPocoLogging(wxFileName(preferencePath, StatsLog::FILE_NAME).GetFullPath());

  const wxString execDir = environment->getExecDirectory();
  {
    wxLogNull quiet;  // a missing folder shows up as the log file failing to open
    wxFileName::Mkdir(preferencePath, 0711, wxPATH_MKDIR_FULL);
  }
  initWxwLogging();
  logLine("------------Zt started-----------------");

  CommandLine commandLine = CommandLine::parse(argc, argv);
  if (commandLine.help) return false;

  images = new ImageDB();
  Fonts::initFonts();
  // The font popup builds its compact formatting bar through these, before any window.
  installFormattingBarHooks();

  mainPrefs = new PreferenceManager(wxFileName(preferencePath, "prefs.pref"));
  mainPrefs->Add("PREFERENCE_PATH", preferencePath, false);
  initSimplePrefs();
  const wxString autosaveDir = wxFileName(preferencePath, "autosave").GetFullPath();
  {
    wxLogNull quiet;  // the crash guard reports an unusable autosave folder
    wxFileName::Mkdir(autosaveDir, 0700, wxPATH_MKDIR_FULL);
  }
  mainPrefs->Add(AUTOSAVE_DIR, autosaveDir, false);
  mainPrefs->Load();
  StartupServices::get().mnemonics->loadFromPrefs();
  settingsFiles = std::make_unique<SettingsFiles>(*mainPrefs, *StartupServices::get().mnemonics);
  initUserPresetFolder(preferenceDir);

  languagePrefs = new PreferenceManager(wxFileName());
  initLanguage();
  // From here on, questions (update, recovery) are asked with the program's own dialogs.
  MessageDlg::installUserQuestions();
  SpeakerListing::setNoticeSink([](const wxString& text, const wxString& hideKey) {
    MessageDlg::displayNotificationDlg(text, hideKey);
  });

  hotKeyPrefs = new PreferenceManager(
      wxFileName(mainPrefs->GetPref("PREFERENCE_PATH"), "hotkeys.pref"));
  MainFrame::initDefaultHotkeys();
  hotKeyPrefs->Load();
  settingsFiles->watchHotkeys(*hotKeyPrefs);

  // The file handlers answer "is this a transcript?" for the files named below.
  TextPanel::initHandler();

  // The server answers while the window is built; the window shows once the check is
  // through, and never when an update is being installed.
  StartupServices::get().updateCheck->startAsking();
  buildMainFrame();
  const bool updating = updateCheck(preferencePath, execDir);
  logLine("UPDATE-CHECK PASSED");
  if (updating) {
    if (mainFrame) mainFrame->Destroy();
    return false;
  }
  showMainFrame();

  // The rest runs once the event loop does: the toolkit maps a shown window only after the
  // window manager has answered, and a video plays in the media window only once that
  // window is mapped (libvlc opens a window of its own otherwise).
  pendingStart = [this, commandLine] { openStartFiles(commandLine); };
  CallAfter(&ZtApp::runPendingStart);
  return true;
}

void ZtApp::runPendingStart() {
  if (!pendingStart) return;
  const std::function<void()> start = std::move(pendingStart);
  pendingStart = nullptr;
  start();
}

void ZtApp::openStartFiles(const CommandLine& commandLine) {
  // A signal heard before this ran is closing the window: nothing more is opened or asked.
  if (endingOnSignal) return;
  // The user who just started the program types for the questions it starts with.
  const OpeningDialogKeys::StartUp startUp;
  tellAboutUnreadSettingsFiles(mainFrame);
  // Each loader shows its own failures; a loader's dialog runs a nested event loop in
  // which the window could be closed, hence the checks.
  bool opened = false;
  if (mainFrame && !commandLine.mediaPath.empty())
    opened = mainFrame->loadNamedMedia(commandLine.mediaPath, commandLine.startMs);
  if (mainFrame && !commandLine.transcriptPath.empty())
    opened = mainFrame->loadTranscript(commandLine.transcriptPath) || opened;
  if (mainFrame && !commandLine.filePath.empty())
    opened = mainFrame->loadFile(commandLine.filePath, true) || opened;

  initCrashGuard(opened);
  // The files above were opened before the crash guard had its folder, so their record
  // went nowhere; without it a crash would reopen the autosave copy with no project, and
  // the user's own file would be lost from the recent list and from the next save.
  if (opened && mainFrame) mainFrame->recordProjectState();
  showNewsForVersion();
  if (mainFrame) mainFrame->addFootswitchTask();
  logLine("START-UP DONE");
}

void ZtApp::buildMainFrame() {
  const wxSize stored(mainPrefs->GetPrefInt(WINDOW_WIDTH),
                      mainPrefs->GetPrefInt(WINDOW_HEIGHT));
  mainFrame = new MainFrame(wxPoint(50, 50), stored);
}

void ZtApp::showMainFrame() {
  // Centred on the display under the pointer, at its size; applied again when the window
  // is mapped, since a window manager may ignore a position given before that.
  WindowPlacement::centreOnPointerDisplay(mainFrame);
  if (mainPrefs->GetPrefBool(WINDOW_MAXIMIZED)) mainFrame->Maximize(true);
  mainFrame->Show();
  mainFrame->Layout();
  SetTopWindow(mainFrame);
}

int ZtApp::OnExit() {
  logLine("=> OnExit()");
  // The lock file of this instance goes first: a crash in the saves below must not leave
  // it behind as if the work were lost.
  removeLockFileUnlessWorkUnsaved();
  wxApp::OnExit();

  logLine("\tdelete Images");
  delete images;
  images = nullptr;

  saveSettingsFiles();
  settingsFiles.reset();

  logLine("\tdelete Prefs");
  delete languagePrefs;
  languagePrefs = nullptr;
  delete hotKeyPrefs;
  hotKeyPrefs = nullptr;
  delete mainPrefs;
  mainPrefs = nullptr;

  logLine("OnExit() - DONE");
  return 0;
}

void ZtApp::removeLockFileUnlessWorkUnsaved() {
  // It stays when the program ended without asking about unsaved work: the next start
  // then offers the autosave copies.
  if (!MainFrame::unsavedWorkAtExit) CrashGuard::getShPtr()->removeLockFile();
}

void ZtApp::saveSettingsFiles() {
  if (!settingsFiles) return;  // nothing loaded yet, or written and gone
  logLine("\tsave Hotkeys");
  if (hotKeyPrefs) settingsFiles->writeHotkeysNow();

  logLine("\tsave Prefs");
  settingsFiles->writePrefsNow();
}

void ZtApp::endOnSignal(int signal) {
  wxLogMessage("Signal %d: ending without asking", signal);
  // Keys typed ahead of a busy editor are the user's text too.
  ZtRichTextCtrl::insertTypedAhead();
  const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop && loop->IsMain() && !loop->IsYielding() && !InputLock::isLocked()) {
    // Nothing waits on the stack: end as a close that may not ask. The work and then the
    // settings are written first: tearing down the windows of a long transcript may take
    // what is left of the signal's time.
    endingOnSignal = true;
    if (mainFrame) {
      mainFrame->secureWorkWithoutClosing();
      mainFrame->storeWindowSize();
    }
    removeLockFileUnlessWorkUnsaved();
    saveSettingsFiles();
    if (mainFrame)
      mainFrame->Close(true);
    else
      ExitMainLoop();
    return;
  }
  // Inside a modal dialog's loop, or still starting: the code waiting for the dialog must
  // not run on with a window that is going. What the close and OnExit would keep is
  // kept here, and the process ends without returning to it.
  if (mainFrame) {
    mainFrame->secureWorkWithoutClosing();
    mainFrame->persistWindowSize();
  }
  removeLockFileUnlessWorkUnsaved();
  saveSettingsFiles();
  logLine("ENDED ON SIGNAL");
  _exit(0);
}

void ZtApp::secureOnDisplayLoss() {
  wxLogMessage("%s", "The display is gone: keeping the work and the settings");
  // The window size is left as stored: reading it back needs the display.
  if (mainFrame) mainFrame->secureWorkWithoutClosing();
  removeLockFileUnlessWorkUnsaved();
  saveSettingsFiles();
}

void ZtApp::OnUnhandledException() {}

int ZtApp::FilterEvent(wxEvent& event) {
  if (pendingStart && InputFilter::isLockType(event.GetEventType())) runPendingStart();
  // The weak reference turns null when the window dies: from then on the filter behaves
  // as before start-up.
  MainFrame* frame = mainFrame.get();
  return inputFilter.filter(event, frame) == InputFilter::PROCESSED ? Event_Processed
                                                                     : Event_Skip;
}

void ZtApp::initPocoLogging(const wxString& statsLogFile) {
  StatsLog::init(std::string(statsLogFile.fn_str()));
}

bool ZtApp::initWxwLogging() {
  return ToolkitLog::install(EnvironmentInfo::getInstance()->getLogFile().GetFullPath());
}

void ZtApp::initUserPresetFolder(const wxFileName& preferenceDir) {
  prepareUserPresets(*mainPrefs, preferenceDir,
                     EnvironmentInfo::getInstance()->getPresetsDirectory());
}

void ZtApp::prepareUserPresets(PreferenceManager& prefs, const wxFileName& preferenceDir,
                               const wxFileName& installedPresets) {
  wxFileName presets(preferenceDir);
  presets.AppendDir("presets");
  bool created;
  {
    wxLogNull quiet;
    created = wxFileName::Mkdir(presets.GetPath(), 0711, wxPATH_MKDIR_FULL);
  }
  if (!created)
    wxLogError("%s", "Couldn't create presets folder in user directory: " +
                         presets.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));

  if (!prefs.keyExists(PRESETS_COPIED)) {
    // Registered first, so the copy is tried once per prefs.pref whatever its outcome.
    prefs.Add(PRESETS_COPIED, "1", false);
    if (installedPresets.DirExists())
      copyFiles(std::string(installedPresets.GetPath().mb_str()),
                std::string(presets.GetPath().mb_str()));
  }
  if (!prefs.keyExists(LAST_PATH_AUTOTEXT))
    prefs.Add(LAST_PATH_AUTOTEXT, presets.GetPath(), false);
}

void ZtApp::initLanguage() const {
  loadLanguage(*mainPrefs, *languagePrefs, *StartupServices::get().languageChooser);
  // The system's error texts in the notices speak the interface's language too.
  setSystemErrorLanguage(std::string(mainPrefs->GetPref(LANGUAGE).utf8_str()));
}

bool ZtApp::updateCheck(const wxString& preferenceDir, const wxString& execDir) {
  return StartupServices::get().updateCheck->run(preferenceDir, execDir, mainFrame);
}

void ZtApp::initSimplePrefs() { DefaultSettings::initSimplePrefs(); }

void ZtApp::initCrashGuard(bool fileOpened) { ::initCrashGuard(mainFrame, fileOpened); }

void ZtApp::showNewsForVersion() {
  // The version the user last heard about is in the settings that could not be read: the
  // user is no newcomer, and the news would come again at every such start.
  if (mainPrefs && mainPrefs->loadError() != 0) return;
  StartupServices::get().versionNews->showIfNew(mainFrame);
}
