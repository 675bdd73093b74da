// The video window and the program's dialogs of the real program under a window manager,
// seen from outside: coming back to the program through the video gives the keyboard to
// the transcript, the program's own windows open above the video, full screen keeps it
// visible above the main window, it opens where the user left it, and a question at the
// start stands in the middle of the main window. Real X input (the X test extension); the stacking order as the
// window manager publishes it. Each case runs under openbox and under metacity.
#include "MediaFixtures.h"
#include "ProgramRun.h"
#include "XKeyboard.h"
#include "XPointer.h"
#include "ShownFrame.h"
#include "XStacking.h"

#include "core/ChildProcess.h"
#include "media/VideoWindowPlace.h"
#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>
#include <wx/gdicmn.h>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {
const char* const VIDEO_TITLE = "Zettora Media Player";

// The current time (first) or the length (second) shown in the main window's title
// ("HH:MM:SS-t / HH:MM:SS-t - ..."), or -1.
long titleTime(const std::string& title, int which) {
  static const std::regex re(
      "^([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9]) / ([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9]) ");
  std::smatch m;
  if (!std::regex_search(title, m, re)) return -1;
  const int f = which == 0 ? 1 : 5;
  return ((std::stol(m[f]) * 60 + std::stol(m[f + 1])) * 60 + std::stol(m[f + 2])) * 1000 +
         std::stol(m[f + 3]) * 100;
}
long shownTime(const std::string& title) { return titleTime(title, 0); }
long shownLength(const std::string& title) { return titleTime(title, 1); }

class VideoWindowRun : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (const char* display = std::getenv("DISPLAY")) ownDisplay = display;
    if (GetParam() == "openbox") {
      ASSERT_TRUE(zt::test::startWindowManager());
    } else {
      other = std::make_unique<zt::test::ExtraDisplay>(GetParam());
      ASSERT_FALSE(other->name().empty()) << GetParam() << " did not start";
      setenv("DISPLAY", other->name().c_str(), 1);
    }
    keys = std::make_unique<zt::test::XKeyboard>();
    pointer = std::make_unique<zt::test::XPointer>();
    home = zt::test::tempHome();
    zt::test::writeQuietSettings(zt::test::preferenceDir(home), "AUTOSAVE=0\n");
    video = zt::test::media::longVideoWithAudio();
    transcript = zt::test::scratchDir("video-window") / "t.rtf";
    zt::test::writeFileBytes(transcript, "{\\rtf1\\ansi Start\\par}");
  }
  void TearDown() override {
    keys.reset();
    pointer.reset();
    setenv("DISPLAY", ownDisplay.c_str(), 1);
  }

  // Starts the program with the transcript and the video; fills `main` and `videoWindow`
  // once the medium is loaded and both windows show, with the keyboard in the main window.
  std::unique_ptr<ProgramRun> start() {
    auto program = std::make_unique<ProgramRun>(
        std::vector<std::string>{"-T", transcript.string(), "-M", video},
        std::map<std::string, std::string>{{"HOME", home}});
    for (const WindowInfo& w : program->waitForWindow("Zettora v", 30000, [](const WindowInfo& w) {
           return w.title.find(".mp4") != std::string::npos;
         }))
      if (!w.transient && zt::test::isTitled(w, "Zettora v")) main = w;
    EXPECT_TRUE(pollUntil([&] {
      for (const WindowInfo& w : program->windows())
        if (zt::test::isTitled(w, VIDEO_TITLE)) videoWindow = w;
      return videoWindow.id != 0 && zt::test::isViewable(videoWindow.id);
    })) << "no video window beside \"" << program->title(main.id) << "\"; "
        << program->standardError();
    EXPECT_TRUE(pollUntil([&] { return program->hasInputFocus(main.id); }))
        << "the main window does not have the keyboard";
    return program;
  }
  // The program's window that is none of the known ones, once one shows.
  WindowInfo newWindow(ProgramRun& program) {
    WindowInfo found;
    pollUntil([&] {
      for (const WindowInfo& w : program.windows())
        if (w.id != main.id && w.id != videoWindow.id && !isKnown(w.id)) found = w;
      return found.id != 0;
    });
    if (found.id) known.push_back(found.id);
    return found;
  }
  // The record of a crashed run (no process can have its number) with an autosave copy
  // of the transcript and the video: the next start offers its work.
  void leaveCrashedRun() {
    const fs::path autosave = zt::test::preferenceDir(home) / "autosave";
    fs::create_directories(autosave);
    fs::permissions(autosave, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path copy = autosave / "t_autosave_2026-01-01_1200.rtf";
    zt::test::writeFileBytes(copy, "{\\rtf1\\ansi Start and more\\par}");
    zt::test::writeFileBytes(autosave / "2147483000.lock",
                             "DIRTY_STATE=DIRTY\nLAST_PROJECT=" + transcript.string() +
                                 "\nLAST_SAVE=" + copy.string() + "\nMEDIA_FILE=" + video +
                                 "\nMEDIA_POS=0\n");
  }
  bool isKnown(unsigned long id) const {
    return std::find(known.begin(), known.end(), id) != known.end();
  }
  void closeProgram(ProgramRun& program) {
    program.requestClose(main.id);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
  }

  std::string ownDisplay;
  std::unique_ptr<zt::test::ExtraDisplay> other;
  std::unique_ptr<zt::test::XKeyboard> keys;
  std::unique_ptr<zt::test::XPointer> pointer;
  std::string home;
  std::string video;
  fs::path transcript;
  WindowInfo main, videoWindow;
  std::vector<unsigned long> known;  // windows newWindow has already given
};
}  // namespace

