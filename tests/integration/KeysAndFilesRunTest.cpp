// The real program driven from outside as a user drives it: the files named on its command
// line, playback steered with the default function keys, a time stamp typed with F8, the
// time put on the clipboard, Ctrl+S (the lock file follows) and save-as through the
// toolkit's own save dialog, a transcript reopened at its medium's remembered position and
// recovered there after a kill. Keys are real X key events (the X test extension); results
// are read from the window title, the files, the lock file and the clipboard, each polled
// until a deadline.
#include "ClipboardText.h"
#include "CpuShortage.h"
#include "KillTrials.h"
#include "MediaFixtures.h"
#include "ProgramRun.h"
#include "XKeyboard.h"
#include "XPointer.h"

#include "core/ChildProcess.h"

#include "support/PrivateDisplay.h"
#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;
namespace media = zt::test::media;
using zt::test::clipboardText;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {
// "HH:MM:SS-m / HH:MM:SS-m - name Zettora v7.0.6"
struct TitleTimes {
  long current = -1, total = -1;
  std::string name;
};

bool parseTitle(const std::string& title, TitleTimes* times) {
  static const std::regex re(
      "^(([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9])) / ([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9]) - "
      "(.*) Zettora v[0-9.]+$");
  std::smatch m;
  if (!std::regex_match(title, m, re)) return false;
  auto ms = [&](int first) {
    return ((std::stol(m[first]) * 60 + std::stol(m[first + 1])) * 60 + std::stol(m[first + 2])) *
               1000 +
           std::stol(m[first + 3]) * 100;
  };
  times->current = ms(2);
  times->total = ms(6);
  times->name = m[10];
  return true;
}

// The time of the first stamp in the default format ("#HH:MM:SS-m#") in the text and
// where it starts; -1 when there is none.
long stampTime(const std::string& text, size_t* at) {
  static const std::regex re("#([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9])#");
  std::smatch m;
  if (!std::regex_search(text, m, re)) return -1;
  *at = static_cast<size_t>(m.position(0));
  return ((std::stol(m[1]) * 60 + std::stol(m[2])) * 60 + std::stol(m[3])) * 1000 +
         std::stol(m[4]) * 100;
}

bool run(const std::vector<std::string>& argv) {
  ChildProcess child;
  if (!child.start(argv)) return false;
  child.readAll();
  const int status = child.wait();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text of an RTF file the program wrote: paragraphs end in LF; the header groups,
// control words and braces are dropped (enough for the program's own plain output).
std::string rtfText(const std::string& rtf) {
  std::string text;
  int depth = 0, skipFrom = 0;  // skipFrom: depth of a skipped group, 0 when none
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      static const char* const skipped[] = {"{\\*", "{\\fonttbl", "{\\colortbl", "{\\info"};
      if (!skipFrom)
        for (const char* group : skipped)
          if (rtf.compare(i, std::strlen(group), group) == 0) skipFrom = depth;
    } else if (c == '}') {
      if (skipFrom == depth) skipFrom = 0;
      --depth;
    } else if (c == '\\' && i + 1 < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
      size_t end = i + 1;
      while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
      const std::string word = rtf.substr(i + 1, end - i - 1);
      while (end < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-')) ++end;
      if (end < rtf.size() && rtf[end] == ' ') ++end;
      if (word == "par" && !skipFrom) text += '\n';
      i = end - 1;
    } else if (c == '\\' && i + 1 < rtf.size()) {
      if (!skipFrom) text += rtf[i + 1];
      ++i;
    } else if (c != '\n' && c != '\r' && !skipFrom && depth > 0) {
      text += c;
    }
  }
  return text;
}

std::string lockValue(const fs::path& lockFile, const std::string& key) {
  if (!fs::exists(lockFile)) return "";
  const std::string bytes = zt::test::readFileBytes(lockFile);
  const std::string needle = key + "=";
  size_t at = bytes.rfind(needle, 0) == 0 ? 0 : bytes.find("\n" + needle);
  if (at == std::string::npos) return "";
  if (at > 0) ++at;
  const size_t end = bytes.find('\n', at);
  return bytes.substr(at + needle.size(), end == std::string::npos ? end : end - at - needle.size());
}

class KeysAndFilesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zt::test::startWindowManager());
    prefDir = zt::test::preferenceDir();
    fs::remove_all(prefDir);
    fs::create_directories(prefDir);
    // English, no what's-new notice, no autosave copies; dialogs start in the work folder.
    zt::test::writeFileBytes(prefDir / "prefs.pref",
                             "AUTOSAVE=0\nLANGUAGE=en\nLAST_PATH=" + dir.string() +
                                 "\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n");
    clip = (dir / "clip.mp4").string();
    ASSERT_TRUE(run({"ffmpeg", "-nostdin", "-y", "-f", "lavfi", "-i",
                     "testsrc=size=160x120:rate=10", "-f", "lavfi", "-i",
                     "sine=frequency=300:duration=20", "-t", "20", "-c:v", "libx264", "-preset",
                     "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", clip}))
        << "ffmpeg could not make the clip";
  }

  // The main window once its title shows a loaded medium that `accept` likes.
  WindowInfo mainWindow(ProgramRun& program,
                        const std::function<bool(const TitleTimes&)>& accept) {
    WindowInfo found;
    for (const WindowInfo& w : program.waitForWindow("Zettora", 30000, [&](const WindowInfo& w) {
           TitleTimes t;
           return parseTitle(w.title, &t) && accept(t);
         }))
      if (TitleTimes t; !w.transient && parseTitle(w.title, &t) && accept(t)) found = w;
    return found;
  }
  TitleTimes times(ProgramRun& program, unsigned long window) {
    TitleTimes t;
    parseTitle(program.title(window), &t);
    return t;
  }
  // Waits until the title's time has stood still for half a second (paused).
  bool standsStill(ProgramRun& program, unsigned long window) {
    long last = -2;
    auto lastChange = std::chrono::steady_clock::now();
    return pollUntil([&] {
      const long now = times(program, window).current;
      if (now != last) {
        last = now;
        lastChange = std::chrono::steady_clock::now();
      }
      return std::chrono::steady_clock::now() - lastChange >= std::chrono::milliseconds(500);
    });
  }
  // A window of the program that is not one of `known`, once one is mapped.
  WindowInfo newWindow(ProgramRun& program, const std::vector<unsigned long>& known) {
    WindowInfo found;
    pollUntil([&] {
      for (const WindowInfo& w : program.windows())
        if (std::find(known.begin(), known.end(), w.id) == known.end()) {
          found = w;
          return true;
        }
      return false;
    });
    return found;
  }
  bool windowGone(ProgramRun& program, unsigned long id) {
    return pollUntil([&] {
      for (const WindowInfo& w : program.windows())
        if (w.id == id) return false;
      return true;
    });
  }
  std::vector<unsigned long> ids(ProgramRun& program) {
    std::vector<unsigned long> result;
    for (const WindowInfo& w : program.windows()) result.push_back(w.id);
    return result;
  }
  // Saves with save-as, accepting whatever name the dialog proposes with Return.
  void saveAsWithProposedName(ProgramRun& program) {
    const std::vector<unsigned long> before = ids(program);
    keys.press("s", {"ctrl", "shift"});
    const WindowInfo dialog = newWindow(program, before);
    EXPECT_NE(dialog.id, 0u) << "no save dialog";
    EXPECT_EQ(dialog.title, "Enter file name");
    // Keys go where the focus is; a new window gets it late on a busy machine.
    EXPECT_TRUE(pollUntil([&] { return program.hasInputFocus(dialog.id); }));
    keys.press("Return");
    EXPECT_TRUE(windowGone(program, dialog.id)) << "Return did not accept the name";
  }
  // Polls until the media window's frame stands 60 px right of and below the main
  // window's, where it opens once the window manager has placed both; false when it does
  // not in time. The windows as last seen are left in `main` and `video`.
  bool mediaWindowBeside(ProgramRun& program, WindowInfo& main, WindowInfo& video) {
    return pollUntil([&] {
      for (const WindowInfo& w : program.windows()) {
        if (w.id == main.id) main = w;
        if (zt::test::isTitled(w, "Zettora Media Player")) video = w;
      }
      return video.id != 0 && video.x - video.frameLeft - (main.x - main.frameLeft) == 60 &&
             video.y - video.frameTop - (main.y - main.frameTop) == 60;
    });
  }

  // The program at a quarter of a core (for the test's length) with `transcript`, made of
  // `rtf`, and the clip; its main window, active once the clip is loaded (id 0 if never).
  WindowInfo startShortOfCpu(std::unique_ptr<ProgramRun>& program, const fs::path& transcript,
                             const std::string& rtf) {
    zt::test::writeFileBytes(transcript, rtf);
    shortage = std::make_unique<zt::test::CpuShortage>();
    program = std::make_unique<ProgramRun>(
        std::vector<std::string>{"-T", transcript.string(), "-M", clip},
        std::map<std::string, std::string>{{"HOME", zt::test::tempHome()}},
        zt::test::FirstStartLanguage::Stored, std::string(), shortage->core());
    const WindowInfo main = mainWindow(*program, [](const TitleTimes& t) { return t.total > 0; });
    EXPECT_NE(main.id, 0u) << program->standardError();
    if (main.id == 0 || !program->activate(main.id)) return WindowInfo();
    return main;
  }

  zt::test::XKeyboard keys;
  fs::path prefDir;
  fs::path dir = zt::test::scratchDir("keys-and-files");
  std::string clip;
  std::unique_ptr<zt::test::CpuShortage> shortage;
};
}  // namespace

