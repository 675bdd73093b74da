/*
 * Shows the stored rows as windows in a scrolled list and keeps three things in step: the stores
 * behind AutoTextList, the `rows` list and the content sizer, whose last item is the trailing
 * input row. Removals and clearing go to the stores first; moved rows then reload by their new
 * index. Rows taken out wait in `retiredRows` and are used again before new windows are made.
 * Typing in the trailing row arrives as a queued event and becomes a row. Pointer events place the
 * remove popup beside a row, and its bin command removes that row.
 */
#include "editor/AutoTextOptPanel.h"

#include "core/AppGlobals.h"
#include "core/FileUtils.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "dialogs/ToolPopup.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "editor/AutoTextCtrl.h"
#include "editor/AutoTextIcons.h"
#include "editor/AutoTextList.h"
#include "editor/Mnemonics.h"

#include <wx/sizer.h>

const wxColour AutoTextOptPanel::EVEN_ROW_CLR(255, 255, 255);
const wxColour AutoTextOptPanel::ODD_ROW_CLR(232, 232, 232);

namespace {

wxString translated(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString(key);
}

}  // namespace

AutoTextOptPanel::AutoTextOptPanel(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(PAGE_WIDTH, -1),
              wxTAB_TRAVERSAL | wxBORDER_NONE),
      KeyNavable(true) {
  SetBackgroundColour(parent->GetBackgroundColour());

  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  auto* title = new ZtLabel(this, translated("AUTOTEXT_PANEL_TITLE"));
  if (Fonts::STANDARD_FONT_BOLD.IsOk()) title->SetFont(Fonts::STANDARD_FONT_BOLD);
  head->Add(title, 0, wxEXPAND);
  head->AddStretchSpacer();
  menuButton = new BitmapButton(this, MENU_BUTTON_ID, wxDefaultPosition, wxDefaultSize,
                                AutoTextIcons::menuButton(false), AutoTextIcons::menuButton(true),
                                false, false);
  menuButton->SetBackgroundColour(GetBackgroundColour());
  head->Add(menuButton, 0, wxEXPAND);
  mainSizer->Add(head, 0, wxEXPAND | wxRIGHT, RIGHT_BORDER);
  mainSizer->Add(8, 8);

  auto* listSizer = new wxBoxSizer(wxVERTICAL);
  scrollPanel = new ScrollPanel(this, wxDefaultPosition, wxDefaultSize, SCROLLBAR_ID);
  scrollPanel->SetBackgroundColour(GetBackgroundColour());
  scrollPanel->setKeepRightMargin(false);
  listSizer->Add(scrollPanel, 1, wxEXPAND | wxFIXED_MINSIZE);
  mainSizer->Add(listSizer, 1, wxEXPAND | wxRIGHT, RIGHT_BORDER);

  wxPanel* content = scrollPanel->getContentPanel();
  newRow = new DummyAutoTextCtrl(content, wxID_ANY);
  // Stays the last sizer item: rows are inserted before it, and isEmpty() and the index of a new
  // row are computed from the item count with this one in mind.
  content->GetSizer()->Add(newRow, 0, wxEXPAND | wxFIXED_MINSIZE);

  presetMenu = new ZtLastFilesMenuPopup(this, PRESET_MENU_ID, "LAST_AUTOTEXT_", false);
  presetMenu->addMenuItem(translated("AUTOTEXT_IMPORT"), IMPORT_ID, wxString());
  presetMenu->addMenuItem(translated("AUTOTEXT_EXPORT"), EXPORT_ID, wxString());
  presetMenu->addPathsFromPreferences();
  presetMenu->assign(menuButton);

  // Placed by position in the strip right of the list, outside the sizers.
  removePopup = new ToolPopup(this, REMOVE_POPUP_ID);
  removePopup->SetBackgroundColour(GetBackgroundColour());
  removePopup->addMenuItem(AutoTextIcons::bin(false), BIN_ID, AutoTextIcons::bin(true));
  removePopup->Hide();

  for (int command : {MENU_BUTTON_ID, IMPORT_ID, EXPORT_ID, BIN_ID})
    Bind(wxEVT_BUTTON, &AutoTextOptPanel::onAutoTextCmd, this, command);
  Bind(DUMMY_INPUT, &AutoTextOptPanel::onAutoTextCmd, this);
  Bind(wxEVT_BUTTON, &AutoTextOptPanel::onRecentFileLoad, this, PRESET_MENU_ID);
  Bind(wxEVT_MOTION, &AutoTextOptPanel::onMouseEvent, this);

  SetSizerAndFit(mainSizer);
  GuiUtils::ReLayoutParent(this, 2);
  setBGColourings();
  content->Layout();
  addKeyNavable(newRow);
}

