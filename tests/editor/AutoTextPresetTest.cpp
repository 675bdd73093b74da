// Autotext presets without windows: the JSON reader's shape rules, the exact form the
// writer produces, the old preference-format reader, extensions, and a preset written
// and read back through files with non-ASCII names.
#include "editor/AutoTextPreset.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using zt::test::readFileBytes;
using zt::test::scratchDir;
using zt::test::writeFileBytes;

namespace {

// Decodes explicitly as UTF-8, because wxString's constructor from a plain char pointer converts
// by the current locale and could garble the umlauts and emoji used below.
wxString utf8(const char* text) { return wxString::FromUTF8(text); }

// Each pair is the text first and the mnemonic second. An entry without a mnemonic is written as
// {"a", ""}.
std::vector<AutoTextEntry> rows(std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<AutoTextEntry> result;
  for (const auto& [text, mnemonic] : list) result.push_back({utf8(text), utf8(mnemonic)});
  return result;
}

wxString pathOf(const std::filesystem::path& path) { return wxString::FromUTF8(path.u8string()); }

TEST(AutoTextPresetKind, ByExtensionIgnoringCase) {
  // The last extension decides: "/p/a.pre.json" is Unknown although it contains ".pre", and
  // "/p/pre" is Unknown because a bare name without a dot is no extension.
  const struct {
    const char* path;
    AutoTextPreset::Kind kind;
  } cases[] = {
      {"/p/a.zSubstitutions", AutoTextPreset::Kind::Json},
      {"/p/a.ZSUBSTITUTIONS", AutoTextPreset::Kind::Json},
      {"/p/a.pre", AutoTextPreset::Kind::Old},
      {"/p/a.PRE", AutoTextPreset::Kind::Old},
      {"/p/a.json", AutoTextPreset::Kind::Unknown},
      {"/p/a.pre.json", AutoTextPreset::Kind::Unknown},
      {"/p/pre", AutoTextPreset::Kind::Unknown},
      {"", AutoTextPreset::Kind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(c.kind, AutoTextPreset::kindOf(c.path)) << c.path;
}

// The comparison here minds the case, unlike kindOf: "notes.ZSUBSTITUTIONS" counts as Json there
// but still gets the exact extension appended here. A foreign extension is kept and added to, not
// replaced.
TEST(AutoTextPresetKind, ExportNameGetsTheExtensionUnlessExactlyThere) {
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {
      {"/p/notes", "/p/notes.zSubstitutions"},
      {"/p/notes.json", "/p/notes.json.zSubstitutions"},
      {"/p/notes.ZSUBSTITUTIONS", "/p/notes.ZSUBSTITUTIONS.zSubstitutions"},
      {"/p/notes.zSubstitutions", "/p/notes.zSubstitutions"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, AutoTextPreset::withJsonExtension(c.chosen));
}

TEST(AutoTextPresetJson, WritesOneLineWithMnemonicOnlyWhereSet) {
  std::string bytes;
  ASSERT_TRUE(AutoTextPreset::buildJson(rows({{"a", "x"}, {"Grüße 😀", ""}}), bytes));
  EXPECT_EQ(u8"[{\"text\": \"a\", \"mnemonic\": \"x\"}, {\"text\": \"Grüße 😀\"}]", bytes);
  // bytes still holds the first result, so getting just "[]" also shows that buildJson replaces
  // its output and does not append to it.
  ASSERT_TRUE(AutoTextPreset::buildJson({}, bytes));
  EXPECT_EQ("[]", bytes);
  // Quotes, backslashes and line breaks are escaped, so the file stays one line.
  ASSERT_TRUE(AutoTextPreset::buildJson(rows({{"a\"b\\c\nd", ""}}), bytes));
  // Read past the C++ escapes, the line break is written as two characters, a backslash and an n.
  EXPECT_EQ("[{\"text\": \"a\\\"b\\\\c\\nd\"}]", bytes);
}

TEST(AutoTextPresetJson, ShapeRules) {
  // The root has to be an array, and one with elements needs at least one usable: "[]" succeeds
  // with no entries, while [{"text": 1}, {}] fails. An element is usable if it is an object whose
  // text is a string without NUL. A mnemonic that is empty, of another type or holds a NUL costs
  // the entry only its mnemonic, not its place in the list.
  const struct {
    const char* name;
    const char* json;
    bool read;
    std::vector<AutoTextEntry> entries;
  } cases[] = {
      {"members in any order, others ignored",
       R"([{"mnemonic": "m", "x": 1, "text": "t"}, {"text": "u"}])", true,
       rows({{"t", "m"}, {"u", ""}})},
      {"empty array", "[]", true, {}},
      {"element without text skipped", R"([{"text": "a"}, {"mnemonic": "b"}, {"text": "c"}])",
       true, rows({{"a", ""}, {"c", ""}})},
      {"numbers for strings", R"([{"text": 5}, {"text": "b", "mnemonic": 7}])", true,
       rows({{"b", ""}})},
      {"empty mnemonic is none", R"([{"text": "a", "mnemonic": ""}])", true, rows({{"a", ""}})},
      {"non-objects skipped", R"([1, "x", null, [{"text": "in"}], {"text": "a"}])", true,
       rows({{"a", ""}})},
      {"duplicate abbreviations kept", R"([{"text": "a", "mnemonic": "d"}, {"text": "b", "mnemonic": "d"}])",
       true, rows({{"a", "d"}, {"b", "d"}})},
      {"escaped and emoji", R"([{"text": "\u00e4\ud83d\ude00", "mnemonic": "\u00df"}])", true,
       rows({{"ä😀", "ß"}})},
      {"NUL inside a text skips the element", R"([{"text": "a\u0000b"}, {"text": "c", "mnemonic": "x\u0000"}])",
       true, rows({{"c", ""}})},
      {"object root", R"({"text": "a"})", false, {}},
      {"nested arrays only", R"([[{"text": "a"}]])", false, {}},
      {"no element usable", R"([{"text": 1}, {}])", false, {}},
      {"truncated", R"([{"text": "a"}, {"te)", false, {}},
      {"not JSON", "AUTOTEXT_0=hello", false, {}},
      {"empty file", "", false, {}},
      {"string root", R"("text")", false, {}},
      {"invalid UTF-8", "[{\"text\": \"\xC3\x28\"}]", false, {}},
  };
  for (const auto& c : cases) {
    // No case yields this entry, so a successful read must drop it, even for "[]", where the list
    // has to end up empty.
    std::vector<AutoTextEntry> entries = rows({{"kept", "k"}});
    EXPECT_EQ(c.read, AutoTextPreset::parseJson(c.json, entries)) << c.name;
    if (c.read)
      EXPECT_EQ(c.entries, entries) << c.name;
    else
      EXPECT_EQ(rows({{"kept", "k"}}), entries) << c.name << ": a failed read leaves the list";
  }
}

TEST(AutoTextPresetJson, LongTextsSurviveAWriteAndRead) {
  // A single text of 200000 characters passes through both writer and reader, so a length limit in
  // either would fail the comparison.
  const std::vector<AutoTextEntry> written{{wxString('x', 200000), "long"}};
  std::string bytes;
  ASSERT_TRUE(AutoTextPreset::buildJson(written, bytes));
  std::vector<AutoTextEntry> read;
  ASSERT_TRUE(AutoTextPreset::parseJson(bytes, read));
  EXPECT_EQ(written, read);
}

TEST(AutoTextPresetFiles, WrittenAndReadBackUnderNonAsciiNames) {
  const auto dir = scratchDir("presets");
  const wxString path = pathOf(dir / u8"Vorlage – äöü 😀.zSubstitutions");
  // The third entry has an empty text and must survive: the reader skips an element whose text is
  // missing or no string, not one whose text is "".
  const auto written = rows({{"Mit freundlichen Grüßen", "mfg"}, {"(lacht)", ""}, {"", "e"}});
  wxString error;
  ASSERT_TRUE(AutoTextPreset::writeJsonFile(path, written, error)) << error;
  std::vector<AutoTextEntry> read;
  ASSERT_TRUE(AutoTextPreset::readFile(path, read));
  EXPECT_EQ(written, read);
  // Replaced whole, nothing left beside it.
  ASSERT_TRUE(AutoTextPreset::writeJsonFile(path, rows({{"b", ""}}), error));
  // The second list is shorter than the first, so writing over the old bytes without truncating
  // the file would leave a tail here.
  EXPECT_EQ(R"([{"text": "b"}])", readFileBytes(dir / u8"Vorlage – äöü 😀.zSubstitutions"));
  // Counts the directory's entries: a temporary or backup file left by either write would make it
  // 2. This relies on scratchDir handing out an empty directory.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir),
                             std::filesystem::directory_iterator()));
}

TEST(AutoTextPresetFiles, FailedWriteIsReported) {
  const auto dir = scratchDir("presets");
  wxString error;
  // The parent directory was never created. The write must fail instead of making it, and give its
  // reason through error, which starts out empty.
  EXPECT_FALSE(AutoTextPreset::writeJsonFile(pathOf(dir / "missing" / "a.zSubstitutions"),
                                             rows({{"a", ""}}), error));
  EXPECT_FALSE(error.empty());
}

TEST(AutoTextPresetFiles, MissingFileIsNotRead) {
  const auto dir = scratchDir("presets");
  std::vector<AutoTextEntry> entries = rows({{"kept", ""}});
  EXPECT_FALSE(AutoTextPreset::readFile(pathOf(dir / "none.zSubstitutions"), entries));
  EXPECT_FALSE(AutoTextPreset::readFile(pathOf(dir / "none.pre"), entries));
  // A directory exists but is no file to read, so it has to be turned down like a missing one. The
  // check below covers all three failed calls, as they share one list.
  EXPECT_FALSE(AutoTextPreset::readFile(pathOf(dir), entries));
  EXPECT_EQ(rows({{"kept", ""}}), entries);
}

TEST(AutoTextPresetFiles, OldPresets) {
  // Rows are taken from AUTOTEXT_0 upwards until a number is missing, so a file without row 0
  // fails. A value runs from the first equals sign to the line end, which makes "AUTOTEXT_1=b=c"
  // give "b=c". An empty value is a row, not a gap. The format yields no mnemonics.
  const struct {
    const char* name;
    std::string bytes;
    bool read;
    std::vector<AutoTextEntry> entries;
  } cases[] = {
      {"plain", "AUTOTEXT_0=one\nAUTOTEXT_1=two\nOTHER=x\n", true, rows({{"one", ""}, {"two", ""}})},
      {"read up to the first gap", "AUTOTEXT_0=a\nAUTOTEXT_2=c\n", true, rows({{"a", ""}})},
      {"byte-order mark and CR LF", "\xEF\xBB\xBF" "AUTOTEXT_0=a\r\nAUTOTEXT_1=b=c\r\n", true,
       rows({{"a", ""}, {"b=c", ""}})},
      {"empty value kept", "AUTOTEXT_0=\nAUTOTEXT_1=x", true, rows({{"", ""}, {"x", ""}})},
      {"non-ASCII", u8"AUTOTEXT_0=Grüße\n", true, rows({{"Grüße", ""}})},
      {"no first row", "AUTOTEXT_1=b\n", false, {}},
      {"empty", "", false, {}},
      {"JSON is no old preset", R"([{"text": "a"}])", false, {}},
  };
  const auto dir = scratchDir("presets");
  int n = 0;
  for (const auto& c : cases) {
    // The upper-case extension takes the old reader through the case-insensitive choice as well,
    // and the running number gives each case its own file.
    const auto file = dir / ("case" + std::to_string(n++) + ".PRE");
    writeFileBytes(file, c.bytes);
    std::vector<AutoTextEntry> entries = rows({{"kept", ""}});
    EXPECT_EQ(c.read, AutoTextPreset::readFile(pathOf(file), entries)) << c.name;
    EXPECT_EQ(c.read ? c.entries : rows({{"kept", ""}}), entries) << c.name;
  }
}

}  // namespace
