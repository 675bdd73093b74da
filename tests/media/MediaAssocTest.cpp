// The list of media files last used with each transcript and its file.
#include "media/MediaAssoc.h"
#include "core/SystemErrorText.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/UnreadableFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace fs = std::filesystem;
using zt::test::readFileBytes;
using zt::test::writeFileBytes;

namespace {
class MediaAssocTest : public testing::Test {
 protected:
  fs::path dir = zt::test::scratchDir("assoc");
  fs::path file = dir / "transcript-media.assoc";
  MediaAssoc assoc{wxString::FromUTF8(file.string())};

  std::vector<std::string> transcripts(const MediaAssoc& list) {
    std::vector<std::string> names;
    for (const auto& entry : list.getEntries()) names.push_back(entry.transcript.utf8_string());
    return names;
  }
  // Loads the file into a fresh list; the lines logged on the way go to `log`.
  bool loadFresh(MediaAssoc& list, std::vector<std::string>* log = nullptr) {
    zt::test::LogCapture lines;
    const bool ok = list.load();
    wxLog::FlushActive();
    if (log) *log = lines.lines;
    return ok;
  }
};
}  // namespace

TEST_F(MediaAssocTest, SavedFileLayout) {
  assoc.addAssoc("/home/u/a.rtf", "/home/u/a.mp3", 0);
  assoc.addAssoc(wxString::FromUTF8("/home/u/\xc3\xa4 \"b\"\\x.rtf"),
                 wxString::FromUTF8("/m/\xe6\x97\xa5\xe6\x9c\xac.wav"), 95000);
  ASSERT_TRUE(assoc.save());
  // One line, most recent first, ", " and ": " separators, non-ASCII as UTF-8, no newline.
  EXPECT_EQ(readFileBytes(file),
            "[{\"transcript\": \"/home/u/\xc3\xa4 \\\"b\\\"\\\\x.rtf\", \"media\": "
            "\"/m/\xe6\x97\xa5\xe6\x9c\xac.wav\", \"position\": 95000}, "
            "{\"transcript\": \"/home/u/a.rtf\", \"media\": \"/home/u/a.mp3\", \"position\": 0}]");
  // Nothing but the file is left in the folder.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"transcript-media.assoc"});

  MediaAssoc empty(wxString::FromUTF8((dir / "empty.assoc").string()));
  ASSERT_TRUE(empty.save());
  EXPECT_EQ(readFileBytes(dir / "empty.assoc"), "[]");
}

TEST_F(MediaAssocTest, TheSavedListIsTheUsersAloneAlsoWhenItWasWider) {
  // The list names the user's transcripts and recordings.
  writeFileBytes(file, "[]");
  fs::permissions(file, fs::perms(0644));
  assoc.addAssoc("/home/u/a.rtf", "/home/u/a.mp3", 0);
  ASSERT_TRUE(assoc.save());
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600));
}

TEST_F(MediaAssocTest, AddingMovesToTheFrontAndLookupIsExact) {
  assoc.addAssoc("/t/a.rtf", "/m/a1.mp3", 10);
  assoc.addAssoc("/t/b.rtf", "/m/b.mp3", 20);
  assoc.addAssoc("/t/a.rtf", "/m/a2.mp3", 30);
  EXPECT_EQ(transcripts(assoc), (std::vector<std::string>{"/t/a.rtf", "/t/b.rtf"}));
  const MediaAssoc::Entry a = assoc.getEntry("/t/a.rtf");
  EXPECT_EQ(a.media, "/m/a2.mp3");
  EXPECT_EQ(a.position, 30);

  const MediaAssoc::Entry unknown = assoc.getEntry("/t/A.rtf");  // case-sensitive
  EXPECT_EQ(unknown.transcript, "");
  EXPECT_EQ(unknown.media, "");
  EXPECT_EQ(unknown.position, -1);
}

TEST_F(MediaAssocTest, AtMost500EntriesTheOldestGoesFirst) {
  for (int i = 0; i < 501; ++i) assoc.addAssoc(wxString::Format("/t/%d.rtf", i), "/m/x.mp3", i);
  ASSERT_EQ(assoc.getEntries().size(), 500u);
  EXPECT_EQ(assoc.getEntry("/t/0.rtf").position, -1);
  EXPECT_EQ(assoc.getEntries().front().transcript, "/t/500.rtf");
  EXPECT_EQ(assoc.getEntries().back().transcript, "/t/1.rtf");

  // Saved and loaded in a new run: same order, and adding still drops the oldest.
  ASSERT_TRUE(assoc.save());
  MediaAssoc next(wxString::FromUTF8(file.string()));
  ASSERT_TRUE(loadFresh(next));
  EXPECT_EQ(transcripts(next), transcripts(assoc));
  next.addAssoc("/t/new.rtf", "/m/new.mp3", 1);
  EXPECT_EQ(next.getEntries().size(), 500u);
  EXPECT_EQ(next.getEntries().back().transcript, "/t/2.rtf");
}

