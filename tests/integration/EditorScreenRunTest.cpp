// What the two editors of the real program show on the screen, read back from the X
// server: the first line's capitals whole (dots and accents included) at the default and
// the smallest zoom, and a caret only in the editor that has the keyboard, which moves
// with real clicks and leaves with the keyboard when another program takes it. There the
// transcript's text is blue (a setting) and the memo empty, so that only a caret is black.
#include "KillTrials.h"
#include "ProgramRun.h"
#include "ScreenImage.h"
#include "XKeyboard.h"
#include "XPointer.h"
#include "XStacking.h"

#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::Rgb;
using zt::test::ScreenImage;
using zt::test::ScreenRect;
using zt::test::WindowInfo;

namespace {

// "ÄÖÜ ÄÖÜ": capitals whose dots stand above the line, and nothing below it.
const std::string CAPITALS = "\xC3\x84\xC3\x96\xC3\x9C \xC3\x84\xC3\x96\xC3\x9C";

// Points inside the two editors' pages, in the main window's client area at the stored
// size of 1024 x 720, below their text.
constexpr int TRANSCRIPT_X = 400, TRANSCRIPT_Y = 300;
constexpr int MEMO_X = 860, MEMO_Y = 160;

bool isInk(const Rgb& c) { return c.r + c.g + c.b < 3 * 160; }
// Black, where the transcript's text is blue and the memo holds none.
bool isCaret(const Rgb& c) { return c.r < 80 && c.g < 80 && c.b < 80; }

bool showsCaret(const ScreenImage& image) {
  const ScreenRect& r = image.rect();
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      if (isCaret(image.at(x, y))) return true;
  return false;
}

struct Band {
  int top = 0, bottom = 0;  // screen rows, both inside
  int height() const { return bottom - top + 1; }
};

// The runs of rows holding ink, from the top.
std::vector<Band> inkBands(const ScreenImage& image) {
  const ScreenRect& r = image.rect();
  std::vector<Band> bands;
  bool open = false;
  for (int y = r.y; y < r.y + r.height; ++y) {
    bool ink = false;
    for (int x = r.x; x < r.x + r.width && !ink; ++x) ink = isInk(image.at(x, y));
    if (ink && !open) bands.push_back({y, y});
    if (ink) bands.back().bottom = y;
    open = ink;
  }
  return bands;
}

// Where the first two lines of identical capitals differ: the rows from `reach` above
// each line's capitals down to the capitals' last row, pixel by pixel. `dots` counts the
// ink of the second line above its capitals (the fixture's dots).
struct LineComparison {
  std::string failure;  // empty: the first line is drawn as the second
  int differing = 0;
  int dots = 0;
};

LineComparison compareFirstTwoLines(const ScreenImage& page) {
  LineComparison result;
  std::vector<Band> capitals;
  for (const Band& band : inkBands(page))
    if (band.height() >= 5) capitals.push_back(band);  // dots are a few rows high
  if (capitals.size() < 2) {
    result.failure = "fewer than two lines of capitals on the page";
    return result;
  }
  // Above the second line's capitals up to the first line's; as far above the first line.
  const int reach =
      std::min(capitals[1].top - capitals[0].bottom - 1, capitals[0].top - page.rect().y);
  const ScreenRect& r = page.rect();
  for (int dy = -reach; dy <= capitals[1].bottom - capitals[1].top; ++dy)
    for (int x = r.x; x < r.x + r.width; ++x) {
      const bool first = isInk(page.at(x, capitals[0].top + dy));
      const bool second = isInk(page.at(x, capitals[1].top + dy));
      if (first != second) ++result.differing;
      if (dy < 0 && second) ++result.dots;
    }
  return result;
}

class EditorScreenRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zt::test::startWindowManager()); }

  // Blue text, a known window size, the zoom step given; the transcript file holds three
  // lines of capitals, and a memo of two when asked for.
  fs::path prepare(const std::string& zoomStep, bool withMemo) {
    zt::test::writeQuietSettings(zt::test::preferenceDir(),
                                 "AUTOSAVE=0\nTEXTPANEL_BASIC_COLOUR=0,0,255\n"
                                 "TEXTZOOMLEVEL=" + zoomStep + "\nWINDOW_HEIGHT=720\n"
                                 "WINDOW_MAXIMIZED=0\nWINDOW_WIDTH=1024\n");
    const fs::path transcript = zt::test::scratchDir("editor-screen") / "capitals.txt";
    const std::string memo =
        "###comment_start###\n" + CAPITALS + "\n" + CAPITALS + "\n###comment_end###\n\n";
    zt::test::writeFileBytes(transcript, (withMemo ? memo : "") + CAPITALS + "\n" + CAPITALS +
                                             "\n" + CAPITALS + "\n");
    return transcript;
  }

  // Waits until the program started on the transcript is through its start-up, its main
  // window active and both pages shown.
  void start(ProgramRun& run) {
    for (const WindowInfo& w : run.waitForWindow("Zettora"))
      if (!w.transient) main = w;
    ASSERT_NE(main.id, 0u) << run.standardError();
    ASSERT_TRUE(pollUntil([&] { return run.startedUp(); })) << run.standardError();
    ASSERT_TRUE(run.activate(main.id));
    ASSERT_TRUE(pollUntil([&] { return findPages(run); })) << "the editors' pages are not found";
  }

  bool findPages(ProgramRun& run) {
    for (const WindowInfo& w : run.windows())
      if (w.id == main.id) main = w;  // where the window manager has placed it by now
    const ScreenImage window = screen.grab({main.x, main.y, main.width, main.height});
    transcript = zt::test::whiteAreaAround(window, main.x + TRANSCRIPT_X, main.y + TRANSCRIPT_Y);
    memo = zt::test::whiteAreaAround(window, main.x + MEMO_X, main.y + MEMO_Y);
    return !transcript.empty() && !memo.empty() && inkBands(screen.grab(transcript)).size() >= 3;
  }

  // A click into the page, once the caret has moved there from the other one.
  void clickInto(const ScreenRect& page, const ScreenRect& other) {
    pointer.moveTo(page.x + page.width / 2, page.y + page.height * 3 / 4);
    pointer.press();
    pointer.release();
    ASSERT_TRUE(pollUntil(
        [&] { return showsCaret(screen.grab(page)) && !showsCaret(screen.grab(other)); }));
  }

  // Samples both pages until the caret of `keyboard` (when given) has blinked twice, or
  // for more than two blink periods without one; whether `other` showed a caret on any
  // of the samples.
  struct CaretWatch {
    bool blinked = false;  // the focused editor's caret came and went twice
    bool otherShown = false;
    int samples = 0;
  };
  CaretWatch watchCarets(const ScreenRect* keyboard, const ScreenRect* other,
                         const ScreenRect* alsoOther = nullptr) {
    CaretWatch watch;
    int changes = 0;
    bool last = false;
    const auto atLeast = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    pollUntil([&] {
      ++watch.samples;
      for (const ScreenRect* page : {other, alsoOther})
        if (page && showsCaret(screen.grab(*page))) watch.otherShown = true;
      if (!keyboard) return std::chrono::steady_clock::now() > atLeast;
      const bool shown = showsCaret(screen.grab(*keyboard));
      if (watch.samples > 1 && shown != last) ++changes;
      last = shown;
      watch.blinked = changes >= 4;
      return watch.blinked;
    });
    return watch;
  }

  // The record of a crashed run (no process can have its number) whose autosave copy is
  // the transcript as prepared: a start without a file offers its work.
  fs::path leaveCrashedRun(const fs::path& project) {
    const fs::path autosave = zt::test::preferenceDir() / "autosave";
    fs::create_directories(autosave);
    fs::permissions(autosave, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path copy = autosave / "capitals_autosave.txt";
    fs::copy_file(project, copy, fs::copy_options::overwrite_existing);
    zt::test::writeFileBytes(autosave / "2147483000.lock",
                             "DIRTY_STATE=DIRTY\nLAST_PROJECT=" + project.string() +
                                 "\nLAST_SAVE=" + copy.string() + "\nMEDIA_FILE=\nMEDIA_POS=0\n");
    return autosave;
  }

  WindowInfo main;
  ScreenRect transcript, memo;
  zt::test::ScreenReader screen;
  zt::test::XKeyboard keys;
  zt::test::XPointer pointer;
};

