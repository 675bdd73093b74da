// MainFrame: the keys. The input filter hands the global hotkeys to onKeyDown; the window's
// own catcher (handleEvent) serves the menu keys, Escape out of full screen and the Alt
// mnemonics; onTextBarCommand runs the same actions for the tool bar and its popups.
#include "mainwindow/MainFrame.h"
#include "mainwindow/UiText.h"

#include <wx/mousestate.h>
#include <wx/utils.h>

#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "dialogs/ZtMenuPopup.h"
#include "editor/SearchBar.h"
#include "editor/TextPanel.h"
#include "editor/ZtRichTextCtrl.h"
#include "input/KeyUtils.h"
#include "media/MediaDlg.h"
#include "media/MediaEvents.h"
#include "media/MediaSliderPanel.h"
#include "options/HidingBar.h"

namespace {
bool matches(const wxString& action, const wxKeyEvent& event) {
  return hotKeyPrefs && KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref(action), event);
}

// The editor actions work on the focused window only when it is one of the editors.
ZtRichTextCtrl* focusedEditor() { return dynamic_cast<ZtRichTextCtrl*>(wxWindow::FindFocus()); }

}  // namespace

void MainFrame::onCharHook(wxKeyEvent& event) {
  // Every key goes on to the focused window, through the input filter's hotkey steps.
  event.Skip();
}

bool MainFrame::handleEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP) return true;
  auto& key = static_cast<wxKeyEvent&>(event);
  if (type == wxEVT_KEY_UP) {
    if (key.GetKeyCode() == WXK_ALT) showToolbarMnemonics(false);
    return true;
  }
  if (key.GetKeyCode() == WXK_ALT) showToolbarMnemonics(true);

  if (matches("PREFERENCES_KEY", key)) {
    enablePreferencesPane(true);
    hidingBar->SetFocus();
    return false;
  }
  if (matches("SAVE_MENU_KEY", key)) {
    getSavePopup()->open();
    return false;
  }
  if (matches("TRANSCRIPT_MENU_KEY", key)) {
    getRecentTranscriptsPopup()->open();
    return false;
  }
  if (matches("MEDIA_MENU_KEY", key)) {
    getRecentMediaPopup()->open();
    return false;
  }
  if (key.GetKeyCode() == WXK_ESCAPE && curViewMode != 0) {
    // Escape in the search bar closes the bar (its own catcher, behind this one), not
    // the full screen.
    wxWindow* focused = wxWindow::FindFocus();
    if (searchBar->IsShown() && focused && GuiUtils::isChildOf(searchBar, focused)) return true;
    toggleViewMode(true);
    curViewMode = 0;
    return false;
  }
  return true;
}

bool MainFrame::insertIntoEditor(wxWindow* focused, const EditorInsertion& insertion) {
  auto* editor = dynamic_cast<ZtRichTextCtrl*>(focused);
  if (!editor) return false;
  editor->BeginBatchUndo(insertion.undoName);
  // An empty autotext row inserts nothing; the key is used up all the same.
  if (!insertion.text.empty())
    editor->addText(insertion.text, insertion.font.IsOk() ? insertion.font : wxNullFont,
                    insertion.colour.IsOk() ? insertion.colour : wxNullColour, false,
                    insertion.blankAfter);
  editor->EndBatchUndo();
  editor->clearNumpadKeyList();
  return true;
}