TEST_F(KeysAndFilesRun, CommandLineFilesOpenAtTheJumpAndKeysSteerStampCopyAndSave) {
  const fs::path transcript = dir / "t.rtf";
  zt::test::writeFileBytes(transcript, "{\\rtf1\\ansi Hello world\\par}");
  // Named relative to the folder the program starts in, as typed in a terminal there.
  ProgramRun program({"-T", "t.rtf", "-M", "clip.mp4", "-J", "5000"},
                     {{"HOME", zt::test::tempHome()}}, zt::test::FirstStartLanguage::Stored,
                     dir.string());

  const WindowInfo main = mainWindow(program, [](const TitleTimes& t) {
    return t.name == "clip.mp4" && t.current == 5000 && t.total > 19000;
  });
  ASSERT_NE(main.id, 0u) << program.standardError();
  // Both opened without a question: the only windows are the main and the media window,
  // which shows the video (libvlc opens a window of its own when it gets none).
  for (const WindowInfo& w : program.windows()) {
    EXPECT_FALSE(w.transient) << w.title;
    EXPECT_EQ(w.title.find("VLC"), std::string::npos) << w.title;
  }
  ASSERT_TRUE(program.activate(main.id));

  keys.press("F9");  // play
  ASSERT_TRUE(pollUntil([&] { return times(program, main.id).current >= 5500; }))
      << program.title(main.id);
  keys.press("F4");  // play/pause: pauses
  ASSERT_TRUE(standsStill(program, main.id)) << program.title(main.id);
  const long paused = times(program, main.id).current;
  keys.press("F3");  // one rewind step
  ASSERT_TRUE(pollUntil([&] { return times(program, main.id).current <= paused - 900; }))
      << program.title(main.id);
  const long rewound = times(program, main.id).current;
  // A step within 27 ms of the last one counts as key repeat and is dropped: the rewind
  // shows as soon as it is done, so the next press waits for the gap first.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  keys.press("F5");  // one forward step
  ASSERT_TRUE(pollUntil([&] { return times(program, main.id).current >= rewound + 900; }))
      << program.title(main.id);
  ASSERT_TRUE(standsStill(program, main.id)) << "the spool keys do not start playback";
  const TitleTimes now = times(program, main.id);

  // The stamp goes where the caret is: after "Hello". The editor, the title and the
  // player each round the position on their own, so times agree to a few tenths.
  keys.press("Home", {"ctrl"});
  for (int i = 0; i < 5; ++i) keys.press("Right");
  keys.press("F8");
  keys.press("s", {"ctrl"});
  std::string saved;
  long stamped = -1;
  size_t at = std::string::npos;
  ASSERT_TRUE(pollUntil([&] {
    saved = rtfText(zt::test::readFileBytes(transcript));
    return (stamped = stampTime(saved, &at)) >= 0;
  })) << saved;
  EXPECT_NEAR(stamped, now.current, 300) << saved;
  EXPECT_LT(saved.find("Hello"), at) << saved;
  EXPECT_LT(at, saved.find("world")) << saved;

  const fs::path lockFile =
      prefDir / "autosave" / (std::to_string(program.processId()) + ".lock");
  EXPECT_TRUE(pollUntil([&] {
    const std::string pos = lockValue(lockFile, "MEDIA_POS");
    return !pos.empty() && std::abs(std::stol(pos) - now.current) <= 300;
  })) << zt::test::readFileBytes(lockFile);
  // Full paths: a recovery started from another folder finds the same files.
  EXPECT_EQ(lockValue(lockFile, "LAST_SAVE"), transcript.string());
  EXPECT_EQ(lockValue(lockFile, "LAST_PROJECT"), transcript.string());
  EXPECT_EQ(lockValue(lockFile, "MEDIA_FILE"), clip);
  EXPECT_EQ(lockValue(lockFile, "DIRTY_STATE"), "CLEAN");

  keys.press("F8", {"ctrl"});  // the time to the clipboard, in the stamp format alone
  std::string copied;
  long copiedTime = -1;
  EXPECT_TRUE(pollUntil([&] {
    copied = clipboardText();
    return (copiedTime = stampTime(copied, &at)) >= 0 && at == 0 && copied.size() == 12;
  })) << copied;
  EXPECT_NEAR(copiedTime, now.current, 300) << copied;

  // Nothing unsaved: the window closes without a question, and the program ends (after
  // the seeks made while paused, too).
  program.requestClose(main.id);
  EXPECT_TRUE(windowGone(program, main.id));
  EXPECT_EQ(program.wait(), 0);
}

