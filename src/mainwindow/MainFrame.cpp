// MainFrame: construction order, lifetime, minimum size and the window size kept across
// runs. The layout itself is in MainFrameLayout.cpp, the tool bar in MainFrameToolbar.cpp.
#include "mainwindow/MainFrame.h"

#include <gdk/gdk.h>
#include <algorithm>
#include <wx/log.h>
#include <wx/panel.h>

#include "controls/ZtInvisibleSplitter.h"
#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "core/EnvironmentInfo.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TaskScheduler.h"
#include "documents/TranscriptMemo.h"
#include "editor/AutoTextOptPanel.h"
#include "editor/TextCtrls.h"
#include "editor/TextPanel.h"
#include "editor/ZtRichTextCtrl.h"
#include "media/MediaDlg.h"
#include "media/MediaSliderPanel.h"
#include "options/HidingBar.h"
#include "options/SpeakerHotkeys.h"
#include "input/FootCtrl.h"
#include "mainwindow/MediaWindowStatSource.h"
#include "mainwindow/MinimumSize.h"
#include "media/MediaAssoc.h"
#include "speakers/SpeakerManager.h"
#include "timemodel/ZtStatComputer.h"

TextPanel* MainFrame::textPanel = nullptr;
ZtRichTextCtrl* MainFrame::memoCtrl = nullptr;
MediaSliderPanel* MainFrame::mediaSliderPanel = nullptr;
int MainFrame::curViewMode = 0;
bool MainFrame::unsavedWorkAtExit = false;
wxWindow* MainFrame::lastFocusedRichTextCtrl = nullptr;

MainFrame::MainFrame(const wxPoint& pos, const wxSize& size)
    // A stored size that is no size at all gives the minimum.
    : wxFrame(nullptr, ID, wxEmptyString, pos, MinimumSize::startSize(size),
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE),
      scrollTimer(this),
      restoredSize(GetSize()) {
  // At the front, so the menu keys and the mnemonics come before any control's catcher.
  GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, true);
  GlobalEventManager::registerCatcher(this, wxEVT_KEY_UP, true);

  if (mainPrefs && mainPrefs->GetPref(LAST_VERSION) != PROGRAM_VERSION)
    mainPrefs->ChangePref(LAST_VERSION, PROGRAM_VERSION);

  createIcons();
  curViewMode = 0;
  lastShownTime = 0;

  createPanels();
  SetMinSize(wxSize(MIN_WIDTH, MIN_HEIGHT));
  restoredSize = GetSize();
  createEditors();
  createToolBar();
  wxBoxSizer* toolBarRow = buildToolBarRow();
  fillLeftSizer(toolBarRow);
  fillRightSizer();
  textPanel->setZoomLevel(mainPrefs ? mainPrefs->GetPrefInt(TEXTZOOMLEVEL) : 0);

  footCtrl = footSwitchDevices ? std::make_unique<FootCtrl>(mainPanel, footSwitchDevices())
                              : std::make_unique<FootCtrl>(mainPanel);

  // The working-time measurement runs as long as the main window does, on the media window.
  ZtStatComputer* measurement = ZtStatComputer::getInstance();
  statSource = std::make_unique<MediaWindowStatSource>(mediaDlg);
  measurement->setMediaSource(statSource.get());
  measurement->setStatDataSink([this](const ZtStatData& data) {
    if (statisticsSink) statisticsSink(data);
  });
  TaskScheduler::getInstance()->addTask(ZtStatComputer::getUpdateInterval(),
                                        ZtStatComputer::getShPtr().get(), -1, -1);

  wxLogMessage("%s", "Connect Panels");
  connectRoutes();
  startPeriodicTasks();

  auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
  mainSizer->Add(normalViewPanel, 1, wxEXPAND);
  mainSizer->Add(distractionFreePanel, 1, wxEXPAND);
  mainPanel->SetSizerAndFit(mainSizer);

  enablePreferencesPane(mainPrefs && mainPrefs->GetPrefBool(SHOW_BAR_LEFT));
  refreshZoomButtons();
  registerForPreferenceEvents();
  createDefaultSpeakers();
  autoTextOptPanel->fillWithAutoTextPrefs();
  importInitialPreset();
  MediaAssoc* associations = MediaAssoc::getInstance();
  associations->load();
  associationsSave = std::make_unique<DeferredSave>(
      associations->getFilePath(),
      [associations](wxString& error) { return associations->save(&error); });
  associations->setChangeHook([this] { associationsSave->noteChange(); });
  // Built once: a language chosen later shows in the file dialogs from the next start.
  fileFilters = FileFilters::build();

  Centre(wxBOTH);
  setTitleText(0, 0, wxEmptyString);
  if (textPanel) textPanel->SetFocus();

  createSplitters();
  if (memoCtrl) {
    wxSize memoSize = memoCtrl->GetSize();
    memoCtrl->SetSize(294, memoSize.y);
    if (memoCtrl->GetContainingSizer()) memoCtrl->GetContainingSizer()->Layout();
  }
  setStaticPageWidthMode(mainPrefs && mainPrefs->GetPrefBool(STATIC_PAGE_WIDTH));
  createToolTips();
  initialized = true;
}

