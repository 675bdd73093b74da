// The real program playing as a transcriber meets it, with real keys, and the picture
// read back from the X server: a video whose frames show their own number in stripes
// lets the test compare the shown position (the window title, the time Ctrl+F8 copies)
// with the picture on the screen. A held speed key, a medium at rest at its end for 40 s
// with a go-to-time from there, and a start at a given position.
#include "ClipboardText.h"
#include "KillTrials.h"
#include "MediaFixtures.h"
#include "ProgramRun.h"
#include "CpuShortage.h"
#include "ShownFrame.h"
#include "XKeyboard.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace media = zt::test::media;
using zt::test::clipboardText;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::ShownFrame;
using zt::test::WindowInfo;

namespace {
constexpr long kFrameMs = 1000 / media::kCountedFramesPerSecond;
// How far the shown position may lie from the picture. The title shows tenths, cut off,
// so it may lie a further tenth behind.
constexpr long kInStepMs = 300;
constexpr long kTitleCutMs = 100;

using Clock = std::chrono::steady_clock;

// The time at the start of a title "HH:MM:SS-t / HH:MM:SS-t - name Zettora v..."; -1 when
// the title holds none.
long titleTime(const std::string& title, long* total = nullptr) {
  static const std::regex re("^([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9]) / ([0-9]{2}):([0-9]{2}):"
                             "([0-9]{2})-([0-9]) - ");
  std::smatch m;
  if (!std::regex_search(title, m, re)) return -1;
  auto ms = [&](int first) {
    return ((std::stol(m[first]) * 60 + std::stol(m[first + 1])) * 60 + std::stol(m[first + 2])) *
               1000 +
           std::stol(m[first + 3]) * 100;
  };
  if (total) *total = ms(5);
  return ms(1);
}

// The time of a stamp in the default format ("#HH:MM:SS-t#"); -1 when the text is none.
long stampTime(const std::string& text) {
  static const std::regex re("^#([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9])#$");
  std::smatch m;
  if (!std::regex_match(text, m, re)) return -1;
  return ((std::stol(m[1]) * 60 + std::stol(m[2])) * 60 + std::stol(m[3])) * 1000 +
         std::stol(m[4]) * 100;
}

class PlaybackPictureRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    zt::test::writeQuietSettings(zt::test::preferenceDir(home), "AUTOSAVE=0\n");
  }

  // Starts the program with the medium (and the arguments after it) and waits for its
  // main window to show it loaded, and for the media window of a video.
  void start(const std::string& medium, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"-M", medium};
    args.insert(args.end(), more.begin(), more.end());
    program = std::make_unique<ProgramRun>(
        args, std::map<std::string, std::string>{{"HOME", home}},
        zt::test::FirstStartLanguage::Stored, std::string(), starved ? starved->core() : -1);
    ASSERT_NO_FATAL_FAILURE(
        findWindows(fs::path(medium).filename().string(), fs::path(medium).extension() == ".mp4"));
    ASSERT_TRUE(program->activate(mainWindow));
  }
  // Waits for the main window to show the medium loaded, and for the media window of a
  // video.
  void findWindows(const std::string& name, bool video) {
    const std::string shown = " - " + name + " Zettora";
    // A program on a share of a busy core takes its time to start.
    const int startMs = starved ? 90000 : 30000;
    for (const WindowInfo& w : program->waitForWindow("Zettora", startMs, [&](const WindowInfo& w) {
           return w.title.find(shown) != std::string::npos;
         }))
      if (!w.transient && w.title.find(shown) != std::string::npos) mainWindow = w.id;
    ASSERT_NE(mainWindow, 0u) << program->standardError();
    if (video) {
      ASSERT_TRUE(pollUntil([&] {
        for (const WindowInfo& w : program->windows())
          if (zt::test::isTitled(w, "Zettora Media Player")) videoWindow = w.id;
        return videoWindow != 0;
      }));
    }
  }
  void TearDown() override {
    if (program && program->running()) program->killNow();
  }

  long shownTime(long* total = nullptr) { return titleTime(program->title(mainWindow), total); }
  // The picture's time, once a whole picture shows.
  long pictureTime() {
    long frame = -1;
    pollUntil([&] { return (frame = shownFrame.read(videoWindow)) >= 0; }, 5000);
    return frame < 0 ? -1 : frame * kFrameMs;
  }
  // Plays (F4) until the shown position moves: a busy machine can lose the first key
  // press of a start.
  bool play() {
    const long resting = shownTime();
    for (int tries = 0; tries < 3; ++tries) {
      keys.press("F4");
      if (pollUntil([&] { return shownTime() != resting; }, 5000)) return true;
    }
    return false;
  }
  // Plays and waits until the shown position has passed `ms`.
  void playPast(long ms) {
    ASSERT_TRUE(play()) << program->title(mainWindow);
    ASSERT_TRUE(pollUntil([&] { return shownTime() > ms; })) << program->title(mainWindow);
  }
  // Plays to the end and waits until the shown position rests there; the rest position.
  long playToTheEnd() {
    EXPECT_TRUE(play()) << program->title(mainWindow);
    long total = 0, last = -2;
    auto since = Clock::now();
    const bool rests = pollUntil([&] {
      const long now = shownTime(&total);
      if (now != last) {
        last = now;
        since = Clock::now();
      }
      return now >= total - 1000 && Clock::now() - since >= std::chrono::milliseconds(1500);
    });
    EXPECT_TRUE(rests) << program->title(mainWindow);
    return last;
  }

  std::string home = zt::test::tempHome();
  // When set, the program starts on the quarter of a core it gives.
  zt::test::CpuShortage* starved = nullptr;
  zt::test::XKeyboard keys;
  ShownFrame shownFrame;
  std::unique_ptr<ProgramRun> program;
  unsigned long mainWindow = 0, videoWindow = 0;
};