// Another program has the keyboard; the user comes back by clicking on the video, then
// through the window manager's window list: typing, F4 and Ctrl+S reach the program.
TEST_P(VideoWindowRun, ComingBackThroughTheVideoGivesTheKeyboardToTheTranscript) {
  std::unique_ptr<ProgramRun> program = start();
  ASSERT_NE(main.id, 0u) << program->standardError();
  zt::test::OtherClient elsewhere;
  ASSERT_TRUE(program->activate(elsewhere.id())) << "the other program never had the keyboard";

  pointer->moveTo(videoWindow.x + videoWindow.width / 2, videoWindow.y + videoWindow.height / 2);
  pointer->press();
  pointer->release();
  ASSERT_TRUE(pollUntil([&] { return !pointer->anyButtonDown(); }));
  ASSERT_TRUE(pollUntil([&] { return program->hasInputFocus(main.id); }))
      << "the keyboard stayed elsewhere after a click on the video";
  keys->type(" clicked");
  keys->press("F4");
  EXPECT_TRUE(pollUntil([&] { return shownTime(program->title(main.id)) > 0; }))
      << "F4 did not start playback: " << program->title(main.id);
  keys->press("F4");

  ASSERT_TRUE(program->activate(elsewhere.id()));
  zt::test::requestActivation(videoWindow.id);
  ASSERT_TRUE(pollUntil([&] { return program->hasInputFocus(main.id); }))
      << "the keyboard stayed elsewhere after the window list picked the video";
  keys->type(" listed");
  keys->press("s", {"ctrl"});
  std::string saved;
  EXPECT_TRUE(pollUntil([&] {
    saved = zt::test::readFileBytes(transcript);
    return saved.find(" clicked listed") != std::string::npos;
  })) << saved;
  closeProgram(*program);
}

// With the video over the middle of the main window, where the program centres its
// dialogs: the save question lies above the video, stays there with the keyboard after a
// click on the video, and a click on its middle button ("No") reaches it; the go-to-time dialog lies above the video as well and has the keyboard.
TEST_P(VideoWindowRun, TheProgramsDialogsOpenAboveTheVideo) {
  zt::test::writeQuietSettings(zt::test::preferenceDir(home),
                               "AUTOSAVE=0\nVIDEO_WINDOW=240,200,800,600\n");
  std::unique_ptr<ProgramRun> program = start();
  ASSERT_NE(main.id, 0u) << program->standardError();
  keys->type("unsaved");
  keys->press("n", {"ctrl"});
  WindowInfo question = newWindow(*program);
  ASSERT_NE(question.id, 0u) << "no question before the transcript is dropped";
  EXPECT_TRUE(pollUntil([&] { return zt::test::isStackedAbove(question.id, videoWindow.id); }))
      << "the question lies under the video";
  // Where it stays: a window manager may place it first and the program then centre it.
  EXPECT_TRUE(pollUntil([&] { return program->hasInputFocus(question.id); }));
  auto still = std::chrono::steady_clock::now();
  ASSERT_TRUE(pollUntil([&] {
    for (const WindowInfo& w : program->windows())
      if (w.id == question.id) {
        if (w.x != question.x || w.y != question.y) still = std::chrono::steady_clock::now();
        question = w;
      }
    return std::chrono::steady_clock::now() - still >= std::chrono::milliseconds(500);
  }));
  // A click on the video while the question waits leaves the question above it, with the
  // keyboard.
  pointer->moveTo(videoWindow.x + 20, videoWindow.y + 20);
  pointer->press();
  pointer->release();
  ASSERT_TRUE(pollUntil([&] { return !pointer->anyButtonDown(); }));
  EXPECT_TRUE(pollUntil([&] {
    return zt::test::isStackedAbove(question.id, videoWindow.id) &&
           program->hasInputFocus(question.id);
  })) << "the question went under the video or lost the keyboard";

  const int x = question.x + question.width / 2, y = question.y + question.height - 30;
  ASSERT_TRUE(wxRect(videoWindow.x, videoWindow.y, videoWindow.width, videoWindow.height)
                  .Contains(x, y))
      << "the video does not cover the button";
  pointer->moveTo(x, y);
  pointer->press();
  pointer->release();
  EXPECT_TRUE(pollUntil([&] { return !zt::test::isViewable(question.id); }))
      << "the click did not reach the question";
  EXPECT_TRUE(pollUntil([&] { return program->hasInputFocus(main.id); }));

  keys->press("j", {"ctrl"});
  const WindowInfo jump = newWindow(*program);
  ASSERT_NE(jump.id, 0u) << "no go-to-time dialog";
  EXPECT_TRUE(pollUntil([&] { return zt::test::isStackedAbove(jump.id, videoWindow.id); }))
      << "the dialog lies under the video";
  EXPECT_TRUE(pollUntil([&] { return program->hasInputFocus(jump.id); }));
  keys->press("Escape");
  EXPECT_TRUE(pollUntil([&] { return !zt::test::isViewable(jump.id); }));
  closeProgram(*program);
}

