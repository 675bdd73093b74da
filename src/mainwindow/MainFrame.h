// The main window of the program (window id 99): one per process, created by ZtApp at
// start-up and destroyed by the toolkit when the user closes it. It builds and joins every
// component of the working window (tool bar, side bar, transcript and memo editors, media
// strip, statistics and autotext area, media window) and is the meeting point of their
// events. MainFrame stays a coordinator: each concern lives in its own MainFrame*.cpp file
// (construction and layout, tool bar, media events and title, input lock and focus, keys,
// actions, hotkey defaults, recovery) or in the component it configures.
//
// Ownership: child windows belong to the toolkit's parent chain; the splitters, the
// foot-switch reader and the statistics adapter are owned here (unique pointers). The
// statics (textPanel, memoCtrl, mediaSliderPanel) are set by the constructor and cleared
// by the destructor, so they are null outside the window's life.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "core/DeferredSave.h"
#include "core/GlobalEventCatcher.h"
#include "core/LockfileData.h"
#include "core/PreferenceObserver.h"
#include "core/TaskHandler.h"
#include "core/WindowIds.h"
#include "documents/DocumentText.h"
#include "mainwindow/FileFilters.h"
#include "mainwindow/InputFilter.h"
#include "mainwindow/PreferenceReaction.h"

class BitmapButton;
class FileDropPanel;
class FootCtrl;
class HidDeviceLayer;
class HidingBar;
class JumpDlg;
class LoadProgressDisplay;
class AutoTextOptPanel;
class MediaDlg;
class MediaSettingsPanel;
class MediaSliderPanel;
class MediaWindowStatSource;
class ScrollBar;
class SearchBar;
class SpeakerHotkeys;
class TextCtrls;
class TextPanel;
class ZtRichTextCtrl;
class ZtInvisibleSplitter;
class ZtLastFilesMenuPopup;
class ZtMenuPopup;
class wxBoxSizer;
class wxPanel;
class wxRichTextCtrl;
class wxSizerItem;
struct ZtStatData;

// Queued by the scheduler's tick to the window; the work runs outside the tick.
wxDECLARE_EVENT(AUTOSAVE_EVENT, wxCommandEvent);
wxDECLARE_EVENT(PARTIME_REFRESH_EVENT, wxCommandEvent);

