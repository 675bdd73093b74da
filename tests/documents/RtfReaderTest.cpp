// The RTF reading loop through the program's handler: paragraphs, groups, character
// formatting, escapes, code pages and Unicode, and what a load leaves behind for the next.
#include "RtfReaderTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"

#include <wx/mstream.h>

using zt::test::RtfReaderTest;

namespace {
const wxString LINE_BREAK(wxRichTextLineBreakChar);

std::vector<wxString> list(std::initializer_list<const wchar_t*> texts) {
  std::vector<wxString> out;
  for (const wchar_t* text : texts) out.emplace_back(text);
  return out;
}

// A stream that fails at once, as a file that cannot be read.
class BrokenStream : public wxInputStream {
 public:
  BrokenStream() { m_lasterror = wxSTREAM_READ_ERROR; }

 protected:
  size_t OnSysRead(void*, size_t) override {
    m_lasterror = wxSTREAM_READ_ERROR;
    return 0;
  }
};
}  // namespace

TEST_F(RtfReaderTest, ParagraphsEndAtParAndAtEscapedLineEnds) {
  struct Case {
    std::string input;
    std::vector<wxString> paragraphs;
  };
  const std::vector<Case> cases = {
      {"{\\rtf1 a\\par b}", list({L"a", L"b"})},
      {"{\\rtf1 a\\\nb}", list({L"a", L"b"})},
      {"{\\rtf1 a\\\r\nb\\\n\rc}", list({L"a", L"b", L"c"})},
      {"{\\rtf1 a\\par b\\par }", list({L"a", L"b"})},  // no empty last paragraph
      {"{\\rtf1 a\\par\\par b}", list({L"a", L"", L"b"})},
      {"{\\rtf1 a\r\nb\tc\x01}", list({L"ab\tc"})},  // raw line ends are not text; tabs are
      {"{\\rtf1 a\\tab b\\\tc}", list({L"a\tb\tc"})},
      {"{\\rtf1 a\\line b}", {"a" + LINE_BREAK + "b"}},
      {"{\\rtf1 x\\\\line y}", list({L"x\\line y"})},  // escaped backslash, not \line
      {"{\\rtf1 it\\rquote s}", list({L"it\u2019s"})},
      {"}a}{b}}}", list({L"ab"})},  // unmatched braces change nothing
      {"{\\rtf1 # and ## stay}", list({L"# and ## stay"})},
      {"", list({L""})},  // an empty file still gives the editor a paragraph
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(load(c.input)) << c.input;
    EXPECT_EQ(c.paragraphs, paragraphs()) << c.input;
  }
}

TEST_F(RtfReaderTest, GroupsCarryCharacterFormattingAndRunsRestateIt) {
  ASSERT_TRUE(
      load("{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Serif;}{\\f1 DejaVu Sans Mono;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
           "{\\b bold}{\\i it} x{\\ul\\cf1 red}{\\f1\\fs30 mono}{\\cf2\\b\\b0 plain}}"));
  const auto found = runs(0);
  ASSERT_EQ(6u, found.size());
  EXPECT_EQ("bold", found[0]->GetText());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, found[0]->GetAttributes().GetFontWeight());
  EXPECT_EQ(wxFONTSTYLE_NORMAL, found[0]->GetAttributes().GetFontStyle());
  EXPECT_EQ("it", found[1]->GetText());
  EXPECT_EQ(wxFONTSTYLE_ITALIC, found[1]->GetAttributes().GetFontStyle());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, found[1]->GetAttributes().GetFontWeight());
  EXPECT_EQ(" x", found[2]->GetText());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, found[2]->GetAttributes().GetFontWeight());
  EXPECT_EQ(wxColour(0, 0, 0), found[2]->GetAttributes().GetTextColour());
  EXPECT_TRUE(found[3]->GetAttributes().GetFontUnderlined());
  EXPECT_EQ(wxColour(255, 0, 0), found[3]->GetAttributes().GetTextColour());
  EXPECT_EQ("DejaVu Sans Mono", found[4]->GetAttributes().GetFontFaceName());
  EXPECT_EQ(15, found[4]->GetAttributes().GetFontSize());
  EXPECT_EQ(wxColour(0, 0, 255), found[5]->GetAttributes().GetTextColour());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, found[5]->GetAttributes().GetFontWeight());
}

