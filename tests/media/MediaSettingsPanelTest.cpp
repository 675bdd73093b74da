// The playback settings panel in a frame on the test display, with a media window whose
// player is a fake and a real transcript editor for the messages: stored values taken up,
// corrected and written back; a drag and a reset reaching setting, label and player; the
// six hotkeys with their clamping, order and messages; key repeat faster than the event
// loop; the columns hidden by priority when the panel is narrow.
#include "FakePlayer.h"

#include "DialogTestSupport.h"
#include "controls/Slider.h"
#include "controls/ZtAutoToolTip.h"
#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"
#include "media/MediaDlg.h"
#include "media/MediaSettingsPanel.h"
#include "speakers/SpeakerManager.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

using namespace zt::test;
using namespace zt::test::mediawin;

namespace {

wxString valueOf(const wxString& key) { return mainPrefs->GetPref(key); }

class MediaSettingsPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    hotKeyPrefs = new PreferenceManager(wxFileName());
    const char* bindings[][2] = {{"VOLUME_PLUS_KEY", "ALT+315"}, {"VOLUME_MINUS_KEY", "ALT+317"},
                                 {"RATE_PLUS_KEY", "ALT+316"},   {"RATE_MINUS_KEY", "ALT+314"},
                                 {"KEY_SEEK_PLUS", "ALT+344"},   {"KEY_SEEK_MINUS", "ALT+342"}};
    for (const auto& binding : bindings) hotKeyPrefs->ChangePref(binding[0], binding[1]);
    languagePrefs->ChangePref("SLIDER_VOLUME_TITLE", "Volume");
    languagePrefs->ChangePref("SLIDER_RATE_TITLE", "Replay speed");
    languagePrefs->ChangePref("SLIDER_SEEK_TITLE", "Rewind interval");
    mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Sans:12:0:0:0");
    mainPrefs->ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    // The defaults as start-up registers them; the values are the test's.
    mainPrefs->Add(PLAYER_VOL, 100, true);
    mainPrefs->Add(PLAYER_RATE, 100, true);
    mainPrefs->Add(PLAYER_SEEK, 2000, true);

    frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(40, 40), wxSize(700, 500));
    frame->SetBackgroundColour(wxColour(116, 116, 116));
    media = new MediaDlg(frame);
    ASSERT_TRUE(media->load("/nowhere/recording.wav"));
    player = players.last;
    editor = new TextPanel(frame, nullptr, nullptr);
    frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(editor, 1, wxEXPAND);
    frame->SetSizer(frameSizer);
    showAndWait(frame);
  }

  void TearDown() override {
    media->Destroy();
    frame->Destroy();
    pumpEvents(50);
    SpeakerManager::getInstance()->clearSpeakers();
    delete hotKeyPrefs;
    hotKeyPrefs = nullptr;
  }

  // A new panel under the editor, after its queued slider events have been handled.
  MediaSettingsPanel* makePanel() {
    if (panel) {
      frameSizer->Detach(panel);
      panel->Destroy();
    }
    panel = new MediaSettingsPanel(frame, media, editor);
    frameSizer->Add(panel, 0, wxEXPAND | wxALL, 10);
    frame->Layout();
    pumpEvents(50);
    return panel;
  }

  // A hotkey press as the toolkit delivers it: through the application's event filter,
  // aimed at the transcript editor. True when it reached the editor (nobody consumed it).
  bool press(int keyCode, int modifiers = wxMOD_ALT) {
    bool reached = false;
    auto seen = [&](wxKeyEvent& e) {
      reached = true;
      e.Skip();
    };
    editor->Bind(wxEVT_KEY_DOWN, seen);
    sendKeyDown(editor, keyCode, modifiers);
    editor->Unbind(wxEVT_KEY_DOWN, seen);
    return reached;
  }

  wxString message() { return editor->getMessageTip()->getMessage(); }

  DialogEnvironment env;
  FakePlayerInstall players;
  wxFrame* frame = nullptr;
  wxBoxSizer* frameSizer = nullptr;
  MediaDlg* media = nullptr;
  FakePlayer* player = nullptr;
  TextPanel* editor = nullptr;
  MediaSettingsPanel* panel = nullptr;
};