struct Sample {
  long shownBefore, shownAfter;  // the title's time before and after the picture was read
  long picture;                  // the picture's time
};
}  // namespace

TEST_F(PlaybackPictureRun, AHeldSpeedKeyKeepsThePositionWithThePicture) {
  ASSERT_NO_FATAL_FAILURE(start(media::frameCountedVideo(60)));
  ASSERT_NO_FATAL_FAILURE(playPast(1500));
  // Twenty presses 40 ms apart, as a held key repeats, faster and then slower; the title
  // and the picture are read all the while and for three seconds after each burst.
  std::vector<Sample> samples;
  for (const char* key : {"Right", "Left"}) {
    SCOPED_TRACE(key);
    const auto burst = Clock::now();
    int presses = 0;
    while (Clock::now() - burst < std::chrono::milliseconds(20 * 40 + 3000)) {
      if (presses < 20 && Clock::now() - burst >= std::chrono::milliseconds(40 * presses)) {
        keys.press(key, {"alt"});
        ++presses;
      }
      // The picture is read between two reads of the title, which a busy machine may
      // space apart.
      const long before = shownTime();
      const long frame = shownFrame.read(videoWindow);
      const long after = shownTime();
      if (before >= 0 && frame >= 0 && after >= before)
        samples.push_back({before, after, frame * kFrameMs});
    }
  }
  ASSERT_GT(samples.size(), 100u) << "too few whole pictures read";
  // The samples furthest ahead of and behind the picture, and the first step back.
  std::size_t ahead = 0, behind = 0, back = 0;
  const auto lead = [&](std::size_t j) { return samples[j].shownBefore - samples[j].picture; };
  const auto lag = [&](std::size_t j) { return samples[j].picture - samples[j].shownAfter; };
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (lead(i) > lead(ahead)) ahead = i;
    if (lag(i) > lag(behind)) behind = i;
    if (!back && samples[i].picture < samples[i - 1].picture) back = i;
  }
  EXPECT_LE(lead(ahead), kInStepMs) << "the title ahead at sample " << ahead << " of "
                                    << samples.size() << ": " << samples[ahead].shownBefore
                                    << " over " << samples[ahead].picture;
  EXPECT_LE(lag(behind), kInStepMs + kTitleCutMs)
      << "the title behind at sample " << behind << " of " << samples.size() << ": "
      << samples[behind].shownAfter << " under " << samples[behind].picture;
  EXPECT_EQ(back, 0u) << "the picture went back from " << samples[back - (back ? 1 : 0)].picture
                      << " to " << samples[back].picture;

  // The time Ctrl+F8 copies (which F8 stamps) lies with the picture too.
  const long before = pictureTime();
  keys.press("F8", {"ctrl"});
  long copied = -1;
  ASSERT_TRUE(pollUntil([&] { return (copied = stampTime(clipboardText())) >= 0; }));
  const long after = pictureTime();
  EXPECT_GE(copied, before - kInStepMs - kTitleCutMs);
  EXPECT_LE(copied, after + kInStepMs);
}

