// The .pref file format: what Load reads, what Save writes, and that neither loses data or
// trips over arbitrary bytes.
#include "core/PreferenceManager.h"
#include "support/TestPaths.h"
#include "support/UnreadableFiles.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>

#include <wx/log.h>

namespace fs = std::filesystem;
using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::writeFileBytes;

namespace {

wxString u8(const char* text) { return wxString::FromUTF8(text); }

// Collects log output so tests can check that a refusal was reported.
class LogCollector : public wxLog {
 public:
  LogCollector() : previous(wxLog::SetActiveTarget(this)) {}
  ~LogCollector() override { wxLog::SetActiveTarget(previous); }
  std::string text;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override {
    text += std::string(msg.utf8_str()) + "\n";
  }

 private:
  wxLog* previous;
};

std::map<wxString, wxString> valuesOf(const PreferenceManager& prefs,
                                      const std::vector<wxString>& keys) {
  std::map<wxString, wxString> out;
  for (const auto& k : keys)
    if (prefs.keyExists(k)) out[k] = prefs.GetPref(k);
  return out;
}

fs::path writePref(const std::string& bytes) {
  const fs::path file = scratchDir("pref") / "test.pref";
  writeFileBytes(file, bytes);
  return file;
}

}  // namespace

TEST(PreferenceFile, LoadReadsLinesByTheFormatRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::map<wxString, wxString> expected;  // keys absent from here must not exist
  };
  const std::string U = "\xC3\xA9";  // é
  const Case cases[] = {
      {"plain LF lines", "A=1\nB=two\n", {{"A", "1"}, {"B", "two"}}},
      {"CRLF endings", "A=1\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}},
      {"lone CR endings", "A=1\rB=2\r", {{"A", "1"}, {"B", "2"}}},
      {"mixed endings, empty lines between", "A=1\r\n\r\n\nB=2\r\rC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
      {"last line without end", "A=1\nB=2", {{"A", "1"}, {"B", "2"}}},
      {"line without equals is a key with empty value", "JUSTKEY\n", {{"JUSTKEY", ""}}},
      {"line starting with equals is skipped", "=orphan\nA=1\n", {{"A", "1"}}},
      {"value keeps further equals signs", "A=b=c\n", {{"A", "b=c"}}},
      {"blanks belong to key and value", " A = b \n", {{" A ", " b "}}},
      {"later line overwrites earlier", "A=1\nA=2\n", {{"A", "2"}}},
      {"empty value", "A=\n", {{"A", ""}}},
      {"UTF-8 text", "K" + U + "=v" + U + "\n", {{u8("K\xC3\xA9"), u8("v\xC3\xA9")}}},
      {"UTF-8 byte-order mark is not part of the key", "\xEF\xBB\xBF" "A=1\n", {{"A", "1"}}},
      {"UTF-16LE with mark", std::string("\xFF\xFE" "A\0=\0" "1\0\n\0", 10), {{"A", "1"}}},
      {"UTF-16BE with mark", std::string("\xFE\xFF\0A\0=\0" "1\0\n", 10), {{"A", "1"}}},
      {"UTF-32LE with mark", std::string("\xFF\xFE\0\0" "A\0\0\0=\0\0\0" "1\0\0\0", 16), {{"A", "1"}}},
      {"UTF-32BE with mark", std::string("\0\0\xFE\xFF\0\0\0A\0\0\0=\0\0\0" "1", 16), {{"A", "1"}}},
      {"empty file", "", {}},
      {"a line that is not UTF-8 is read as Latin-1, the others as UTF-8",
       "A=caf\xE9\nB=2\nC=" + U + "\n", {{"A", wxString(L"caf\u00e9")}, {"B", "2"}, {"C", u8("\xC3\xA9")}}},
      {"broken UTF-8 after a mark is read as Latin-1", "\xEF\xBB\xBF" "A=\xC3\n",
       {{"A", wxString(L"\u00c3")}}},
      {"odd UTF-16 length is refused", std::string("\xFF\xFE" "A\0=", 5), {}},
      {"encoded surrogate is no UTF-8", "A=\xED\xA0\x80\n", {{"A", wxString(L"\u00ed\u00a0\u0080")}}},
      {"lone UTF-16 surrogate is refused", std::string("\xFF\xFE" "A\0=\0\x00\xD8", 8), {}},
      {"a second mark belongs to the first key", "\xEF\xBB\xBF\xEF\xBB\xBF" "A=1\n",
       {{wxString(wxUniChar(0xFEFF)) + "A", "1"}}},
  };
  const std::vector<wxString> probe = {"A", "B", "C", "JUSTKEY", " A ", u8("K\xC3\xA9"),
                                       "", "=orphan", "orphan", wxString(wxUniChar(0xFEFF)) + "A"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCollector log;
    PreferenceManager prefs(wxFileName(writePref(c.bytes).string()));
    prefs.Load();
    EXPECT_EQ(valuesOf(prefs, probe), c.expected);
    EXPECT_NE(log.text.find("LOAD PREFERENCE: "), std::string::npos);
  }
}

TEST(PreferenceFile, LoadKeepsUnnamedKeysAndDefaultsAndNotifiesNobody) {
  struct Recorder : PreferenceObserver {
    int calls = 0;
    void onPreferenceEvent(wxString, PreferenceEventType) override { ++calls; }
  } recorder;
  PreferenceManager prefs(wxFileName(writePref("A=file\nNEW=x\n").string()));
  prefs.Add("A", "default", true);
  prefs.Add("B", "kept", true);
  prefs.registerObserver(&recorder, "A");
  prefs.registerObserver(&recorder, "NEW");
  prefs.Load();
  EXPECT_EQ(recorder.calls, 0);
  EXPECT_EQ(prefs.GetPref("A"), "file");
  EXPECT_EQ(prefs.GetPref("B"), "kept");
  EXPECT_EQ(prefs.GetPref("NEW"), "x");
  prefs.ResetPref("A");  // the default survived the load
  EXPECT_EQ(prefs.GetPref("A"), "default");
  prefs.deregisterObserver(&recorder);
}

TEST(PreferenceFile, LoadOfAMissingFileChangesNothing) {
  const fs::path dir = scratchDir("missing");
  PreferenceManager missing(wxFileName((dir / "none.pref").string()));
  missing.Add("A", "1");
  missing.Load();
  EXPECT_EQ(missing.GetPref("A"), "1");
  EXPECT_FALSE(fs::exists(dir / "none.pref"));
}

// A line that is not UTF-8 (a path written by another program in Latin-1) is read as
// Latin-1; nothing else in the file is lost, and the first save keeps the original aside.
TEST(PreferenceFile, LinesThatAreNotUtf8AreReadAsLatin1AndTheOriginalIsKeptAside) {
  const std::string original =
      "AUTOTEXT_1=caf\xC3\xA9\n"
      "LAST_TRANSCRIPT_1=/home/j\xFCrgen/talk.rtf\n"
      "WINDOW_WIDTH=900\n"
      // An overlong line feed must not split the line and inject a key.
      "X=a\xE0\x80\x8Ainjected=1\n"
      // Nor an overlong NUL become a character.
      "Y=b\xE0\x80\x80\n";
  const fs::path file = writePref(original);
  fs::permissions(file, fs::perms(0644));
  LogCollector log;
  PreferenceManager prefs(wxFileName(file.string()));
  prefs.Add("WINDOW_WIDTH", "800");
  prefs.Load();
  EXPECT_EQ(prefs.GetPref("AUTOTEXT_1"), u8("caf\xC3\xA9"));
  EXPECT_EQ(prefs.GetPref("LAST_TRANSCRIPT_1"), wxString(L"/home/j\u00fcrgen/talk.rtf"));
  EXPECT_EQ(prefs.GetPref("WINDOW_WIDTH"), "900");
  EXPECT_EQ(prefs.GetPref("X"), wxString(L"a\u00e0\u0080\u008ainjected=1"));
  EXPECT_EQ(prefs.GetPref("Y"), wxString(L"b\u00e0\u0080\u0080"));
  EXPECT_FALSE(prefs.keyExists("injected"));
  EXPECT_NE(log.text.find("read as Latin-1"), std::string::npos) << log.text;
  EXPECT_EQ(readFileBytes(file), original);  // loading changes nothing on disk

  prefs.Save();
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind("test.pref.bak-", 0) == 0)
      copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readFileBytes(copies[0]), original);
  // Both the copy and the rewritten file are the user's alone.
  EXPECT_EQ(fs::status(copies[0]).permissions() & fs::perms::all, fs::perms(0600));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600));
  EXPECT_NE(log.text.find(copies[0].string()), std::string::npos) << log.text;

  // The file now holds every line in UTF-8, and reads back the same.
  PreferenceManager again(wxFileName(file.string()));
  again.Load();
  for (const char* key : {"AUTOTEXT_1", "LAST_TRANSCRIPT_1", "WINDOW_WIDTH", "X", "Y"})
    EXPECT_EQ(again.GetPref(key), prefs.GetPref(key)) << key;
  // Further saves need no second copy.
  prefs.Save();
  again.Save();
  size_t after = 0;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    after += entry.path().filename().string().rfind("test.pref.bak-", 0) == 0;
  EXPECT_EQ(after, 1u);
}

