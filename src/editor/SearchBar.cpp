/*
 * Builds the search and replace controls, keeps their rows fitted to the width, and turns clicks,
 * typing and hotkeys into calls on the text panel. Button, field and check box events arrive in
 * onSearchPanelCommand, which tells them apart by id; the next and previous hotkeys are posted
 * there as button clicks, so both ways share one path. The constructor registers the bar for
 * key-downs and the destructor takes it off again. Visibility changes go through showSearchPanel,
 * which also moves the focus and updates the toggle button.
 */
#include "editor/SearchBar.h"

#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "controls/WrapSizer.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/GlobalEventManager.h"
#include "core/ImageDB.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"
#include "input/KeyUtils.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>

const wxColour SearchBar::BACKGROUND(116, 116, 116);

namespace {

const wxColour MASK(ImageDB::MASK_RED, ImageDB::MASK_GREEN, ImageDB::MASK_BLUE);
const wxColour WHITE(255, 255, 255);

// The English text stands in when no language preferences are loaded or the key's entry is empty.
wxString label(const wxString& key, const wxString& english) {
  const wxString text = languagePrefs ? languagePrefs->GetPref(key) : wxString();
  return text.empty() ? english : text;
}

// Without hotkey preferences no key matches, so the hotkeys do nothing while Escape still works.
bool matches(const char* action, const wxKeyEvent& key) {
  return hotKeyPrefs && KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref(action), key);
}

}  // namespace

