#include "DocumentTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/LoadProgress.h"
#include "documents/SafeFileSave.h"
#include "editor/TextPanel.h"
#include "support/TestPaths.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

using zt::test::DocumentTest;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {
const char* const OLD_CONTENT = "the old transcript, which must survive a failed save\n";

// Every transcript type the program writes, through the toolkit's save by file name.
const char* const EXTENSIONS[] = {"rtf", "txt", "srt", "xml"};

// Makes every write of this process beyond a few bytes fail, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit previous;
  void (*previousHandler)(int);
};

// While set, no thread of this process can be started (as when the system has none to
// spare): the toolkit's and the standard library's threads start through this definition.
std::atomic<bool> threadsRefused{false};

size_t entriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SafeSaveTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    TextPanel::initHandler();
    std::vector<wxString> paragraphs;
    for (int i = 0; i < 200; ++i)
      paragraphs.push_back(wxString::Format("Paragraph %d #00:00:%02d-0# with some text", i, i % 60));
    fillText(transcript, paragraphs);
  }
  wxRichTextBuffer transcript;
};
}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto created = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  if (threadsRefused) return EAGAIN;
  return created(thread, attributes, start, argument);
}

TEST_F(SafeSaveTest, SaveReplacesTheFileAndKeepsItsMode) {
  const fs::path folder = scratchDir("replace");
  for (const char* extension : EXTENSIONS) {
    const fs::path target = folder / (std::string("talk.") + extension);
    writeFileBytes(target, OLD_CONTENT);
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(transcript.SaveFile(target.string(), wxRICHTEXT_TYPE_ANY)) << extension;
    const std::string written = readFileBytes(target);
    EXPECT_NE(OLD_CONTENT, written) << extension;
    EXPECT_NE(std::string::npos, written.find("Paragraph 199")) << extension;
    struct stat info;
    ASSERT_EQ(0, ::stat(target.c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777) << extension;
  }
  EXPECT_EQ(4u, entriesIn(folder));  // no temporary files left behind

  // A new file gets the usual mode of the process.
  const fs::path fresh = folder / "fresh.rtf";
  mode_t mask = ::umask(022);
  ASSERT_TRUE(transcript.SaveFile(fresh.string(), wxRICHTEXT_TYPE_ANY));
  ::umask(mask);
  struct stat info;
  ASSERT_EQ(0, ::stat(fresh.c_str(), &info));
  EXPECT_EQ(0644u, info.st_mode & 07777);
}

TEST_F(SafeSaveTest, APrivateCopyIsTheUsersAloneWhateverItsBitsWereOrTheUmask) {
  // The autosave copies hold the unsaved transcript: only the user may read them.
  const fs::path folder = scratchDir("private");
  const mode_t mask = ::umask(0);
  for (const char* extension : {"rtf", "txt"}) {
    wxRichTextFileHandler* handler = wxRichTextBuffer::FindHandlerFilenameOrType(
        std::string("copy.") + extension, wxRICHTEXT_TYPE_ANY);
    ASSERT_NE(nullptr, handler) << extension;
    for (const int before : {-1, 0644, 0666}) {
      const fs::path target =
          folder / ("copy" + std::to_string(before) + "." + extension);
      if (before >= 0) {
        writeFileBytes(target, OLD_CONTENT);
        ::chmod(target.c_str(), static_cast<mode_t>(before));
      }
      ASSERT_TRUE(SafeFileSave::writePrivate(target.string(), [&](wxOutputStream& out) {
        return handler->SaveFile(&transcript, out);
      })) << target;
      EXPECT_NE(std::string::npos, readFileBytes(target).find("Paragraph 199")) << target;
      struct stat info;
      ASSERT_EQ(0, ::stat(target.c_str(), &info));
      EXPECT_EQ(0600u, info.st_mode & 07777) << target;
    }
  }
  ::umask(mask);
  EXPECT_EQ(6u, entriesIn(folder));  // no temporary files left behind
}

TEST_F(SafeSaveTest, FullDiskLeavesTheOldFileIntact) {
  const fs::path folder = scratchDir("full");
  for (const char* extension : EXTENSIONS) {
    const fs::path target = folder / (std::string("talk.") + extension);
    writeFileBytes(target, OLD_CONTENT);
    bool saved;
    {
      FileSizeLimit limit(1024);
      saved = transcript.SaveFile(target.string(), wxRICHTEXT_TYPE_ANY);
    }
    EXPECT_FALSE(saved) << extension;
    EXPECT_EQ(OLD_CONTENT, readFileBytes(target)) << extension;
  }
  EXPECT_EQ(4u, entriesIn(folder));
}

TEST_F(SafeSaveTest, UnwritableOrMissingFolderFails) {
  EXPECT_FALSE(transcript.SaveFile((scratchDir("gone") / "no" / "such.rtf").string(),
                                   wxRICHTEXT_TYPE_ANY));
  // No user may create files here, root included.
  EXPECT_FALSE(transcript.SaveFile("/proc/zettora-transcript.rtf", wxRICHTEXT_TYPE_ANY));

  const fs::path folder = scratchDir("readonly");
  const fs::path target = folder / "talk.rtf";
  writeFileBytes(target, OLD_CONTENT);
  ::chmod(folder.c_str(), 0555);
  // Root may write into read-only folders; for everybody else the save must fail.
  if (::access(folder.c_str(), W_OK) != 0) {
    EXPECT_FALSE(transcript.SaveFile(target.string(), wxRICHTEXT_TYPE_ANY));
    EXPECT_EQ(OLD_CONTENT, readFileBytes(target));
    EXPECT_EQ(1u, entriesIn(folder));
  }
  ::chmod(folder.c_str(), 0755);
}

TEST_F(SafeSaveTest, SymbolicLinkStaysAndItsTargetIsReplaced) {
  const fs::path folder = scratchDir("link");
  const fs::path real = folder / "real.txt";
  const fs::path link = folder / "link.txt";
  writeFileBytes(real, OLD_CONTENT);
  fs::create_symlink(real, link);
  ASSERT_TRUE(transcript.SaveFile(link.string(), wxRICHTEXT_TYPE_ANY));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(std::string::npos, readFileBytes(real).find("Paragraph 0"));
}

TEST_F(SafeSaveTest, EditorKeepsItsChangesMarkedWhenTheSaveFails) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "editor");
  auto* editor = new wxRichTextCtrl(frame, wxID_ANY);
  editor->WriteText("typed text");
  ASSERT_TRUE(editor->IsModified());
  const fs::path folder = scratchDir("editor");
  const fs::path target = folder / "talk.rtf";
  writeFileBytes(target, OLD_CONTENT);
  {
    FileSizeLimit limit(16);
    EXPECT_FALSE(editor->SaveFile(target.string()));
  }
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(OLD_CONTENT, readFileBytes(target));
  EXPECT_TRUE(editor->SaveFile(target.string()));
  EXPECT_FALSE(editor->IsModified());
  EXPECT_NE(std::string::npos, readFileBytes(target).find("typed text"));
  frame->Destroy();
}

