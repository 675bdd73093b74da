// MainFrame: the panels, the editors and the media strip, their sizers and splitters, and
// the table of event routes into the window.
#include "mainwindow/MainFrame.h"
#include "mainwindow/StatisticPanel.h"
#include "mainwindow/UiText.h"

#include <wx/log.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include "controls/FileDropPanel.h"
#include "controls/RichTextFileDropTarget.h"
#include "controls/Sash.h"
#include "controls/ScrollBar.h"
#include "controls/Slider.h"
#include "controls/ZtInvisibleSplitter.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "documents/TranscriptMemo.h"
#include "editor/AutoTextOptPanel.h"
#include "editor/ConvertTimeStampCommand.h"
#include "editor/EditorEvents.h"
#include "editor/SearchBar.h"
#include "editor/TextCtrls.h"
#include "editor/TextPanel.h"
#include "editor/ZtRichTextCtrl.h"
#include "input/FootCtrl.h"
#include "media/MediaDlg.h"
#include "media/MediaSettingsPanel.h"
#include "media/MediaSliderPanel.h"
#include "media/Waveform.h"
#include "media/MediaEvents.h"
#include "options/HidingBar.h"
#include "options/SpeakerHotkeys.h"

namespace {
const wxColour PANEL_COLOUR(71, 71, 71);
const wxColour DISTRACTION_FREE_COLOUR(60, 60, 60);
constexpr int KNOB = Slider::KNOB_RADIUS;

wxPanel* plainPanel(wxWindow* parent, const wxColour& colour) {
  auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxBORDER_NONE);
  panel->SetBackgroundColour(colour);
  return panel;
}

}  // namespace

void MainFrame::createPanels() {
  wxLogMessage("%s", "CREATE PANELS");
  mainPanel = new wxPanel(this, MAIN_PANEL_ID, wxDefaultPosition, wxDefaultSize,
                          wxCLIP_CHILDREN | wxWANTS_CHARS);
  mainPanel->SetBackgroundColour(PANEL_COLOUR);

  distractionFreePanel = new wxPanel(mainPanel, DISTRACTION_FREE_PANEL_ID, wxDefaultPosition,
                                     wxDefaultSize, wxWANTS_CHARS);
  distractionFreePanel->SetBackgroundColour(DISTRACTION_FREE_COLOUR);
  distractionFreePanel->Hide();
  distractionFreeSizer = new wxBoxSizer(wxHORIZONTAL);
  distractionFreeLeftSpacer = distractionFreeSizer->Add(0, 0, 20);
  distractionFreeRightSpacer = distractionFreeSizer->Add(0, 0, 20);
  distractionFreePanel->SetSizerAndFit(distractionFreeSizer);

  normalViewPanel = new wxPanel(mainPanel, NORMAL_VIEW_PANEL_ID, wxDefaultPosition,
                                wxDefaultSize, wxWANTS_CHARS);
  normalViewPanel->SetBackgroundColour(PANEL_COLOUR);

  // Files dropped anywhere on the window arrive as commands with this id.
  mainPanel->SetDropTarget(new FileDropPanel(mainPanel, FILE_DROP_ID));

  leftPanel = plainPanel(normalViewPanel, PANEL_COLOUR);

  wxLogMessage("%s", "MEDIAPLAYER-DLG");
  mediaDlg = new MediaDlg(mainPanel);
  if (mainPrefs) {
    mediaDlg->setVolume(mainPrefs->GetPrefInt(PLAYER_VOL));
    mediaDlg->setRate(mainPrefs->GetPrefInt(PLAYER_RATE));
  }

  hidingBar = new HidingBar(leftPanel, wxDefaultPosition, wxSize(320, -1), mediaDlg, this);
  hidingBar->SetId(SIDE_BAR_ID);
  hidingBar->SetMinSize(wxSize(320, 100));
  hidingBar->Hide();
  // Before any speaker exists: every speaker gets its hotkey as it is added. The speaker
  // page, hidden with the bar, is built with the bar's other pages.
  speakerHotkeys = std::make_unique<SpeakerHotkeys>();
  hidingBar->includeSpeakerPage();

  rightPanel = plainPanel(normalViewPanel, PANEL_COLOUR);
  rightPanel->SetMinSize(wxSize(294, -1));
  lowerPanel = plainPanel(rightPanel, rightPanel->GetBackgroundColour());

  wxLogMessage("%s", "CREATE SIZERS");
  normalViewSizer = new wxBoxSizer(wxHORIZONTAL);
}