// Dereferences mainPrefs, so callers test it first. The list holds two references and no state of
// its own, so a fresh one per call loses nothing.
AutoTextList AutoTextOptPanel::storedList() const {
  return AutoTextList(*mainPrefs, *Mnemonics::getInstance());
}

AutoTextOptPanel::~AutoTextOptPanel() {
  GlobalEventManager::deregisterCatcher(this);
  // The rows die with the content panel; their orders leave this one first.
  for (AutoTextCtrl* row : rows) removeKeyNavable(row);
  if (newRow) removeKeyNavable(newRow);
}

AutoTextCtrl* AutoTextOptPanel::takeAutoTextCtrl(int index) {
  wxPanel* content = scrollPanel->getContentPanel();
  AutoTextCtrl* row;
  if (!retiredRows.empty()) {
    row = retiredRows.front();
    retiredRows.pop_front();
    row->prepare();
    row->setIndex(index);
  } else {
    row = AutoTextCtrl::create(content, wxID_ANY, index);
    // Once per window: a recycled row keeps its connections. Bound as functors rather
    // than with the page as event sink, which would make the page track every
    // connection of every row in one list searched on each new one.
    connectEnterEvents(row);
  }
  wxSizer* sizer = content->GetSizer();
  // With 3 rows and the trailing one the count is 4, so the row goes in at position 3 and the
  // trailing row moves to 4.
  sizer->Insert(sizer->GetItemCount() - 1, row, 0, wxEXPAND | wxFIXED_MINSIZE);
  return row;
}

// Enter events do not climb to parents, so the row and its descendants are bound one by one;
// otherwise the popup would miss a pointer that goes straight into a field.
void AutoTextOptPanel::connectEnterEvents(wxWindow* window) {
  window->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) { onMouseEvent(event); });
  for (wxWindow* child : window->GetChildren()) connectEnterEvents(child);
}

AutoTextCtrl* AutoTextOptPanel::addAutoTextCtrl(int index, bool refresh, int scrollFlags) {
  AutoTextCtrl* row = takeAutoTextCtrl(index);
  if (refresh) refreshAfterAddingCtrls(scrollFlags);
  addKeyNavable(row, newRow->getMnemonicField()->getTextField());
  rows.push_back(row);
  return row;
}

void AutoTextOptPanel::refreshAfterAddingCtrls(int flags) {
  setBGColourings();
  wxPanel* content = scrollPanel->getContentPanel();
  content->Layout();
  if (flags == 4) {
    const int bottom = newRow->GetPosition().y - content->GetPosition().y +
                       newRow->GetSize().y - 1;
    scrollPanel->refresh();
    scrollPanel->scrollTo(bottom, 4);
  } else {
    scrollPanel->scrollTo(0, flags);
  }
  scrollPanel->refresh();
}

// Expects a list without rows, since it appends. The new rows are striped, laid out and scrolled
// once after the loop instead of once per row.
void AutoTextOptPanel::fillWithAutoTextPrefs() {
  if (!mainPrefs) return;
  scrollPanel->Freeze();
  const int count = storedList().countStoredRows();
  for (int i = 0; i < count; ++i) addAutoTextCtrl(i, false, 0);
  scrollPanel->Thaw();
  setBGColourings();
  scrollPanel->getContentPanel()->Layout();
  scrollPanel->scrollTo(0, 1);
  scrollPanel->refresh();
  GuiUtils::ReLayoutParent(this, 2);
}

bool AutoTextOptPanel::isEmpty() const {
  return scrollPanel->getContentPanel()->GetSizer()->GetItemCount() <= 1;
}

bool AutoTextOptPanel::hasStoredTexts() const { return mainPrefs && storedList().anyTextStored(); }

void AutoTextOptPanel::clear() {
  // Has to run before retireAllRows(), which empties `rows` and with it the count.
  if (mainPrefs) storedList().clearRows(static_cast<int>(rows.size()));
  retireAllRows();
  // Covers the case without mainPrefs, in which clearRows() did not run.
  Mnemonics::getInstance()->clear();
}