// Both full-screen modes keep the video visible above the main window; back in the normal
// window it stands where it stood, in the window list again.
TEST_P(VideoWindowRun, FullScreenKeepsTheVideoAboveTheMainWindow) {
  std::unique_ptr<ProgramRun> program = start();
  ASSERT_NE(main.id, 0u) << program->standardError();
  const WindowInfo before = videoWindow;
  WindowInfo normal = main;
  for (const WindowInfo& w : program->windows())
    if (w.id == main.id) normal = w;
  for (const char* mode : {"distraction-free", "full layout"}) {
    SCOPED_TRACE(mode);
    keys->press("F11");
    EXPECT_TRUE(pollUntil([&] {
      for (const WindowInfo& w : program->windows())
        if (w.id == main.id) return w.width >= 1280 && w.height >= 1024 - w.frameTop;
      return false;
    })) << "not full screen";
    EXPECT_TRUE(pollUntil([&] {
      return zt::test::isViewable(videoWindow.id) &&
             zt::test::isStackedAbove(videoWindow.id, main.id);
    })) << "the video lies under the full-screen window";
  }
  // The third F11 comes at once after the switch back to the full layout, which moves the
  // editor between panels: it is not lost.
  keys->press("F11");
  EXPECT_TRUE(pollUntil([&] {
    for (const WindowInfo& w : program->windows())
      if (w.id == main.id) return w.width == normal.width && w.height == normal.height;
    return false;
  })) << "still full screen";
  EXPECT_TRUE(pollUntil([&] {
    for (const WindowInfo& w : program->windows())
      if (w.id == videoWindow.id) return w.x == before.x && w.y == before.y;
    return false;
  })) << "the video moved";
  EXPECT_TRUE(zt::test::isStackedAbove(videoWindow.id, main.id));
  // Full screen made it a utility window, which some window managers (xfwm4) leave out of
  // their Alt+Tab list until told otherwise.
  EXPECT_TRUE(pollUntil([&] { return zt::test::isListedForSwitching(videoWindow.id); }))
      << "the video window stays out of the window list";
  closeProgram(*program);
}

// The place and size the user gave the video window come back at the next start; a place
// stored off every screen gives way to the one beside the main window.
TEST_P(VideoWindowRun, TheVideoWindowOpensWhereItWasLeft) {
  WindowInfo left;
  {
    std::unique_ptr<ProgramRun> program = start();
    ASSERT_NE(main.id, 0u) << program->standardError();
    // Loaded, the window takes the size of the video first: wait until it has stood still
    // for half a second.
    auto still = std::chrono::steady_clock::now();
    std::string title;
    ASSERT_TRUE(pollUntil([&] {
      WindowInfo now;
      for (const WindowInfo& w : program->windows())
        if (w.id == videoWindow.id) now = w;
      title = program->title(main.id);
      if (shownLength(title) <= 0 || now.width != videoWindow.width ||
          now.height != videoWindow.height)
        still = std::chrono::steady_clock::now();
      videoWindow = now;
      return std::chrono::steady_clock::now() - still >= std::chrono::milliseconds(500);
    })) << title << "; video window " << videoWindow.width << "x" << videoWindow.height;
    const std::string id = std::to_string(videoWindow.id);
    ChildProcess xdotool;
    ASSERT_TRUE(xdotool.start({"xdotool", "windowsize", id, "520", "390", "windowmove", id, "700", "420"}));
    xdotool.readAll();
    ASSERT_EQ(xdotool.wait(), 0);
    ASSERT_TRUE(pollUntil([&] {
      for (const WindowInfo& w : program->windows())
        if (w.id == videoWindow.id) left = w;
      return left.width == 520 && left.height == 390 && left.x != videoWindow.x;
    })) << "the window manager did not move the window";
    closeProgram(*program);
  }
  main = videoWindow = WindowInfo();
  {
    std::unique_ptr<ProgramRun> program = start();
    ASSERT_NE(main.id, 0u) << program->standardError();
    WindowInfo now;
    EXPECT_TRUE(pollUntil([&] {
      for (const WindowInfo& w : program->windows())
        if (w.id == videoWindow.id) now = w;
      return now.x == left.x && now.y == left.y && now.width == left.width &&
             now.height == left.height;
    })) << "at " << now.x << "," << now.y << " " << now.width << "x" << now.height << ", left at "
        << left.x << "," << left.y << " " << left.width << "x" << left.height << "; stored "
        << zt::test::readPrefFile(zt::test::preferenceDir(home) / "prefs.pref")["VIDEO_WINDOW"];
    closeProgram(*program);
  }

  zt::test::writeQuietSettings(zt::test::preferenceDir(home),
                               "AUTOSAVE=0\nVIDEO_WINDOW=5000,4000,520,390\n");
  main = videoWindow = WindowInfo();
  std::unique_ptr<ProgramRun> program = start();
  ASSERT_NE(main.id, 0u) << program->standardError();
  EXPECT_TRUE(pollUntil([&] {
    for (const WindowInfo& w : program->windows()) {
      if (w.id == main.id) main = w;
      if (w.id == videoWindow.id) videoWindow = w;
    }
    return videoWindow.x - videoWindow.frameLeft == main.x - main.frameLeft + 60 &&
           videoWindow.y - videoWindow.frameTop == main.y - main.frameTop + 60;
  })) << "not beside the main window";
  closeProgram(*program);
}

