// MainFrame: the tool bar row above the transcript (buttons, separators, popups), its
// tooltips naming the current hotkeys, the text zoom buttons' states, the mnemonic badges
// shown while Alt is held, the side bar's toggle and the window icons.
#include "mainwindow/MainFrame.h"
#include "mainwindow/UiText.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "controls/ZtInvisibleSplitter.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "dialogs/ZtMenuPopup.h"
#include "editor/TextCtrls.h"
#include "editor/TextPanel.h"
#include "editor/ZoomSteps.h"
#include "media/MediaSliderPanel.h"
#include "options/HidingBar.h"
#include "input/KeyUtils.h"
#include "mainwindow/ToolbarArt.h"

using ToolbarArt::Picture;
using ToolbarArt::Variant;

namespace {

// Both pictures are released from their smart pointers, so nothing on this side owns them once the
// button is built. The disabled pictures in createToolBar go the other way: they are lent, and the
// window keeps them.
BitmapButton* makeButton(wxWindow* parent, int id, Picture picture, bool toggle) {
  return new BitmapButton(parent, id, wxDefaultPosition, wxDefaultSize,
                          ToolbarArt::make(picture, Variant::Normal).release(),
                          ToolbarArt::make(picture, Variant::Highlight).release(), toggle, false);
}

// The zoom step texts carry two "%d" fields (current step, next step); translations come
// from tables, so they are filled by hand rather than used as format strings.
wxString fillTwoNumbers(const wxString& format, int first, int second) {
  // With "%d to %d", 3 and 4 this gives "3 to 4". A third "%d", or a percent sign followed by
  // anything else, is copied as it stands, so a faulty translation shows odd text but reads no
  // missing argument.
  wxString out;
  int filled = 0;
  for (size_t i = 0; i < format.length(); ++i) {
    if (format[i] == '%' && i + 1 < format.length() && format[i + 1] == 'd' && filled < 2) {
      // The count is tested before it is raised: the first field sees 0 and takes the first
      // number, the next sees 1 and takes the second.
      out << (filled++ == 0 ? first : second);
      // Steps onto the "d"; the loop's own increment then moves past it.
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// Without a settings store the level counts as 0, so the zoom buttons can still be worked out.
int zoomLevel() { return mainPrefs ? mainPrefs->GetPrefInt(TEXTZOOMLEVEL) : 0; }
}  // namespace

void MainFrame::createIcons() { SetIcons(ToolbarArt::windowIcons()); }

// Must run before buildToolBarRow, which places the buttons made here. The menus are left to a
// later turn of the event loop, so code that needs one earlier goes through the getters below.
void MainFrame::createToolBar() {
  // The buttons are children of leftPanel but are painted in the frame's colour. The search button
  // alone passes false and keeps its own background.
  const wxColour frameColour = GetBackgroundColour();
  auto make = [&](int id, Picture picture, bool toggle, bool frameBackground) {
    BitmapButton* button = makeButton(leftPanel, id, picture, toggle);
    if (frameBackground) button->SetBackgroundColour(frameColour);
    return button;
  };
  loadTranscriptButton = make(LOAD_TRANSCRIPT_ID, Picture::OpenTranscript, false, true);
  loadMediaButton = make(LOAD_MEDIA_ID, Picture::OpenMedia, false, true);
  saveButton = make(SAVE_ID, Picture::Save, false, true);
  synchroButton = make(SYNCHRO_ID, Picture::Synchro, true, true);
  undoButton = make(UNDO_ID, Picture::Undo, false, true);
  redoButton = make(REDO_ID, Picture::Redo, false, true);
  showPreferencesButton = make(SIDE_BAR_BUTTON_ID, Picture::SideBar, true, true);
  // Only the starting state: onShowEvent sets it anew when the bar is shown or hidden.
  showPreferencesButton->setSelected(mainPrefs && mainPrefs->GetPrefBool(SHOW_BAR_LEFT));
  searchButton = make(SEARCH_BUTTON_ID, Picture::Search, true, false);
  zoomInButton = make(TEXT_ZOOM_IN_ID, Picture::ZoomIn, false, true);
  zoomOutButton = make(TEXT_ZOOM_OUT_ID, Picture::ZoomOut, false, true);
  // The vector owns the disabled pictures and the buttons get bare pointers to them, so its
  // entries must stay as long as the buttons may draw them. Growth of the vector moves the smart
  // pointers, not the bitmaps, so the pointer lent first stays valid after the second push.
  disabledBitmaps.push_back(ToolbarArt::make(Picture::ZoomIn, Variant::Disabled));
  zoomInButton->setDisabledBitmap(disabledBitmaps.back().get());
  disabledBitmaps.push_back(ToolbarArt::make(Picture::ZoomOut, Variant::Disabled));
  zoomOutButton->setDisabledBitmap(disabledBitmaps.back().get());
  for (BitmapButton* button : {saveButton, loadTranscriptButton, loadMediaButton})
    button->Bind(wxEVT_ENTER_WINDOW, &MainFrame::onMenuButtonEnter, this);
  setFixedToolTips();
  CallAfter([this] { buildToolBarMenus(); });
}

// Expects the buttons and formatBar to exist. The caller gets a sizer that belongs to nothing yet
// and has to put it into a layout.
wxBoxSizer* MainFrame::buildToolBarRow() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const wxBitmap separatorImage = ToolbarArt::separator();
  auto window = [&](wxWindow* w) { row->Add(w, 0, wxALIGN_CENTER_VERTICAL); };
  // A window can sit in a sizer only once, so each separator is a new child of leftPanel; they
  // share one image.
  auto separator = [&] { window(new wxStaticBitmap(leftPanel, wxID_ANY, separatorImage)); };
  // The spacer is square: besides its width it asks for the same height, so the 39 at the start
  // also keeps the row at least 39 pixels high.
  auto space = [&](int n) { row->Add(n, n); };

  space(39);
  window(showPreferencesButton);
  space(23);
  separator();
  space(13);
  window(loadTranscriptButton);
  space(8);
  window(loadMediaButton);
  space(8);
  window(saveButton);
  space(13);
  separator();
  space(11);
  window(undoButton);
  space(5);
  window(redoButton);
  space(11);
  separator();
  space(10);
  window(synchroButton);
  space(12);
  separator();
  space(6);
  // The formatting bar keeps its own width; the room left over in a wide window lies
  // between it and the search button.
  row->Add(formatBar->getSizer(), 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer(1);
  window(searchButton);
  space(24);
  window(zoomInButton);
  space(3);
  window(zoomOutButton);
  space(1);
  return row;
}

// The shortcuts named here are fixed text, so these tips need no renewal when a hotkey changes.
// Tips that name a configurable key are set in createToolTips, setMenuToolTips and
// refreshZoomButtons.
void MainFrame::setFixedToolTips() {
  undoButton->SetToolTip(uiText("TOOLTIP_UNDO") + " (CTRL+Z)");
  redoButton->SetToolTip(uiText("TOOLTIP_REDO") + " (CTRL+Y)");
  showPreferencesButton->SetToolTip(uiText("TOOLTIP_SHOW_PREFERENCES"));
  synchroButton->SetToolTip(uiText("TOOLTIP_ACTIVATE_SYNCHRO"));
}

// Three top-level windows with their entries are a noticeable part of the start: they are
// built at the first idle time, or when something needs one first.
void MainFrame::buildToolBarMenus() {
  // savePopup stands for all three menus, which are built together and in which it comes last.
  // This makes repeated calls harmless, such as the idle call after a getter has already built
  // them.
  if (savePopup) return;
  lastTranscriptsPopup =
      new ZtLastFilesMenuPopup(leftPanel, RECENT_TRANSCRIPTS_ID, LAST_TRANSCRIPT_, true);
  lastTranscriptsPopup->addMenuItem(uiText("TOOLTIP_NEW"), NEW_TRANSCRIPT_ID, "");
  lastTranscriptsPopup->addMenuItem(uiText("TOOLTIP_TRANS_LOAD"), LOAD_TRANSCRIPT_ID, "");
  lastTranscriptsPopup->addPathsFromPreferences();
  lastTranscriptsPopup->assign(loadTranscriptButton);

  lastMediaPopup = new ZtLastFilesMenuPopup(leftPanel, RECENT_MEDIA_ID, LAST_MEDIA_, true);
  lastMediaPopup->addMenuItem(uiText("TOOLTIP_MEDIA_LOAD"), LOAD_MEDIA_ID, "");
  lastMediaPopup->addPathsFromPreferences();
  lastMediaPopup->assign(loadMediaButton);

  savePopup = new ZtMenuPopup(leftPanel);
  savePopup->addMenuItem(uiText("TOOLTIP_SAVE"), SAVE_ID, "");
  savePopup->addMenuItem(uiText("TOOLTIP_SAVEAS"), SAVE_AS_ID, "");
  savePopup->addSeparator(SAVE_SEPARATOR_ID);
  // The check marks are read from the settings at this moment. That is why setSaveOptionChecked
  // may simply return false before the menu exists: a change made until then is picked up here.
  savePopup->addCheckBoxMenuItem(uiText("SAVE_WITH_TIMESTAMP"), SAVE_TIMESTAMPS_ID,
                                 mainPrefs && mainPrefs->GetPrefBool(SAVE_WITH_TIMESTAMPS));
  savePopup->addCheckBoxMenuItem(
      uiText("SAVE_WITH_PARAGRAPH_NUMBERING"), SAVE_PAR_NUMBERS_ID,
      mainPrefs && mainPrefs->GetPrefBool(SAVE_WITH_PARAGRAPH_NUMBERING));
  savePopup->assign(saveButton);
  // createToolTips passes over the menus while they are not built, so they get their hotkey tips
  // here.
  setMenuToolTips();
}

// This getter and the two after it build the menus on demand, so callers such as recoverProject
// use the result without a null test.
ZtMenuPopup* MainFrame::getSavePopup() {
  buildToolBarMenus();
  return savePopup;
}

ZtLastFilesMenuPopup* MainFrame::getRecentTranscriptsPopup() {
  buildToolBarMenus();
  return lastTranscriptsPopup;
}

ZtLastFilesMenuPopup* MainFrame::getRecentMediaPopup() {
  buildToolBarMenus();
  return lastMediaPopup;
}

void MainFrame::onMenuButtonEnter(wxMouseEvent& event) {
  event.Skip();
  // Built menus open themselves over their buttons.
  if (savePopup) return;
  // The pointer came before the idle time did. Menus built during this event have missed it, so
  // the one belonging to the button is opened by hand below.
  buildToolBarMenus();
  // With the left button held, a click or drag is under way, and a menu opening now would get in
  // its way. The menus stay built for the next time.
  if (wxGetMouseState().LeftIsDown()) return;
  const wxObject* button = event.GetEventObject();
  if (button == saveButton) savePopup->open();
  if (button == loadTranscriptButton) lastTranscriptsPopup->open();
  if (button == loadMediaButton) lastMediaPopup->open();
}

// Reads the current hotkeys on each call, so it can be run again after one has changed.
void MainFrame::createToolTips() {
  searchButton->SetToolTip(KeyUtils::addHotkeyLabel(uiText("TOOLTIP_SEARCH"), "SEARCH_KEY"));
  mediaSliderPanel->createToolTips();
  if (savePopup) setMenuToolTips();
}

// Uses all three menus without a test: call it only once savePopup is set.
void MainFrame::setMenuToolTips() {
  lastTranscriptsPopup->setToolTip(NEW_TRANSCRIPT_ID, KeyUtils::getHotkeyToolTipLabel("NEW_KEY"));
  lastTranscriptsPopup->setToolTip(LOAD_TRANSCRIPT_ID, KeyUtils::getHotkeyToolTipLabel("LOAD_KEY"));
  lastMediaPopup->setToolTip(LOAD_MEDIA_ID, KeyUtils::getHotkeyToolTipLabel("LOAD_KEY"));
  savePopup->setToolTip(SAVE_ID, KeyUtils::getHotkeyToolTipLabel("SAVE_KEY"));
  savePopup->setToolTip(SAVE_AS_ID, KeyUtils::getHotkeyToolTipLabel("SAVEAS_KEY"));
}

// The smallest zoom is given as an offset and turned into the nearest step, so that it can be
// compared with the stored level. Without an editor the default offset serves.
int MainFrame::minZoomLevel() const {
  return textPanel ? textPanel->getNearestZoomLevel(textPanel->getMinZoomOffset())
                   : ZoomSteps::nearestStep(ZoomSteps::DEFAULT_MIN_OFFSET);
}

void MainFrame::refreshZoomButtons() {
  const int level = zoomLevel();
  const bool canZoomIn = ZoomSteps::isStepExisting(level + 1);
  zoomInButton->setEnabled(canZoomIn);
  // The text with numbers is used only when there is a next step to name: at level 2 it is filled
  // with 2 and 3.
  zoomInButton->SetToolTip(
      canZoomIn ? fillTwoNumbers(uiText("TOOLTIP_TEXTZOOM_PLUS_WITH_INFO"), level, level + 1) +
                      " (" + KeyUtils::getHotkeyLabel("TEXTZOOM_PLUS_KEY") + ")"
                : KeyUtils::addHotkeyLabel(uiText("TOOLTIP_TEXTZOOM_PLUS"), "TEXTZOOM_PLUS_KEY"));

  // Zooming out has a second limit besides the table of steps. With a minimum level of -2, the
  // button is off at -2 even if step -3 exists.
  const bool canZoomOut = ZoomSteps::isStepExisting(level - 1) && level - 1 >= minZoomLevel();
  zoomOutButton->setEnabled(canZoomOut);
  zoomOutButton->SetToolTip(
      canZoomOut
          ? fillTwoNumbers(uiText("TOOLTIP_TEXTZOOM_MINUS_WITH_INFO"), level, level - 1) + " (" +
                KeyUtils::getHotkeyLabel("TEXTZOOM_MINUS_KEY") + ")"
          : KeyUtils::addHotkeyLabel(uiText("TOOLTIP_TEXTZOOM_MINUS"), "TEXTZOOM_MINUS_KEY"));
}

void MainFrame::showToolbarMnemonics(bool show) {
  showPreferencesButton->setMnemonic(show ? "P" : "");
  saveButton->setMnemonic(show ? "S" : "");
  loadMediaButton->setMnemonic(show ? "M" : "");
  loadTranscriptButton->setMnemonic(show ? "T" : "");
}

// Gives null for an id that no tool bar button carries, such as SAVE_AS_ID, which is only a menu
// entry; callers have to test the result.
BitmapButton* MainFrame::getToolButton(int id) const {
  for (BitmapButton* button :
       {loadTranscriptButton, loadMediaButton, saveButton, synchroButton, undoButton, redoButton,
        showPreferencesButton, searchButton, zoomInButton, zoomOutButton})
    if (button && button->GetId() == id) return button;
  return nullptr;
}
