/*
 * Lays out the speaker page and routes events between its controls, the preferences and the
 * speaker manager. Commands change the manager or mainPrefs, and the page follows through notify()
 * and onPreferenceEvent(), which add or remove rows and refresh the check boxes. The rows live in
 * rowSizer, which is also the only list of them: getRows() reads it anew each time. The remove
 * popup follows the pointer, with hoveredRow naming the row it would act on. While the popup is in
 * use, a global motion catcher notices the pointer leaving the page.
 */
#include "options/SpeakerOptPanel.h"

#include <algorithm>

#include "controls/GuiUtils.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "core/AppGlobals.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "core/WindowIds.h"
#include "dialogs/ToolPopup.h"
#include "editor/SpeakerFontCommand.h"
#include "options/KeyPicker.h"
#include "options/OptionIcons.h"
#include "options/SpeakerCtrl.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <wx/sizer.h>

namespace {

const char* const SPEAKERCHANGE = "SPEAKERCHANGE";
const char* const SPEAKERMARK = "SPEAKERMARK";
const char* const APPLY_FONT_TO_PARA = "APPLY_FONT_TO_PARA";

wxString lang(const wxString& key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

}  // namespace

// The order matters: the check boxes, add button, rowSizer and popup must exist before the
// handlers, the key navigation and the first rows, since addSpeakerCtrl() uses all of the last
// three.
SpeakerOptPanel::SpeakerOptPanel(wxWindow* parent, int id)
    : OptionPanel(parent, id, lang("SPEAKERCHANGE_PANEL_TITLE")) {
  setInfoText(lang("OPTION_INFO_SPEAKER"));

  speakerChangeBox = new ZtCheckBox(this, SPEAKERCHANGE_BOX_ID, lang("SPEAKERCHANGE_CB_LABEL"), 0,
                                    static_cast<wxAlignment>(0));
  speakerMarkBox = new ZtCheckBox(this, SPEAKERMARK_BOX_ID, lang("SPEAKERMARK_CB_LABEL"), 0,
                                  static_cast<wxAlignment>(0));
  fontToParaBox = new ZtCheckBox(this, FONT_TO_PARA_BOX_ID, lang("FONT_TO_WHOLE_PARA_CB_LABEL"),
                                 0, static_cast<wxAlignment>(0));
  addButton = new ZtButton(this, ADD_BUTTON_ID, wxDefaultPosition, wxSize(-1, 25),
                           lang("ADD_SPEAKER"));

  wxBoxSizer* content = getContentSizer();
  content->Add(speakerChangeBox, 0, 0, 0);
  content->Add(8, 8);
  content->Add(speakerMarkBox, 0, 0, 0);
  content->Add(13, 13);
  rowSizer = new wxBoxSizer(wxVERTICAL);
  content->Add(rowSizer, 1, wxEXPAND | wxLEFT, 20);
  content->Add(13, 13);
  content->Add(addButton, 0, wxEXPAND | wxLEFT, 20);
  content->Add(8, 8);
  content->Add(fontToParaBox, 0, 0, 0);

  rowPopup = new ToolPopup(this, REMOVE_POPUP_ID);
  rowPopup->SetBackgroundColour(GetBackgroundColour());
  rowPopup->addMenuItem(OptionIcons::removeIcon(false), REMOVE_ITEM_ID,
                        OptionIcons::removeIcon(true));
  rowPopup->Hide();

  Layout();
  GuiUtils::ReLayoutParent(this, 3);

  SpeakerManager::getInstance()->enregisterObserver(this);
  connectComponents();
  registerForPreferenceEvents();
  createKeyNavigation();
  updateComponentsFromPrefs();
  // Speakers may be older than the page: it is built when the side bar first needs it.
  for (Speaker* speaker : SpeakerManager::getInstance()->getKnownSpeakers())
    addSpeakerCtrl(speaker);
}

// Ends all three registrations, so none of the senders calls a page that is gone.
SpeakerOptPanel::~SpeakerOptPanel() {
  SpeakerManager::getInstance()->deregisterObserver(this);
  if (mainPrefs) mainPrefs->deregisterObserver(this);
  GlobalEventManager::deregisterCatcher(this);
}

// Button and check box events travel up from the children, so binding them on the page by id is
// enough.
void SpeakerOptPanel::connectComponents() {
  Bind(wxEVT_BUTTON, &SpeakerOptPanel::onSpeakerCmd, this, REMOVE_ITEM_ID);
  Bind(wxEVT_BUTTON, &SpeakerOptPanel::onSpeakerCmd, this, ADD_BUTTON_ID);
  Bind(wxEVT_CHECKBOX, &SpeakerOptPanel::onSpeakerCmd, this, SPEAKERCHANGE_BOX_ID);
  Bind(wxEVT_CHECKBOX, &SpeakerOptPanel::onSpeakerCmd, this, SPEAKERMARK_BOX_ID);
  Bind(wxEVT_CHECKBOX, &SpeakerOptPanel::onSpeakerCmd, this, FONT_TO_PARA_BOX_ID);
  // Motion is not propagated: only the page's own motions arrive here.
  Bind(wxEVT_MOTION, &SpeakerOptPanel::onMouseEvent, this);
}

void SpeakerOptPanel::registerForPreferenceEvents() {
  if (!mainPrefs) return;
  mainPrefs->registerObserver(this, APPLY_FONT_TO_PARA, false);
  mainPrefs->registerObserver(this, SPEAKERCHANGE, false);
  mainPrefs->registerObserver(this, SPEAKERMARK, false);
}

// Runs before any row is made, because addSpeakerCtrl() refers to addButton when it registers a
// row.
void SpeakerOptPanel::createKeyNavigation() {
  addKeyNavable(speakerChangeBox);
  addKeyNavable(speakerMarkBox);
  addWindowToKeyNavigation(addButton);
  addKeyNavable(fontToParaBox);
}

void SpeakerOptPanel::updateComponentsFromPrefs() {
  updateCheckBox(APPLY_FONT_TO_PARA, fontToParaBox);
  updateCheckBox(SPEAKERCHANGE, speakerChangeBox);
  updateCheckBox(SPEAKERMARK, speakerMarkBox);
}

void SpeakerOptPanel::onPreferenceEvent(wxString, PreferenceEventType type) {
  // The key isn't looked at: a change to one of the three preferences refreshes all three boxes.
  if (type == PREF_CHANGED) updateComponentsFromPrefs();
}

std::vector<SpeakerCtrl*> SpeakerOptPanel::getRows() const {
  std::vector<SpeakerCtrl*> rows;
  // The sizer's order is the display order. A row detached by removeSpeakerCtrl() is no longer
  // found here.
  for (wxSizerItem* item : rowSizer->GetChildren())
    if (auto* row = dynamic_cast<SpeakerCtrl*>(item->GetWindow())) rows.push_back(row);
  return rows;
}

bool SpeakerOptPanel::Layout() {
  bool done = OptionPanel::Layout();
  // The column's limit follows the rows' width, which only the layout gives; a picker
  // that changes its size needs a second pass.
  if (alignHotkeyColumn()) done = OptionPanel::Layout();
  return done;
}

// Works in two steps: limit each picker to what its row can spare, then give all of them the width
// of the widest. Fitted widths of 60, 90 and 75 make a column of 90. Without rows nothing changes
// and the result is false.
bool SpeakerOptPanel::alignHotkeyColumn() {
  // Every name starts in one column, and keeps its room however long a hotkey is.
  if (rowSizer == nullptr) return false;  // still being built
  const std::vector<SpeakerCtrl*> rows = getRows();
  const int rowWidth = rowSizer->GetSize().x;
  bool changed = false;
  // Before the first layout the width is 0 and would give negative limits, so the limits wait for
  // a later pass.
  if (rowWidth > 0) {
    for (SpeakerCtrl* row : rows) {
      const int buttons = row->getFontButton()->GetSize().x + row->getColourButton()->GetSize().x;
      // For a row 300 wide with two buttons of 29, the picker may take 300 - 58 - 56 = 186.
      const int limit = rowWidth - buttons - NAME_MIN_WIDTH;
      // The call stands left of the || so that it runs for every row; the other way round, the
      // first change would skip the rows after it.
      changed = row->getHotkeyPicker()->setWidthLimit(limit) || changed;
    }
  }
  int width = 0;
  // Measured after the limits are set, so the column takes them into account.
  for (SpeakerCtrl* row : rows) width = std::max(width, row->getHotkeyPicker()->getFittedWidth());
  for (SpeakerCtrl* row : rows)
    if (row->getHotkeyPicker()->setColumnWidth(width)) changed = true;
  // The new picker widths move the names, so each row has to arrange its own children again.
  if (changed)
    for (SpeakerCtrl* row : rows) row->Layout();
  return changed;
}

// Gives null when no row shows the speaker, which removeSpeakerCtrl() relies on.
SpeakerCtrl* SpeakerOptPanel::rowOf(const Speaker* speaker) const {
  for (SpeakerCtrl* row : getRows())
    if (row->handlesSpeaker(speaker)) return row;
  return nullptr;
}

// ---- speakers ----

void SpeakerOptPanel::notify(SpeakerEvent event) {
  switch (event.code) {
    case SPEAKER_ADDED:
      if (event.speaker) addSpeakerCtrl(event.speaker);
      break;
    case SPEAKER_REMOVED:
      if (event.speaker) removeSpeakerCtrl(event.speaker);
      break;
    default:
      break;
  }
}

void SpeakerOptPanel::addSpeakerCtrl(Speaker* speaker) {
  auto* row = new SpeakerCtrl(this, wxID_ANY, speaker->getHotkeyId(), speaker);
  rowSizer->Add(row, 1, wxEXPAND);
  addKeyNavable(row, addButton);
  // Mouse events don't propagate to the parent, so the page listens on the row itself;
  // onMouseEvent() then finds the row as the event object.
  row->Bind(wxEVT_ENTER_WINDOW, &SpeakerOptPanel::onMouseEvent, this, row->GetId());

  Layout();
  GuiUtils::ReLayoutParent(this, 3);
}

void SpeakerOptPanel::removeSpeakerCtrl(Speaker* speaker) {
  SpeakerCtrl* row = rowOf(speaker);
  if (!row) return;
  // Must come before the row is destroyed, or hoveredRow would point to a dead window.
  if (row == hoveredRow) hideRemovePopup();
  removeKeyNavable(row);
  // Detached first, so the layout below neither counts the row nor leaves a gap for it.
  rowSizer->Detach(row);
  row->Destroy();

  Layout();
  GuiUtils::ReLayoutParent(this, 3);
}

// ---- commands ----

void SpeakerOptPanel::onSpeakerCmd(wxCommandEvent& event) {
  switch (event.GetId()) {
    // Erasing the speaker leads back to removeSpeakerCtrl(), which clears hoveredRow, so the row
    // must not be used after the call.
    case REMOVE_ITEM_ID:
      // Only a click that really happened on the popup removes the row's speaker.
      if (hoveredRow && hoveredRow->getSpeaker() &&
          rowPopup->GetScreenRect().Contains(wxGetMousePosition()))
        SpeakerManager::getInstance()->eraseSpeaker(hoveredRow->getSpeaker());
      break;
    case SPEAKERCHANGE_BOX_ID:
      if (mainPrefs) mainPrefs->ChangePref(SPEAKERCHANGE, speakerChangeBox->isChecked());
      break;
    case SPEAKERMARK_BOX_ID:
      if (mainPrefs) mainPrefs->ChangePref(SPEAKERMARK, speakerMarkBox->isChecked());
      break;
    case FONT_TO_PARA_BOX_ID:
      // The answer decides only about the existing paragraphs; the preference is stored from the
      // box either way.
      askFontToWholeParagraph();
      if (mainPrefs) mainPrefs->ChangePref(APPLY_FONT_TO_PARA, fontToParaBox->isChecked());
      break;
    case ADD_BUTTON_ID:
      addSpeaker();
      break;
    default:
      break;
  }
}

void SpeakerOptPanel::askFontToWholeParagraph() {
  // Nothing to ask when the box was switched off, or when no speaker is assigned yet.
  if (!fontToParaBox->isChecked() || !SpeakerManager::getInstance()->hasAssignments()) return;
  const int answer = UserQuestions::get().askYesNo(wxWindow::FindWindowById(MAIN_FRAME_ID),
                                                   lang("FONT_TO_WHOLE_PARA_QUESTION"));
  if (answer != MESSAGE_ID_YES) return;
  // Collects all rows into one list, so that a single submit covers them. Each speaker keeps its
  // own font and colour; only the whole-paragraph flag is new.
  std::vector<SpeakerFontCommand::Change> changes;
  for (SpeakerCtrl* row : getRows()) {
    Speaker* speaker = row->getSpeaker();
    if (speaker) changes.push_back({speaker, speaker->getFont(), speaker->getFontClr()});
  }
  if (changes.empty()) return;
  SpeakerFontCommand::submit(SpeakerCtrl::transcriptEditor(), std::move(changes), true);
}

void SpeakerOptPanel::addSpeaker() {
  const wxString name = lang("NEW_SPEAKER") + ":";
  SpeakerManager::getInstance()->createSpeaker(name.utf8_string());
  // Creating the speaker makes notify() append its row at the end, so the last row is the new one
  // and its name is ready for typing.
  const std::vector<SpeakerCtrl*> rows = getRows();
  if (!rows.empty()) rows.back()->SetFocus();
}

// ---- remove popup ----

void SpeakerOptPanel::showRemovePopup(SpeakerCtrl* row) {
  hoveredRow = row;
  const wxPoint origin = row->GetClientAreaOrigin();
  const wxPoint at = row->GetPosition();
  // The popup is a child of the page, so it is placed in the page's coordinates: a row at (20,
  // 100) with a client width of 250 and its client origin at (0, 0) puts it at (270, 102).
  rowPopup->Move(at.x + row->GetClientSize().x + origin.x, at.y + origin.y + 2);
  rowPopup->Show();
  // Raised because it shares the page with other child windows that could cover it.
  rowPopup->Raise();
}

// Clears hoveredRow together with hiding, so a remove command can't act on a row whose popup is
// gone.
void SpeakerOptPanel::hideRemovePopup() {
  rowPopup->Hide();
  hoveredRow = nullptr;
}

void SpeakerOptPanel::onMouseEvent(wxMouseEvent& event) {
  event.Skip();
  // The page gets no motion from outside itself, so the global catcher must be in place before the
  // popup appears; handleEvent() takes it away again.
  if (!rowPopup->IsShown()) GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);