// Touches windows only; the stored rows stay. Detach takes a row out of the sizer without
// destroying it, so the window can be used again.
void AutoTextOptPanel::retireAllRows() {
  wxSizer* sizer = scrollPanel->getContentPanel()->GetSizer();
  for (AutoTextCtrl* row : rows) {
    if (row == hoveredRow) hideRemovePopup();
    removeKeyNavable(row);
    sizer->Detach(row);
    row->retire();
    retiredRows.push_back(row);
  }
  rows.clear();
}

void AutoTextOptPanel::removeAutoTextCtrl(int index) {
  if (!mainPrefs) return;
  auto found = rows.begin();
  while (found != rows.end() && (*found)->getIndex() != index) ++found;
  if (found == rows.end()) return;
  AutoTextCtrl* removed = *found;

  // Text typed into a row that moves up is stored first; reloading the moved rows would
  // drop it otherwise.
  for (AutoTextCtrl* row : rows) {
    // The focused row is the one that can hold unconfirmed text, since losing the focus confirms a
    // field. The removed row is left out because its key is about to go.
    if (row != removed && GuiUtils::isChildOf(row, wxWindow::FindFocus()) &&
        row->getTextField()->isEdited())
      row->confirmText();
  }

  if (removed == hoveredRow) hideRemovePopup();
  // The count still includes the removed row, as removeRow() expects; the erase comes later.
  storedList().removeRow(index, static_cast<int>(rows.size()));

  wxPanel* content = scrollPanel->getContentPanel();
  removed->retire();
  removeKeyNavable(removed);
  rows.erase(found);
  content->GetSizer()->Detach(removed);
  retiredRows.push_back(removed);
  content->Layout();

  // The rows below moved up one place; they show their new keys.
  int i = 0;
  for (AutoTextCtrl* row : rows) {
    // Removing index 1 of 5 rows gives the rows at places 1 to 3, until now numbered 2 to 4, their
    // new index and reloads them from the stores.
    if (i >= index) row->setIndex(i);
    ++i;
  }
  setBGColourings();
  GuiUtils::ReLayoutParent(content, 3);
  scrollPanel->scroll(0);
  scrollPanel->refresh();
}

void AutoTextOptPanel::setBGColourings() {
  wxSizer* sizer = scrollPanel->getContentPanel()->GetSizer();
  const size_t count = sizer->GetItemCount();
  for (size_t k = 0; k < count; ++k) {
    auto* row = dynamic_cast<AutoTextCtrl*>(sizer->GetItem(k)->GetWindow());
    if (!row) continue;
    // Sizer places match row indexes, and the trailing row continues the stripes: after rows 0 and
    // 1 it is white.
    row->setBackgroundColour(k % 2 == 0 ? EVEN_ROW_CLR : ODD_ROW_CLR);
    row->Refresh();
  }
}

void AutoTextOptPanel::newRowFromTrailingRow(int fieldId) {
  // Several inputs can be queued before the first is handled; the first one took all.
  const wxString text = newRow->getText();
  const wxString mnemonic = newRow->getMnemonic();
  if ((fieldId == AutoTextCtrl::TEXT_ID ? text : mnemonic).empty()) return;
  const int index = static_cast<int>(scrollPanel->getContentPanel()->GetSizer()->GetItemCount()) - 1;
  newRow->setText(wxString());
  newRow->setMnemonic(wxString());
  // Creates the empty key for the index. The typed text is then merely shown, and is stored when
  // its field is confirmed.
  AutoTextCtrl* row = addAutoTextCtrl(index, true, 4);
  if (fieldId == AutoTextCtrl::TEXT_ID)
    row->setText(text);
  else
    row->setMnemonic(mnemonic);
  row->setFocus(fieldId);
  newRow->Update();
}

void AutoTextOptPanel::onAutoTextCmd(wxCommandEvent& event) {
  if (event.GetEventType() == DUMMY_INPUT) {
    newRowFromTrailingRow(event.GetId());
    return;
  }
  switch (event.GetId()) {
    case IMPORT_ID:
      runImportDialog();
      break;
    case EXPORT_ID:
      runExportDialog();
      break;
    case BIN_ID:
      if (hoveredRow) {
        const wxRect popup(removePopup->GetScreenPosition(), removePopup->GetSize());
        // Removal needs the popup shown and the pointer over it at this moment. The index is
        // passed by value, because the removal resets hoveredRow.
        if (removePopup->IsShown() && popup.Contains(wxGetMousePosition()))
          removeAutoTextCtrl(hoveredRow->getIndex());
      }
      break;
    default:
      // The menu button only opens the menu, which its popup does by itself.
      break;
  }
}