// Without the copy aside the file is not changed, and the save says why in the system's
// own terms (its error number), as for any other failed step: the copy's name is one
// the file system refuses as too long.
TEST(PreferenceFile, AnOriginalThatCannotBeKeptAsideIsNotWrittenOverAndTheSystemErrorIsKept) {
  const std::string original = "LAST_TRANSCRIPT_1=/home/j\xFCrgen/talk.rtf\n";
  const fs::path file = scratchDir("pref-long") / (std::string(240, 'p') + ".pref");
  writeFileBytes(file, original);
  LogCollector log;
  PreferenceManager prefs(wxFileName(file.string()));
  prefs.Load();
  prefs.ChangePref("WINDOW_WIDTH", "900");
  wxString failure;
  EXPECT_FALSE(prefs.Save(&failure));
  EXPECT_EQ(prefs.saveError(), ENAMETOOLONG) << failure;
  EXPECT_EQ(readFileBytes(file), original);
}

TEST(PreferenceFile, AFileThatDoesNotDecodeIsNotReadButKeptAsideBeforeTheSave) {
  // UTF-16 with a lone surrogate: no line of it can be trusted.
  const std::string original("\xFF\xFE" "A\0=\0" "\x00\xD8" "\n\0", 10);
  const fs::path file = writePref(original);
  LogCollector log;
  PreferenceManager prefs(wxFileName(file.string()));
  prefs.Add("A", "before");
  prefs.Load();
  EXPECT_EQ(prefs.GetPref("A"), "before");
  EXPECT_NE(log.text.find("not valid text"), std::string::npos) << log.text;
  prefs.Save();
  EXPECT_EQ(readFileBytes(file), "A=before\n");
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().rfind("test.pref.bak-", 0) == 0)
      kept = readFileBytes(entry.path()) == original;
  EXPECT_TRUE(kept);
}

