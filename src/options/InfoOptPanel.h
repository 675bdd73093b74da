// The "Info and Help" page of the side bar: the program version and the media player in
// use, and four buttons: the manual (240) and the online help (241) open the addresses
// the translation table holds ("MANUAL_LINK", "FAQ_URL") through the desktop launcher;
// the support mail (242) is not handled here, its click travels up to the main window;
// "Set preferences to default" (243) writes the default hotkeys back, resets every
// resettable setting and then lists the settings a reset keeps. Built once by the side
// bar, after the hotkey page it is given; its controls are child windows.
#pragma once

#include "options/OptionPanel.h"

class HotkeyOptPanel;
class ZtButton;
class ZtLabel;

class InfoOptPanel : public OptionPanel {
 public:
  static constexpr int MANUAL_ID = 240;
  static constexpr int ONLINE_HELP_ID = 241;
  static constexpr int SUPPORT_MAIL_ID = 242;
  static constexpr int RESET_ID = 243;

  // `hotkeyPanel` may be null (then the reset leaves the hotkeys alone).
  InfoOptPanel(wxWindow* parent, HotkeyOptPanel* hotkeyPanel);
  ~InfoOptPanel() override;

  // Shows the name of the player in use; the same name again changes nothing.
  void refreshPlayerInfoOptions(const wxString& name);
  void onButton(wxCommandEvent& event);
  // The notification after a reset: its text and the five settings a reset keeps.
  void showResetDlg();

  // The player line for a translated label and a player name: the label's own colon is
  // kept and none added beside it.
  static wxString playerLine(const wxString& label, const wxString& name);
  // The translation keys of the five rows of the reset notice, in order.
  static const wxString* keptSettingKeys(std::size_t* count);

  ZtLabel* getVersionLabel() const { return versionLabel; }
  ZtLabel* getPlayerLabel() const { return playerLabel; }
  ZtButton* getButton(int id) const;

 private:
  void addPlayerInfoOptions();
  void addButtons();

  ZtLabel* versionLabel = nullptr;
  ZtLabel* playerLabel = nullptr;
  wxString playerName;
  HotkeyOptPanel* hotkeyPanel;
};
