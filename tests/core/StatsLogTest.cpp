#include "core/StatsLog.h"

#include "support/TestPaths.h"

#include <Poco/Logger.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  // The logging library starts the file with a "# Log file created" line, which it reads
  // back to time the weekly rotation.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("#", 0) != 0) lines.push_back(line);
  return lines;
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
  std::regex info(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \[I\] words per minute: 42)");
  std::regex warn(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \[W\] media time is zero)");
  EXPECT_TRUE(std::regex_match(lines[0], info)) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], warn)) << lines[1];
}

TEST(StatsLog, AnUncreatableFileNeverThrowsIntoTheCaller) {
  StatsLog::init("/nonexistent-folder-for-zt/ztstats.log");
  EXPECT_NO_THROW(StatsLog::get("StatComputer").information("still running"));
  EXPECT_NO_THROW(Poco::Logger::root().error("and again"));
}