struct Zoom {
  const char* name;
  const char* step;
};
void PrintTo(const Zoom& zoom, std::ostream* out) { *out << zoom.name; }

class AtZoom : public EditorScreenRun, public ::testing::WithParamInterface<Zoom> {};

}  // namespace

TEST_P(AtZoom, TheFirstLineOfBothEditorsShowsItsCapitalsWholeAsTheLineBelow) {
  ProgramRun run({"-T", prepare(GetParam().step, true).string()});
  start(run);
  ASSERT_FALSE(HasFatalFailure());
  // The caret out of the lines compared: the transcript's to its end, the memo's with
  // the keyboard elsewhere.
  keys.press("End", {"ctrl"});

  for (const auto& [name, page] : {std::pair{"transcript", transcript}, std::pair{"memo", memo}}) {
    LineComparison lines;
    // The page may still be drawn anew once after the key.
    pollUntil([&] {
      lines = compareFirstTwoLines(screen.grab(page));
      return lines.failure.empty() && lines.differing == 0;
    });
    EXPECT_EQ(lines.failure, "") << name;
    EXPECT_GT(lines.dots, 0) << name << ": the line below shows its dots";
    EXPECT_EQ(lines.differing, 0) << name << ": pixels of the first line unlike the second";
  }
  run.killNow();
}

