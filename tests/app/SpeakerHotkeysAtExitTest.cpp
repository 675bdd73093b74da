#include "core/PreferenceManager.h"
#include "app/ZtApp.h"
#include "speakers/Speaker.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

TEST(SpeakerHotkeysAtExit, BindingsAreStoredByPositionUnderFreshKeys) {
  const int savedCounter = Speaker::nr;
  Speaker::nr = 4;
  Speaker first("Anna", 200, 0, 0);
  Speaker::nr = 9;
  Speaker second("Ben", 0, 200, 0);
  Speaker third("Cleo", 0, 0, 200);  // key 10, never bound
  Speaker::nr = savedCounter;
  ASSERT_EQ(first.getHotkeyId(), "SPEAKER_KEY_4");
  ASSERT_EQ(second.getHotkeyId(), "SPEAKER_KEY_9");

  auto file = zt::test::scratchDir("hotkeys") / "hotkeys.pref";
  PreferenceManager hotkeys{wxFileName(file.string())};
  hotkeys.Add("SPEAKER_KEY_4", "CTRL+49", false);
  hotkeys.Add("SPEAKER_KEY_9", "CTRL+50", false);
  hotkeys.Add("PLAY_HOTKEY", "340", false);

  ZtApp::saveSpeakerHotkeysByPosition(hotkeys, {&first, &second, &third});
  hotkeys.Save();

  EXPECT_EQ(zt::test::readFileBytes(file),
            "PLAY_HOTKEY=340\n"
            "SPEAKER_KEY_0=CTRL+49\n"
            "SPEAKER_KEY_1=CTRL+50\n"
            "SPEAKER_KEY_2=\n");
}