// With the content scrolled to y = -40, a row at y = 58 of height 29 spans 18 to 46 and can count
// as visible; scrolled to -70 it starts at -12 and does not.
bool AutoTextOptPanel::isWhollyVisible(AutoTextCtrl* row) const {
  const int contentY = scrollPanel->getContentPanel()->GetPosition().y;
  const int top = row->GetPosition().y + contentY;
  const int bottom = row->GetPosition().y + row->GetSize().y - 1 + contentY;
  return top >= 0 && bottom <= scrollPanel->GetSize().y;
}

void AutoTextOptPanel::showRemovePopup(AutoTextCtrl* row) {
  hoveredRow = row;
  const wxPoint list = scrollPanel->GetPosition();
  const wxPoint content = scrollPanel->getContentPanel()->GetPosition();
  const wxPoint at = row->GetPosition();
  // Page coordinates are the sum of the nested positions: a list at (0, 23) and 300 wide, content
  // at (0, -40) and a row at (0, 58) put the popup at (301, 43).
  removePopup->Move(list.x + scrollPanel->GetSize().x + content.x + at.x + 1,
                    list.y + content.y + at.y + 2);
  if (!removePopup->IsShown()) removePopup->Show();
  removePopup->Raise();
}

void AutoTextOptPanel::hideRemovePopup() {
  if (removePopup->IsShown()) removePopup->Hide();
  hoveredRow = nullptr;
}

void AutoTextOptPanel::onMouseEvent(wxMouseEvent& event) {
  event.Skip();
  // catchingMotion keeps a second registration out until handleEvent() has released the first.
  if (!removePopup->IsShown() && !catchingMotion) {
    GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    catchingMotion = true;
  }
  if (event.GetEventType() == wxEVT_ENTER_WINDOW) {
    AutoTextCtrl* row = nullptr;
    wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // The entered window may be the row, a field or a control inside a field, so the window, its
    // parent and its grandparent are tried in turn.
    for (int level = 0; window && level < 3 && !row; ++level, window = window->GetParent())
      row = dynamic_cast<AutoTextCtrl*>(window);
    if (row && row != newRow && !row->isRetired() && isWhollyVisible(row))
      showRemovePopup(row);
    return;
  }
  if (event.GetEventType() != wxEVT_MOTION || event.GetEventObject() != this) return;
  const int y = event.GetPosition().y;
  const int listTop = scrollPanel->GetPosition().y;
  const int listBottom = listTop + scrollPanel->GetSize().y;
  const int contentY = scrollPanel->getContentPanel()->GetPosition().y;
  for (AutoTextCtrl* row : rows) {
    const int top = listTop + contentY + row->GetPosition().y;
    // Half open, so that a y on the border belongs to one row: a row at 52, 29 high, takes 52 to
    // 80.
    if (y >= top && y < top + row->GetSize().y) {
      if (y >= listTop && y < listBottom && isWhollyVisible(row)) {
        showRemovePopup(row);
        event.Skip(false);
        return;
      }
      break;
    }
  }
  hideRemovePopup();
}

bool AutoTextOptPanel::handleEvent(wxEvent& event) {
  auto* mouse = dynamic_cast<wxMouseEvent*>(&event);
  auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  // A mouse position is relative to the window that sent the event, so it is converted to screen
  // coordinates; without such a window the current pointer position serves.
  const wxPoint pointer = mouse && window ? window->ClientToScreen(mouse->GetPosition())
                                          : wxGetMousePosition();
  const wxRect page(GetScreenPosition(), GetSize());
  if (page.Contains(pointer) && pointer.y < newRow->GetScreenPosition().y) return true;
  // The pointer has left the page or reached the trailing row, which has nothing to remove.
  // Resetting the flag below lets the next onMouseEvent() register the catcher again.
  hideRemovePopup();
  GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
  catchingMotion = false;
  return true;
}

void AutoTextOptPanel::setLastPath(const wxString& path) {
  // The directory is kept without the file name, as the starting point for a later choice.
  if (mainPrefs) mainPrefs->ChangePref("LAST_PATH_AUTOTEXT", getDirectory(path));
}

wxString AutoTextOptPanel::getLastPath() const {
  return mainPrefs ? mainPrefs->GetPref("LAST_PATH_AUTOTEXT") : wxString();
}
