// The window's transcripts against real programs of other makers: what the program saves
// opens in LibreOffice with the same text and stamps, what LibreOffice writes opens in the
// program with every character, and ffmpeg reads the SubRip export as the same cues.
// LibreOffice is optional (each run costs seconds): without it those tests are skipped.
#include "MainFrameFixture.h"

#include "core/ChildProcess.h"
#include "core/CrashGuard.h"
#include "core/UserQuestions.h"
#include "editor/TextPanel.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the program; its merged output, or nullopt-like failure through *ok.
std::string runProgram(const std::vector<std::string>& argv, bool* ok) {
  ChildProcess child;
  *ok = child.start(argv);
  if (!*ok) return {};
  std::string output = child.readAll();
  const int status = child.wait();
  *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return output;
}

bool haveLibreOffice() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && access((fs::path(folder) / "soffice").c_str(), X_OK) == 0) return true;
  return false;
}

// LibreOffice converts one file into the folder, with a profile of its own below HOME.
bool convert(const fs::path& file, const std::string& format, const fs::path& outDir,
             const std::vector<std::string>& extra = {}) {
  static const fs::path profile = zt::test::scratchDir("libreoffice-profile");
  std::vector<std::string> argv = {"soffice", "--headless", "--norestore",
                                   "-env:UserInstallation=file://" + profile.string()};
  argv.insert(argv.end(), extra.begin(), extra.end());
  for (const std::string& a : {std::string("--convert-to"), format, std::string("--outdir"),
                               outDir.string(), file.string()})
    argv.push_back(a);
  bool ok = false;
  const std::string output = runProgram(argv, &ok);
  if (!ok) ADD_FAILURE() << output;
  return ok;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.push_back(line);
  }
  while (!result.empty() && result.back().empty()) result.pop_back();
  return result;
}

std::string withoutBom(std::string text) {
  return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}

struct Cue {
  std::string from, to, text;
  bool operator==(const Cue& o) const { return from == o.from && to == o.to && text == o.text; }
};

std::ostream& operator<<(std::ostream& out, const Cue& c) {
  return out << c.from << " --> " << c.to << " " << c.text;
}

// The cues of a SubRip text: the times as written and the text lines joined by "\n".
std::vector<Cue> cues(const std::string& srt) {
  std::vector<Cue> result;
  const std::vector<std::string> all = lines(withoutBom(srt));
  for (size_t i = 0; i < all.size(); ++i) {
    const size_t arrow = all[i].find(" --> ");
    if (arrow == std::string::npos) continue;
    Cue cue{all[i].substr(0, arrow), all[i].substr(arrow + 5), ""};
    for (++i; i < all.size() && !all[i].empty(); ++i)
      cue.text += (cue.text.empty() ? "" : "\n") + all[i];
    result.push_back(cue);
  }
  return result;
}

// Each paragraph: text, then the stamp that ends it.
struct Paragraph {
  const char* text;
  const char* stamp;
  const char* srtTime;
  std::string typed() const { return std::string(text) + " " + stamp; }
};
const Paragraph PARAGRAPHS[] = {
    {"Interview 2021 \xE2\x80\x93 \xE2\x80\x9C\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
     "\xD0\xBC\xD0\xB8\xD1\x80\xE2\x80\x9D \xE2\x80\x94 said Ivan.",
     "#00:00:04-2#", "00:00:04,200"},
    {"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCF\x83\xCE\xB1\xCF\x82, "
     "it\xE2\x80\x99s \xE2\x80\x98quoted\xE2\x80\x99\xE2\x80\xA6",
     "#00:01:02-5#", "00:01:02,500"},
    {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83"
     "\x88\xE3\x80\x81\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC\xE3\x80\x82",
     "#01:00:00-0#", "01:00:00,000"},
};

