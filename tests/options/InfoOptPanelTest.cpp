// The information page alone and inside the side bar: version and player lines, the
// links through the launcher, the support button left to the main window, and the reset
// of hotkeys and settings with its notice. Also where the new pages stand in the bar.
#include "options/InfoOptPanel.h"

#include "ModalAnswers.h"
#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "controls/BitmapButton.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/DefaultSettings.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "dialogs/DropDownCtrl.h"
#include "editor/ZtRichTextCtrl.h"
#include "media/MediaDlg.h"
#include "options/AutosaveOptPanel.h"
#include "options/FormatOptPanel.h"
#include "options/HidingBar.h"
#include "options/HotkeyOptPanel.h"
#include "options/MediaOptPanel.h"

using namespace zt::test;

namespace {

// Checks the information page from its buttons to their effects: a test builds the page alone on a
// bare panel or calls buildBar for the whole side bar, presses buttons by id, and reads the
// outcome from labels, preference stores and the recording fakes. SetUp fills mainPrefs with the
// defaults before any page exists, since the expected values after a reset are those defaults. The
// frame stays hidden until buildBar or the test itself shows it. Nothing is shared between tests
// through the fixture, as GoogleTest builds a new one for each.
class InfoOptPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultSettings::initSimplePrefs(*mainPrefs, Fonts::LARGE_FONT, "/tmp");
    frame = new wxFrame(nullptr, wxID_ANY, "info", wxDefaultPosition, wxSize(420, 700));
    panel = new wxPanel(frame);
  }
  void TearDown() override {
    // A top-level window is deleted later, from the event loop, so events are pumped while the
    // stores and fakes in the fixture still exist.
    frame->Destroy();
    pumpEvents(20);
  }
  // Calls the button's handler directly, so neither pointer nor visible window is needed. The id
  // must belong to a ZtButton below the given page, because the cast is unchecked. Pumping
  // afterwards lets queued events take effect before the caller looks.
  void press(int id, wxWindow* page) {
    static_cast<ZtButton*>(page->FindWindow(id))->onPress();
    pumpEvents(40);
  }
  // Fills media and bar, which stay null in tests that build the page alone. The media dialog
  // comes first because the bar's constructor takes it.
  HidingBar* buildBar() {
    media = new MediaDlg(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    bar = new HidingBar(panel, wxDefaultPosition, wxSize(320, 600), media, frame);
    sizer->Add(bar, 1, wxEXPAND);
    panel->SetSizer(sizer);
    showAndWait(frame);
    return bar;
  }

  // Declared first and therefore destroyed last, after the two fakes below.
  OptionStores stores;
  ModalAnswers answers;
  RecordingLauncher launcher;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  MediaDlg* media = nullptr;
  HidingBar* bar = nullptr;
};

