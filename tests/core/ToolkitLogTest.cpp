/*
 * Checks how toolkit messages reach a log file. ToolkitLog::install makes a log on the named file
 * wxLog's active target, and initFileOutStream sets up a file stream that turns line ends into CR
 * LF and leaves the file at mode 0600. When the file cannot be opened, install returns false,
 * while initFileOutStream throws. The active target is shared by the whole process, so a test that
 * replaces it must put the former one back.
 */
#include "core/ToolkitLog.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/log.h>

namespace fs = std::filesystem;

TEST(ToolkitLog, EveryLineEndIsWrittenAsCrLfAndFlushedAtOnce) {
  fs::path dir = zt::test::scratchDir("log");
  fs::path file = dir / "log.txt";
  zt::test::writeFileBytes(file, "left over from the last run\n");

  wxLog* before = wxLog::GetActiveTarget();
  ASSERT_TRUE(ToolkitLog::install(file.string()));
  // A time in front of each line would make the exact byte comparison below impossible.
  wxLog::DisableTimestamp();
  wxLogMessage("%s", "------------Zt started-----------------");
  // A CR LF pair must stay one line end, while a lone LF or CR becomes a pair.
  wxLogMessage("%s", "first\nsecond\r\nthird\rfourth");
  wxLogError("%s", "100% done %s");

  // No wxLog::Flush(): the lines must already be on disk.
  std::string bytes = zt::test::readFileBytes(file);
  EXPECT_EQ(bytes,
            "------------Zt started-----------------\r\n"
            "first\r\nsecond\r\nthird\r\nfourth\r\n"
            "Error: 100% done %s\r\n");
  // SetActiveTarget returns the target it replaces, so this frees the installed log.
  delete wxLog::SetActiveTarget(before);
}

TEST(ToolkitLog, TheLogIsTheUsersAloneAlsoWhenItWasWider) {
  // The log names the files opened; its folder can be passed through by everyone.
  const fs::path dir = zt::test::scratchDir("logmode");
  const mode_t umaskBefore = ::umask(0);  // the mode must not depend on the umask
  // -1 stands for no file beforehand.
  for (const int modeBefore : {-1, 0644, 0666, 0600}) {
    const fs::path file = dir / ("log" + std::to_string(modeBefore) + ".txt");
    if (modeBefore >= 0) {
      zt::test::writeFileBytes(file, "the last run opened /home/u/secret.rtf\n");
      ::chmod(file.c_str(), static_cast<mode_t>(modeBefore));
    }
    boost::iostreams::filtering_ostream stream;
    initFileOutStream(stream, file.string());
    stream << "started\n" << std::flush;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << modeBefore;
    EXPECT_EQ(zt::test::readFileBytes(file), "started\r\n") << modeBefore;
  }
  ::umask(umaskBefore);
}

TEST(ToolkitLog, AnUnopenableFileLeavesThePreviousTargetActive) {
  wxLog* before = wxLog::GetActiveTarget();
  EXPECT_FALSE(ToolkitLog::install("/nonexistent-folder-for-zt/log.txt"));
  EXPECT_EQ(wxLog::GetActiveTarget(), before);
}

TEST(ToolkitLog, FileStreamThrowsWhenTheFileCannotBeOpened) {
  boost::iostreams::filtering_ostream stream;
  EXPECT_ANY_THROW(initFileOutStream(stream, "/nonexistent-folder-for-zt/x.txt"));
}