void MainFrame::onKeyDown(wxKeyEvent& event) {
  event.Skip();
  if (event.GetEventType() == wxEVT_KEY_UP) {
    // Releasing a spool key ends the acceleration.
    if (matches("REWIND_HOTKEY", event) || matches("FORWARD_HOTKEY", event)) mediaDlg->endSpool();
    return;
  }
  if (event.GetEventType() != wxEVT_KEY_DOWN) return;

  // The first action whose binding matches runs, even when it then does nothing.
  if (matches("JUMP_KEY", event)) return showJumpDialog();
  if (matches("PLAY_HOTKEY", event)) return mediaDlg->Play();
  if (matches("PLAYPAUSE_HOTKEY", event)) return mediaDlg->PlayPause();
  if (matches("REWIND_HOTKEY", event)) return mediaDlg->Rewind(0);
  if (matches("FORWARD_HOTKEY", event)) return mediaDlg->Forward(0);
  if (matches("PLAY_ON_POS_HOTKEY", event)) return playFromCaret();
  if (matches("STOP_HOTKEY", event)) return mediaDlg->Stop();
  if (matches("COPY_TIME_KEY", event)) return copyCurrentTimeToClipboard();
  if (matches("TIMESTAMP_HOTKEY", event)) {
    if (ZtRichTextCtrl* editor = focusedEditor()) {
      editor->BeginBatchUndo("Add timestamp per hotkey");
      editor->addTimeStamp(true, -1);
      editor->EndBatchUndo();
    }
    return;
  }
  if (matches("TIMESTAMP_AREA_HOTKEY", event)) {
    const auto [start, end] = mediaSliderPanel->getSelectionRange();
    if (ZtRichTextCtrl* editor = focusedEditor()) editor->addTimeArea(start, end);
    return;
  }
  if (matches("TIMESTAMP_DURATION_HOTKEY", event)) {
    const auto [start, end] = mediaSliderPanel->getSelectionRange();
    if (ZtRichTextCtrl* editor = focusedEditor()) editor->addDuration(start, end);
    return;
  }
  if (matches("SAVE_KEY", event)) {
    save(false);
    return;
  }
  if (matches("SAVEAS_KEY", event)) {
    save(true);
    return;
  }
  if (matches("LOAD_KEY", event)) return onLoad(true, true);
  if (matches("NEW_KEY", event)) return newTranscript();
  if (matches("WAVE_MINUS_KEY", event)) return mediaSliderPanel->zoomOut();
  if (matches("WAVE_PLUS_KEY", event)) return mediaSliderPanel->zoomIn();
  if (matches("FULLSCREEN_KEY", event)) return toggleViewMode(false);
  if (matches("KEY_FOCUS_COMMENT", event)) return memoCtrl->SetFocus();
  if (matches("KEY_FOCUS_EDITOR", event)) return textPanel->SetFocus();
}

void MainFrame::onTextBarCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case SAVE_ID:
      save(false);
      break;
    case SAVE_AS_ID:
      save(true);
      break;
    case SAVE_PAR_NUMBERS_ID:
      if (mainPrefs)
        mainPrefs->ChangePref(SAVE_WITH_PARAGRAPH_NUMBERING, wxString::Format("%i", event.GetInt()));
      break;
    case SAVE_TIMESTAMPS_ID:
      if (mainPrefs)
        mainPrefs->ChangePref(SAVE_WITH_TIMESTAMPS, wxString::Format("%i", event.GetInt()));
      break;
    case NEW_TRANSCRIPT_ID:
      newTranscript();
      break;
    case LOAD_TRANSCRIPT_ID:
      onLoad(true, false);
      break;
    case LOAD_MEDIA_ID:
      onLoad(false, true);
      break;
    case SYNCHRO_ID:
      textPanel->setSynchro(synchroButton->isSelected());
      synchroButton->SetToolTip(uiText(synchroButton->isSelected() ? "TOOLTIP_DEACTIVATE_SYNCHRO"
                                                                 : "TOOLTIP_ACTIVATE_SYNCHRO"));
      break;
    case UNDO_ID:
      if (wxRichTextCtrl* editor = focusedEditor()) editor->Undo();
      break;
    case REDO_ID:
      if (wxRichTextCtrl* editor = focusedEditor()) editor->Redo();
      break;
    case SEARCH_BUTTON_ID:
      searchBar->showSearchPanel(searchButton->isSelected());
      break;
    case SIDE_BAR_BUTTON_ID:
      enablePreferencesPane(!hidingBar->IsShown());
      break;
    case TEXT_ZOOM_IN_ID:
      textPanel->increaseZoom();
      break;
    case TEXT_ZOOM_OUT_ID:
      textPanel->decreaseZoom();
      break;
    case MEDIA_PLAY_PAUSE_BUTTON_ID:
      mediaDlg->PlayPause();
      break;
    // The strip's spool buttons repeat while held; the click after the release ends it.
    case MEDIA_REWIND_BUTTON_ID:
      mediaDlg->Rewind(0);
      if (!wxGetMouseState().LeftIsDown()) mediaDlg->endSpool();
      break;
    case MEDIA_FORWARD_BUTTON_ID:
      mediaDlg->Forward(0);
      if (!wxGetMouseState().LeftIsDown()) mediaDlg->endSpool();
      break;
    default:
      break;
  }
}