TEST_F(MediaAssocTest, LoadingTakesEveryValidElementAndSkipsTheRest) {
  writeFileBytes(file,
                 "[\n  {\"media\": \"/m/1.mp3\", \"transcript\": \"/t/1.rtf\", \"position\": 7},\n"
                 "  {\"transcript\": \"/t/2.rtf\", \"media\": \"/m/2.mp3\"},\n"
                 "  {\"transcript\": \"/t/3.rtf\", \"media\": \"/m/3.mp3\", \"position\": \"9\"},\n"
                 "  {\"transcript\": \"/t/4.rtf\"},\n"
                 "  {\"transcript\": 4, \"media\": \"/m/4.mp3\"},\n"
                 "  \"/t/5.rtf\", 6, null, [],\n"
                 "  {\"transcript\": \"/t/1.rtf\", \"media\": \"/m/dup.mp3\", \"position\": 1}\n]");
  assoc.addAssoc("/t/already.rtf", "/m/already.mp3", 0);
  ASSERT_TRUE(loadFresh(assoc));
  // After the entries already there, in the file's order, duplicates kept.
  EXPECT_EQ(transcripts(assoc), (std::vector<std::string>{"/t/already.rtf", "/t/1.rtf",
                                                          "/t/2.rtf", "/t/3.rtf", "/t/1.rtf"}));
  EXPECT_EQ(assoc.getEntry("/t/1.rtf").position, 7);
  EXPECT_EQ(assoc.getEntry("/t/2.rtf").position, 0) << "no position";
  EXPECT_EQ(assoc.getEntry("/t/3.rtf").position, 0) << "position not an integer";
}

TEST_F(MediaAssocTest, LoadingMoreThan500KeepsThemAll) {
  std::string json = "[";
  for (int i = 0; i < 600; ++i)
    json += (i ? ", " : "") + std::string("{\"transcript\": \"/t/") + std::to_string(i) +
            ".rtf\", \"media\": \"/m.mp3\", \"position\": 0}";
  writeFileBytes(file, json + "]");
  ASSERT_TRUE(loadFresh(assoc));
  EXPECT_EQ(assoc.getEntries().size(), 600u);
  assoc.addAssoc("/t/new.rtf", "/m.mp3", 0);
  EXPECT_EQ(assoc.getEntries().size(), 600u);
  EXPECT_EQ(assoc.getEntries().back().transcript, "/t/598.rtf");
}

TEST_F(MediaAssocTest, UnusableFilesAreReportedAndLeaveTheListAlone) {
  const std::string noFile = "MediaAssignments::load: Can't load assignment file!";
  const std::string noArray = "MediaAssignments::load: Can't load assignment file! No root array!";
  const struct {
    const char* content;  // nullptr: no file at all
    std::string message;
  } cases[] = {
      {nullptr, noFile},
      {"", noFile},
      {"[{\"transcript\": ", noFile},
      {"42", noFile},
      {"{\"transcript\": \"/t/a.rtf\", \"media\": \"/m/a.mp3\"}", noArray},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(missing)");
    fs::remove(file);
    if (c.content) writeFileBytes(file, c.content);
    MediaAssoc list(wxString::FromUTF8(file.string()));
    list.addAssoc("/t/keep.rtf", "/m/keep.mp3", 5);
    std::vector<std::string> log;
    EXPECT_FALSE(loadFresh(list, &log));
    EXPECT_EQ(log, std::vector<std::string>{c.message});
    EXPECT_EQ(transcripts(list), std::vector<std::string>{"/t/keep.rtf"});
  }
  writeFileBytes(file, "[]");
  EXPECT_TRUE(loadFresh(assoc));
  EXPECT_TRUE(assoc.getEntries().empty());
}

// A file that is there but cannot be read would otherwise be replaced by "[]" (or by this
// run's few entries) at quit, losing every association it held.
TEST_F(MediaAssocTest, AFileThatFailsToLoadIsKeptAsideBeforeTheSaveReplacesIt) {
  const std::string cases[] = {
      "[{\"transcript\": \"/t/a.rtf\", \"media\": \"/m/a.mp3\", \"posi",  // truncated
      "[{\"transcript\": \"/t/\\u0000.rtf\", \"media\": \"/m/a.mp3\"}]",  // refused NUL
      "{\"transcript\": \"/t/a.rtf\"}",                                      // no array
  };
  for (const std::string& original : cases) {
    SCOPED_TRACE(original);
    const fs::path folder = zt::test::scratchDir("kept");
    const fs::path path = folder / "transcript-media.assoc";
    writeFileBytes(path, original);
    MediaAssoc list(wxString::FromUTF8(path.string()));
    std::vector<std::string> log;
    EXPECT_FALSE(loadFresh(list, &log));
    EXPECT_EQ(readFileBytes(path), original);

    {
      zt::test::LogCapture lines;
      EXPECT_TRUE(list.save());  // quit
      wxLog::FlushActive();
      log = lines.lines;
    }
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().rfind("transcript-media.assoc.bak-", 0) == 0)
        copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFileBytes(copies[0]), original);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(copies[0].string()), std::string::npos) << log[0];
    EXPECT_EQ(readFileBytes(path), "[]");

    // The next run reads the new file; nothing more is copied.
    MediaAssoc next(wxString::FromUTF8(path.string()));
    EXPECT_TRUE(next.load());
    EXPECT_TRUE(next.save());
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.path() != path;
    EXPECT_EQ(count, 1u);
  }
}