TEST_F(InfoOptPanelTest, ThePlayerLineKeepsTheLabelsOwnColon) {
  struct Case {
    const wchar_t* label;
    const wchar_t* name;
    const wchar_t* line;
  };
  // A label already ending in a colon keeps it, with one space before the name, and the full-width
  // colon counts too. Only "Player" has none, so it gains ": ". An empty name leaves the trailing
  // space in place.
  const Case cases[] = {
      {L"Used player: ", L"VLC", L"Used player: VLC"},
      {L"Lecteur utilis\u00e9 : ", L"VLC (intern)", L"Lecteur utilis\u00e9 : VLC (intern)"},
      {L"Player", L"VLC", L"Player: VLC"},
      {L"\u64ad\u653e\u5668\uff1a", L"VLC", L"\u64ad\u653e\u5668\uff1a VLC"},
      {L"Used player: ", L"", L"Used player: "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InfoOptPanel::playerLine(c.label, c.name), wxString(c.line)) << c.label;
}

TEST_F(InfoOptPanelTest, VersionAndPlayerLinesFollowTheNamesGiven) {
  auto* page = new InfoOptPanel(panel, nullptr);
  EXPECT_EQ(page->getVersionLabel()->getLabel(), "Zettora version 7.0.6");
  // No name has been given yet, so the line is empty and lacks even its label.
  EXPECT_EQ(page->getPlayerLabel()->getLabel(), "");
  EXPECT_FALSE(page->getInfoButton()->IsShown());
  page->refreshPlayerInfoOptions("VLC");
  EXPECT_EQ(page->getPlayerLabel()->getLabel(), "Used player: VLC");
  // The same name leaves the line alone (even a label changed since is not re-read).
  languagePrefs->ChangePref("INFO_LABEL_PLAYER", "Player");
  page->refreshPlayerInfoOptions("VLC");
  EXPECT_EQ(page->getPlayerLabel()->getLabel(), "Used player: VLC");
  // An empty name differs from "VLC", so the line is rebuilt and now picks up the changed label:
  // "Player" plus ": " plus nothing.
  page->refreshPlayerInfoOptions("");
  EXPECT_EQ(page->getPlayerLabel()->getLabel(), "Player: ");
}

TEST_F(InfoOptPanelTest, LinksGoToTheLauncherAndTheMailButtonGoesUp) {
  auto* page = new InfoOptPanel(panel, nullptr);
  int mailClicks = 0;
  // Command events climb the parent chain, so a handler on the frame counts the click only if the
  // page lets it pass.
  frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++mailClicks; }, InfoOptPanel::SUPPORT_MAIL_ID);
  showAndWait(frame);
  press(InfoOptPanel::MANUAL_ID, page);
  press(InfoOptPanel::ONLINE_HELP_ID, page);
  EXPECT_EQ(launcher.addresses,
            (std::vector<wxString>{languagePrefs->GetPref("MANUAL_LINK"),
                                   languagePrefs->GetPref("FAQ_URL")}));
  EXPECT_TRUE(launcher.addresses[0].StartsWith("https://"));
  press(InfoOptPanel::SUPPORT_MAIL_ID, page);
  EXPECT_EQ(mailClicks, 1);
  // Still the two addresses from before: the mail button opens nothing through the launcher.
  EXPECT_EQ(launcher.addresses.size(), 2u);
  EXPECT_TRUE(answers.seen.empty());
  // Tab order: the four buttons in order.
  const std::vector<wxWindow*> order = page->getTabOrder()->getWindows();
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0]->GetId(), InfoOptPanel::MANUAL_ID);
  EXPECT_EQ(order[3]->GetId(), InfoOptPanel::RESET_ID);
}

TEST_F(InfoOptPanelTest, TheResetBringsDefaultsBackKeepsFixedWidthAndListsFiveRows) {
  buildBar();
  // Four settings leave their defaults: page format and autosave time must come back, while fixed
  // width and timestamp format must survive.
  mainPrefs->ChangePref("PAGE_FORMAT", "USLetter");
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "1");
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "[HH:MM:SS]");
  mainPrefs->ChangePref("AUTOSAVE_TIME", "17");
  // Read before the change below, so the test need not know the default binding itself.
  const wxString playDefault = hotKeyPrefs->GetPref("PLAY_HOTKEY");
  hotKeyPrefs->ChangePref("PLAY_HOTKEY", "CTRL+SHIFT+80");
  FormatOptPanel* format = bar->getFormatPanel();
  // Proves the drop-down followed the preference to "US Letter"; otherwise "DIN A4" after the
  // reset would show nothing.
  ASSERT_EQ(format->getPageFormatDropDown()->GetValue(), "US Letter");

  press(InfoOptPanel::RESET_ID, bar->getInfoPanel());

  EXPECT_EQ(mainPrefs->GetPref("PAGE_FORMAT"), "A4");
  EXPECT_EQ(format->getPageFormatDropDown()->GetValue(), "DIN A4");
  EXPECT_EQ(mainPrefs->GetPref("STATIC_PAGE_WIDTH"), "1");
  EXPECT_TRUE(format->getStaticWidthBox()->isChecked());
  EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_FORMAT"), "[HH:MM:SS]");
  EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_TIME"), "5");
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), playDefault);
  ASSERT_EQ(answers.seen.size(), 1u);
  // One heading and five exceptions, so six rows in all.
  EXPECT_EQ(answers.seen[0].rows,
            (std::vector<wxString>{"The settings have been reset with the following exceptions:",
                                   "Speaker", "Timestamp format", "Offset for timestamps",
                                   "Backup folder",
                                   "Fixed width and font for precise speaker overlapping"}));
}