TEST_F(KeysAndFilesRun, SaveAsProposesTheMediaNameAndAsksBeforeReplacing) {
  ProgramRun program({"-M", clip}, {{"HOME", zt::test::tempHome()}});
  const WindowInfo main =
      mainWindow(program, [](const TitleTimes& t) { return t.name == "clip.mp4" && t.total > 0; });
  ASSERT_NE(main.id, 0u) << program.standardError();
  ASSERT_TRUE(program.activate(main.id));
  const fs::path proposed = dir / "clip.rtf";

  keys.type("First words");
  saveAsWithProposedName(program);
  ASSERT_TRUE(pollUntil([&] { return fs::exists(proposed); })) << "the medium's name is proposed";
  const std::string first = zt::test::readFileBytes(proposed);
  EXPECT_EQ(rtfText(first), "First words\n") << first;

  // The same name again: the program asks; Escape keeps the file.
  ASSERT_TRUE(pollUntil([&] { return program.hasInputFocus(main.id); }));
  keys.type(" more");
  std::vector<unsigned long> before = ids(program);
  saveAsWithProposedName(program);
  const WindowInfo question = newWindow(program, before);
  ASSERT_NE(question.id, 0u) << "no question before replacing";
  ASSERT_TRUE(pollUntil([&] { return program.hasInputFocus(question.id); }));
  keys.press("Escape");
  ASSERT_TRUE(windowGone(program, question.id));
  EXPECT_EQ(zt::test::readFileBytes(proposed), first);
}