MainFrame::~MainFrame() {
  deregisterFromPreferences();
  CrashGuard::getInstance()->setWriteFailureHook({});
  recordRetry.Stop();
  MediaAssoc::getInstance()->setChangeHook({});
  scrollTimer.Stop();
  if (textPanel) textPanel->Unbind(wxEVT_SIZE, &MainFrame::onEditorSize, this);
  // The editors die after this body, and the one with the focus loses it as it goes: it
  // must not become the remembered editor of a window that is gone.
  if (textPanel)
    textPanel->Unbind(wxEVT_KILL_FOCUS, &MainFrame::onFocusLost, this, TRANSCRIPT_EDITOR_ID);
  if (memoCtrl) memoCtrl->Unbind(wxEVT_KILL_FOCUS, &MainFrame::onFocusLost, this, MEMO_EDITOR_ID);
  // The bar's controls are children of the left panel; it goes before they do.
  formatBar.reset();
  // The media window is a top-level window of its own: the toolkit would only schedule its
  // deletion with the children, after the panels it reports to are gone.
  delete mediaDlg;
  mediaDlg = nullptr;
  TaskScheduler::getInstance()->removeTask(ZtStatComputer::getShPtr().get(), -1);
  TaskScheduler::getInstance()->removeTask(this, -1);
  ZtStatComputer* measurement = ZtStatComputer::getInstance();
  measurement->setMediaSource(nullptr);
  measurement->setStatDataSink({});
  // The editors die with the window; nobody may reach them through the statics after.
  textPanel = nullptr;
  memoCtrl = nullptr;
  mediaSliderPanel = nullptr;
  lastFocusedRichTextCtrl = nullptr;
  TranscriptMemo::setEditor(nullptr);
}

bool MainFrame::Show(bool show) {
  if (show && !IsShown()) {
    sizeAwaitedAfterShow = GetSize();
    passingSizeSeen = false;
  }
  return wxFrame::Show(show);
}

void MainFrame::SetMinSize(const wxSize& minSize) {
  const wxSize current = GetSize();
  wxFrame::SetMinSize(minSize);
  SetSize(std::max(minSize.x, current.x), std::max(minSize.y, current.y));
}

void MainFrame::OnQuit(wxCloseEvent& event) {
  // The toolkit destroys a closed window only when idle, and close requests the user
  // repeated meanwhile still reach it.
  if (closed) return;
  // The tool bar's buttons queue their clicks, and the close request overtakes a click the
  // user gave before it while the program was busy: those come first, so what they change
  // (the side bar shown or hidden) is what gets stored. A close that may not ask (a signal)
  // runs nothing a queued click could start.
  if (event.CanVeto() && wxTheApp) wxTheApp->ProcessPendingEvents();
  wxLogMessage("%s", "=> MAINFRAME::ONQUIT()");
  wxLogMessage("%s", "=> MAINFRAME::DEINIT()");
  wxLogMessage("%s", "\tSynchroMode abschalten");
  textPanel->setSynchro(false);
  wxLogMessage("%s", "\tsave Panel-States");
  storeSideBarState();
  wxLogMessage("%s", "=> MAINFRAME::DEINIT() - DONE");
  wxLogMessage("%s", "\tclose textpanel");
  if (event.CanVeto()) {
    if (!checkForSavingAndProceed()) {
      event.Veto();
      return;
    }
  } else {
    noteUnsavedWorkAtExit();
  }
  // The size is stored while the window manager still tells the window's state.
  wxLogMessage("%s", "\tsave Windowsize");
  persistWindowSize();
  leaveTheScreen();
  if (!workSecured) autosave();
  textPanel->quit();
  if (!workSecured) associationsSave->writeNow();
  wxLogMessage("%s", "\tstopping Autosave");
  TaskScheduler* scheduler = TaskScheduler::getInstance();
  scheduler->removeTask(this, AUTOSAVE_TASK);
  autosaveRetry.Stop();
  footCtrl.reset();  // leaves the scheduler and closes the device
  scheduler->removeTask(ZtStatComputer::getShPtr().get(), -1);
  scheduler->removeTask(this, PARTIME_REFRESH_TASK);
  parTimeTextSlice.Stop();
  parTimeText.reset();
  wxLogMessage("%s", "=> MAINFRAME::ONQUIT() - DONE");
  closed = true;
  Destroy();
}

void MainFrame::leaveTheScreen() {
  // The close is decided: the copies aside of a long transcript and the teardown take a
  // while, and the user need not watch windows that take no more input meanwhile.
  if (mediaDlg) mediaDlg->Hide();
  Hide();
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
}

void MainFrame::secureWorkWithoutClosing() {
  wxLogMessage("%s", "=> MAINFRAME: SECURE WORK WITHOUT CLOSING");
  storeSideBarState();
  noteUnsavedWorkAtExit();
  autosave();
  associationsSave->writeNow();
  workSecured = true;
}

void MainFrame::storeSideBarState() {
  if (mainPrefs && hidingBar) mainPrefs->ChangePref(SHOW_BAR_LEFT, hidingBar->IsShown());
}

