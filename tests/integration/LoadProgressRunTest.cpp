// A transcript whose load takes a while shows its progress, named after the file, in a
// window of its own while the load runs, and that window is gone once the transcript is
// open. The real program, started with "-T"; ZETTORA_PROGRESS_AFTER_MS=0 shows the
// progress from the load's start, so the verdict does not hang on the machine's speed.
#include "ProgramRun.h"

#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using zt::test::pollUntil;
using zt::test::ProgramRun;
using zt::test::WindowInfo;

namespace {
// Some three megabytes of plain text: a load that takes a good part of a second anywhere.
std::string longTranscript() {
  std::string text;
  for (int i = 0; i < 45000; ++i)
    text += "Anna: line " + std::to_string(i) +
            " of a long hearing with many words in it #00:00:01-0#\n";
  return text;
}

bool showsProgressFor(ProgramRun& run, const std::string& name) {
  for (const WindowInfo& window : run.windows())
    if (window.title.find("Opening " + name) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(LoadProgressRun, ALongLoadShowsItsProgressWithTheFileNameUntilTheTranscriptIsOpen) {
  zt::test::writeQuietSettings(zt::test::preferenceDir());
  const fs::path folder = fs::temp_directory_path() / ("zt-progress-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path transcript = folder / "hearing.txt";
  zt::test::writeFileBytes(transcript, longTranscript());

  ProgramRun run({"-T", transcript.string()}, {{"ZETTORA_PROGRESS_AFTER_MS", "0"}});
  EXPECT_TRUE(pollUntil([&] { return showsProgressFor(run, "hearing.txt"); }, 60000))
      << run.standardError();
  unsigned long main = 0;
  for (const WindowInfo& window : run.waitForWindow("Zettora", 120000))
    if (!window.transient && zt::test::isTitled(window, "Zettora")) main = window.id;
  ASSERT_NE(main, 0u) << run.standardError();
  EXPECT_TRUE(pollUntil([&] { return run.startedUp() && !showsProgressFor(run, "hearing.txt"); },
                        120000))
      << run.standardError();
  run.requestClose(main);
  EXPECT_EQ(run.wait(60000), 0) << run.standardError();
  fs::remove_all(folder);
}