void MainFrame::createEditors() {
  mediaSliderPanel = new MediaSliderPanel(leftPanel);

  // The formatting bar in the tool bar row serves whichever editor has the focus; the
  // search fields keep the editor's selection, which Replace acts on.
  formatBar.reset(TextCtrls::createCtrls(leftPanel));
  formatBar->setKillExternalSelections(false);
  textScrollBar = new ScrollBar(leftPanel, EDITOR_SCROLLBAR_ID);
  textScrollBar->setWidth(16, 16);
  textPanel = new TextPanel(leftPanel, formatBar.get(), textScrollBar);
  textScrollBar->setScrollObject(textPanel, true);

  memoScrollBar = new ScrollBar(rightPanel, EDITOR_SCROLLBAR_ID);
  memoScrollBar->setWidth(16, 16);
  memoCtrl = new ZtRichTextCtrl(rightPanel, MEMO_EDITOR_ID, formatBar.get(), memoScrollBar);
  memoScrollBar->setScrollObject(memoCtrl, true);
  memoCtrl->GetBuffer().SetMargins(10, 10, 10, 10);
  memoCtrl->SetMinSize(wxSize(-1, 200));
  TranscriptMemo::setEditor(memoCtrl);
  hidingBar->addEditor(textPanel);
  hidingBar->addEditor(memoCtrl);

  // The rich-text control installs a target that takes only its own text drags; the
  // composite one also hands dropped files to the window like a drop anywhere else.
  for (wxRichTextCtrl* editor : {static_cast<wxRichTextCtrl*>(textPanel),
                                 static_cast<wxRichTextCtrl*>(memoCtrl)})
    editor->SetDropTarget(new RichTextFileDropTarget(editor, mainPanel, FILE_DROP_ID));

  // The working-time measurement's results go to the statistics panel while it lives.
  auto* statistics = new StatisticPanel(lowerPanel);
  statisticPanel = statistics;
  setStatisticsSink(statistics->statDataSink());
  statisticPanel->SetMinSize(wxSize(-1, 100));
  autoTextOptPanel = new AutoTextOptPanel(lowerPanel, wxID_ANY);
  autoTextOptPanel->SetMinSize(wxSize(-1, 80));

  // Return in a single-line field sends the focus back to the editor that had it.
  ZtTextCtrl::setEnterFocusTarget([] { return MainFrame::getLastFocusedEditor(); });
  // Alt with the wheel over an editor zooms the waveform, as over the rest of the window.
  ZtRichTextCtrl::setWaveformZoomHook([](bool zoomIn) {
    if (!MainFrame::mediaSliderPanel) return;
    if (zoomIn)
      MainFrame::mediaSliderPanel->zoomIn();
    else
      MainFrame::mediaSliderPanel->zoomOut();
  });
}