  if (event.GetEventType() == wxEVT_ENTER_WINDOW) {
    if (auto* row = dynamic_cast<SpeakerCtrl*>(event.GetEventObject())) showRemovePopup(row);
    return;
  }
  if (event.GetEventType() != wxEVT_MOTION) return;
  // Only the pointer's height counts: the popup stands beside the rows.
  const int height = ClientToScreen(event.GetPosition()).y - GetScreenPosition().y;
  for (SpeakerCtrl* row : getRows()) {
    const wxRect rect = row->GetRect();
    // The lower edge is excluded, so adjoining rows never both match: a row at 100 with height 29
    // covers 100 to 128. Each row that doesn't match hides the popup, and a match further down
    // shows it again.
    if (height >= rect.GetTop() && height < rect.GetTop() + rect.GetHeight()) {
      showRemovePopup(row);
      return;
    }
    hideRemovePopup();
  }
}

bool SpeakerOptPanel::handleEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_MOTION) return true;
  wxPoint pointer = wxGetMousePosition();
  auto* mouse = dynamic_cast<wxMouseEvent*>(&event);
  // A mouse event's position is relative to the window it was sent to, so that window converts it
  // to the screen. For any other sender the current pointer position is used.
  if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); mouse && window)
    pointer = window->ClientToScreen(mouse->GetPosition());
  if (GetScreenRect().Contains(pointer)) return true;
  hideRemovePopup();
  // No longer needed with the popup hidden; the next motion or row entry on the page registers it
  // again.
  GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
  return true;
}