TEST_F(RtfReaderTest, SizesFollowTheZoomAndRecordTheSmallest) {
  wxRichTextRTFHandler::setFontSizeOffset(3);
  ASSERT_TRUE(load("{\\rtf1{\\fs21 ten}{\\fs40 twenty}{\\fs1 tiny}}"));
  EXPECT_EQ(10 + 3, styleOf("ten").GetFontSize());
  EXPECT_EQ(20 + 3, styleOf("twenty").GetFontSize());
  EXPECT_EQ(12 + 3, styleOf("tiny").GetFontSize());  // below 2 half points reads as 24
  EXPECT_EQ(10, wxRichTextRTFHandler::getMinFontSize());

  // \plain goes back to the basic font, at the same zoom as everything else read.
  ASSERT_TRUE(load("{\\rtf1{\\fs40\\b big\\plain small}}"));
  EXPECT_EQ(12 + 3, styleOf("small").GetFontSize());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleOf("small").GetFontWeight());
  EXPECT_EQ(12 + 3, static_cast<int>(doc.GetBasicStyle().GetFontSize()));
  EXPECT_EQ(20, wxRichTextRTFHandler::getMinFontSize());  // started afresh
}

TEST_F(RtfReaderTest, ColourNumbersOutsideTheTableChangeNothing) {
  ASSERT_TRUE(
      load("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
           "{\\cf1 red\\cf7 still}}"));
  EXPECT_EQ(wxColour(255, 0, 0), styleOf("still").GetTextColour());
}

TEST_F(RtfReaderTest, UnicodeEscapesDropTheirFallbacks) {
  struct Case {
    std::string input;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      {"{\\rtf1 \\u8364\\'3f}", L"\u20ac"},
      {"{\\rtf1 {\\uc2\\u8364 ab c}}", L"\u20ac c"},
      {"{\\rtf1 {\\uc2 x}\\u8364?y}", L"x\u20acy"},  // \uc reaches to the group's end
      {"{\\rtf1 {\\uc0\\u8364 y}}", L"\u20acy"},
      {"{\\rtf1 a\\~b}", L"a\u00a0b"},
      {"{\\rtf1 a\\_b}", L"a\u2011b"},
      {"{\\rtf1 \\u128512\\'3f!}", L"\U0001F600!"},
      {"{\\rtf1 \\u55357?\\u56832?!}", L"\U0001F600!"},  // a surrogate pair
      {"{\\rtf1 \\u-3913?x}", L"\uf0b7x"},               // 16-bit negative form
      {"{\\rtf1 \\u1114112?\\u56832?\\u0?x}", L"x"},     // nothing that is no character
      {"{\\rtf1 \\u-99999?x}", L"x"},
      {"{\\rtf1 \\u13?\\u10?\\u29?x}", L"x"},  // line ends stay out of runs
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(load(c.input)) << c.input;
    EXPECT_EQ(wxString(c.text), text()) << c.input;
  }
}

TEST_F(RtfReaderTest, UnicodeStateNeverReachesTheNextLoad) {
  ASSERT_TRUE(load("{\\rtf1\\uc5 x\\u8364}"));
  EXPECT_EQ(wxString(L"x\u20ac"), text());
  ASSERT_TRUE(load("{\\rtf1 abc}"));
  EXPECT_EQ("abc", text());
}