// The media window shows the video beside the main window but never keeps the keyboard:
// typed text and hotkeys reach the transcript editor straight after a start with a video,
// and again after a click on the video.
TEST_F(KeysAndFilesRun, TypingBesideTheVideoReachesTheTranscriptBeforeAndAfterAClickOnIt) {
  // At the jump the load is through: the play key then meets a player that has settled.
  ProgramRun program({"-M", clip, "-J", "1000"}, {{"HOME", zt::test::tempHome()}});
  WindowInfo main = mainWindow(program, [](const TitleTimes& t) {
    return t.name == "clip.mp4" && t.current == 1000 && t.total > 0;
  });
  ASSERT_NE(main.id, 0u) << program.standardError();
  WindowInfo video;
  ASSERT_TRUE(mediaWindowBeside(program, main, video)) << "no media window where it opens";
  // A window manager focuses a window while it maps it: the media window is mapped by now.
  ASSERT_TRUE(pollUntil([&] { return program.hasInputFocus(main.id); }))
      << "the main window does not have the keyboard";
  keys.type("Typed beside the video");

  // The media window lies over the main window: the click reaches the video.
  const std::vector<unsigned long> stacking = ids(program);
  ASSERT_GT(std::find(stacking.begin(), stacking.end(), video.id),
            std::find(stacking.begin(), stacking.end(), main.id));
  zt::test::XPointer pointer;
  pointer.moveTo(video.x + video.width / 2, video.y + video.height / 2);
  pointer.press();
  pointer.release();
  // Until the window manager has handled the click, keys could still beat its focus change.
  ASSERT_TRUE(pollUntil([&] { return !pointer.anyButtonDown(); }));
  // The window manager may focus the video on the click; the program hands the keyboard
  // straight back.
  EXPECT_TRUE(pollUntil([&] { return program.hasInputFocus(main.id); }));
  EXPECT_FALSE(program.hasInputFocus(video.id));

  keys.press("F4");  // play/pause: plays
  ASSERT_TRUE(pollUntil([&] { return times(program, main.id).current >= 1500; }))
      << program.title(main.id);
  keys.press("F4");  // pauses
  ASSERT_TRUE(standsStill(program, main.id)) << program.title(main.id);
  keys.type(" and after a click");
  keys.press("F8");  // a stamp, into the editor that has the focus
  saveAsWithProposedName(program);
  const fs::path saved = dir / "clip.rtf";
  ASSERT_TRUE(pollUntil([&] { return fs::exists(saved); })) << "not saved";
  const std::string text = rtfText(zt::test::readFileBytes(saved));
  size_t at = std::string::npos;
  EXPECT_GE(stampTime(text, &at), 1500) << text;
  const std::string typed = "Typed beside the video and after a click";
  EXPECT_EQ(text.rfind(typed, 0), 0u) << text;
  EXPECT_GE(at, typed.size()) << text;

  program.requestClose(main.id);
  EXPECT_EQ(program.wait(), 0);
}