TEST_F(MediaSettingsPanelTest, StoredValuesAreTakenUpCorrectedAndWrittenBack) {
  const struct {
    const char* stored[3];  // volume, rate, seek
    long value[3];          // what the sliders and the settings end at
  } cases[] = {
      {{"150", "75", "4000"}, {150, 75, 4000}},
      {{"250", "10", "20000"}, {200, 30, 10000}},
      {{"-5", "0", "-1000"}, {0, 30, 0}},
      // Between ticks the rewind interval snaps; of two equally near, the lower wins.
      {{"100", "100", "2500"}, {100, 100, 2000}},
      {{"100", "100", "2600"}, {100, 100, 3000}},
      // Not numbers: the defaults, not 0.
      {{"abc", "", "12x"}, {100, 100, 2000}},
      {{"", "1.5", "abc"}, {100, 100, 2000}},
  };
  const wxString keys[] = {PLAYER_VOL, PLAYER_RATE, PLAYER_SEEK};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored[0]) + " / " + c.stored[1] + " / " + c.stored[2]);
    for (int i = 0; i < 3; ++i) mainPrefs->ChangePref(keys[i], c.stored[i]);
    player->volumes.clear();
    player->rates.clear();
    makePanel();
    EXPECT_EQ(panel->getVolumeSlider()->getValue(), c.value[0]);
    EXPECT_EQ(panel->getRateSlider()->getValue(), c.value[1]);
    EXPECT_EQ(panel->getSeekSlider()->getValue(), c.value[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(valueOf(keys[i]), wxString::Format("%ld", c.value[i]));
    EXPECT_EQ(panel->getVolumeValueLabel()->GetLabel(), wxString::Format("%ld%%", c.value[0]));
    EXPECT_EQ(panel->getRateValueLabel()->GetLabel(), wxString::Format("%ld%%", c.value[1]));
    EXPECT_EQ(panel->getSeekValueLabel()->GetLabel(), wxString::Format("%lds", c.value[2] / 1000));
    // A volume or rate that had to move reached the player.
    if (!player->volumes.empty()) {
      EXPECT_EQ(player->volumes.back(), c.value[0]);
    }
    if (!player->rates.empty()) {
      EXPECT_EQ(player->rates.back(), c.value[1]);
    }
  }
}

TEST_F(MediaSettingsPanelTest, ADragStoresTheValueAndReachesTheMediaWindow) {
  mainPrefs->ChangePref(PLAYER_VOL, "100");
  makePanel();
  player->volumes.clear();
  Slider* slider = panel->getVolumeSlider();
  const wxRect track = slider->getSliderRect();
  const int y = track.y + track.height / 2;
  wxUIActionSimulator sim;
  const wxPoint start = slider->ClientToScreen(wxPoint(track.x + track.width / 2, y));
  sim.MouseMove(start);
  ASSERT_TRUE(waitUntil([&] { return wxGetMousePosition() == start; }));
  sim.MouseDown();
  pumpEvents(30);
  // The drag goes on beyond the slider's end; the value stops at the top of the range.
  for (int dx = 10; dx <= track.width / 2 + 40; dx += 10) {
    sim.MouseMove(start + wxPoint(dx, 0));
    pumpEvents(20);
  }
  sim.MouseUp();
  ASSERT_TRUE(waitUntil([&] { return valueOf(PLAYER_VOL) == "200"; }));
  EXPECT_EQ(slider->getValue(), 200);
  ASSERT_FALSE(player->volumes.empty());
  EXPECT_EQ(player->volumes.back(), 200);
  EXPECT_EQ(panel->getVolumeValueLabel()->GetLabel(), "200%");

  // The replay speed reaches the player the same way.
  player->rates.clear();
  Slider* rate = panel->getRateSlider();
  const wxPoint left = rate->ClientToScreen(wxPoint(rate->getSliderRect().x, y));
  sim.MouseMove(left);
  ASSERT_TRUE(waitUntil([&] { return wxGetMousePosition() == left; }));
  sim.MouseClick();
  ASSERT_TRUE(waitUntil([&] { return valueOf(PLAYER_RATE) == "30"; }));
  ASSERT_FALSE(player->rates.empty());
  EXPECT_EQ(player->rates.back(), 30);
  EXPECT_EQ(panel->getRateValueLabel()->GetLabel(), "30%");
}

TEST_F(MediaSettingsPanelTest, AChangeElsewhereAndAResetMoveTheSlider) {
  mainPrefs->ChangePref(PLAYER_VOL, "100");
  makePanel();
  mainPrefs->ChangePref(PLAYER_VOL, "150");
  pumpEvents(50);
  EXPECT_EQ(panel->getVolumeSlider()->getValue(), 150);
  EXPECT_EQ(panel->getVolumeValueLabel()->GetLabel(), "150%");
  ASSERT_FALSE(player->volumes.empty());
  EXPECT_EQ(player->volumes.back(), 150);

  mainPrefs->ResetPref(PLAYER_VOL);
  pumpEvents(50);
  EXPECT_EQ(panel->getVolumeSlider()->getValue(), 100);
  EXPECT_EQ(panel->getVolumeValueLabel()->GetLabel(), "100%");
  EXPECT_EQ(player->volumes.back(), 100);

  // A damaged value written while the panel runs is replaced by the default as well.
  mainPrefs->ChangePref(PLAYER_SEEK, "5000");
  pumpEvents(50);
  mainPrefs->ChangePref(PLAYER_SEEK, "x");
  pumpEvents(50);
  EXPECT_EQ(valueOf(PLAYER_SEEK), "2000");
  EXPECT_EQ(panel->getSeekValueLabel()->GetLabel(), "2s");
}