void MainFrame::fillLeftSizer(wxBoxSizer* toolBarRow) {
  leftGridSizer = new wxGridBagSizer(0, 0);
  leftGridSizer->Add(0, -1, wxGBPosition(0, 0));
  leftGridSizer->Add(29, 26, wxGBPosition(0, 1));
  leftGridSizer->Add(toolBarRow, wxGBPosition(1, 0), wxGBSpan(1, 3), wxEXPAND);
  leftGridSizer->Add(0, 7, wxGBPosition(2, 3));
  leftGridSizer->Add(hidingBar, wxGBPosition(3, 0), wxGBSpan(3, 1), wxEXPAND);

  // Above the transcript, hidden until its button or hotkey opens it.
  searchBar = new SearchBar(leftPanel, searchButton, textPanel);
  editorSizer = new wxBoxSizer(wxVERTICAL);
  editorSizer->Add(searchBar, 0, wxEXPAND);
  auto* editorRow = new wxBoxSizer(wxHORIZONTAL);
  editorRow->Add(textPanel, 1, wxEXPAND);
  editorRow->Add(textScrollBar, 0, wxEXPAND);
  editorSizer->Add(editorRow, 1, wxEXPAND);
  leftGridSizer->Add(editorSizer, editorCellPos, wxGBSpan(1, 1), wxEXPAND);

  auto* sash = new Sash(leftPanel);
  sash->SetMinSize(wxSize(29 - 2 * KNOB, 10));
  leftGridSizer->Add(sash, wxGBPosition(3, 3), wxGBSpan(1, 3), wxEXPAND | wxLEFT, KNOB);
  leftGridSizer->Add(mediaSliderPanel, wxGBPosition(4, 2), wxGBSpan(1, 1), wxEXPAND);
  leftGridSizer->Add(29, 26, wxGBPosition(5, 1));
  leftGridSizer->AddGrowableRow(editorCellPos.GetRow(), 1);
  leftGridSizer->AddGrowableCol(editorCellPos.GetCol(), 0);
  leftPanel->SetSizerAndFit(leftGridSizer);

  normalViewSizer->Add(leftPanel, 1, wxEXPAND);
  normalViewSizer->Add(rightPanel, 0, wxEXPAND);
  normalViewSizer->Add(plainPanel(normalViewPanel, PANEL_COLOUR), 0, wxEXPAND);
  normalViewSizer->GetItem(2)->GetWindow()->SetMinSize(wxSize(KNOB, -1));
  normalViewPanel->SetSizerAndFit(normalViewSizer);
}

void MainFrame::fillRightSizer() {
  lowerSizer = new wxBoxSizer(wxVERTICAL);
  lowerSizer->Add(statisticPanel, 0, wxEXPAND | wxRIGHT, 29 - KNOB);
  auto* lowerSash = new Sash(lowerPanel);
  lowerSash->SetMinSize(wxSize(10, 26));
  lowerSizer->Add(lowerSash, 0, wxEXPAND | wxRIGHT, 29 - KNOB);
  lowerSizer->Add(autoTextOptPanel, 1, wxEXPAND);

  rightSizer = new wxBoxSizer(wxVERTICAL);
  rightSizer->Add(39, 39);
  auto* label = new ZtLabel(rightPanel, uiText("COMMENT"), wxDefaultSize, false);
  label->SetFont(Fonts::STANDARD_FONT_BOLD);
  rightSizer->Add(label, 0, wxEXPAND | wxLEFT, KNOB);
  rightSizer->Add(17, 17);
  auto* memoRow = new wxBoxSizer(wxHORIZONTAL);
  memoRow->Add(memoCtrl, 1, wxEXPAND | wxLEFT, KNOB);
  memoRow->Add(memoScrollBar, 0, wxEXPAND);
  rightSizer->Add(memoRow, 0, wxEXPAND | wxRIGHT, 29 - KNOB);
  auto* sash = new Sash(rightPanel);
  sash->SetMinSize(wxSize(10, 26));
  rightSizer->Add(sash, 0, wxEXPAND | wxRIGHT, 29 - KNOB);
  rightSizer->Add(lowerPanel, 1, wxEXPAND | wxLEFT, KNOB);
  rightSizer->Add(30, 30);
  mediaSettingsPanel = new MediaSettingsPanel(rightPanel, mediaDlg, textPanel);
  rightSizer->Add(mediaSettingsPanel, 0, wxEXPAND | wxRIGHT, 13);
  rightSizer->Add(18, 18);

  lowerPanel->SetSizer(lowerSizer);
  rightPanel->SetSizer(rightSizer);
}

