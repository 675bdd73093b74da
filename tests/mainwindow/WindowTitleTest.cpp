// The main window's title text from current time, total time and media name.
#include "mainwindow/WindowTitle.h"

#include <gtest/gtest.h>

// Feeds millisecond times and a media name to the title formatter and compares the whole text.
TEST(WindowTitle, TimesNameAndVersion) {
  struct Case {
    // 65300 ms gives 00:01:05-3, the last digit being tenths; the odd 59 ms are cut off, and
    // negative time shows as zero.
    long current, total;
    const char* name;
    const char* title;
  } cases[] = {
      {65300, 2710000, "interview.mp3", "00:01:05-3 / 00:45:10-0 - interview.mp3 Zettora v7.0.6"},
      {0, 0, "", "00:00:00-0 / 00:00:00-0 -  Zettora v7.0.6"},
      {-500, 36000000 + 59, "a b.wav", "00:00:00-0 / 10:00:00-0 - a b.wav Zettora v7.0.6"},
      {15000, 70000, u8"Straße.ogg", u8"00:00:15-0 / 00:01:10-0 - Straße.ogg Zettora v7.0.6"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowTitle::format(c.current, c.total, wxString::FromUTF8(c.name)),
              wxString::FromUTF8(c.title));
}
