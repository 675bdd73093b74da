// "hotkeys.pref" holds the speakers' bindings by position whenever it is written, while
// the running store keeps them under the keys the speakers got when they were made.
#include "core/PreferenceManager.h"
#include "options/SpeakerHotkeys.h"
#include "speakers/Speaker.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

TEST(SpeakerHotkeysInTheFile, BindingsAreWrittenByPositionUnderFreshKeysAtEverySave) {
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
  const std::vector<Speaker*> speakers{&first, &second, &third};
  hotkeys.setSaveAdjustment([&speakers](preferenceMap& values) {
    SpeakerHotkeys::arrangeByPosition(values, speakers);
  });

  const std::string expected =
      "PLAY_HOTKEY=340\n"
      "SPEAKER_KEY_0=CTRL+49\n"
      "SPEAKER_KEY_1=CTRL+50\n"
      "SPEAKER_KEY_2=\n";
  // Saved during the run and again at its end: the same file, and the speakers' own keys
  // still hold their bindings in between.
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(hotkeys.Save());
    EXPECT_EQ(zt::test::readFileBytes(file), expected) << "save " << save;
    EXPECT_EQ(hotkeys.GetPref("SPEAKER_KEY_4"), "CTRL+49");
    EXPECT_EQ(hotkeys.GetPref("SPEAKER_KEY_9"), "CTRL+50");
    EXPECT_FALSE(hotkeys.keyExists("SPEAKER_KEY_0"));
  }
}
