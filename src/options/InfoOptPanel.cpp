/*
 * Builds a page of two text lines and a column of buttons, and carries out what three of those
 * buttons do. The constructor fills the content sizer in display order from the button table, and
 * clicks on the bound ids meet in onButton(), which opens a translated address or runs the reset.
 * A reset goes through the hotkey page first, then the main preferences, and ends in a modal
 * notice built from the list of kept settings.
 */
#include "options/InfoOptPanel.h"

#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/DesktopLauncher.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "options/HotkeyOptPanel.h"

#include <wx/weakref.h>

namespace {
// Translation keys, not values: ResetAll() is not passed this list, so a change in what a reset
// keeps has to be matched here.
const wxString KEPT_SETTINGS[] = {"SPEAKER", "TIMESTAMP_FORMAT_LABEL", "TIMESTAMP_OFFSET_LABEL",
                                  "AUTOSAVE_DIR", "STATIC_PAGE_WIDTH_LABEL"};

struct ButtonText {
  int id;
  const char* key;
};
// The order here is the order on the page. An entry only creates its button; the click handler is
// bound by id in addButtons().
const ButtonText BUTTONS[] = {{InfoOptPanel::MANUAL_ID, "MANUAL"},
                              {InfoOptPanel::ONLINE_HELP_ID, "ONLINE_HELP"},
                              {InfoOptPanel::SUPPORT_MAIL_ID, "HELP_PER_MAIL"},
                              {InfoOptPanel::RESET_ID, "PREFERENCES_TO_DEFAULT"}};
}  // namespace

// The hotkey page is held as a plain pointer and not deleted here, so it must still exist when the
// reset button is clicked.
InfoOptPanel::InfoOptPanel(wxWindow* parent, HotkeyOptPanel* hotkeyPanel)
    : OptionPanel(parent, wxID_ANY, wxString()), hotkeyPanel(hotkeyPanel) {
  setTitle(MessageDlg::translate("INFO_PANEL_TITLE"));
  versionLabel = new ZtLabel(this, MessageDlg::translate("INFO_LABEL_VERSION") + PROGRAM_VERSION,
                             wxSize(-1, 24), false, 0);
  getContentSizer()->Add(versionLabel, 0, wxEXPAND | wxLEFT, 20);
  addPlayerInfoOptions();
  getContentSizer()->Add(7, 7);
  addButtons();
}

InfoOptPanel::~InfoOptPanel() = default;

void InfoOptPanel::addPlayerInfoOptions() {
  playerLabel = new ZtLabel(this, wxString(), wxSize(-1, 24), false, 0);
  getContentSizer()->Add(playerLabel, 0, wxEXPAND | wxLEFT, 20);
  refreshPlayerInfoOptions(playerName);
}

void InfoOptPanel::addButtons() {
  bool first = true;
  for (const ButtonText& text : BUTTONS) {
    auto* button = new ZtButton(this, text.id, wxDefaultPosition, wxDefaultSize,
                                MessageDlg::translate(text.key));
    // The gap goes before each button but the first, since the constructor has already added one
    // there.
    if (!first) getContentSizer()->Add(7, 7);
    first = false;
    getContentSizer()->Add(button, 0, wxEXPAND | wxLEFT, 20);
    addWindowToKeyNavigation(button);
  }
  // The support mail button is left alone: its click goes on up to the main window.
  Bind(wxEVT_BUTTON, &InfoOptPanel::onButton, this, MANUAL_ID);
  Bind(wxEVT_BUTTON, &InfoOptPanel::onButton, this, ONLINE_HELP_ID);
  Bind(wxEVT_BUTTON, &InfoOptPanel::onButton, this, RESET_ID);
}

// Null when no window has the id or the one found is not a ZtButton.
ZtButton* InfoOptPanel::getButton(int id) const {
  return dynamic_cast<ZtButton*>(FindWindow(id));
}

wxString InfoOptPanel::playerLine(const wxString& label, const wxString& name) {
  wxString head = label;
  head.Trim(true);
  // Last() needs a non-empty string, so a blank label returns here with the name alone.
  if (head.empty()) return name;
  const wxUniChar last = head.Last();
  // 0xFF1A is the full-width colon of East Asian text. "Player: " is trimmed to "Player:" and
  // gives "Player: X"; "Player" gives the same through the last line.
  if (last == ':' || last == wxUniChar(0xFF1A)) return head + " " + name;
  return head + ": " + name;
}

void InfoOptPanel::refreshPlayerInfoOptions(const wxString& name) {
  if (name == playerName) return;
  playerName = name;
  playerLabel->SetLabel(playerLine(MessageDlg::translate("INFO_LABEL_PLAYER"), name));
}

void InfoOptPanel::onButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case MANUAL_ID:
      DesktopLauncher::get().openAddress(MessageDlg::translate("MANUAL_LINK"));
      break;
    case ONLINE_HELP_ID:
      DesktopLauncher::get().openAddress(MessageDlg::translate("FAQ_URL"));
      break;
    case RESET_ID:
      // Runs before ResetAll() and may stop to ask about speaker keys, so the notice comes up only
      // after that answer.
      if (hotkeyPanel) hotkeyPanel->resetDefaultHotkeys();
      if (mainPrefs) mainPrefs->ResetAll();
      showResetDlg();
      break;
    default:
      event.Skip();
      break;
  }
}

// The pointer refers to a static array, so the caller must not free it; count may be null.
const wxString* InfoOptPanel::keptSettingKeys(std::size_t* count) {
  if (count) *count = sizeof(KEPT_SETTINGS) / sizeof(KEPT_SETTINGS[0]);
  return KEPT_SETTINGS;
}

void InfoOptPanel::showResetDlg() {
  MessageDlg* dialog = MessageDlg::createNotificationDlg(MessageDlg::translate("RESET_SETTINGS"));
  for (const wxString& key : KEPT_SETTINGS) dialog->addLabel(MessageDlg::translate(key), 0, true);
  dialog->reLayout();
  // The main window may go while the loop runs, taking the dialog with it.
  wxWeakRef<MessageDlg> alive(dialog);
  dialog->showModal();
  // The weak reference turns null once the dialog is destroyed, which keeps Destroy() off a
  // dangling pointer.
  if (alive) dialog->Destroy();
}