void MainFrame::noteUnsavedWorkAtExit() {
  // Nobody could be asked: the autosave copies are all that is left of the work, so the
  // lock file stays and the next start offers them.
  if (isDirty() && !isEmptyTranscript()) unsavedWorkAtExit = true;
}

void MainFrame::persistWindowSize() {
  if (!mainPrefs) return;
  storeWindowSize();
  if (mediaDlg) mediaDlg->rememberPlace();
  windowSizeFinal = true;
  // Full screen and the distraction-free layout go first; the size stored is the one the
  // window had before (held since), whenever the window manager gets round to it.
  const bool maximised = curViewMode != 0 ? maximisedBeforeFullScreen : IsMaximized();
  if (curViewMode != 0) toggleViewMode(true);
  if (maximised)
    Maximize(false);
  else
    Iconize(false);
}

void MainFrame::storeWindowSize() {
  if (!mainPrefs || !initialized || windowSizeFinal) return;
  const bool maximised = curViewMode != 0 ? maximisedBeforeFullScreen : IsMaximized();
  wxSize size = restoredSize;
  // A maximised size taken for a normal one before the window knew it was maximised.
  if (maximised && restoredSize == GetSize() && previousRestoredSize.IsFullySpecified())
    size = previousRestoredSize;
  mainPrefs->ChangePref(WINDOW_MAXIMIZED, maximised);
  mainPrefs->ChangePref(WINDOW_WIDTH, size.GetWidth());
  mainPrefs->ChangePref(WINDOW_HEIGHT, size.GetHeight());
}

void MainFrame::onSize(wxSizeEvent& event) {
  // While it maximises, GTK passes through a transient size that is little more than the
  // decorations; that is no size to come back to.
  const wxSize client = GetClientSize();
  const bool transient = client.x < 10 || client.y < 10;
  // Nor is it a size to lay the window out at: the splitters would give the panes' space
  // away for good. The children keep their sizes until a real size comes.
  if (!transient) event.Skip();
  // While it maps the window, GTK passes through such sizes and the minimum size before it
  // comes back to the size asked for; until then (or until another size arrives) the
  // sizes are not the user's.
  const wxSize size = GetSize();
  if (sizeAwaitedAfterShow != wxDefaultSize) {
    if (size != sizeAwaitedAfterShow && (transient || size == GetMinSize())) {
      passingSizeSeen = true;
      return;
    }
    if (size != sizeAwaitedAfterShow || passingSizeSeen) sizeAwaitedAfterShow = wxDefaultSize;
  }
  // The window manager has answered a full-screen change.
  awaitingWindowResize = false;
  if (fullScreenRequested) {
    // Full screen shows, or was asked for and refused: no size of the normal window.
    if (!transient) fullScreenSize = size;
    return;
  }
  if (leavingFullScreen) {
    // Sizes still of the full screen arrive until the window manager has restored it.
    if (transient || size == fullScreenSize) return;
    leavingFullScreen = false;
  }
  if (!transient && !IsMaximized() && !IsIconized() && !IsFullScreen()) noteNormalSize(size);
  storeWindowSize();
}

void MainFrame::noteNormalSize(const wxSize& size) {
  if (size == restoredSize) return;
  previousRestoredSize = restoredSize;
  restoredSize = size;
}

void MainFrame::onMaximize(wxMaximizeEvent& event) {
  event.Skip();
  // Under X11 the new size may come before the maximised state: that size is no normal one.
  if (IsMaximized() && restoredSize == GetSize() && previousRestoredSize.IsFullySpecified())
    restoredSize = previousRestoredSize;
  storeWindowSize();
}

void MainFrame::createDefaultSpeakers() {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  wxRichTextAttr attr;
  attr.SetFont(Fonts::SPEAKER_STANDARD_FONT);
  attr.SetTextColour(*wxBLACK);
  speakers->createSpeaker("I:", 239, 124, 0, attr);
  speakers->createSpeaker("B:", 73, 147, 199, attr);
  speakers->createHotkeyLabelsForInactiveSpeakers();
}

void MainFrame::importInitialPreset() {
  // The preset is for an empty list; a stored text, even one the rows do not reach (a gap
  // in the numbering), must not be overwritten.
  if (!autoTextOptPanel->isEmpty() || autoTextOptPanel->hasStoredTexts()) return;
  wxFileName preset = EnvironmentInfo::getInstance()->getPresetsDirectory();
  const bool german = mainPrefs && mainPrefs->GetPref(LANGUAGE) == "de";
  preset.SetFullName(german ? "Orlenz-Marrow.zSubstitutions" : "Zuzavedev.zSubstitutions");
  // A missing built-in preset is only logged: the list stays empty.
  autoTextOptPanel->importJsonPreset(preset.GetFullPath(), false);
}

// The foot-switch reader searches every second once start-up asks for it.
void MainFrame::addFootswitchTask() {
  if (footCtrl)
    TaskScheduler::getInstance()->addTask(FootCtrl::SEARCH_INTERVAL_MS, footCtrl.get(), -1, -1);
}