TEST_F(RtfReaderTest, ByteEscapesFollowTheCodePageOfTheFile) {
  struct Case {
    std::string input;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      {"{\\rtf1 \\'e9}", L"\u00e9"},
      {"{\\rtf1\\ansi\\ansicpg1251 \\'e9\\'f9}", L"\u0439\u0449"},
      {"{\\rtf1 \\'e9\\ansicpg1251 \\'e9}", L"\u00e9\u0439"},
      {"{\\rtf1\\ansicpg1251 raw \xe9}", L"raw \u00e9"},  // raw bytes are ISO-8859-1
      {"{\\rtf1\\ansicpg99999 \\'e9}", L"\u00e9"},        // unknown: code page 1252
      {"{\\rtf1\\ansicpg \\'e9}", L"\u00e9"},
      {"{\\rtf1 \\'81\\'00\\'zz}", L""},  // no character, zero, no digits
      {"{\\rtf1\\ansicpg932 \\'82\\'a0\\'41}", L"\u3042A"},
      {"{\\rtf1\\ansicpg932 \\'82 x\\'82}", L" x"},  // a lead byte alone gives nothing
      {"{\\rtf1 \\'a4 x}", L"\u00a4 x"},
      {"{\\rtf1 \\'a4<62000> x}", L"(0:01:02.0)x"},
      {"{\\rtf1 \\'a4<3723400>}", L"(1:02:03.4)"},
      {"{\\rtf1 \\'a4<62000>(x)}", L"(0:01:02.0)(x)"},
      {"{\\rtf1 \\'a4<62 x}", L"\u00a4<62 x"},
      {"{\\rtf1 \\'0d\\'0ax}", L"x"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(load(c.input)) << c.input;
    EXPECT_EQ(wxString(c.text), text()) << c.input;
  }
  // The next file starts again with code page 1252.
  ASSERT_TRUE(load("{\\rtf1\\ansicpg1251 \\'e9}"));
  ASSERT_TRUE(load("{\\rtf1 \\'e9}"));
  EXPECT_EQ(wxString(L"\u00e9"), text());
}

TEST_F(RtfReaderTest, SkippedGroupsCountOnlyUnescapedBraces) {
  struct Case {
    std::string input;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      {"{\\rtf1 a{\\*\\annotation note \\{ open}b\\par c}",
       L"a"
       "b\nc"},
      {"{\\rtf1 a{\\*\\annotation x \\} y \\\\}b}", L"ab"},
      {"{\\rtf1 a{\\*\\x {nested {deeper}} }b}", L"ab"},
      {"{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\*\\listtable{\\list 1}}text}", L"text"},
      {"{\\rtf1 a{\\pict\\pngblip 89504e47{x}}b}", L"ab"},
      {"{\\rtf1 a{\\object\\objemb{\\*\\objdata 0105}{\\result {\\pict 00}}}b}", L"ab"},
      {"{\\rtf1 a{\\*\\shppict{\\pict 00}}{\\nonshppict{\\pict 00}}b}", L"ab"},
      {"{\\rtf1 a{\\*\\unclosed", L"a"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(load(c.input)) << c.input;
    EXPECT_EQ(wxString(c.text), text()) << c.input;
  }
}

// "\binN" data is never RTF, in a skipped group or not; a count past the end of the file
// ends the read as a truncated file does.
TEST_F(RtfReaderTest, BinaryDataIsPassedOverWhateverItHolds) {
  struct Case {
    std::string input;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      {"{\\rtf1 a{\\pict\\jpegblip\\bin4 {{\\}}b\\par c}", L"ab\nc"},
      {"{\\rtf1 a{\\*\\shppict{\\pict\\bin3 }}}}}b\\par c}", L"ab\nc"},
      {"{\\rtf1 a{\\object{\\*\\objdata\\bin2 {{}}b}", L"ab"},
      {"{\\rtf1 a\\bin3 x}{b}", L"ab"},
      {"{\\rtf1{\\info{\\*\\x\\bin1 {}}a}", L"a"},
      {"{\\rtf1 a\\par b{\\pict\\bin999 }xy", L"a\nb"},
      {"{\\rtf1 a\\par b\\bin999 }xy", L"a\nb"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(load(c.input)) << c.input;
    EXPECT_EQ(wxString(c.text), text()) << c.input;
  }
}

TEST_F(RtfReaderTest, DeepNestingIsBoundedButStillMatched) {
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 5000; ++i) deep += "{\\b ";
  deep += "deep";
  for (int i = 0; i < 5000; ++i) deep += "}";
  deep += " after}";
  ASSERT_TRUE(load(deep));
  EXPECT_EQ("deep after", text());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleOf("deep").GetFontWeight());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleOf("after").GetFontWeight());
}

TEST_F(RtfReaderTest, TextUnderOneStyleStaysOneRun) {
  ASSERT_TRUE(load("{\\rtf1 M\\'fcller \\u8364\\'3f and\\~more}"));
  ASSERT_EQ(1u, runs(0).size());
  EXPECT_EQ(wxString(L"M\u00fcller \u20ac and\u00a0more"), runs(0)[0]->GetText());

  // A style set anew to what it was, as word processors write it, goes on in the run.
  ASSERT_TRUE(load("{\\rtf1 one {\\b0 two}{\\i0  three}\\b\\b0  four{\\b five}{\\b  six}\\par}"));
  const auto found = runs(0);
  ASSERT_EQ(2u, found.size());
  EXPECT_EQ("one two three four", found[0]->GetText());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, found[0]->GetAttributes().GetFontWeight());
  EXPECT_EQ("five six", found[1]->GetText());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, found[1]->GetAttributes().GetFontWeight());
}

TEST_F(RtfReaderTest, FixedPageWidthReadsEverythingInTheMonoFont) {
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "1");
  questions.answer = MESSAGE_ID_YES;  // keep fixed page width, convert the text
  ASSERT_TRUE(load("{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}{\\f0\\fs40\\b big}\\plain x}"));
  const wxFont& mono = Fonts::STANDARD_MONO_FONT;
  EXPECT_EQ(mono.GetFaceName(), styleOf("big").GetFontFaceName());
  EXPECT_EQ(mono.GetPointSize(), styleOf("big").GetFontSize());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleOf("big").GetFontWeight());
  EXPECT_EQ(mono.GetFaceName(), styleOf("x").GetFontFaceName());
  EXPECT_EQ(mono.GetFaceName(), doc.GetBasicStyle().GetFontFaceName());
}

TEST_F(RtfReaderTest, ReplacesTheBufferAndFailsOnlyOnAnUnreadableStream) {
  doc.AddParagraph("old text");
  ASSERT_TRUE(load("{\\rtf1 new}"));
  EXPECT_EQ("new", text());

  BrokenStream broken;
  EXPECT_FALSE(handler.LoadFile(&doc, broken));
  EXPECT_EQ("new", text());

  // Malformed input is read as far as it goes.
  EXPECT_TRUE(load("{\\rtf1 {\\b half"));
  EXPECT_EQ("half", text());
}
