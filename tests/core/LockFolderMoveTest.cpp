// Moving the crash guard's lock folder: the record goes along before the old file is
// deleted, the same folder is left alone, and a folder that cannot take it changes nothing.
#include "core/CrashGuard.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using zt::test::scratchDir;

namespace {

class LockFolderMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(guard.setLockDirectory(oldDir));
    ASSERT_TRUE(guard.write(record));
  }
  CrashGuard guard{4711};
  fs::path oldDir = scratchDir("old");
  const CrashGuard::Entries record{{"DIRTY_STATE", "DIRTY"}, {"LAST_SAVE", "/t/a.rtf"},
                                   {"MEDIA_POS", "1200"}};
};

TEST_F(LockFolderMoveTest, TheRecordMovesIntoTheNewFolder) {
  const fs::path newDir = scratchDir("new");
  ASSERT_TRUE(guard.moveLockDirectory(newDir));
  EXPECT_EQ(guard.getLockDirectory(), newDir);
  EXPECT_FALSE(fs::exists(oldDir / "4711.lock"));
  EXPECT_EQ(CrashGuard::readMap(newDir / "4711.lock"), record);
  // Later writes add to the carried record.
  ASSERT_TRUE(guard.write("MEDIA_POS", 1300L));
  EXPECT_EQ(guard.read("LAST_SAVE"), "/t/a.rtf");
  EXPECT_EQ(guard.read("MEDIA_POS"), "1300");
}

TEST_F(LockFolderMoveTest, TheSameFolderIsLeftAlone) {
  const fs::path sameByAnotherName = oldDir / "." / "";
  ASSERT_TRUE(guard.moveLockDirectory(sameByAnotherName));
  EXPECT_EQ(guard.getLockDirectory(), oldDir);
  EXPECT_EQ(CrashGuard::readMap(oldDir / "4711.lock"), record);
}

TEST_F(LockFolderMoveTest, AFolderThatCannotTakeTheRecordChangesNothing) {
  const fs::path file = scratchDir("plain") / "file";
  zt::test::writeFileBytes(file, "x");
  for (const fs::path& refused : {file, file / "below", fs::path()}) {
    EXPECT_FALSE(guard.moveLockDirectory(refused)) << refused;
    EXPECT_EQ(guard.getLockDirectory(), oldDir);
    EXPECT_EQ(guard.read("MEDIA_POS"), "1200");
  }
}

TEST_F(LockFolderMoveTest, WithoutARecordOnlyTheFolderChanges) {
  CrashGuard fresh{4712};
  ASSERT_TRUE(fresh.setLockDirectory(oldDir));
  const fs::path newDir = scratchDir("fresh");
  ASSERT_TRUE(fresh.moveLockDirectory(newDir));
  EXPECT_EQ(fresh.getLockDirectory(), newDir);
  EXPECT_FALSE(fs::exists(newDir / "4712.lock"));
  // The other instance's file in the old folder is untouched.
  EXPECT_EQ(CrashGuard::readMap(oldDir / "4711.lock"), record);
}

}  // namespace
