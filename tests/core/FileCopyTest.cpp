// The two directory-copy helpers on a real scratch tree.
#include "core/FileUtils.h"
#include "support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing::HasSubstr;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::writeFileBytes;

namespace {

// Builds one file on each of three levels. The tree sits one step below the scratch folder, so
// tests can use parent_path() for destinations beside it.
fs::path makeTree() {
  const fs::path src = scratchDir("tree") / "src";
  fs::create_directories(src / "sub" / "deeper");
  writeFileBytes(src / "a.txt", "A");
  writeFileBytes(src / "sub" / "b.txt", "B");
  writeFileBytes(src / "sub" / "deeper" / "c.txt", "C");
  return src;
}

}  // namespace

TEST(FileCopy, CopyDirCopiesTheWholeTreeIntoANewFolder) {
  const fs::path src = makeTree();
  const fs::path dst = src.parent_path() / "dst";
  EXPECT_TRUE(copyDir(src, dst));
  EXPECT_EQ(readFileBytes(dst / "a.txt"), "A");
  EXPECT_EQ(readFileBytes(dst / "sub" / "b.txt"), "B");
  EXPECT_EQ(readFileBytes(dst / "sub" / "deeper" / "c.txt"), "C");

  // Byte-string form, into a destination that now exists: refused, nothing copied.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(copyDir(src.string(), dst.string()));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr("Destination directory " + dst.string() + " already exists."));

  // GetCapturedStderr ends a capture, so every call whose message is checked needs a fresh one.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(copyDir(src / "none", src.parent_path() / "other"));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr("does not exist or is not a directory."));
  // A refused source must not leave an empty destination behind.
  EXPECT_FALSE(fs::exists(src.parent_path() / "other"));

  testing::internal::CaptureStderr();
  // The parent of the destination is absent here. The copy makes the last folder of the path but
  // not the ones above it; the wording of the message is left open.
  EXPECT_FALSE(copyDir(src, src.parent_path() / "missing" / "dst"));
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

// The destination lies inside the tree being copied, so a walk that picked up its own output would
// go on to create copy/copy.
TEST(FileCopy, CopyDirIntoItselfDoesNotRecurseForever) {
  const fs::path src = makeTree();
  EXPECT_TRUE(copyDir(src, src / "copy"));
  EXPECT_EQ(readFileBytes(src / "copy" / "sub" / "b.txt"), "B");
  EXPECT_FALSE(fs::exists(src / "copy" / "copy"));
}

TEST(FileCopy, CopyDirKeepsLinksToFoldersAsLinks) {
  const fs::path src = makeTree();
  // The link in "sub" leads back to the top of the source, so following it would enter the same
  // folders again. The target is compared as the text "..", which shows that it is copied as
  // written and not resolved.
  fs::create_directory_symlink("..", src / "sub" / "up");  // a loop through the tree
  const fs::path dst = src.parent_path() / "dst";
  EXPECT_TRUE(copyDir(src, dst));
  EXPECT_TRUE(fs::is_symlink(dst / "sub" / "up"));
  EXPECT_EQ(fs::read_symlink(dst / "sub" / "up"), fs::path(".."));
}

TEST(FileCopy, CopyFilesMakesPrivateCopiesOfTheTopLevelAndSkipsExistingTargets) {
  const fs::path dir = scratchDir("flat");
  fs::create_directories(dir / "src");
  fs::create_directories(dir / "dst");
  writeFileBytes(dir / "src" / "one.pref", "new one");
  writeFileBytes(dir / "src" / "two.pref", "new two");
  writeFileBytes(dir / "dst" / "two.pref", "user's two");
  // The three modes differ on purpose: a result of 0600 cannot have been carried over from the
  // 0644 source, and a change to the existing 0640 target would show.
  fs::permissions(dir / "src" / "one.pref", fs::perms(0644));
  fs::permissions(dir / "dst" / "two.pref", fs::perms(0640));
  EXPECT_TRUE(copyFiles((dir / "src").string(), (dir / "dst").string()));
  EXPECT_EQ(readFileBytes(dir / "dst" / "one.pref"), "new one");
  EXPECT_EQ(readFileBytes(dir / "dst" / "two.pref"), "user's two");
  // The copies land in the settings folder and are the user's alone; what was there
  // already is not touched at all.
  EXPECT_EQ(fs::status(dir / "dst" / "one.pref").permissions() & fs::perms::all,
            fs::perms(0600));
  EXPECT_EQ(fs::status(dir / "dst" / "two.pref").permissions() & fs::perms::all,
            fs::perms(0640));
}

TEST(FileCopy, CopyFilesChecksItsFoldersFirst) {
  const fs::path dir = scratchDir("flatchecks");
  fs::create_directories(dir / "src");
  writeFileBytes(dir / "file", "x");
  // Each row has exactly one bad folder next to a good one, so the expected message can only come
  // from that one. Both ways of being bad, absent and not a directory, are tried on either side.
  const struct {
    fs::path source, destination;
    std::string message;
  } cases[] = {
      {dir / "nosrc", dir / "src", "Source doesn't exist: " + (dir / "nosrc").string()},
      {dir / "file", dir / "src", "Source is no directory: " + (dir / "file").string()},
      {dir / "src", dir / "nodst", "Destination doesn't exist: " + (dir / "nodst").string()},
      {dir / "src", dir / "file", "Destination is no directory: " + (dir / "file").string()},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(copyFiles(c.source, c.destination));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(c.message));
  }
}

TEST(FileCopy, CopyFilesStopsAtTheFirstError) {
  const fs::path dir = scratchDir("flaterror");
  // This folder is the only entry of the source, so the failure can come from nothing else.
  fs::create_directories(dir / "src" / "folder");  // a folder cannot be copied as a file
  fs::create_directories(dir / "dst");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(copyFiles(dir / "src", dir / "dst"));
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}