class MainFrameRealClients : public zt::test::MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    mainPrefs->ChangePref(AUTOSAVE, "0");
    CrashGuard::getInstance()->setLockDirectoryWX(wxString::FromUTF8(dir.string()));
    UserQuestions::install(&questions);
    build();
    show();
  }
  void TearDown() override {
    UserQuestions::install(nullptr);
    MainFrameTest::TearDown();
    CrashGuard::getInstance()->removeLockFile();
  }
  // The paragraphs typed into the transcript editor, as a user types them.
  void typeTranscript() {
    MainFrame::textPanel->SetFocus();
    for (size_t i = 0; i < std::size(PARAGRAPHS); ++i) {
      if (i > 0) MainFrame::textPanel->Newline();
      MainFrame::textPanel->WriteText(wxString::FromUTF8(PARAGRAPHS[i].typed()));
    }
    ASSERT_TRUE(frame->isDirty());
  }
  wxString path(const std::string& name) const { return wxString::FromUTF8((dir / name).string()); }

  fs::path dir = zt::test::scratchDir("real-clients");
  zt::test::AnsweringQuestions questions;
};

}  // namespace

TEST_F(MainFrameRealClients, ATranscriptSavedByTheProgramOpensInLibreOfficeWithTextAndStamps) {
  if (!haveLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  typeTranscript();
  MainFrame::memoCtrl->SetValue("a note for me only");
  ASSERT_TRUE(frame->saveTranscript(path("saved.rtf"), nullptr));

  const fs::path out = dir / "libreoffice-out";
  fs::create_directories(out);
  ASSERT_TRUE(convert(dir / "saved.rtf", "txt:Text (encoded):UTF8", out));
  // The memo travels as visible text before the transcript, between its markers.
  std::vector<std::string> expected = {"###comment_start###a note for me only",
                                       "###comment_end###"};
  for (const Paragraph& p : PARAGRAPHS) expected.push_back(p.typed());
  std::vector<std::string> seen = lines(withoutBom(zt::test::readFileBytes(out / "saved.txt")));
  for (std::string& line : seen) line.erase(0, line.find_first_not_of(' '));
  EXPECT_EQ(seen, expected) << zt::test::readFileBytes(out / "saved.txt");
}

TEST_F(MainFrameRealClients, AnRtfWrittenByLibreOfficeOpensInTheProgramWithEveryCharacter) {
  if (!haveLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  std::string source;
  for (const Paragraph& p : PARAGRAPHS) source += p.typed() + "\n";
  zt::test::writeFileBytes(dir / "written.txt", source);
  const fs::path out = dir / "libreoffice-out";
  fs::create_directories(out);
  ASSERT_TRUE(convert(dir / "written.txt", "rtf", out, {"--infilter=Text (encoded):UTF8,LF,,,"}));

  questions.answer = MESSAGE_ID_NO;
  ASSERT_TRUE(frame->loadFile(wxString::FromUTF8((out / "written.rtf").string()), false));
  const std::vector<std::string> seen =
      lines(std::string(MainFrame::textPanel->GetValue().utf8_str()));
  ASSERT_EQ(seen.size(), std::size(PARAGRAPHS)) << MainFrame::textPanel->GetValue();
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], PARAGRAPHS[i].typed());
  EXPECT_FALSE(frame->isDirty());
}

TEST_F(MainFrameRealClients, FfmpegReadsTheSubRipExportAsTheSameCues) {
  typeTranscript();
  ASSERT_TRUE(frame->saveTranscript(path("cues.srt"), nullptr));
  const std::string written = zt::test::readFileBytes(dir / "cues.srt");
  // A cue is the text before a stamp, from the stamp before it (or the start) to it.
  std::vector<Cue> expected;
  std::string from = "00:00:00,000";
  for (const Paragraph& p : PARAGRAPHS) {
    expected.push_back({from, p.srtTime, p.text});
    from = p.srtTime;
  }
  EXPECT_EQ(cues(written), expected) << written;

  // ffmpeg parses the file and writes the cues it understood back out as SubRip.
  bool ok = false;
  const std::string log = runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i",
                                      (dir / "cues.srt").string(), "-f", "srt",
                                      (dir / "ffmpeg.srt").string()},
                                     &ok);
  ASSERT_TRUE(ok) << log;
  EXPECT_EQ(cues(zt::test::readFileBytes(dir / "ffmpeg.srt")), expected)
      << zt::test::readFileBytes(dir / "ffmpeg.srt");
}