// The triangle spans x 2 to 8 and y 6 to 18, centred on the 24-pixel height. The image has no
// mask, so its backdrop is painted in the bar's own colour to blend in.
wxBitmap SearchBar::createTriangleBitmap(bool pointsLeft) {
  wxBitmap bitmap(11, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(BACKGROUND));
  dc.Clear();
  dc.SetBrush(wxBrush(WHITE));
  dc.SetPen(wxPen(WHITE));
  const wxPoint left[] = {wxPoint(2, 12), wxPoint(8, 6), wxPoint(8, 18)};
  const wxPoint right[] = {wxPoint(8, 12), wxPoint(2, 6), wxPoint(2, 18)};
  dc.DrawPolygon(3, pointsLeft ? left : right);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap SearchBar::createCloseBitmap(bool highlight) {
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  // Pixels left in the mask colour become transparent through the mask set below; the highlight's
  // square covers this backdrop completely.
  dc.SetBackground(wxBrush(MASK));
  dc.Clear();
  if (highlight) {
    dc.SetBrush(wxBrush(wxColour(80, 80, 80)));
    dc.SetPen(wxPen(wxColour(80, 80, 80)));
    dc.DrawRectangle(0, 0, 16, 16);
  }
  dc.SetPen(wxPen(highlight ? WHITE : wxColour(210, 210, 210), 2));
  dc.DrawLine(4, 4, 12, 12);
  dc.DrawLine(12, 4, 4, 12);
  // The bitmap must leave the device context before the mask is made from it and before it is
  // returned for use elsewhere.
  dc.SelectObject(wxNullBitmap);
  bitmap.SetMask(new wxMask(bitmap, MASK));
  return bitmap;
}

SearchBar::SearchBar(wxWindow* parent, BitmapButton* toggleButton, TextPanel* textPanel)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      textPanel(textPanel),
      toggleButton(toggleButton) {
  SetBackgroundColour(BACKGROUND);

  // The fields and buttons that wrap sit on a panel of their own, so the close button, a child of
  // the bar itself, keeps its place at the right however the rows wrap.
  innerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxNO_BORDER);
  innerPanel->SetBackgroundColour(BACKGROUND);

  searchField = new ZtTextCtrl(innerPanel, SEARCH_FIELD_ID, wxString(), wxSize(90, 24), WHITE);
  searchField->SetMinSize(wxSize(90, 24));
  replaceField = new ZtTextCtrl(innerPanel, REPLACE_FIELD_ID, wxString(), wxSize(90, 24), WHITE);
  replaceField->SetMinSize(wxSize(90, 24));
  // Focusing a field of the bar keeps the editor's selection: it is the occurrence that
  // the replace button acts on.
  searchField->setKillExternalSelections(false);
  replaceField->setKillExternalSelections(false);

  caseBox = new ZtCheckBox(innerPanel, CASE_ID, label("CASE_SENSE_LABEL", wxString::FromUTF8("A ≠ a")),
                           0, wxALIGN_CENTER_VERTICAL);
  caseBox->setWrap(false);
  markAllBox = new ZtCheckBox(innerPanel, MARK_ALL_ID, label("MARK_ALL_LABEL", "Highlight all"), 0,
                              wxALIGN_CENTER_VERTICAL);
  markAllBox->setWrap(false);

  replaceButton = new ZtButton(innerPanel, REPLACE_ID, wxDefaultPosition, wxSize(-1, 24),
                               label("REPLACE_LABEL", "Replace "));
  replaceAllButton = new ZtButton(innerPanel, REPLACE_ALL_ID, wxDefaultPosition, wxSize(-1, 24),
                                  label("REPLACE_ALL_LABEL", "Replace all"));
  replaceAllButton->SetMinSize(wxSize(-1, 24));

  previousButton = new BitmapButton(innerPanel, PREVIOUS_ID, wxDefaultPosition, wxDefaultSize,
                                    new wxBitmap(createTriangleBitmap(true)), nullptr, false, false);
  previousButton->SetBackgroundColour(BACKGROUND);
  nextButton = new BitmapButton(innerPanel, NEXT_ID, wxDefaultPosition, wxDefaultSize,
                                new wxBitmap(createTriangleBitmap(false)), nullptr, false, false);
  nextButton->SetBackgroundColour(BACKGROUND);

  auto* closeButton =
      new BitmapButton(this, CLOSE_ID, wxDefaultPosition, wxDefaultSize,
                       new wxBitmap(createCloseBitmap(false)), new wxBitmap(createCloseBitmap(true)),
                       false, false);
  closeButton->SetBackgroundColour(BACKGROUND);

  auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
  searchRow->Add(searchField, 1);
  searchRow->Add(previousButton);
  searchRow->Add(nextButton);
  searchRow->Add(markAllBox, 0, wxEXPAND | wxLEFT, 4);
  searchRow->Add(caseBox, 0, wxEXPAND | wxLEFT, 4);
  auto* replaceRow = new wxBoxSizer(wxHORIZONTAL);
  replaceRow->Add(replaceField, 1);
  replaceRow->Add(4, 4);
  replaceRow->Add(replaceButton, 0, wxEXPAND);
  replaceRow->Add(replaceAllButton, 0, wxEXPAND | wxLEFT, 4);

  // The replace row stands beside the search row when the bar is wide enough, below it
  // otherwise.
  wrapSizer = new WrapSizer();
  wrapSizer->Add(searchRow, 0, wxRIGHT | wxTOP | wxBOTTOM, 4);
  wrapSizer->Add(replaceRow, 0, wxRIGHT | wxTOP | wxBOTTOM, 4);
  innerPanel->SetSizer(wrapSizer);

  barSizer = new wxBoxSizer(wxHORIZONTAL);
  barSizer->Add(innerPanel, 1, wxEXPAND | wxLEFT, 40);
  barSizer->Add(closeButton, 0, wxEXPAND | wxRIGHT | wxTOP, 4);
  SetSizer(barSizer);

  Hide();

  if (hotKeyPrefs) {
    previousButton->SetToolTip(KeyUtils::getHotkeyToolTipLabel("SEARCH_PREV_KEY"));
    nextButton->SetToolTip(KeyUtils::getHotkeyToolTipLabel("SEARCH_NEXT_KEY"));
  }

  // Command events travel up from a control through its parents, so the bar can bind here for
  // controls that sit on the inner panel. The ids must be distinct, as one handler serves them
  // all.
  Bind(wxEVT_TEXT, &SearchBar::onSearchPanelCommand, this, SEARCH_FIELD_ID);
  Bind(wxEVT_TEXT, &SearchBar::onSearchPanelCommand, this, REPLACE_FIELD_ID);
  Bind(wxEVT_CHECKBOX, &SearchBar::onSearchPanelCommand, this, CASE_ID);
  Bind(wxEVT_CHECKBOX, &SearchBar::onSearchPanelCommand, this, MARK_ALL_ID);
  for (int id : {REPLACE_ID, REPLACE_ALL_ID, PREVIOUS_ID, NEXT_ID, CLOSE_ID}) {
    Bind(wxEVT_BUTTON, &SearchBar::onSearchPanelCommand, this, id);
  }
  Bind(wxEVT_SIZE, &SearchBar::onSize, this);
  GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

SearchBar::~SearchBar() { GlobalEventManager::deregisterCatcher(this); }

wxString SearchBar::searchText() const { return searchField->GetValue(); }

bool SearchBar::caseSensitive() const { return caseBox->isChecked(); }

void SearchBar::showSearchPanel(bool show) {
  wxSizer* containing = GetContainingSizer();
  // Inside a sizer the bar is shown or hidden through the sizer, and the layout then gives it
  // space or hands the space back to its neighbours. Without a sizer just the window itself
  // changes.
  if (containing) {
    containing->Show(this, show, false);
    containing->Layout();
  } else {
    Show(show);
  }
  if (show) {
    searchField->setFocus(true);
    updateMinSize();
    // The minimum size may have changed since the layout above, so a second one is needed for the
    // new height to take effect.
    if (containing) containing->Layout();
  } else if (textPanel) {
    textPanel->SetFocus();
  }
  if (toggleButton) toggleButton->setSelected(show);
}

void SearchBar::updateMinSize() {
  const wxSize wanted = wrapSizer->GetMinSize();
  if (wanted != GetMinSize()) SetMinSize(wanted);
}

void SearchBar::onSize(wxSizeEvent& event) {
  // The rows are placed at the new width first, since the minimum height read next depends on how
  // they wrapped.
  Layout();
  const wxSize before = GetMinSize();
  updateMinSize();
  // When the rows wrapped anew, the window holding the bar must give it the new height;
  // that layout cannot run inside this size event.
  if (GetMinSize() != before) {
    CallAfter([this] {
      if (wxSizer* containing = GetContainingSizer()) containing->Layout();
    });
  }
  event.Skip();
}

bool SearchBar::handleEvent(wxEvent& event) {
  auto* key = dynamic_cast<wxKeyEvent*>(&event);
  return key ? onSearchPanelKey(*key) : true;
}

bool SearchBar::onSearchPanelKey(wxKeyEvent& event) {
  // Tested ahead of the focus check, so the hotkey works with the focus outside the bar and, when
  // the bar is already open, returns to the search field.
  if (matches("SEARCH_KEY", event)) {
    showSearchPanel(true);
    return false;
  }
  if (!IsShown() || !GuiUtils::isChildOf(this, wxWindow::FindFocus())) return true;
  int clicked = 0;
  if (matches("SEARCH_NEXT_KEY", event)) {
    clicked = NEXT_ID;
  } else if (matches("SEARCH_PREV_KEY", event)) {
    clicked = PREVIOUS_ID;
  } else if (event.GetKeyCode() == WXK_ESCAPE) {
    showSearchPanel(false);
    return false;
  }
  if (clicked == 0) return true;
  wxCommandEvent click(wxEVT_BUTTON, clicked);
  click.SetEventObject(this);
  // The event is copied into the queue, so the local one may go out of scope. The search then runs
  // after this key event is finished, in onSearchPanelCommand.
  GetEventHandler()->AddPendingEvent(click);
  return false;
}

void SearchBar::onSearchPanelCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case CLOSE_ID:
      showSearchPanel(false);
      return;
    // Typing a replacement does nothing yet; the field is read when a replace button is pressed.
    case REPLACE_FIELD_ID:
      return;
    case MARK_ALL_ID:
      if (textPanel) textPanel->highlightString(markAllBox->isChecked());
      return;
    default:
      break;
  }
  if (!textPanel) return;
  switch (event.GetId()) {
    case PREVIOUS_ID:
      // The third argument is the direction: -1 for previous, 1 for next, and 0 when the text or
      // the case box changed.
      textPanel->findString(searchText(), caseSensitive(), -1, true);
      break;
    case NEXT_ID:
      textPanel->findString(searchText(), caseSensitive(), 1, true);
      break;
    case SEARCH_FIELD_ID:
    case CASE_ID:
      textPanel->findString(searchText(), caseSensitive(), 0, true);
      break;
    case REPLACE_ID:
      // Texts that differ only in case are replaced, whatever the case box says.
      if (replaceField->GetValue() != searchText()) {
        textPanel->replaceCurrentSearchString(replaceField->GetValue(), 1);
      }
      break;
    case REPLACE_ALL_ID:
      if (replaceField->GetValue() != searchText()) {
        // Just the replacement is handed over, because the editor holds the state of the search
        // itself.
        textPanel->replaceAllSearchStrings(replaceField->GetValue());
      }
      break;
    default:
      break;
  }
}