void MainFrame::createSplitters() {
  mainSplitter = std::make_unique<ZtInvisibleSplitter>(wxVERTICAL, false);
  mainSplitter->addLeft(leftPanel, true);
  mainSplitter->addRight(rightPanel, true);
  mainSplitter->addSizer(normalViewSizer);
  mainSplitter->setLeftSensitivity(19 - KNOB);
  mainSplitter->setRightSensitivity(KNOB - 10);
  mainSplitter->setRightMinSize(150, true);

  rightSplitter = std::make_unique<ZtInvisibleSplitter>(wxHORIZONTAL, true);
  rightSplitter->addTop(memoCtrl, true);
  rightSplitter->addBottom(lowerPanel, true);
  rightSplitter->addSizer(rightSizer);
  rightSplitter->setSensitivity(-10);
  rightSplitter->setTopMinSize(100, false);
  rightSplitter->setBottomMinSize(180, false);

  lowerSplitter = std::make_unique<ZtInvisibleSplitter>(wxHORIZONTAL, true);
  lowerSplitter->addTop(statisticPanel, true);
  lowerSplitter->addBottom(autoTextOptPanel, true);
  lowerSplitter->addSizer(lowerSizer);
  lowerSplitter->setSensitivity(-10);
  lowerSplitter->setTopMinSize(100, false);
  lowerSplitter->setBottomMinSize(80, false);
}

