// The go-to-time parser and the reading of stored playback settings, without windows:
// every form the dialog's help names, the odd ones a user can type or paste, and the
// user's time offset off, subtracted and added.
#include "media/JumpTime.h"
#include "media/PlaybackSettings.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr long kHour = 3600000;
constexpr long kMinute = 60000;
constexpr long kSecond = 1000;

const JumpTimeOffset kOff{};
// Stamps show media time + 1 h, so typed time - 1 h is media time.
const JumpTimeOffset kAdded{true, false, kHour};
// Stamps show media time - 1 h.
const JumpTimeOffset kSubtracted{true, true, kHour};

struct Row {
  std::string typed;
  JumpRequest::Kind kind;
  long ms;  // with the offset off
};

const char* kindName(JumpRequest::Kind kind) {
  return kind == JumpRequest::FORWARD ? "forward" : kind == JumpRequest::REWIND ? "rewind" : "absolute";
}

TEST(JumpTimeTest, TheFormsTheHelpNamesAndTheOddOnes) {
  const std::string thirtyDigits(30, '9');
  const Row rows[] = {
      {"10", JumpRequest::ABSOLUTE, 10 * kMinute},
      {"120", JumpRequest::ABSOLUTE, 2 * kHour},
      {"1:30", JumpRequest::ABSOLUTE, kMinute + 30 * kSecond},
      {"1:30:10", JumpRequest::ABSOLUTE, kHour + 30 * kMinute + 10 * kSecond},
      {"+10", JumpRequest::FORWARD, 10 * kMinute},
      {"-10", JumpRequest::REWIND, 10 * kMinute},
      {"+1:20", JumpRequest::FORWARD, 80 * kSecond},
      {"+0", JumpRequest::FORWARD, 0},
      // Fields left of the hours are ignored.
      {"1:2:3:4", JumpRequest::ABSOLUTE, 2 * kHour + 3 * kMinute + 4 * kSecond},
      // An empty field after a trailing colon does not count; others do.
      {"1:30:", JumpRequest::ABSOLUTE, kMinute + 30 * kSecond},
      {":30", JumpRequest::ABSOLUTE, 30 * kSecond},
      {"1::5", JumpRequest::ABSOLUTE, kHour + 5 * kSecond},
      {"::", JumpRequest::ABSOLUTE, 0},
      {"", JumpRequest::ABSOLUTE, 0},
      // Signs count only in front and are removed everywhere.
      {"5+", JumpRequest::ABSOLUTE, 5 * kMinute},
      {"5-", JumpRequest::ABSOLUTE, 5 * kMinute},
      {"-+5", JumpRequest::REWIND, 5 * kMinute},
      {"+-5", JumpRequest::FORWARD, 5 * kMinute},
      {"1:3-0", JumpRequest::ABSOLUTE, kMinute + 30 * kSecond},
      // Pasted text: a field counts its leading digits, white space around is ignored.
      {"1a:3b0", JumpRequest::ABSOLUTE, kMinute + 3 * kSecond},
      {"x5", JumpRequest::ABSOLUTE, 0},
      {" 1:30\n", JumpRequest::ABSOLUTE, kMinute + 30 * kSecond},
      {"\t+2 ", JumpRequest::FORWARD, 2 * kMinute},
      {"1:30 ", JumpRequest::ABSOLUTE, kMinute + 30 * kSecond},
      // Huge numbers saturate instead of overflowing.
      {thirtyDigits, JumpRequest::ABSOLUTE, MAX_JUMP_MS},
      {"+" + thirtyDigits, JumpRequest::FORWARD, MAX_JUMP_MS},
      {"1:" + thirtyDigits + ":0", JumpRequest::ABSOLUTE, MAX_JUMP_MS},
      {thirtyDigits + ":" + thirtyDigits + ":" + thirtyDigits, JumpRequest::ABSOLUTE,
       MAX_JUMP_MS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("typed \"" + row.typed + "\"");
    const JumpRequest off = parseJumpTime(wxString::FromUTF8(row.typed), kOff);
    EXPECT_EQ(kindName(off.kind), std::string(kindName(row.kind)));
    EXPECT_EQ(off.ms, row.ms);

    const JumpRequest added = parseJumpTime(wxString::FromUTF8(row.typed), kAdded);
    const JumpRequest subtracted = parseJumpTime(wxString::FromUTF8(row.typed), kSubtracted);
    EXPECT_EQ(added.kind, row.kind);
    EXPECT_EQ(subtracted.kind, row.kind);
    if (row.kind == JumpRequest::ABSOLUTE) {
      // The offset is taken out of absolute times only.
      EXPECT_EQ(added.ms, row.ms - kHour);
      EXPECT_EQ(subtracted.ms, row.ms + kHour);
    } else {
      EXPECT_EQ(added.ms, row.ms);
      EXPECT_EQ(subtracted.ms, row.ms);
    }
  }
}

TEST(JumpTimeTest, TheOffsetExamples) {
  EXPECT_EQ(parseJumpTime("1:00:00", kAdded).ms, 0);
  EXPECT_EQ(parseJumpTime("0:10:00", kSubtracted).ms, 4200000);
  // Empty: before the start (the media window clamps it to 0), or the offset itself.
  EXPECT_EQ(parseJumpTime("", kAdded).ms, -kHour);
  EXPECT_EQ(parseJumpTime("", kSubtracted).ms, kHour);
  // An offset whose setting is off changes nothing.
  EXPECT_EQ(parseJumpTime("10", JumpTimeOffset{false, true, kHour}).ms, 10 * kMinute);
  // Extreme offsets from a damaged settings file do not overflow either.
  EXPECT_EQ(parseJumpTime(wxString('9', 30), JumpTimeOffset{true, true, LONG_MAX}).ms, LONG_MAX);
  EXPECT_EQ(parseJumpTime("", JumpTimeOffset{true, false, LONG_MIN}).ms, LONG_MAX);
}

TEST(PlaybackSettingsTest, StoredTextsThatAreNumbersAndThoseThatAreNot) {
  const struct {
    const char* stored;
    bool number;
    long value;
  } cases[] = {
      {"105", true, 105},     {"0", true, 0},        {"-5", true, -5},
      {"+7", true, 7},        {" 250 ", true, 250},  {"99999999999999", true, 2147483647},
      {"-99999999999999", true, -2147483648L},
      {"", false, 0},         {"abc", false, 0},     {"12abc", false, 0},
      {"1.5", false, 0},      {"-", false, 0},       {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
    const std::optional<long> read = PlaybackSettings::readStoredNumber(c.stored);
    ASSERT_EQ(read.has_value(), c.number);
    if (c.number) {
      EXPECT_EQ(*read, c.value);
    }
  }
}

}  // namespace