INSTANTIATE_TEST_SUITE_P(Zooms, AtZoom,
                         ::testing::Values(Zoom{"Default", "0"}, Zoom{"Smallest", "-2"}),
                         [](const ::testing::TestParamInfo<Zoom>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EditorScreenRun, OnlyTheEditorWithTheKeyboardShowsACaret) {
  ProgramRun run({"-T", prepare("0", false).string()});
  start(run);
  ASSERT_FALSE(HasFatalFailure());

  // At start the transcript has the keyboard.
  CaretWatch watch = watchCarets(&transcript, &memo);
  EXPECT_TRUE(watch.blinked) << "no blinking caret in the transcript";
  EXPECT_FALSE(watch.otherShown) << "a caret in the memo, over " << watch.samples << " samples";

  clickInto(memo, transcript);
  ASSERT_FALSE(HasFatalFailure());
  watch = watchCarets(&memo, &transcript);
  EXPECT_TRUE(watch.blinked) << "no blinking caret in the memo after a click into it";
  EXPECT_FALSE(watch.otherShown) << "a caret in the transcript, over " << watch.samples
                                 << " samples";

  clickInto(transcript, memo);
  ASSERT_FALSE(HasFatalFailure());
  watch = watchCarets(&transcript, &memo);
  EXPECT_TRUE(watch.blinked) << "no blinking caret in the transcript after a click into it";
  EXPECT_FALSE(watch.otherShown) << "a caret in the memo, over " << watch.samples << " samples";

  // Another program takes the keyboard: no editor shows a caret. It comes back where the
  // keyboard was once the window is active again.
  zt::test::OtherClient other;
  ASSERT_TRUE(run.activate(other.id()));
  ASSERT_TRUE(pollUntil(
      [&] { return !showsCaret(screen.grab(transcript)) && !showsCaret(screen.grab(memo)); }));
  watch = watchCarets(nullptr, &transcript, &memo);
  EXPECT_FALSE(watch.otherShown) << "a caret while another program has the keyboard, over "
                                 << watch.samples << " samples";
  ASSERT_TRUE(run.activate(main.id));
  watch = watchCarets(&transcript, &memo);
  EXPECT_TRUE(watch.blinked) << "no caret in the transcript once the window is active again";
  EXPECT_FALSE(watch.otherShown) << "a caret in the memo, over " << watch.samples << " samples";
  run.killNow();
}

TEST_F(EditorScreenRun, AfterARecoveryTheTranscriptShowsItsCaretWithoutAKey) {
  const fs::path autosave = leaveCrashedRun(prepare("0", false));
  ProgramRun run({});
  // Answered with a real key; the window manager alone hands the keyboard back.
  ASSERT_TRUE(zt::test::acceptRecovery(run, keys, autosave)) << run.standardError();
  for (const WindowInfo& w : run.windows())
    if (!w.transient && zt::test::isTitled(w, "Zettora")) main = w;
  ASSERT_NE(main.id, 0u);
  ASSERT_TRUE(pollUntil([&] { return run.startedUp() && findPages(run); }))
      << "the editors' pages are not found";

  const CaretWatch watch = watchCarets(&transcript, &memo);
  EXPECT_TRUE(watch.blinked) << "no blinking caret in the recovered transcript";
  EXPECT_FALSE(watch.otherShown) << "a caret in the memo, over " << watch.samples << " samples";
  run.killNow();
}