void MainFrame::connectRoutes() {
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnQuit, this);
  deferredClose.Bind(wxEVT_TIMER, &MainFrame::onDeferredClose, this);
  Bind(wxEVT_SIZE, &MainFrame::onSize, this);
  Bind(wxEVT_MOUSEWHEEL, &MainFrame::onWheel, this);
  Bind(wxEVT_ACTIVATE, &MainFrame::onActivate, this);
  Bind(wxEVT_TIMER, &MainFrame::onTimer, this);
  // Keys are never bound as accelerators here: every key must reach the input filter.
  Bind(wxEVT_CHAR_HOOK, &MainFrame::onCharHook, this);

  Bind(MEDIA_LOAD, &MainFrame::onMediaStateChange, this, MEDIA_EVENT_ID);
  Bind(MEDIA_END, &MainFrame::onMediaStateChange, this, MEDIA_EVENT_ID);
  Bind(MEDIA_LENGTH, &MainFrame::onTimeChange, this, MEDIA_EVENT_ID);
  Bind(MEDIA_POS, &MainFrame::onTimeChange, this, MEDIA_EVENT_ID);
  Bind(MEDIA_FAKE_POS, &MainFrame::onTimeChange, this, MEDIA_EVENT_ID);
  Bind(MEDIA_STATE, &MainFrame::onMediaStateChange, this, MEDIA_EVENT_ID);
  // The editors and the strip follow the same events; each lets them travel on, and the
  // toolkit calls the handler bound last first.
  Bind(MEDIA_LENGTH, &TextPanel::onMediaLengthChange, textPanel, MEDIA_EVENT_ID);
  Bind(MEDIA_POS, &ZtRichTextCtrl::onMediaPosChange, static_cast<ZtRichTextCtrl*>(textPanel),
       MEDIA_EVENT_ID);
  Bind(MEDIA_FAKE_POS, &ZtRichTextCtrl::onMediaPosChange,
       static_cast<ZtRichTextCtrl*>(textPanel), MEDIA_EVENT_ID);
  Bind(MEDIA_POS, &ZtRichTextCtrl::onMediaPosChange, memoCtrl, MEDIA_EVENT_ID);
  Bind(MEDIA_FAKE_POS, &ZtRichTextCtrl::onMediaPosChange, memoCtrl, MEDIA_EVENT_ID);
  mediaSliderPanel->connect(this);
  mediaSliderPanel->Bind(MEDIA_POS, &MainFrame::onTimeChange, this, WAVEFORM_ID);
  mediaSliderPanel->Bind(MEDIA_POS, &MainFrame::onTimeChange, this, MEDIA_SLIDER_ID);
  mediaSliderPanel->getWaveform()->Bind(REGEN_WAVEFORM, &MediaDlg::onWaveformFinished, mediaDlg);
  leftPanel->Bind(MEDIA_POS, &MainFrame::onTimeChange, this, TRANSCRIPT_EDITOR_ID);
  leftPanel->Bind(CHANGE_POS_AND_PLAY, &MainFrame::onTimeChange, this, TRANSCRIPT_EDITOR_ID);
  distractionFreePanel->Bind(CHANGE_POS_AND_PLAY, &MainFrame::onTimeChange, this,
                             TRANSCRIPT_EDITOR_ID);
  // A stamp clicked in the memo jumps like one in the transcript.
  rightPanel->Bind(CHANGE_POS_AND_PLAY, &MainFrame::onTimeChange, this, TRANSCRIPT_EDITOR_ID);
  Bind(CHANGE_POS_AND_PLAY, &MainFrame::onTimeChange, this, ID);

  hidingBar->Bind(wxEVT_SHOW, &MainFrame::onShowEvent, this, SIDE_BAR_ID);
  Bind(wxEVT_MAXIMIZE, &MainFrame::onMaximize, this);
  // The transcript's new size after a view-mode change postpones putting its top line back.
  textPanel->Bind(wxEVT_SIZE, &MainFrame::onEditorSize, this);
  Bind(wxEVT_COMMAND_ENTER, &MainFrame::onFileDrop, this, FILE_DROP_ID);
  for (int id : {NEW_TRANSCRIPT_ID, LOAD_MEDIA_ID, LOAD_TRANSCRIPT_ID})
    Bind(wxEVT_BUTTON, &MainFrame::onTextBarCommand, this, id);
  for (int id : {SAVE_TIMESTAMPS_ID, SAVE_PAR_NUMBERS_ID})
    Bind(wxEVT_CHECKBOX, &MainFrame::onTextBarCommand, this, id);
  for (int id : {SAVE_ID, SAVE_AS_ID, SYNCHRO_ID, UNDO_ID, REDO_ID, SIDE_BAR_BUTTON_ID,
                 SEARCH_BUTTON_ID, TEXT_ZOOM_IN_ID, TEXT_ZOOM_OUT_ID})
    Bind(wxEVT_BUTTON, &MainFrame::onTextBarCommand, this, id);
  for (int id : {WAVE_ZOOM_IN_BUTTON_ID, WAVE_ZOOM_OUT_BUTTON_ID})
    Bind(wxEVT_BUTTON, &MainFrame::onWaveformCommand, this, id);
  for (int id : {MEDIA_PLAY_PAUSE_BUTTON_ID, MEDIA_REWIND_BUTTON_ID, MEDIA_FORWARD_BUTTON_ID})
    Bind(wxEVT_BUTTON, &MainFrame::onTextBarCommand, this, id);
  for (int id : {RECENT_TRANSCRIPTS_ID, RECENT_MEDIA_ID})
    Bind(wxEVT_BUTTON, &MainFrame::onRecentFileLoad, this, id);
  Bind(wxEVT_BUTTON, &MainFrame::onButton, this, SUPPORT_MAIL_BUTTON_ID);
  // While stamps are rewritten or a replace-all runs, the focus waits on the media strip.
  ZtRichTextCtrl::setFocusAwayHook([] {
    if (MainFrame::mediaSliderPanel) MainFrame::mediaSliderPanel->SetFocus();
  });
  // ... and comes back to the editor that had it once a stamp command is done.
  ConvertTimeStampCommand::setFocusBackHook([] {
    if (auto* frame = dynamic_cast<MainFrame*>(wxWindow::FindWindowById(MainFrame::ID)))
      frame->focus(nullptr);
  });
  Bind(FS_CONNECT_EVENT, &MainFrame::onFootswitch, this, FootCtrl::EVENT_ID);
  Bind(FS_DISCONNECT_EVENT, &MainFrame::onFootswitch, this, FootCtrl::EVENT_ID);
  Bind(FS_STATE_EVENT, &MainFrame::onFootswitch, this, FootCtrl::EVENT_ID);
  textPanel->Bind(wxEVT_KILL_FOCUS, &MainFrame::onFocusLost, this, TRANSCRIPT_EDITOR_ID);
  memoCtrl->Bind(wxEVT_KILL_FOCUS, &MainFrame::onFocusLost, this, MEMO_EDITOR_ID);
  mediaDlg->Hide();
}