// A file that is there but cannot be read holds settings the store does not know; a save
// would put the defaults in their place. No save of that run writes it, also once it could
// be written again (a disk that failed one read); the next run that reads it uses it.
TEST(PreferenceFile, AFileThatCannotBeReadIsNeverWrittenOverInThatRun) {
  const std::string original = "AUTOSAVE_TIME=3\nLAST_TRANSCRIPT_1=/t/a.rtf\n";
  std::vector<zt::test::UnreadableFile> kinds = zt::test::unreadableFiles();
  // Even its stat fails: that is no proof of a first start.
  kinds.push_back({"cannot be asked about",
                   [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, ELOOP});
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.name);
    const fs::path dir = scratchDir("unread");
    const fs::path file = dir / "prefs.pref";
    c.make(file);
    LogCollector log;
    PreferenceManager prefs(wxFileName(file.string()));
    prefs.Add("AUTOSAVE_TIME", "5");
    prefs.Load();
    EXPECT_EQ(prefs.loadError(), c.error);
    EXPECT_EQ(prefs.GetPref("AUTOSAVE_TIME"), "5");
    EXPECT_NE(log.text.find(file.string()), std::string::npos) << log.text;
    EXPECT_NE(log.text.find(std::strerror(c.error)), std::string::npos) << log.text;

    fs::remove(file);
    writeFileBytes(file, original);
    prefs.ChangePref("AUTOSAVE_TIME", "9");
    prefs.Save();
    prefs.Save();
    EXPECT_EQ(readFileBytes(file), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no copy and no temporary file";
    EXPECT_EQ(prefs.GetPref("AUTOSAVE_TIME"), "9") << "the session keeps its values";

    PreferenceManager next(wxFileName(file.string()));
    next.Load();
    EXPECT_EQ(next.loadError(), 0);
    next.ChangePref("AUTOSAVE_TIME", "4");
    next.Save();
    EXPECT_EQ(readFileBytes(file), "AUTOSAVE_TIME=4\nLAST_TRANSCRIPT_1=/t/a.rtf\n");
  }
  // A missing file is a first start: the first save writes it.
  const fs::path fresh = scratchDir("fresh") / "prefs.pref";
  PreferenceManager prefs(wxFileName(fresh.string()));
  prefs.Add("A", "1");
  prefs.Load();
  EXPECT_EQ(prefs.loadError(), 0);
  prefs.Save();
  EXPECT_EQ(readFileBytes(fresh), "A=1\n");

  // A FIFO would hold the read until a writer came: the store takes it for no file.
  const fs::path fifo = scratchDir("fifo") / "prefs.pref";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  PreferenceManager piped(wxFileName(fifo.string()));
  piped.Load();
  EXPECT_EQ(piped.loadError(), 0);
}

