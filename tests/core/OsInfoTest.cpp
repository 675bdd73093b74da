// Reading the distribution and release from lsb_release's output.
#include "core/OsInfo.h"

#include <gtest/gtest.h>

namespace {

// One tool output and the record expected from it; -1 stands for a number that could not be read.
struct LsbCase {
  const char* output;
  std::uint32_t distribution;
  std::int32_t version;
  std::int32_t minor;
};

// The numbers are read as integers, so 16.04 gives minor 4, and a third part as in 2.0.1 is
// ignored. A name that is not recognised gives LINUX, even when an earlier line named a known
// distribution.
TEST(OsInfo, ReadsDistributionAndReleaseFromLsbOutput) {
  const LsbCase cases[] = {
      {"Distributor ID:\tUbuntu\nRelease:\t16.04\n", OsInfo::UBUNTU, 16, 4},
      {"Distributor ID:\tDebian\nRelease:\t12\n", OsInfo::DEBIAN, 12, -1},
      {"Distributor ID:\tDebian\nRelease:\tn/a\n", OsInfo::DEBIAN, -1, -1},  // testing
      {"Distributor ID:\tDebian\nRelease:\t2.0.1\n", OsInfo::DEBIAN, 2, 0},
      {"Distributor ID:\topenSUSE\nRelease:\t15.5\n", OsInfo::SUSE, 15, 5},
      {"Distributor ID:\tLinuxMint\nRelease:\t21.2\n", OsInfo::LINUX, 21, 2},
      {"Distributor ID:\tUbuntu Debian\n", OsInfo::UBUNTU, -1, -1},
      {"Distributor ID:\tubuntu\n", OsInfo::LINUX, -1, -1},  // case-sensitive
      {"Distributor ID:", OsInfo::LINUX, -1, -1},           // empty value
      {"", OsInfo::LINUX, -1, -1},                          // no tool, no output
      {"No LSB modules are available.\n", OsInfo::LINUX, -1, -1},
      {"Release:\t10", OsInfo::LINUX, 10, -1},  // no full stop, no line feed
      {"Release:\tx.7\n", OsInfo::LINUX, -1, 7},  // a failed major still reads the minor
      {"Release:\t99999999999.3\n", OsInfo::LINUX, -1, 3},  // does not fit 32 bits
      {"Release:\t-3.+4\n", OsInfo::LINUX, -3, 4},
      {"Release:\t7:8.9\n", OsInfo::LINUX, 7, -1},  // the value ends at the next colon
      {"Release:\t1.2\nRelease:\t3.4\n", OsInfo::LINUX, 3, 4},  // the last line decides
      {"Distributor ID:\tDebian\nDistributor ID:\tFedora\n", OsInfo::LINUX, -1, -1},
      {"\n\n:::\n\t.\t.\n", OsInfo::LINUX, -1, -1},
      {"Release\n", OsInfo::LINUX, -1, -1},  // no value field
  };
  for (const LsbCase& c : cases) {
    // Adds the output text to a failure message, since the checks below are shared by the whole
    // table.
    SCOPED_TRACE(c.output);
    const OsInfo info = OsInfo::fromLsbReleaseOutput(c.output);
    EXPECT_EQ(info.getDistribution(), c.distribution);
    EXPECT_EQ(info.getVersion(), c.version);
    EXPECT_EQ(info.getMinorVersion(), c.minor);
  }
}

// Uses bare numbers instead of the constants, so that renumbering the distributions makes this
// test fail.
TEST(OsInfo, ReadableNames) {
  EXPECT_EQ(OsInfo::readableName(0), "Debian");
  EXPECT_EQ(OsInfo::readableName(1), "Ubuntu");
  EXPECT_EQ(OsInfo::readableName(2), "Suse");
  EXPECT_EQ(OsInfo::readableName(3), "Arch");
  EXPECT_EQ(OsInfo::readableName(4), "Linux");
  EXPECT_EQ(OsInfo::readableName(5), "Windows");
  EXPECT_EQ(OsInfo::readableName(6), "Unknown");
}

TEST(OsInfo, BinaryOutputNeverCrashes) {
  std::string noise;
  // 131 is odd, so any 256 steps in a row give each byte value once, including NUL, line feed and
  // colon. The noise therefore also breaks up lines and fields.
  for (int i = 0; i < 2000; ++i) noise += static_cast<char>((i * 131 + 7) % 256);
  const OsInfo info = OsInfo::fromLsbReleaseOutput("Release:" + noise + "\nDistri:" + noise);
  // What the noise parses to is left open; the code must just stay within the range that ends at
  // LINUX.
  EXPECT_LE(info.getDistribution(), OsInfo::LINUX);
}

TEST(OsInfo, TheProcessRecordIsMadeOnce) {
  // The same pointer must come back on each call. The test does not delete it, as the record is
  // shared by the process.
  OsInfo* first = OsInfo::getInstance();
  EXPECT_EQ(first, OsInfo::getInstance());
  EXPECT_LE(first->getDistribution(), OsInfo::LINUX);
}

}  // namespace
