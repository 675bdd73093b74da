/*
 * Exercises the statistics log against real files in scratch folders: what a line looks like, who
 * may read the files, and how a week-old file is rotated. Each test calls init with a path, then
 * asks for a logger by name and writes through it, and reads the result back from disk. The
 * logging library's loggers are shared by the whole process, so state carries over from one test
 * to the next. The helpers read lines, file modes and gzip data independently of the code under
 * test.
 */
#include "core/StatsLog.h"

#include "support/TestPaths.h"

#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/DeflatingStream.h>
#include <Poco/InflatingStream.h>
#include <Poco/Logger.h>
#include <Poco/StreamCopier.h>
#include <Poco/Timestamp.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// A file that can't be opened gives an empty list, so callers assert the size before they index
// into it.
std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  // The logging library starts the file with a "# Log file created" line, which it reads
  // back to time the weekly rotation.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("#", 0) != 0) lines.push_back(line);
  return lines;
}

// Gives -1 when the file can't be examined, which matches no real mode, so a missing file fails
// the comparison with 0600.
int modeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

std::string gzip(const std::string& text) {
  std::ostringstream out;
  Poco::DeflatingOutputStream deflater(out, Poco::DeflatingStreamBuf::STREAM_GZIP);
  deflater << text;
  // Closing flushes the remaining compressed data and the gzip trailer; without it the string
  // taken below would be cut short.
  deflater.close();
  return out.str();
}

std::string gunzip(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  Poco::InflatingInputStream inflater(in, Poco::InflatingStreamBuf::STREAM_GZIP);
  std::string text;
  Poco::StreamCopier::copyToString(inflater, text);
  return text;
}
}  // namespace

TEST(StatsLog, WritesPatternedLinesAtInformationLevelAndAbove) {
  fs::path file = zt::test::scratchDir("stats") / StatsLog::FILE_NAME;
  StatsLog::init(file.string());
  Poco::Logger& logger = StatsLog::get("StatComputer");
  logger.debug("dropped debug line");
  logger.information("words per minute: 42");
  logger.warning("media time is zero");

  std::vector<std::string> lines = readLines(file);
  ASSERT_EQ(lines.size(), 2u) << zt::test::readFileBytes(file);
  // regex_match has to cover the whole line, so extra text before the date or after the message
  // fails too.
  std::regex info(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \[I\] words per minute: 42)");
  std::regex warn(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \[W\] media time is zero)");
  EXPECT_TRUE(std::regex_match(lines[0], info)) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], warn)) << lines[1];
}

TEST(StatsLog, AnUncreatableFileNeverThrowsIntoTheCaller) {
  StatsLog::init("/nonexistent-folder-for-zt/ztstats.log");
  EXPECT_NO_THROW(StatsLog::get("StatComputer").information("still running"));
  // The root logger is tried as well, because other loggers get their channel from it.
  EXPECT_NO_THROW(Poco::Logger::root().error("and again"));
}

TEST(StatsLog, TheLogFileIsTheUsersAloneAlsoWhenItWasWider) {
  const fs::path dir = zt::test::scratchDir("statsmode");
  const mode_t umaskBefore = ::umask(0);  // the mode must not depend on the umask
  const fs::path fresh = dir / "fresh.log";
  // A logger takes the root's channel when it is first asked for: one name per file.
  StatsLog::init(fresh.string());
  StatsLog::get("FreshFileTest").information("first line");
  EXPECT_EQ(modeOf(fresh), 0600);

  // Left by an earlier version: private as soon as the logger is set up, before any
  // message reaches the file.
  const fs::path wide = dir / StatsLog::FILE_NAME;
  const fs::path archive = dir / (std::string(StatsLog::FILE_NAME) + ".0.gz");
  zt::test::writeFileBytes(wide, "2026-01-01 10:00:00 [I] kept line\n");
  zt::test::writeFileBytes(archive, gzip("last week\n"));
  ::chmod(wide.c_str(), 0644);
  ::chmod(archive.c_str(), 0644);
  StatsLog::init(wide.string());
  // Checked before any logger is asked for, so init alone must have narrowed both files from 0644.
  EXPECT_EQ(modeOf(wide), 0600);
  EXPECT_EQ(modeOf(archive), 0600);
  StatsLog::get("WideFileTest").information("appended line");
  EXPECT_EQ(modeOf(wide), 0600);
  const std::vector<std::string> lines = readLines(wide);
  // Two lines mean the old content was appended to; a truncated file would hold just the new one.
  ASSERT_EQ(lines.size(), 2u) << zt::test::readFileBytes(wide);
  EXPECT_NE(lines[1].find("appended line"), std::string::npos);
  ::umask(umaskBefore);
}

TEST(StatsLog, AWeekOldFileBecomesTheNewestPrivateCompressedArchive) {
  const fs::path dir = zt::test::scratchDir("statsrotate");
  const mode_t umaskBefore = ::umask(0);
  const fs::path file = dir / StatsLog::FILE_NAME;
  // The first line dates the file, as the logging library writes it: eight days ago.
  const Poco::Timestamp eightDaysAgo =
      Poco::Timestamp() - Poco::Timespan(8 * Poco::Timespan::DAYS).totalMicroseconds();
  // The age has to come from this header, since the file itself is written just now and its
  // modification time is fresh.
  const std::string oldContent =
      std::string("# Log file created/rotated ") +
      Poco::DateTimeFormatter::format(eightDaysAgo, Poco::DateTimeFormat::RFC1036_FORMAT) +
      "\n2026-01-01 10:00:00 [I] last week's line\n";
  zt::test::writeFileBytes(file, oldContent);
  ::chmod(file.c_str(), 0644);
  // Archives of earlier weeks, compressed and (after a failed compression) not, left
  // readable by others by an earlier version.
  const fs::path zero = dir / (std::string(StatsLog::FILE_NAME) + ".0.gz");
  const fs::path one = dir / (std::string(StatsLog::FILE_NAME) + ".1");
  zt::test::writeFileBytes(zero, gzip("two weeks ago\n"));
  zt::test::writeFileBytes(one, "three weeks ago\n");
  ::chmod(zero.c_str(), 0644);
  ::chmod(one.c_str(), 0644);

  StatsLog::init(file.string());
  StatsLog::get("RotationTest").information("this week's line");

  const std::string base = (dir / StatsLog::FILE_NAME).string();
  const std::vector<std::string> lines = readLines(file);
  ASSERT_EQ(lines.size(), 1u) << zt::test::readFileBytes(file);
  EXPECT_NE(lines[0].find("this week's line"), std::string::npos);
  // Archive numbers grow with age: the current file becomes .0.gz, the old .0.gz moves to .1.gz,
  // and the uncompressed .1 moves to .2 as it is. Nothing waits here, so compression must be
  // finished once the message has been logged.
  EXPECT_EQ(gunzip(base + ".0.gz"), oldContent);
  EXPECT_EQ(gunzip(base + ".1.gz"), "two weeks ago\n");
  EXPECT_EQ(zt::test::readFileBytes(base + ".2"), "three weeks ago\n");
  EXPECT_FALSE(fs::exists(base + ".0"));
  // With the umask at 0, a newly created archive gets 0600 only if the mode is set explicitly.
  for (const std::string& name : {base, base + ".0.gz", base + ".1.gz", base + ".2"})
    EXPECT_EQ(modeOf(name), 0600) << name;
  ::umask(umaskBefore);
}