// A medium or transcript on the command line that cannot be opened is reported with the
// reason, leaves no media window and is remembered nowhere.
TEST_F(KeysAndFilesRun, ACommandLineFileThatCannotBeOpenedIsReportedWithItsReason) {
  // Each in a folder other than the work folder, so that "LAST_PATH" would show had it been
  // taken. The noise is a fixed byte sequence; in some of it libvlc finds an MPEG audio track.
  const std::string noPlayback =
      "The playback of this file is not possible - maybe the corresponding VLC-plugin is "
      "missing on your system.";
  const fs::path folder = dir / "folder.rtf";
  fs::create_directories(folder);
  const struct {
    const char* option;
    std::string path;
    std::string notice;
  } cases[] = {
      {"-M", media::noiseNamedMp3(), noPlayback},
      {"-M", media::noiseWithATrack(".wav"), noPlayback},
      {"-M", media::noiseWithATrack(".mp3"), noPlayback},
      {"-M", media::noiseFile("noise.mp4", 12345), noPlayback},
      {"-M", media::missingFile(), "File does not exist at specified location!"},
      {"-T", folder.string(), "This is a folder, not a transcript or media file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ProgramRun program({c.option, c.path}, {{"HOME", zt::test::tempHome()}});
    ASSERT_FALSE(program.waitForWindow("Zettora", 30000).empty()) << program.standardError();
    // The message over the main window; nothing else opens a dialog in this home.
    WindowInfo notice;
    ASSERT_TRUE(pollUntil([&] {
      for (const WindowInfo& w : program.windows())
        if (w.transient) notice = w;
      return notice.id != 0;
    })) << "the start names no failure";
    EXPECT_EQ(notice.title.rfind(c.notice, 0), 0u) << notice.title;
    program.sendClose(notice.id);
    ASSERT_TRUE(windowGone(program, notice.id));
    for (const WindowInfo& w : program.windows()) {
      EXPECT_FALSE(zt::test::isTitled(w, "Zettora Media Player")) << "a media window stayed";
      TitleTimes t;
      EXPECT_FALSE(parseTitle(w.title, &t) && t.name == fs::path(c.path).filename().string())
          << w.title;
      if (!w.transient && zt::test::isTitled(w, "Zettora v")) program.requestClose(w.id);
    }
    EXPECT_EQ(program.wait(), 0);
    EXPECT_EQ(zt::test::readPrefFile(prefDir / "prefs.pref")["LAST_PATH"], dir.string());
    const std::string prefs = zt::test::readFileBytes(prefDir / "prefs.pref");
    EXPECT_EQ(prefs.find(c.path), std::string::npos) << prefs;
  }
}

// With the program at a quarter of a core, the first F4 starts playback of the video given
// at the start, pressed once the video is open or as soon as the main window has the
// keyboard (the video still to be opened): a key pressed while the program is busy is
// carried out once, in order.
TEST_F(KeysAndFilesRun, ShortOfCpuTheFirstF4StartsPlaybackOfTheVideoGivenAtTheStart) {
  const struct {
    const char* when;
    std::function<bool(const TitleTimes&)> pressNow;
  } cases[] = {{"once the video is open", [](const TitleTimes& t) { return t.total > 0; }},
               {"as soon as the window shows", [](const TitleTimes&) { return true; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    zt::test::CpuShortage shortage;
    ProgramRun program({"-M", clip}, {{"HOME", zt::test::tempHome()}},
                       zt::test::FirstStartLanguage::Stored, {}, shortage.core());
    const WindowInfo main = mainWindow(program, c.pressNow);
    ASSERT_NE(main.id, 0u) << program.standardError();
    ASSERT_TRUE(program.activate(main.id));
    keys.press("F4");
    EXPECT_TRUE(pollUntil([&] { return times(program, main.id).current >= 1500; }, 60000))
        << program.title(main.id);
    program.killNow();
  }
}

// With the program at a quarter of a core, a time typed at once after Ctrl+J goes into the
// go-to-time dialog, even before that dialog holds the keyboard focus: Return goes there,
// and the transcript keeps its text.
TEST_F(KeysAndFilesRun, ShortOfCpuATimeTypedRightAfterCtrlJGoesThereNotIntoTheTranscript) {
  const fs::path transcript = dir / "jump.rtf";
  const std::string original = "{\\rtf1\\ansi Hello world\\par}";
  std::unique_ptr<ProgramRun> run;
  const WindowInfo main = startShortOfCpu(run, transcript, original);
  ASSERT_NE(main.id, 0u);
  ProgramRun& program = *run;
  keys.press("j", {"ctrl"});
  keys.type("0:0:7");
  keys.press("Return");
  EXPECT_TRUE(pollUntil([&] { return std::abs(times(program, main.id).current - 7000) <= 300; },
                        60000))
      << program.title(main.id);
  keys.press("s", {"ctrl"});
  ASSERT_TRUE(pollUntil([&] { return zt::test::readFileBytes(transcript) != original; }, 60000));
  const std::string saved = rtfText(zt::test::readFileBytes(transcript));
  EXPECT_NE(saved.find("Hello world"), std::string::npos) << saved;
  EXPECT_EQ(saved.find_first_of(":7#"), std::string::npos) << saved;
  program.killNow();
}

// With the program at a quarter of a core, the save question that Ctrl+N asks takes the
// Return typed at once after it, before the question holds the keyboard focus: Return
// answers "Yes" (the focused button), and the typed word is saved.
TEST_F(KeysAndFilesRun, ShortOfCpuAReturnTypedRightAfterCtrlNAnswersTheSaveQuestion) {
  const fs::path transcript = dir / "switch.rtf";
  const std::string original = "{\\rtf1\\ansi Hello world\\par}";
  std::unique_ptr<ProgramRun> run;
  const WindowInfo main = startShortOfCpu(run, transcript, original);
  ASSERT_NE(main.id, 0u);
  ProgramRun& program = *run;
  keys.type("More ");
  keys.press("n", {"ctrl"});
  keys.press("Return");
  ASSERT_TRUE(pollUntil([&] { return zt::test::readFileBytes(transcript) != original; }, 60000))
      << "the question did not take the Return";
  const std::string saved = rtfText(zt::test::readFileBytes(transcript));
  EXPECT_NE(saved.find("More Hello world"), std::string::npos) << saved;
  program.killNow();
}

// With the program at a quarter of a core, close requests sent again and again from the
// moment the main window shows, while the video given at the start opens, end the program
// once the open is through, and its closing runs once.
TEST_F(KeysAndFilesRun, ShortOfCpuCloseRequestsWhileAVideoOpensEndTheProgramOnceAfterTheOpen) {
  const fs::path log = prefDir / "log.txt";
  fs::remove(log);
  zt::test::CpuShortage shortage;
  ProgramRun program({"-M", clip}, {{"HOME", zt::test::tempHome()}},
                     zt::test::FirstStartLanguage::Stored, {}, shortage.core());
  WindowInfo main;
  for (const WindowInfo& w : program.waitForWindow("Zettora v", 30000))
    if (!w.transient && zt::test::isTitled(w, "Zettora v")) main = w;
  ASSERT_NE(main.id, 0u) << program.standardError();
  EXPECT_TRUE(pollUntil(
      [&] {
        if (!program.running()) return true;
        program.sendClose(main.id);
        return false;
      },
      60000));
  EXPECT_EQ(program.wait(), 0) << program.standardError();
  const std::string text = zt::test::readFileBytes(log);
  const std::string closed = "=> MAINFRAME::ONQUIT() - DONE";
  const size_t first = text.find(closed);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find(closed, first + 1), std::string::npos) << "closed more than once:\n" << text;
  EXPECT_LT(text.find("START-UP DONE"), first) << "closed while the video opened:\n" << text;
}

// Under a window manager the main window is placed only after it is mapped; a video given
// at the start opens with its outer corner 60 px right of and below the main window's.
TEST_F(KeysAndFilesRun, AVideoGivenAtTheStartOpensBesideTheMainWindow) {
  ProgramRun program({"-M", clip});
  const WindowInfo main = mainWindow(program, [](const TitleTimes& t) { return t.total > 0; });
  ASSERT_NE(main.id, 0u) << program.standardError();
  WindowInfo mainNow = main, video;
  EXPECT_TRUE(mediaWindowBeside(program, mainNow, video))
      << "media window's frame at " << video.x - video.frameLeft << "," << video.y - video.frameTop
      << ", the main window's at " << mainNow.x - mainNow.frameLeft << ","
      << mainNow.y - mainNow.frameTop;
  program.requestClose(main.id);
  EXPECT_EQ(program.wait(), 0);
}

// A transcript whose medium and position are remembered opens at that position; the lock
// file records the position the title shows, so that a recovery after kill -9 brings
// playback back there.
TEST_F(KeysAndFilesRun, AReopenedTranscriptIsRecoveredAfterAKillAtThePositionItShowed) {
  const fs::path autosaveDir = prefDir / "autosave";
  const fs::path transcript = dir / "remembered.rtf";
  zt::test::writeFileBytes(transcript, "{\\rtf1\\ansi Where we were\\par}");
  for (const std::string& recording :
       {media::toneThenSilenceWav(8000, 1, 39), media::toneMp3(40)}) {
    SCOPED_TRACE(recording);
    const std::string name = fs::path(recording).filename().string();
    zt::test::writeFileBytes(prefDir / "transcript-media.assoc",
                             "[{\"transcript\": \"" + transcript.string() + "\", \"media\": \"" +
                                 recording + "\", \"position\": 20000}]");
    const auto atTwentySeconds = [&](const TitleTimes& t) {
      return t.name == name && t.current == 20000 && t.total > 20000;
    };
    const auto titles = [](ProgramRun& program) {
      std::string all;
      for (const WindowInfo& w : program.windows()) all += "\n" + w.title;
      return all;
    };

    // Named as a bare argument, as the file manager or "Last opened" hands it over.
    ProgramRun reopened({transcript.string()});
    const WindowInfo main = mainWindow(reopened, atTwentySeconds);
    ASSERT_NE(main.id, 0u) << titles(reopened) << reopened.standardError();
    const fs::path lockFile =
        autosaveDir / (std::to_string(reopened.processId()) + ".lock");
    long recorded = -1;
    EXPECT_TRUE(pollUntil([&] {
      const std::string pos = lockValue(lockFile, "MEDIA_POS");
      recorded = pos.empty() ? -1 : std::stol(pos);
      return recorded / 100 * 100 == times(reopened, main.id).current;
    })) << "the title shows " << reopened.title(main.id) << ", the lock file records "
        << recorded;
    EXPECT_EQ(lockValue(lockFile, "MEDIA_FILE"), recording);
    reopened.killNow();

    ProgramRun recovered({});
    ASSERT_TRUE(zt::test::acceptRecovery(recovered, keys, autosaveDir))
        << titles(recovered) << recovered.standardError();
    const WindowInfo back = mainWindow(recovered, atTwentySeconds);
    ASSERT_NE(back.id, 0u) << titles(recovered);
    recovered.requestClose(back.id);
    EXPECT_EQ(recovered.wait(), 0);
  }
}