// A character UTF-8 cannot carry (here a lone surrogate, as an RTF \u escape can give)
// must make the plain-text and SubRip saves fail, not write an empty file as a success.
TEST_F(SafeSaveTest, TextThatUtf8CannotCarryFailsTheSaveAndKeepsTheOldFile) {
  wxString broken = "Speaker #00:00:01-0# says ";
  broken += wxUniChar(0xDC00);
  broken += " #00:00:02-0# end";
  wxRichTextBuffer damaged;
  fillText(damaged, {broken});
  for (const char* extension : {"txt", "srt"}) {
    SCOPED_TRACE(extension);
    const fs::path folder = scratchDir("unencodable");
    const fs::path target = folder / (std::string("talk.") + extension);
    writeFileBytes(target, OLD_CONTENT);
    EXPECT_FALSE(damaged.SaveFile(target.string(), wxRICHTEXT_TYPE_ANY));
    EXPECT_EQ(OLD_CONTENT, readFileBytes(target));
    EXPECT_EQ(1u, entriesIn(folder));
  }
}

// The code point beyond U+10FFFF that the toolkit's lenient decoder accepted (and its
// encoder then refused, emptying the file) is read strictly: its bytes become Windows-1252
// characters, and the file saves and reads back whole.
TEST_F(SafeSaveTest, APlainTextFileWithARefusedCodePointNeverBecomesEmpty) {
  const fs::path folder = scratchDir("refused");
  const fs::path file = folder / "talk.txt";
  const std::string original = "before \xF4\x90\x80\x80 after\nsecond \xE0\x80\x80 line";
  writeFileBytes(file, original);
  wxRichTextBuffer loaded;
  ASSERT_TRUE(loaded.LoadFile(file.string(), wxRICHTEXT_TYPE_ANY));
  EXPECT_EQ(loaded.GetText(), wxString(L"before \u00f4\u0090\u20ac\u20ac after\n"
                                       L"second \u00e0\u20ac\u20ac line"));
  ASSERT_TRUE(loaded.SaveFile(file.string(), wxRICHTEXT_TYPE_ANY));
  const std::string saved = readFileBytes(file);
  EXPECT_FALSE(saved.empty());
  wxRichTextBuffer again;
  ASSERT_TRUE(again.LoadFile(file.string(), wxRICHTEXT_TYPE_ANY));
  EXPECT_EQ(again.GetText(), loaded.GetText());
}

TEST_F(SafeSaveTest, SavingNeverChangesTheUmask) {
  const mode_t before = ::umask(027);
  const fs::path folder = scratchDir("umask");
  for (const char* extension : EXTENSIONS) {
    const fs::path target = folder / (std::string("new.") + extension);
    ASSERT_TRUE(transcript.SaveFile(target.string(), wxRICHTEXT_TYPE_ANY)) << extension;
    struct stat info {};
    ASSERT_EQ(0, ::stat(target.c_str(), &info));
    EXPECT_EQ(0640, static_cast<int>(info.st_mode & 07777)) << extension;
  }
  EXPECT_EQ(027, static_cast<int>(::umask(before)));
}

// A save whose progress is heard (the windows paint meanwhile) flushes its file beside the
// window's thread; without a thread to do it, it flushes on its own and saves all the same.
TEST_F(SafeSaveTest, AHeardSaveWritesTheSameFileWithOrWithoutAThreadToFlushOn) {
  const fs::path folder = scratchDir("heard");
  for (const char* extension : EXTENSIONS) {
    const fs::path unheard = folder / (std::string("unheard.") + extension);
    ASSERT_TRUE(transcript.SaveFile(unheard.string(), wxRICHTEXT_TYPE_ANY)) << extension;
    for (const bool refused : {false, true}) {
      const fs::path heard = folder / (std::string(refused ? "alone." : "beside.") + extension);
      int reports = 0;
      bool saved;
      {
        const LoadProgress::Scope listening([&](int) { ++reports; });
        threadsRefused = refused;
        saved = transcript.SaveFile(heard.string(), wxRICHTEXT_TYPE_ANY);
        threadsRefused = false;
      }
      EXPECT_TRUE(saved) << extension << (refused ? " without a thread" : "");
      EXPECT_EQ(readFileBytes(unheard), readFileBytes(heard)) << extension;
      EXPECT_GT(reports, 0) << extension;
    }
  }
  EXPECT_EQ(12u, entriesIn(folder));
}