TEST_F(PlaybackPictureRun, OnAQuarterOfACoreTheTitleMovesWithThePictureUnderAHeldSpeedKey) {
  zt::test::CpuShortage quarter(3);
  starved = &quarter;
  ASSERT_NO_FATAL_FAILURE(start(media::frameCountedVideo(60)));
  ASSERT_NO_FATAL_FAILURE(playPast(1500));
  struct Reading {
    Clock::time_point at;
    long shown, picture;
  };
  std::vector<Reading> readings;
  // Bursts of forty presses 40 ms apart, as a held key repeats, up, down and up again; the
  // title and the picture are read all the while and for three seconds after each burst.
  for (const char* key : {"Right", "Left", "Right"}) {
    const auto burst = Clock::now();
    int presses = 0;
    while (Clock::now() - burst < std::chrono::milliseconds(40 * 40 + 3000)) {
      if (presses < 40 && Clock::now() - burst >= std::chrono::milliseconds(40 * presses)) {
        keys.press(key, {"alt"});
        ++presses;
      }
      const long shown = shownTime();
      const long frame = shownFrame.read(videoWindow);
      if (shown >= 0 && frame >= 0) readings.push_back({Clock::now(), shown, frame * kFrameMs});
    }
  }
  ASSERT_GT(readings.size(), 100u) << "too few whole pictures read; the title reads "
                                    << program->title(mainWindow) << ", the picture "
                                    << shownFrame.read(videoWindow) << "\n"
                                    << program->standardError();
  // The longest time the title stood still while the picture moved on by more than two
  // of the title's tenths (at the lowest speed, 0.3, the title moves a tenth in 333 ms).
  long longestStall = 0;
  std::size_t stallEnd = 0;
  for (std::size_t first = 0, i = 1; i < readings.size(); ++i) {
    if (readings[i].shown == readings[first].shown) continue;
    if (readings[i - 1].picture - readings[first].picture > 2 * kTitleCutMs) {
      const auto stood = std::chrono::duration_cast<std::chrono::milliseconds>(
                             readings[i].at - readings[first].at)
                             .count();
      if (stood > longestStall) {
        longestStall = static_cast<long>(stood);
        stallEnd = i;
      }
    }
    first = i;
  }
  EXPECT_LE(longestStall, 500) << "the title stood at " << readings[stallEnd - 1].shown
                               << " until reading " << stallEnd << " of " << readings.size()
                               << ", while the picture went on to " << readings[stallEnd - 1].picture;
  // A time stamp taken once the key is let go lies with the picture.
  const long before = pictureTime();
  keys.press("F8", {"ctrl"});
  long copied = -1;
  ASSERT_TRUE(pollUntil([&] { return (copied = stampTime(clipboardText())) >= 0; }));
  const long after = pictureTime();
  EXPECT_GE(copied, before - 500 - kTitleCutMs);
  EXPECT_LE(copied, after + 500);
}

