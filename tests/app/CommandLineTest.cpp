/*
 * Checks how command-line arguments become a result and which log lines they cause. Each test
 * passes its arguments without the program name to a helper, which builds a C-style argument
 * array, parses it under a log capture and returns both outcomes together.
 */
#include "app/CommandLine.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
struct ParseRun {
  CommandLine result;
  std::vector<std::string> logged;
};

ParseRun parse(std::vector<std::wstring> args) {
  // The program name takes position 0, as in a real start. It must be inserted before the pointers
  // are taken, because inserting moves the strings.
  args.insert(args.begin(), L"/opt/zettora/bin/zettora");
  std::vector<wxChar*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // The closing null is not part of the count passed below, which comes from args.
  argv.push_back(nullptr);
  // The capture has to exist before the call to parse, or the lines logged there would be missed.
  zt::test::LogCapture capture;
  ParseRun run;
  run.result = CommandLine::parse(static_cast<int>(args.size()), argv.data());
  run.logged = capture.lines;
  return run;
}
}  // namespace

TEST(CommandLine, HelpInShortOrLongFormStopsBeforeAnythingElse) {
  for (const wchar_t* help : {L"-h", L"--help"}) {
    // Help comes last on purpose: the media file before it must not be logged either.
    ParseRun run = parse({L"-M", L"clip.mp4", help});
    EXPECT_TRUE(run.result.help) << help;
    EXPECT_TRUE(run.logged.empty()) << help;
  }
}

TEST(CommandLine, NothingGivenOpensNothingAndLogsNothing) {
  ParseRun run = parse({});
  EXPECT_FALSE(run.result.help);
  EXPECT_TRUE(run.result.mediaPath.empty());
  EXPECT_TRUE(run.result.transcriptPath.empty());
  EXPECT_TRUE(run.result.filePath.empty());
  EXPECT_EQ(run.result.startMs, 0);
  EXPECT_TRUE(run.logged.empty());
}

TEST(CommandLine, MediaWithPositionTranscriptAndFileAreLoggedInOrder) {
  // The transcript is given first but expected third in the log: the order of the lines is fixed
  // and does not follow the arguments.
  ParseRun run = parse({L"--Transcript", L"talk.rtf", L"-M", L"clip.mp4", L"-J", L"90000",
                   L"notes.txt"});
  EXPECT_EQ(run.result.mediaPath, "clip.mp4");
  EXPECT_EQ(run.result.startMs, 90000);
  EXPECT_EQ(run.result.transcriptPath, "talk.rtf");
  EXPECT_EQ(run.result.filePath, "notes.txt");
  std::vector<std::string> expected = {"Load with Media-File: clip.mp4",
                                       "Load with Media-File on position: 90000",
                                       "Load with Transcript-File: talk.rtf",
                                       "Load with File: notes.txt"};
  EXPECT_EQ(run.logged, expected);
}

TEST(CommandLine, PositionWithoutMediaIsNeitherUsedNorLogged) {
  // The second case names an empty media path, which counts as no media, so its position is
  // dropped too.
  for (std::vector<std::wstring> args :
       {std::vector<std::wstring>{L"-J", L"90000"}, {L"-M", L"", L"-J", L"90000"}}) {
    ParseRun run = parse(args);
    EXPECT_EQ(run.result.startMs, 0);
    for (const auto& line : run.logged)
      EXPECT_EQ(line.find("position"), std::string::npos) << line;
  }
}

TEST(CommandLine, BadPositionKeepsWhatWasUnderstood) {
  // "soon" is not a number: the position stays 0, while the media path given before it is kept.
  ParseRun run = parse({L"-M", L"clip.mp4", L"-J", L"soon", L"-T", L"talk.rtf"});
  EXPECT_FALSE(run.result.help);
  EXPECT_EQ(run.result.mediaPath, "clip.mp4");
  EXPECT_EQ(run.result.startMs, 0);
}

TEST(CommandLine, ASurplusParameterIsRefusedAndTheFirstKept) {
  ParseRun run = parse({L"a.rtf", L"b.rtf"});
  EXPECT_EQ(run.result.filePath, "a.rtf");
}

TEST(CommandLine, ValuesAreLoggedAsTextNotAsFormats) {
  // Used as a format string, these names would have their percent signs read as conversions.
  ParseRun run = parse({L"-M", L"100%s%n%d.mp4", L"50% done.rtf"});
  // Stops the test here on a wrong count, since the next lines index both entries.
  ASSERT_EQ(run.logged.size(), 2u);
  EXPECT_EQ(run.logged[0], "Load with Media-File: 100%s%n%d.mp4");
  EXPECT_EQ(run.logged[1], "Load with File: 50% done.rtf");
}

TEST(CommandLine, NonAsciiPathsSurvive) {
  // One letter lies within Latin-1 and one outside it, so a conversion limited to Latin-1 would
  // fail the comparison.
  ParseRun run = parse({L"-T", L"Interview_M\u00FCller_\u0444.rtf"});
  EXPECT_EQ(run.result.transcriptPath, wxString(L"Interview_M\u00FCller_\u0444.rtf"));
}