// A start with the video window's place stored and the side bar open, twice (the second
// start with the place the first one stored): the picture of a video whose frames show
// their own number is read from the video window, and the program has no top-level window
// besides the main window and the video window on the display. libvlc opens a window of its
// own when the window it is given does not exist on the X server yet.
TEST_P(VideoWindowRun, AStartWithAStoredPlaceAndTheSideBarOpenShowsThePictureInTheVideoWindow) {
  video = zt::test::media::frameCountedVideo(30);
  zt::test::writeQuietSettings(zt::test::preferenceDir(home),
                               "AUTOSAVE=0\nSHOW_BAR_LEFT=1\nVIDEO_WINDOW=300,250,480,360\n");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    main = videoWindow = WindowInfo();
    std::unique_ptr<ProgramRun> program = start();
    ASSERT_NE(main.id, 0u) << program->standardError();
    zt::test::ShownFrame shown;
    EXPECT_TRUE(pollUntil([&] { return shown.read(videoWindow.id) >= 0; }))
        << "no picture in the video window; " << program->standardError();
    // Every window the window manager keeps: libvlc's own names no process.
    for (unsigned long id : zt::test::clientStacking())
      if (zt::test::isViewable(id))
        EXPECT_TRUE(id == main.id || id == videoWindow.id)
            << "a window \"" << program->title(id) << "\"";
    closeProgram(*program);
    const std::string stored =
        zt::test::readPrefFile(zt::test::preferenceDir(home) / "prefs.pref")["VIDEO_WINDOW"];
    const std::optional<wxRect> place = VideoWindowPlace::fromText(stored);
    ASSERT_TRUE(place.has_value()) << "stored: " << stored;
  }
}

// A question at start-up (the recovery of a crashed run's work) stands in the middle of the
// main window, where the user looks, once the window manager has placed both.
TEST_P(VideoWindowRun, TheRecoveryQuestionAtTheStartIsCentredOnTheMainWindow) {
  leaveCrashedRun();
  ProgramRun program({}, {{"HOME", home}});
  WindowInfo question;
  auto centreOf = [](const WindowInfo& w) {
    return wxPoint(w.x - w.frameLeft + (w.frameLeft + w.width + w.frameRight) / 2,
                   w.y - w.frameTop + (w.frameTop + w.height + w.frameBottom) / 2);
  };
  EXPECT_TRUE(pollUntil([&] {
    for (const WindowInfo& w : program.windows()) {
      if (w.transient) question = w;
      if (!w.transient && zt::test::isTitled(w, "Zettora v")) main = w;
    }
    if (!question.id || !main.id) return false;
    const wxPoint offset = centreOf(question) - centreOf(main);
    return std::abs(offset.x) <= 2 && std::abs(offset.y) <= 2;
  })) << "question at " << question.x << "," << question.y << " " << question.width << "x"
      << question.height << ", main window at " << main.x << "," << main.y << " " << main.width
      << "x" << main.height;
  ASSERT_NE(question.id, 0u) << program.standardError();
  EXPECT_TRUE(pollUntil([&] { return program.hasInputFocus(question.id); }));
  keys->press("Escape");
  closeProgram(program);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, VideoWindowRun, testing::Values("openbox", "metacity", "xfwm4"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