TEST(PreferenceFile, SaveWritesSortedUtf8LinesWithoutEscapesOrMarks) {
  struct Case {
    const char* what;
    std::vector<std::pair<wxString, wxString>> values;
    std::string expected;
    const char* logged;  // part of a warning that must appear, or nullptr
  };
  const Case cases[] = {
      {"empty store writes an empty file", {}, "", nullptr},
      {"whole lines sorted: A10 before A1", {{"A1", "x"}, {"A10", "y"}, {"B", ""}},
       "A10=y\nA1=x\nB=\n", nullptr},
      {"byte order, upper case before lower case", {{"b", "1"}, {"B", "2"}, {"_", "3"}},
       "B=2\n_=3\nb=1\n", nullptr},
      {"non-ASCII as UTF-8 without a mark, sorted after ASCII",
       {{u8("\xC3\xA9t\xC3\xA9"), u8("\xE2\x82\xAC")}, {"z", "1"}},
       "z=1\n\xC3\xA9t\xC3\xA9=\xE2\x82\xAC\n", nullptr},
      {"value with equals is written as is", {{"A", "b=c"}}, "A=b=c\n", nullptr},
      {"key with equals is kept out", {{"A=B", "1"}, {"C", "2"}}, "C=2\n", "A=B"},
      {"key with line feed is kept out", {{"A\nB", "1"}}, "", "cannot be stored"},
      {"key with carriage return is kept out", {{"A\rB", "1"}}, "", "cannot be stored"},
      {"value with line break is kept out", {{"A", "1\nB=2"}, {"C", "3\r"}}, "", "cannot be stored"},
      {"lone surrogate is kept out", {{"A", wxString(wxUniChar(0xD800))}, {"B", "2"}}, "B=2\n",
       "cannot be written"},
      {"key starting with a byte-order mark is kept out", {{wxString(wxUniChar(0xFEFF)) + "A", "1"}},
       "", "cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = scratchDir("save") / "out.pref";
    LogCollector log;
    PreferenceManager prefs(wxFileName(file.string()));
    for (const auto& kv : c.values) prefs.ChangePref(kv.first, kv.second);
    prefs.Save();
    EXPECT_EQ(readFileBytes(file), c.expected);
    if (c.logged) {
      EXPECT_NE(log.text.find(c.logged), std::string::npos) << log.text;
    }
    for (const auto& kv : c.values) EXPECT_EQ(prefs.GetPref(kv.first), kv.second);  // in memory
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
  }
}

TEST(PreferenceFile, SaveReplacesTheOldContentWholeAndLeavesTheFilePrivate) {
  // The file holds recent paths and possibly a proxy password, and its folder can be
  // passed through by everyone: whatever its bits were, it is the user's alone after a save.
  for (const fs::perms before : {fs::perms(0644), fs::perms(0640), fs::perms(0666),
                                 fs::perms(0604), fs::perms(0600), fs::perms(0400)}) {
    const fs::path file = writePref("OLD=1\nZ=9\n");
    fs::permissions(file, before);
    PreferenceManager prefs(wxFileName(file.string()));
    prefs.Load();
    prefs.Remove("OLD");
    prefs.ChangePref("PROXY", "user:secret@proxy:3128");
    prefs.Save();
    EXPECT_EQ(readFileBytes(file), "PROXY=user:secret@proxy:3128\nZ=9\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600))
        << std::oct << static_cast<int>(before);
  }
}

TEST(PreferenceFile, FailedSaveLeavesTargetAloneAndKeepsValues) {
  LogCollector log;
  // The target is a folder: the new content cannot be put in its place.
  const fs::path dir = scratchDir("blocked");
  const fs::path target = dir / "prefs.pref";
  fs::create_directory(target);
  writeFileBytes(target / "inside", "keep");
  PreferenceManager prefs(wxFileName(target.string()));
  prefs.ChangePref("A", "1");
  wxString error;
  EXPECT_FALSE(prefs.Save(&error));
  EXPECT_NE(error.Find("Is a directory"), wxNOT_FOUND) << error;
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(readFileBytes(target / "inside"), "keep");
  EXPECT_EQ(prefs.GetPref("A"), "1");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_NE(log.text.find("Cannot save"), std::string::npos) << log.text;

  // A folder that does not exist.
  PreferenceManager nowhere(wxFileName((dir / "no" / "such" / "x.pref").string()));
  nowhere.ChangePref("A", "1");
  EXPECT_FALSE(nowhere.Save(&error));
  EXPECT_NE(error.Find("No such file or directory"), wxNOT_FOUND) << error;
  EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST(PreferenceFile, TheSaveAdjustmentShapesWhatIsWrittenNotWhatIsHeld) {
  const fs::path target = scratchDir("adjusted") / "hotkeys.pref";
  PreferenceManager prefs(wxFileName(target.string()));
  prefs.ChangePref("SPEAKER_KEY_7", "ALT+65");
  prefs.setSaveAdjustment([](preferenceMap& values) {
    values["SPEAKER_KEY_0"] = values["SPEAKER_KEY_7"];
    values.erase("SPEAKER_KEY_7");
  });
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(readFileBytes(target), "SPEAKER_KEY_0=ALT+65\n");
  EXPECT_EQ(prefs.GetPref("SPEAKER_KEY_7"), "ALT+65");
  EXPECT_FALSE(prefs.keyExists("SPEAKER_KEY_0"));
}

TEST(PreferenceFile, InMemoryStoreNeitherLoadsNorSaves) {
  PreferenceManager prefs{wxFileName()};
  prefs.ChangePref("A", "1");
  prefs.Save();
  prefs.Load();
  EXPECT_EQ(prefs.GetPref("A"), "1");
}

TEST(PreferenceFile, SaveThenLoadGivesBackEveryStorableValue) {
  const fs::path file = scratchDir("roundtrip") / "rt.pref";
  const std::vector<std::pair<wxString, wxString>> values = {
      {"A", "plain"}, {"B", ""}, {"C", "x=y=z"}, {" D ", " padded "},
      {u8("\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87"), u8("\xF0\x9F\x98\x80 \xE0\xBD\x96")},
      {"STATIC_PAGE_WITH_KEY ", "351"}, {"TAB\tKEY", "tab\tvalue"}};
  PreferenceManager out(wxFileName(file.string()));
  for (const auto& kv : values) out.ChangePref(kv.first, kv.second);
  out.Save();
  PreferenceManager in(wxFileName(file.string()));
  in.Load();
  for (const auto& kv : values) {
    EXPECT_TRUE(in.keyExists(kv.first)) << kv.first;
    EXPECT_EQ(in.GetPref(kv.first), kv.second);
  }
}

// Any bytes as a .pref file: no crash, no hang, and whatever was read survives a save and a
// second load unchanged.
TEST(PreferenceFile, ArbitraryBytesNeverBreakLoadAndReadValuesSurviveASave) {
  std::mt19937 random(20240601);
  const std::string alphabet[] = {"=", "\n", "\r", "\r\n", "A", "b", " ", std::string(1, '\0'),
                                  "\xFF", "\xFE", "\xEF\xBB\xBF", "\xC3\xA9", "\xC3", "\x80",
                                  "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
  const fs::path dir = scratchDir("fuzz");
  for (int round = 0; round < 1500; ++round) {
    std::string bytes;
    const int length = random() % 40;
    for (int i = 0; i < length; ++i) {
      if (random() % 4 == 0)
        bytes += static_cast<char>(random() % 256);
      else
        bytes += alphabet[random() % (sizeof alphabet / sizeof alphabet[0])];
    }
    const fs::path file = dir / "fuzz.pref";
    writeFileBytes(file, bytes);
    wxLogNull quiet;
    PreferenceManager first(wxFileName(file.string()));
    first.Load();
    first.Save();
    const std::string saved = readFileBytes(file);
    PreferenceManager second(wxFileName(file.string()));
    second.Load();
    second.Save();
    ASSERT_EQ(readFileBytes(file), saved) << "round " << round;
  }
}