TEST_F(InfoOptPanelTest, AResetWithNothingChangedTellsNoObserverButStillResetsHotkeys) {
  buildBar();
  class Counter : public PreferenceObserver {
   public:
    void onPreferenceEvent(wxString, PreferenceEventType) override { ++heard; }
    int heard = 0;
  } counter;
  // Registered only after the bar is built, so that anything written during construction is not
  // counted.
  for (const char* key : {"PAGE_FORMAT", "AUTOSAVE", "AUTOSAVE_TIME", "VIDEO_ON_TOP",
                          "TEXTPANEL_BASIC_FONT", "NEWLINE_ON_PARAEND", "PLAYER_VOL"})
    mainPrefs->registerObserver(&counter, key);
  // The one value that differs from its default lies in the hotkey store, which the counter does
  // not watch.
  hotKeyPrefs->ChangePref("STOP_HOTKEY", "");
  press(InfoOptPanel::RESET_ID, bar->getInfoPanel());
  EXPECT_EQ(counter.heard, 0);
  EXPECT_FALSE(hotKeyPrefs->GetPref("STOP_HOTKEY").empty());
  EXPECT_EQ(answers.seen.size(), 1u);
  // The counter is a local object and must leave the store before it goes out of scope.
  mainPrefs->deregisterObserver(&counter);
}

TEST_F(InfoOptPanelTest, TheBarPlacesTheNewPagesAndForwardsEditorsAndThePlayer) {
  buildBar();
  const std::vector<OptionPanel*>& pages = bar->getPages();
  // Gives a page's position in the bar. A page that is absent yields pages.size(), which fails the
  // check for the last place below.
  auto at = [&](OptionPanel* page) {
    return std::find(pages.begin(), pages.end(), page) - pages.begin();
  };
  ASSERT_NE(bar->getFormatPanel(), nullptr);
  EXPECT_LT(at(bar->getFormatPanel()), at(bar->getAutosavePanel()));
  EXPECT_LT(at(bar->getAutosavePanel()), at(bar->getHotkeyPanel()));
  EXPECT_LT(at(bar->getHotkeyPanel()), at(bar->getMediaPanel()));
  EXPECT_LT(at(bar->getMediaPanel()), at(bar->getInfoPanel()));
  EXPECT_EQ(at(bar->getInfoPanel()), static_cast<long>(pages.size()) - 1);

  // Built before any file is loaded, the information page names the configured player.
  EXPECT_EQ(bar->getInfoPanel()->getPlayerLabel()->getLabel(), "Used player: VLC");

  auto* editor = new ZtRichTextCtrl(panel, 207, nullptr, nullptr);
  bar->addEditor(editor);
  // A null editor is accepted and ignored; the list below holds just the real one.
  bar->addEditor(nullptr);
  EXPECT_EQ(bar->getFormatPanel()->getEditors(), std::vector<ZtRichTextCtrl*>{editor});
  // An editor destroyed first is passed over by a later change.
  editor->Destroy();
  pumpEvents(20);
  mainPrefs->ChangePref("TEXTPANEL_BASIC_COLOUR", "1,2,3");
  // The destroyed editor has left the list, so no dangling pointer remains for the next style
  // change.
  EXPECT_TRUE(bar->getFormatPanel()->getEditors().empty());
}

}  // namespace