TEST_F(MediaSettingsPanelTest, HotkeysStepClampAndAnnounce) {
  mainPrefs->ChangePref(PLAYER_VOL, "195");
  mainPrefs->ChangePref(PLAYER_RATE, "35");
  mainPrefs->ChangePref(PLAYER_SEEK, "9000");
  makePanel();

  const struct {
    int keyCode;
    wxString key;
    const char* stored;
    const char* message;
  } steps[] = {
      {WXK_UP, PLAYER_VOL, "200", "Volume 200%"},
      {WXK_UP, PLAYER_VOL, "200", "Volume 200%"},  // clamped
      {WXK_DOWN, PLAYER_VOL, "195", "Volume 195%"},
      {WXK_LEFT, PLAYER_RATE, "30", "Replay speed 30%"},
      {WXK_LEFT, PLAYER_RATE, "30", "Replay speed 30%"},  // clamped
      {WXK_RIGHT, PLAYER_RATE, "35", "Replay speed 35%"},
      {WXK_F5, PLAYER_SEEK, "10000", "Rewind interval 10s"},
      {WXK_F5, PLAYER_SEEK, "10000", "Rewind interval 10s"},  // clamped
      {WXK_F3, PLAYER_SEEK, "9000", "Rewind interval 9s"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.message);
    EXPECT_FALSE(press(step.keyCode)) << "the hotkey is consumed";
    pumpEvents(20);
    EXPECT_EQ(valueOf(step.key), step.stored);
    EXPECT_EQ(message(), step.message);
    EXPECT_TRUE(editor->getMessageTip()->IsShown());
    EXPECT_EQ(editor->getMessageTip()->getCloseTimer()->GetInterval(), 500);
  }
  EXPECT_EQ(player->volumes.back(), 195);
  EXPECT_EQ(player->rates.back(), 35);

  // Other keys pass on: without Alt, or not bound at all.
  EXPECT_TRUE(press(WXK_UP, 0));
  EXPECT_TRUE(press('Q'));
  pumpEvents(20);
  EXPECT_EQ(valueOf(PLAYER_VOL), "195");
}

TEST_F(MediaSettingsPanelTest, AKeyBoundToTwoActionsTriggersOnlyTheFirst) {
  hotKeyPrefs->ChangePref("RATE_PLUS_KEY", "ALT+315");  // also volume up
  hotKeyPrefs->ChangePref("KEY_SEEK_MINUS", "ALT+314");  // also speed down
  mainPrefs->ChangePref(PLAYER_VOL, "100");
  mainPrefs->ChangePref(PLAYER_RATE, "100");
  mainPrefs->ChangePref(PLAYER_SEEK, "2000");
  makePanel();
  press(WXK_UP);
  press(WXK_LEFT);
  pumpEvents(20);
  EXPECT_EQ(valueOf(PLAYER_VOL), "105");
  EXPECT_EQ(valueOf(PLAYER_RATE), "95");
  EXPECT_EQ(valueOf(PLAYER_SEEK), "2000");
}

TEST_F(MediaSettingsPanelTest, KeyRepeatFasterThanTheEventLoopLosesNoStep) {
  mainPrefs->ChangePref(PLAYER_VOL, "100");
  mainPrefs->ChangePref(PLAYER_SEEK, "0");
  makePanel();
  // Ten presses before any queued slider event is handled.
  for (int i = 0; i < 10; ++i) press(WXK_UP);
  for (int i = 0; i < 4; ++i) press(WXK_F5);
  EXPECT_EQ(valueOf(PLAYER_VOL), "100") << "the setting follows only when the events are handled";
  EXPECT_EQ(message(), "Rewind interval 4s");
  pumpEvents(50);
  EXPECT_EQ(valueOf(PLAYER_VOL), "150");
  EXPECT_EQ(valueOf(PLAYER_SEEK), "4000");
  EXPECT_EQ(player->volumes.back(), 150);
  EXPECT_EQ(panel->getVolumeValueLabel()->GetLabel(), "150%");
}

TEST_F(MediaSettingsPanelTest, NarrowPanelsHideTheRewindIntervalFirstThenTheVolume) {
  makePanel();
  auto shown = [&] {
    return std::string(panel->getVolumeSlider()->IsShown() ? "V" : "-") +
           (panel->getRateSlider()->IsShown() ? "R" : "-") +
           (panel->getSeekSlider()->IsShown() ? "S" : "-");
  };
  const struct {
    int width;
    const char* columns;
  } widths[] = {{400, "VRS"}, {200, "VR-"}, {100, "-R-"}, {60, "-R-"}, {400, "VRS"}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.width);
    panel->SetSize(wxSize(w.width, panel->GetSize().y));
    panel->Layout();
    pumpEvents(20);
    EXPECT_EQ(shown(), w.columns);
  }
}

}  // namespace