TEST_F(PlaybackPictureRun, AMediumRestsAtItsEndAndAGoToFromThereStartsAtItsTime) {
  for (const std::string& medium : {media::toneMp3(8), media::frameCountedVideo(8)}) {
    SCOPED_TRACE(medium);
    const bool video = fs::path(medium).extension() == ".mp4";
    ASSERT_NO_FATAL_FAILURE(start(medium));
    const long rest = playToTheEnd();
    ASSERT_GE(rest, 7000);
    const std::string restTitle = program->title(mainWindow);
    const long lastFrame = 8 * media::kCountedFramesPerSecond - 1;
    // Forty seconds at rest: the title (position and length) stays, and so does the last
    // frame of a video.
    const auto watch = Clock::now();
    while (Clock::now() - watch < std::chrono::seconds(40)) {
      ASSERT_EQ(program->title(mainWindow), restTitle);
      if (video) {
        ASSERT_EQ(pictureTime(), lastFrame * kFrameMs);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // Ctrl+J, 0:05, Return: the position goes there; F4 plays on from there.
    std::vector<unsigned long> known;
    for (const WindowInfo& w : program->windows()) known.push_back(w.id);
    keys.press("j", {"ctrl"});
    unsigned long dialog = 0;
    ASSERT_TRUE(pollUntil([&] {
      for (const WindowInfo& w : program->windows())
        if (std::find(known.begin(), known.end(), w.id) == known.end()) dialog = w.id;
      return dialog != 0 && program->hasInputFocus(dialog);
    })) << "no go-to-time dialog with the keyboard";
    keys.type("0");
    keys.press("semicolon", {"shift"});  // ":" on the display's US layout
    keys.type("05");
    keys.press("Return");
    ASSERT_TRUE(pollUntil([&] { return shownTime() == 5000; })) << program->title(mainWindow);
    // F4 once the dialog has gone and the keyboard is back, as a user would press it.
    ASSERT_TRUE(pollUntil([&] { return program->hasInputFocus(mainWindow); }));
    keys.press("F4");
    long moved = -1;
    ASSERT_TRUE(pollUntil([&] { return (moved = shownTime()) != 5000; }));
    EXPECT_GT(moved, 5000);
    EXPECT_LT(moved, 6000);
    if (video) {
      const long picture = pictureTime();
      EXPECT_GE(picture, 5000);
      EXPECT_LT(picture, 6500);
    }
    program->killNow();
    mainWindow = videoWindow = 0;
  }
}

TEST_F(PlaybackPictureRun, AStartAtAPositionShowsItsPicture) {
  const std::string video = media::frameCountedVideo(60);
  // Started at a position from the command line, and recovered at the position a crashed
  // run's record names.
  const struct {
    long at;
    bool recovered;
  } starts[] = {{20000, false}, {41000, false}, {20000, true}, {33000, true}, {20000, true}};
  for (const auto& s : starts) {
    SCOPED_TRACE(testing::Message() << s.at << (s.recovered ? " recovered" : " from -J"));
    if (s.recovered) {
      // The only record: the runs before were killed and left theirs.
      const fs::path autosave = zt::test::preferenceDir(home) / "autosave";
      fs::remove_all(autosave);
      fs::create_directories(autosave);
      const fs::path copy = autosave / "interview_autosave_2026-01-01_1200.rtf";
      zt::test::writeFileBytes(copy, "{\\rtf1\\ansi Unsaved words\\par}");
      // No process can have this id: the record of a crashed run.
      zt::test::writeFileBytes(autosave / "2147483000.lock",
                               "DIRTY_STATE=DIRTY\nLAST_PROJECT=\nLAST_SAVE=" + copy.string() +
                                   "\nMEDIA_FILE=" + video + "\nMEDIA_POS=" +
                                   std::to_string(s.at) + "\n");
      program = std::make_unique<ProgramRun>(std::vector<std::string>{},
                                             std::map<std::string, std::string>{{"HOME", home}});
      ASSERT_TRUE(zt::test::acceptRecovery(*program, keys, autosave)) << program->standardError();
      ASSERT_NO_FATAL_FAILURE(findWindows(fs::path(video).filename().string(), true));
    } else {
      ASSERT_NO_FATAL_FAILURE(start(video, {"-J", std::to_string(s.at)}));
    }
    ASSERT_TRUE(pollUntil([&] { return shownTime() == s.at; })) << program->title(mainWindow);
    long picture = -1;
    EXPECT_TRUE(pollUntil([&] { return std::abs((picture = pictureTime()) - s.at) <= kInStepMs; }))
        << "the picture shows " << picture;
    program->killNow();
    mainWindow = videoWindow = 0;
  }
}