class MainFrame : public wxFrame,
                  public TaskHandler,
                  public PreferenceObserver,
                  public GlobalEventCatcher,
                  public InputFilterTarget,
                  public PreferenceReactionTarget {
 public:
  static constexpr int ID = MAIN_FRAME_ID;
  // Window and command ids the window gives or relies on.
  static constexpr int MAIN_PANEL_ID = 4;
  static constexpr int NORMAL_VIEW_PANEL_ID = 5;
  static constexpr int DISTRACTION_FREE_PANEL_ID = 6;
  static constexpr int FILE_DROP_ID = 167;
  static constexpr int SIDE_BAR_ID = 183;
  static constexpr int EDITOR_SCROLLBAR_ID = 7777;
  static constexpr int SUPPORT_MAIL_BUTTON_ID = 242;
  // Tool bar buttons and popup items.
  static constexpr int SEARCH_BUTTON_ID = 135;
  static constexpr int SAVE_ID = 145;
  static constexpr int SAVE_AS_ID = 146;
  static constexpr int SAVE_SEPARATOR_ID = 147;
  static constexpr int SAVE_PAR_NUMBERS_ID = 153;
  static constexpr int SAVE_TIMESTAMPS_ID = 154;
  static constexpr int NEW_TRANSCRIPT_ID = 156;
  static constexpr int LOAD_TRANSCRIPT_ID = 157;
  static constexpr int LOAD_MEDIA_ID = 158;
  static constexpr int SYNCHRO_ID = 159;
  static constexpr int UNDO_ID = 160;
  static constexpr int REDO_ID = 161;
  static constexpr int SIDE_BAR_BUTTON_ID = 162;
  static constexpr int TEXT_ZOOM_IN_ID = 192;
  static constexpr int TEXT_ZOOM_OUT_ID = 193;
  static constexpr int RECENT_TRANSCRIPTS_ID = 194;
  static constexpr int RECENT_MEDIA_ID = 195;
  // Smallest window without static page width.
  static constexpr int MIN_WIDTH = 1024;
  static constexpr int MIN_HEIGHT = 720;

  // Builds the window hidden, stores the running version under "LAST_VERSION" and
  // centres it; the caller shows it.
  MainFrame(const wxPoint& pos, const wxSize& size);
  ~MainFrame() override;

  // Sets the minimum and grows the window in each dimension that is smaller than it; the
  // window never shrinks here and keeps its position.
  void SetMinSize(const wxSize& minSize) override;
  // Notes the size the window is shown at, so the passing sizes of the mapping are not
  // taken for the user's.
  bool Show(bool show = true) override;

  // Registers every default hotkey with its translated label in hotKeyPrefs; needs
  // languagePrefs filled and hotKeyPrefs created.
  static void initDefaultHotkeys();

  // --- Opening (MainFrameOpening.cpp) ---
  // A transcript or a medium, by the extension; with `lookUpMedia` a loaded transcript
  // brings its associated medium or the offer to load one. Reports its failures to the
  // user; true when the file was opened.
  bool loadFile(const wxString& path, bool lookUpMedia);
  // Without question, autosave or media offer; true when the transcript was loaded.
  bool loadTranscript(const wxString& path);
  // Opens the medium at the position; false (no message) when it could not.
  bool loadMedia(const wxString& path, long startMs);
  // loadMedia for a medium the user named (a drop, a dialog, the command line): a file
  // that is missing, unreadable or cannot be played is reported to the user.
  bool loadNamedMedia(const wxString& path, long startMs);
  // Asks whether to save a modified transcript; false when the caller must stop (the
  // question or the save was cancelled, or the save failed). `declined` (when given)
  // tells whether the user answered no: the unsaved changes are to be dropped.
  bool checkForSavingAndProceed(bool* declined = nullptr);
  // Before a switch to another transcript: asks to save the one being left (false when the
  // user cancels), then copies its work aside whatever the answer.
  bool leaveTranscript();
  // The open dialog of the tool bar and the load key; the filter follows the kinds.
  void onLoad(bool transcripts, bool media);
  void newTranscript();
  // The folder the open and save dialogs start in ("LAST_PATH").
  static wxString getLastPath();
  void setLastPath(const wxString& filePath);

  // --- Saving (MainFrameSaving.cpp) ---
  // Saves under the current name, or asks for one (always with `saveAs`); true when the
  // transcript was written.
  bool save(bool saveAs);
  // Writes the transcript to the path and does what follows a save; the focus goes back
  // to `focusWindow` (null: the editor that had it last). False when nothing was written.
  bool saveTranscript(const wxString& path, wxWindow* focusWindow);
  void setTranscriptFile(const wxString& path) { curTranscriptPath = path; }
  // Whether the transcript or the memo holds unsaved changes.
  bool isDirty() const;
  void markDirty();
  void markClean();
  bool isEmptyTranscript() const;
  // Brings the lock file's project keys up to date with the current transcript, medium
  // and dirty state, so that recovery after a crash reopens what is open now.
  void recordProjectState();
  // The lock file's entries for the transcript as saved under curTranscriptPath.
  std::map<std::string, std::string> projectRecord(bool dirty) const;

  // Reopens the project described by an orphaned lock file; false when its copy could
  // not be loaded (the user was told, nothing changed), and when this instance's own
  // record of it could not be written yet (the old record must then stay).
  bool recoverProject(LockfileData data);

  // Where the foot-switch reader finds devices; empty: the USB devices (hidapi). Tests
  // set a fake before the window is built.
  static std::function<std::unique_ptr<HidDeviceLayer>()> footSwitchDevices;

  // Registers the foot-switch reader with the task scheduler: a search every 1000 ms
  // (the reader re-times itself while a device is open).
  void addFootswitchTask();

  // Closing: asks about unsaved changes (a cancel keeps the window), writes the autosave
  // copies, stores the window state, stops the periodic work and destroys the window.
  void OnQuit(wxCloseEvent& event);
  // For a program that ends where it cannot close the window (inside a modal dialog's
  // loop, or with the display gone), or before it closes it (a signal): stores the side
  // bar's state, writes the autosave copies and the media associations, as closing without
  // asking would; a close that follows does not write them again. Needs no display.
  void secureWorkWithoutClosing();
  // Takes the main window and the media window off the screen at once, for a close that
  // goes on with its writes and teardown out of sight.
  void leaveTheScreen();
  // Set when the program ended without being allowed to ask about unsaved changes (the
  // session ended, a signal): the lock file must then outlive the program.
  static bool unsavedWorkAtExit;

  // --- Periodic tasks and autosave (MainFrameAutosave.cpp) ---
  static constexpr int AUTOSAVE_TASK = 1;
  static constexpr int PARTIME_REFRESH_TASK = 2;
  // Adds, re-times or removes the autosave task after "AUTOSAVE" and "AUTOSAVE_TIME".
  void updateAutoSaveTask() override;
  // Writes the ".txt" and ".rtf" copies of a modified, non-empty transcript into
  // "AUTOSAVE_DIR" and records the ".rtf" copy in the lock file once both exist; false
  // when a copy could not be written. With `tellUserOfFailure` (the periodic run, where
  // the user can still act) a failure is shown until dismissed, once per run of failures.
  // With `painting`, the writers' progress goes to it (the windows paint between their
  // pieces; the caller holds the input lock); without, the copies are written in one go.
  bool autosave(bool tellUserOfFailure = false, LoadProgressDisplay* painting = nullptr);
  // Follows the autosave before a switch the user answered no: the record names the
  // transcript as saved, or no work at all, so that a recovery never brings the declined
  // text (still copied aside) back into the file the user left. When even that cannot be written,
  // this instance's lock file goes.
  void forgetDeclinedWork();
  // Leaves maximised or minimised state and stores "WINDOW_MAXIMIZED", "WINDOW_WIDTH" and
  // "WINDOW_HEIGHT", so a maximised window keeps its restored size. The sizes the window
  // passes through on its way out are not stored after it.
  void persistWindowSize();
  // Stores the same three settings as the window stands, changing nothing about it; the
  // window does so at every change of its size or state until persistWindowSize.
  void storeWindowSize();

  // --- Input lock and focus (MainFrameFocus.cpp) ---
  bool isLocked() const override;
  bool blockEventsFor(wxWindow* window) const override;
  wxWindow* getLockException() const override;
  // The editor that last lost the keyboard focus; null before either did.
  static wxWindow* getLastFocusedEditor();
  // Focuses the window, or with null the editor that had the focus last (the transcript
  // editor before any editor lost it).
  void focus(wxWindow* window);
  void disableTranscriptPanels();
  void enableTranscriptPanels();

  // --- Keys (MainFrameKeys.cpp) ---
  // Carries out the global hotkey the input filter matched.
  void onKeyDown(wxKeyEvent& event) override;
  // Autotext and speaker hotkeys: the text goes into the focused editor, if one has it.
  bool insertIntoEditor(wxWindow* focused, const EditorInsertion& insertion) override;
  // A dialog the user asked for takes the keys typed for it until it is activated.
  bool keyForOpeningDialog(wxKeyEvent& key) override;
  bool deferClose(wxWindow* window) override;
  void tellInputRefused() override;
  // Catcher of every key-down and key-up: the menu keys, Escape out of full screen, and
  // the tool bar's mnemonics while Alt is held.
  bool handleEvent(wxEvent& event) override;

  // --- Tool bar (MainFrameToolbar.cpp) ---
  void showToolbarMnemonics(bool show);
  void refreshZoomButtons() override;
  void createToolTips() override;

  // --- View modes, static page width, side bar (MainFrameViewModes.cpp) ---
  // Shows or hides the side bar; nothing when it already is so.
  void enablePreferencesPane(bool show);
  // Disables the text zoom buttons while on, writes the fixed-pitch font as the basic
  // font when switched on, switches both editors and sets the minimum size.
  void setStaticPageWidthMode(bool on) override;
  // reset false: the next view mode (0 -> 1 -> 2 -> 0); reset true: the normal window
  // without changing curViewMode (the caller decides what the mode becomes).
  void toggleViewMode(bool reset);
  // Moves the search bar, the transcript and its scroll bar between the normal layout and
  // the dark, centred one; nothing when the requested layout is already in place.
  void setDistractionFreeMode(bool on);
  void setFullScreen(bool on);

  // --- Media and title (MainFrameMedia.cpp) ---
  // The one writer of the title; both times with the offset already applied.
  void setTitleText(long currentMs, long totalMs, const wxString& mediaName) override;
  // Where the working-time measurement's results go; the statistics page installs itself.
  void setStatisticsSink(std::function<void(const ZtStatData&)> sink);

  // --- Actions the tool bar and the hotkeys reach (MainFrameActions.cpp) ---
  void copyCurrentTimeToClipboard();
  void playFromCaret();
  // Shows the go-to-time dialog while a medium is loaded.
  void showJumpDialog();

  void onTask(int id) override;

  // --- Preference reactions (MainFramePreferences.cpp) ---
  // The main and hotkey settings the window follows, registered once by the constructor.
  void registerForPreferenceEvents();
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;
  bool setSaveOptionChecked(int itemId, bool checked) override;
  bool getMediaTimes(long& currentMs, long& lengthMs, wxString& mediaName) override;
  void refreshOffsetLabels(long currentMs, long lengthMs) override;

  // The editors and the media strip, reached by the other components; null outside the
  // window's life.
  static TextPanel* textPanel;
  static ZtRichTextCtrl* memoCtrl;
  static MediaSliderPanel* mediaSliderPanel;
  // 0 normal window, 1 full screen without distractions, 2 full screen.
  static int curViewMode;

  // Read by tests and the other parts of the window.
  BitmapButton* getToolButton(int id) const;
  // The tool bar's menus, built now when the first idle time has not come yet.
  ZtMenuPopup* getSavePopup();
  ZtLastFilesMenuPopup* getRecentTranscriptsPopup();
  ZtLastFilesMenuPopup* getRecentMediaPopup();
  HidingBar* getSideBar() const { return hidingBar; }
  wxPanel* getMainPanel() const { return mainPanel; }
  wxPanel* getLeftPanel() const { return leftPanel; }
  wxPanel* getRightPanel() const { return rightPanel; }
  const wxString& getCurTranscriptPath() const { return curTranscriptPath; }
  bool isInitialized() const { return initialized; }
  MediaDlg* getMediaDlg() const { return mediaDlg; }

 private:
  // Construction steps (MainFrame.cpp, MainFrameLayout.cpp, MainFrameToolbar.cpp).
  void createPanels();
  void createEditors();
  void createToolBar();
  wxBoxSizer* buildToolBarRow();
  void setFixedToolTips();
  void buildToolBarMenus();
  void setMenuToolTips();
  void fillLeftSizer(wxBoxSizer* toolBarRow);
  void fillRightSizer();
  void createSplitters();
  void connectRoutes();
  void createDefaultSpeakers();
  // The built-in autotext preset of the language, when the user's list is empty.
  void importInitialPreset();
  void createIcons();
  void calcAndSetMinSize();
  // The lowest text zoom step the transcript editor allows now.
  int minZoomLevel() const;

  // Event handlers.
  void onSize(wxSizeEvent& event);
  void onActivate(wxActivateEvent& event);
  void onFocusLost(wxFocusEvent& event);
  void onCharHook(wxKeyEvent& event);
  void onShowEvent(wxShowEvent& event);
  void onEditorSize(wxSizeEvent& event);
  void onMaximize(wxMaximizeEvent& event);
  void giveEditorFocusAndCaret();
  void deregisterFromPreferences();
  // A size the window had while normal (neither maximised, minimised nor full screen).
  void noteNormalSize(const wxSize& size);
  // "SHOW_BAR_LEFT" from the side bar's visibility.
  void storeSideBarState();
  // Sets unsavedWorkAtExit when the transcript holds changes that nobody may be asked about.
  void noteUnsavedWorkAtExit();
  void onTextBarCommand(wxCommandEvent& event);
  void onRecentFileLoad(wxCommandEvent& event);
  void onFileDrop(wxCommandEvent& event);
  void onButton(wxCommandEvent& event);
  // Opens a tool bar menu that the first idle time has not built yet.
  void onMenuButtonEnter(wxMouseEvent& event);
  void onMediaStateChange(wxCommandEvent& event);
  void onTimeChange(wxCommandEvent& event);
  void onWaveformCommand(wxCommandEvent& event);
  void onWheel(wxMouseEvent& event);
  void onTimer(wxTimerEvent& event);
  // A close request put off by long work, once that work is done.
  void onDeferredClose(wxTimerEvent& event);
  void startPeriodicTasks();
  void onAutosaveTask(wxCommandEvent& event);
  void onParTimeRefreshTask(wxCommandEvent& event);
  // The text the paragraph-time worker gets is read a slice per turn of the event loop
  // (a long transcript's whole text held the window for tens of milliseconds after every
  // edit); an edit meanwhile starts the read anew.
  void startParTimeText();
  void readParTimeTextOn();
  void handParTimeTextOver(std::string text);
  std::unique_ptr<DocumentText::Utf8Reader> parTimeText;  // null: no read under way
  // Calls readParTimeTextOn: a timer returns to the event loop between the slices, where
  // a chain of CallAfter would run them all in one go.
  wxTimer parTimeTextSlice;
  // The document's paragraph count and length when the read (re)started: an edit the
  // editor does not flag still shows in them.
  std::pair<size_t, long> parTimeTextShape;
  // Foot switch found, lost, or its pedals changed (MainFrameFootSwitch.cpp).
  void onFootswitch(wxCommandEvent& event);
  // Offers the medium associated with the transcript just loaded, or to choose one.
  void askForLoadingFurtherMedia();
  // Every medium goes into the media window through here.
  bool openInMediaWindow(const wxString& path, long startMs);
  // The media open dialog; with `associate` the chosen file is linked to the transcript.
  void openMediaFileWithDlg(bool associate);
  // "LAST_PATH" := the folder a file dialog showed when it closed (nothing when empty).
  void setLastFolder(const wxString& folder);
  // The media position reported by the player, shown in 100 ms steps.
  void showPlayerPosition(long ms);
  void takeNewLength();

  bool initialized = false;
  long lastShownTime = 0;
  wxTimer scrollTimer;
  // Brings a waiting autosave back once the input lock is gone.
  wxTimer autosaveRetry;
  // Looks for the end of the long work that put a close request off.
  wxTimer deferredClose;
  // The user was told of a failed autosave; cleared by the next one that succeeds.
  bool autosaveFailureShown = false;
  // While a recovery loads the copy and the media, the lock file keeps the recovered
  // record: the copy is no project, and a kill then must not lose the real one.
  bool recoveringProject = false;
  // Whether the loaded medium is the current transcript's own: it is not from the moment
  // another transcript replaces the one it was opened with until that transcript's medium
  // is known (opened, chosen, or paired by a save). Until then the lock file names no
  // medium, so a recovery never plays one transcript's recording with another.
  bool mediaIsTranscripts = true;
  // The lock file's "MEDIA_FILE" and "MEDIA_POS" for the medium as it stands now.
  std::map<std::string, std::string> recordedMedia() const;
  // Points the lock file at an autosave copy just written.
  void recordAutosaveCopy(const wxString& copy);
  // A write of the lock file failed: it is tried again every second until it succeeds,
  // and the user hears once per run of failures that a recovery may be incomplete.
  void onRecordWriteFailed();
  void onRecordRetry(wxTimerEvent&);
  wxTimer recordRetry;
  bool recordFailureShown = false;
  int savedScrollPos = -1;
  int savedScrollOffset = -1;
  // A view-mode change waits to put the transcript's top line back; the window manager
  // has yet to give the window its new size.
  bool scrollRestorePending = false;
  bool awaitingWindowResize = false;
  long long scrollRestoreStartMs = 0;
  wxString curTranscriptPath;
  // The transcript that work without a name was recovered from (an older copy of it):
  // the save dialog proposes its name in its folder.
  wxString recoveredFrom;
  FileFilters fileFilters;

  std::unique_ptr<FootCtrl> footCtrl;
  std::unique_ptr<ZtInvisibleSplitter> mainSplitter;
  std::unique_ptr<ZtInvisibleSplitter> rightSplitter;
  std::unique_ptr<ZtInvisibleSplitter> lowerSplitter;
  std::unique_ptr<MediaWindowStatSource> statSource;
  std::unique_ptr<SpeakerHotkeys> speakerHotkeys;
  // Writes the media associations soon after each change.
  std::unique_ptr<DeferredSave> associationsSave;
  std::function<void(const ZtStatData&)> statisticsSink;
  // The autosave copies were written for an end without asking (secureWorkWithoutClosing).
  bool workSecured = false;
  // The window has closed and waits to be destroyed: later close requests find it gone.
  bool closed = false;
  // persistWindowSize has stored the size to come back to.
  bool windowSizeFinal = false;

  wxBoxSizer* normalViewSizer = nullptr;
  wxGridBagSizer* leftGridSizer = nullptr;
  wxBoxSizer* rightSizer = nullptr;
  wxBoxSizer* lowerSizer = nullptr;
  wxPanel* mainPanel = nullptr;
  wxPanel* normalViewPanel = nullptr;
  wxPanel* distractionFreePanel = nullptr;
  wxBoxSizer* distractionFreeSizer = nullptr;
  wxSizerItem* distractionFreeLeftSpacer = nullptr;
  wxSizerItem* distractionFreeRightSpacer = nullptr;
  HidingBar* hidingBar = nullptr;
  wxPanel* rightPanel = nullptr;
  wxPanel* lowerPanel = nullptr;
  wxPanel* leftPanel = nullptr;
  wxGBPosition editorCellPos{3, 2};
  wxBoxSizer* editorSizer = nullptr;
  ScrollBar* textScrollBar = nullptr;
  ScrollBar* memoScrollBar = nullptr;
  // The media window: a top-level window of its own, child of mainPanel.
  MediaDlg* mediaDlg = nullptr;
  // The go-to-time dialog, a child of the window, built and shown by the jump key.
  JumpDlg* jumpDlg = nullptr;
  MediaSettingsPanel* mediaSettingsPanel = nullptr;
  // The statistics panel's slot; the autotext page below it.
  wxWindow* statisticPanel = nullptr;
  AutoTextOptPanel* autoTextOptPanel = nullptr;
  // The formatting bar of the tool bar row (its controls are children of the left panel).
  std::unique_ptr<TextCtrls> formatBar;
  SearchBar* searchBar = nullptr;

  BitmapButton* saveButton = nullptr;
  BitmapButton* loadMediaButton = nullptr;
  BitmapButton* loadTranscriptButton = nullptr;
  BitmapButton* undoButton = nullptr;
  BitmapButton* redoButton = nullptr;
  BitmapButton* showPreferencesButton = nullptr;
  BitmapButton* synchroButton = nullptr;
  BitmapButton* searchButton = nullptr;
  BitmapButton* zoomInButton = nullptr;
  BitmapButton* zoomOutButton = nullptr;
  ZtMenuPopup* savePopup = nullptr;
  ZtLastFilesMenuPopup* lastTranscriptsPopup = nullptr;
  ZtLastFilesMenuPopup* lastMediaPopup = nullptr;
  // The disabled images of the zoom buttons (the buttons do not own them).
  std::vector<std::unique_ptr<wxBitmap>> disabledBitmaps;

  // The size of the window while neither maximised, minimised nor full screen. Under X11
  // leaving the maximised state takes effect only later, so the size is not read then.
  // Held while a view mode other than the normal window is shown and until the window
  // manager has taken the full screen away again.
  wxSize restoredSize;
  // The one before it: the size a maximising reports before the window knows it is
  // maximised is taken back.
  wxSize previousRestoredSize = wxDefaultSize;
  // Full screen asked of the window manager (curViewMode 1 or 2, set already while the
  // request is made), and the time after leaving it until the normal size is back.
  bool fullScreenRequested = false;
  bool leavingFullScreen = false;
  // Whether the window was maximised when full screen began: while full screen shows, the
  // window manager may report it as not maximised.
  bool maximisedBeforeFullScreen = false;
  wxSize fullScreenSize = wxDefaultSize;
  wxSize sizeAwaitedAfterShow = wxDefaultSize;
  bool passingSizeSeen = false;

  static wxWindow* lastFocusedRichTextCtrl;
};
