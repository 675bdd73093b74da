// Reading a file whole: every byte or nothing, a failed read told apart from the end of
// the file, and a file over the limit refused by its size (or by what it delivers, when it
// has no size) without being kept.
#include "core/WholeFileRead.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct ReadCase {
  const char* name;
  fs::path path;
  std::uint64_t limit;
  WholeFileRead::Outcome outcome;
  int error;
};

TEST(WholeFileRead, TellsTheWholeFileFromFailuresAndFromFilesOverTheLimit) {
  const fs::path dir = zt::test::scratchDir("whole-read");
  // Over several reads, with NUL bytes and line ends kept as they are.
  std::string content;
  for (int i = 0; i < 20000; ++i) content += "line " + std::to_string(i) + std::string(1, '\0') + "\r\n";
  zt::test::writeFileBytes(dir / "text", content);
  zt::test::writeFileBytes(dir / "empty", "");
  zt::test::writeFileBytes(dir / "sparse", "");
  fs::resize_file(dir / "sparse", std::uint64_t{1} << 31);
  fs::create_directories(dir / "folder");
  // Reading this process's memory from address 0 fails with EIO, as a failing disk does.
  fs::create_symlink("/proc/self/mem", dir / "failing");

  const ReadCase cases[] = {
      {"whole", dir / "text", content.size(), WholeFileRead::READ, 0},
      {"empty", dir / "empty", 0, WholeFileRead::READ, 0},
      {"one byte over", dir / "text", content.size() - 1, WholeFileRead::TOO_LARGE, 0},
      {"2 GB of zeros", dir / "sparse", std::uint64_t{1} << 30, WholeFileRead::TOO_LARGE, 0},
      {"missing", dir / "missing", 100, WholeFileRead::NOT_OPENED, ENOENT},
      {"folder", dir / "folder", 100, WholeFileRead::READ_FAILED, EISDIR},
      {"read error", dir / "failing", 100, WholeFileRead::READ_FAILED, EIO},
  };
  for (const ReadCase& c : cases) {
    const WholeFileRead file = readWholeFile(c.path.string(), c.limit);
    EXPECT_EQ(file.outcome, c.outcome) << c.name;
    EXPECT_EQ(file.error, c.error) << c.name;
    if (c.outcome == WholeFileRead::READ)
      EXPECT_EQ(file.bytes, zt::test::readFileBytes(c.path)) << c.name;
    else
      EXPECT_TRUE(file.bytes.empty()) << c.name;
  }
}

TEST(WholeFileRead, AFileWithoutASizeIsRefusedOnceItDeliversMoreThanTheLimit) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string data(200, 'x');
  ASSERT_EQ(write(ends[1], data.data(), data.size()), static_cast<ssize_t>(data.size()));
  // The pipe opened by name, as a named pipe would be; its writer stays open, so only the
  // limit ends the read.
  const std::string name = "/proc/self/fd/" + std::to_string(ends[0]);
  EXPECT_EQ(readWholeFile(name, 100).outcome, WholeFileRead::TOO_LARGE);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace

// Callers that must never write over a file they could not read start afresh only when
// no file is there at all.
TEST(WholeFileRead, OnlyAPathWithoutAFileCountsAsMissing) {
  const fs::path dir = zt::test::scratchDir("missing-or-not");
  zt::test::writeFileBytes(dir / "plain", "x");
  fs::create_directories(dir / "folder");
  fs::create_symlink("/proc/self/mem", dir / "failing");
  const struct {
    fs::path path;
    bool missing;
  } cases[] = {
      {dir / "none", true},             {dir / "plain" / "below", true},
      {dir / "plain", false},           {dir / "folder", false},
      {dir / "failing", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readWholeFile(c.path.string()).fileMissing(), c.missing) << c.path;
}