// A file that is there but cannot be read holds every transcript's link to its recording:
// nothing the run does replaces it, also once it could be written again (a disk that
// failed one read). The next run that reads it uses it as usual.
TEST_F(MediaAssocTest, AFileThatCannotBeReadIsNeverWrittenOverInThatRun) {
  const std::string original =
      "[{\"transcript\": \"/t/a.rtf\", \"media\": \"/m/a.mp3\", \"position\": 7}]";
  for (const auto& c : zt::test::unreadableFiles()) {
    SCOPED_TRACE(c.name);
    const fs::path folder = zt::test::scratchDir("unread");
    const fs::path path = folder / "transcript-media.assoc";
    c.make(path);
    MediaAssoc list(wxString::FromUTF8(path.string()));
    list.addAssoc("/t/before.rtf", "/m/before.mp3", 1);
    std::vector<std::string> log;
    EXPECT_FALSE(loadFresh(list, &log));
    EXPECT_EQ(list.loadError(), c.error);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(path.string()), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(std::strerror(c.error)), std::string::npos) << log[0];
    EXPECT_EQ(transcripts(list), std::vector<std::string>{"/t/before.rtf"});

    fs::remove(path);
    writeFileBytes(path, original);
    list.addAssoc("/t/b.rtf", "/m/b.mp3", 3);
    EXPECT_TRUE(list.save()) << "left alone on purpose: no failure to report";
    EXPECT_TRUE(list.save());
    EXPECT_EQ(readFileBytes(path), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no copy and no temporary file";

    MediaAssoc next(wxString::FromUTF8(path.string()));
    EXPECT_TRUE(next.load());
    EXPECT_EQ(next.loadError(), 0);
    next.addAssoc("/t/b.rtf", "/m/b.mp3", 3);
    EXPECT_TRUE(next.save());
    EXPECT_EQ(transcripts(next), (std::vector<std::string>{"/t/b.rtf", "/t/a.rtf"}));
    MediaAssoc saved(wxString::FromUTF8(path.string()));
    EXPECT_TRUE(saved.load());
    EXPECT_EQ(transcripts(saved), transcripts(next));
  }
  // A missing file is a first start: the first save writes it.
  fs::remove(file);
  EXPECT_FALSE(loadFresh(assoc));
  EXPECT_EQ(assoc.loadError(), 0);
  assoc.addAssoc("/t/a.rtf", "/m/a.mp3", 0);
  EXPECT_TRUE(assoc.save());
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(MediaAssocTest, FailedSaveReportsFailureAndKeepsTheOldFile) {
  // The target is a folder: the rename fails after the data was written beside it.
  fs::create_directory(file);
  assoc.addAssoc("/t/a.rtf", "/m/a.mp3", 1);
  // The reason the user is shown is the system's own, not the step's English phrase.
  wxString reason;
  EXPECT_FALSE(assoc.save(&reason));
  EXPECT_EQ(reason, systemErrorText(EISDIR));
  EXPECT_TRUE(fs::is_directory(file));
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) count += entry.path() != file;
  EXPECT_EQ(count, 0u) << "no temporary file is left";

  // A folder that does not exist.
  MediaAssoc nowhere(wxString::FromUTF8((dir / "missing" / "x.assoc").string()));
  EXPECT_FALSE(nowhere.save(&reason));
  EXPECT_EQ(reason, systemErrorText(ENOENT));
}

TEST(MediaAssocInstance, LivesInTheUserPreferenceFolder) {
  const wxString expected =
      wxFileName(wxStandardPaths::Get().GetUserLocalDataDir(), "transcript-media.assoc")
          .GetFullPath();
  EXPECT_EQ(MediaAssoc::getInstance()->getFilePath(), expected);
  EXPECT_EQ(MediaAssoc::getInstance(), MediaAssoc::getInstance());
  EXPECT_TRUE(MediaAssoc::getInstance()->getEntries().empty()) << "reads nothing until load";
}
