// RTF written by other word processors: symbol words, font character sets, the fallback
// after \u, tables, headers, footers, footnotes and list numbers, crafted sizes, and files
// made by LibreOffice Writer and in the styles of other writers, read character for
// character.
#include "RtfReaderTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

#include <fstream>
#include <sstream>

using zt::test::RtfReaderTest;

namespace {
struct TextCase {
  std::string input;
  const wchar_t* text;  // paragraphs joined by "\n"
};

// The expected text of a fixture: UTF-8, paragraphs joined by LF, one LF at the end.
wxString expectedText(const std::string& name) {
  std::string bytes = zt::test::fixture(name);
  if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
  return wxString::FromUTF8(bytes.data(), bytes.size());
}

// The first position where two texts differ, for a readable failure.
std::string firstDifference(const wxString& expected, const wxString& actual) {
  size_t at = 0;
  while (at < expected.length() && at < actual.length() && expected[at] == actual[at]) ++at;
  std::ostringstream out;
  out << "first difference at character " << at << ": expected \""
      << expected.Mid(at, 20).utf8_str() << "\", read \"" << actual.Mid(at, 20).utf8_str()
      << "\"";
  return out.str();
}
}  // namespace

class RtfForeignTest : public RtfReaderTest {
 protected:
  void expectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      ASSERT_TRUE(load(c.input)) << c.input;
      EXPECT_EQ(wxString(c.text), text()) << c.input;
    }
  }
};

TEST_F(RtfForeignTest, SymbolWordsBecomeTheirCharacters) {
  expectTexts({
      {"{\\rtf1 He said \\ldblquote hi\\rdblquote \\emdash ok\\endash fine}",
       L"He said \u201chi\u201d\u2014ok\u2013fine"},
      {"{\\rtf1 \\lquote a\\rquote  it\\rquote s}", L"\u2018a\u2019 it\u2019s"},
      {"{\\rtf1 \\bullet\\tab x}", L"\u2022\tx"},
      {"{\\rtf1 a\\emspace b\\enspace c\\qmspace d}", L"a\u2003b\u2002c\u2005d"},
      {"{\\rtf1 a\\~b\\_c\\-d}", L"a\u00a0b\u2011c\u00add"},
      {"{\\rtf1 a\\zwj b\\zwnj c\\ltrmark d\\rtlmark e}", L"a\u200db\u200cc\u200ed\u200fe"},
      {"{\\rtf1 a\\|b\\:c}", L"abc"},
      {"{\\rtf1 \\EMDASH}", L"\u2014"},
  });
}

TEST_F(RtfForeignTest, FontCharacterSetsChooseTheCodePageOfEscapedBytes) {
  const std::string fonts =
      "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\froman\\fcharset204 Times;}"
      "{\\f2\\fcharset161 Greek;}{\\f3\\fcharset238 CE;}{\\f4\\fcharset162 Tr;}"
      "{\\f5\\fcharset177 He;}{\\f6\\fcharset178 Ar;}{\\f7\\fcharset186 Baltic;}"
      "{\\f8\\fcharset222 Thai;}{\\f9\\fcharset163 Vi;}{\\f10\\fcharset77 Mac;}"
      "{\\f11\\fcharset128 Jp;}{\\f12\\fcharset134 Gb;}{\\f13\\fcharset136 Big5;}"
      "{\\f14\\fcharset129 Ko;}{\\f15\\fcharset2 Symbol;}{\\f16\\fcharset1 Default;}"
      "{\\f17\\fcharset99 Unknown;}{\\f18\\cpg1251\\fcharset0 Cpg;}{\\f19 None;}}";
  expectTexts({
      {"{\\rtf1\\ansi" + fonts + "\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}", L"\u041f\u0440\u0438\u0432\u0435\u0442"},
      {"{\\rtf1\\ansi" + fonts + "\\f2 \\'ca\\'e1\\'eb\\'e7\\'ec\\'dd\\'f1\\'e1}",
       L"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1"},
      {"{\\rtf1" + fonts + "\\f3 \\'b3\\'f3d\\'9f}", L"\u0142\u00f3d\u017a"},
      {"{\\rtf1" + fonts + "\\f4 \\'fe\\'fd\\'f0}", L"\u015f\u0131\u011f"},
      {"{\\rtf1" + fonts + "\\f5 \\'f9\\'ec\\'e5\\'ed}", L"\u05e9\u05dc\u05d5\u05dd"},
      {"{\\rtf1" + fonts + "\\f6 \\'e3\\'d1\\'cd\\'c8\\'c7}", L"\u0645\u0631\u062d\u0628\u0627"},
      {"{\\rtf1" + fonts + "\\f7 \\'e0\\'eb}", L"\u0105\u0117"},
      {"{\\rtf1" + fonts + "\\f8 \\'a1}", L"\u0e01"},
      {"{\\rtf1" + fonts + "\\f9 \\'e3}", L"\u0103"},
      {"{\\rtf1" + fonts + "\\f10 \\'8e}", L"\u00e9"},
      {"{\\rtf1" + fonts + "\\f11 \\'82\\'a0}", L"\u3042"},
      {"{\\rtf1" + fonts + "\\f12 \\'c4\\'e3\\'ba\\'c3}", L"\u4f60\u597d"},
      {"{\\rtf1" + fonts + "\\f13 \\'a7\\'41}", L"\u4f60"},
      {"{\\rtf1" + fonts + "\\f14 \\'c7\\'d1}", L"\ud55c"},
      // The default and symbol sets, unknown sets and fonts without one fall back to
      // \ansicpg.
      {"{\\rtf1\\ansicpg1251" + fonts + "\\f15 \\'e9\\f16 \\'e9\\f17 \\'e9\\f19 \\'e9}",
       L"\u0439\u0439\u0439\u0439"},
      {"{\\rtf1\\ansicpg1251" + fonts + "\\f0 \\'e9}", L"\u00e9"},  // 0 is Western
      {"{\\rtf1" + fonts + "\\f18 \\'e9}", L"\u0439"},               // \cpg wins
      {"{\\rtf1" + fonts + "\\f99 \\'e9}", L"\u00e9"},               // not in the table
      // The default font's set holds until a font is named; groups and \plain restore it.
      {"{\\rtf1\\deff1" + fonts + "\\'e9{\\f0 \\'e9}\\'e9\\f2\\'e1\\plain\\'e9}",
       L"\u0439\u00e9\u0439\u03b1\u0439"},
  });
}

TEST_F(RtfForeignTest, TheFallbackAfterAUnicodeWordSkipsOnlyItsOwnCharacters) {
  expectTexts({
      {"{\\rtf1 \\u8804\\tab\\tab 8804}", L"\u2264\t\t8804"},
      {"{\\rtf1 {\\uc0\\u8804 8804}}", L"\u22648804"},
      {"{\\rtf1 \\uc0\\u8364\\par x}", L"\u20ac\nx"},
      {"{\\rtf1 \\u8364\\par x}", L"\u20ac\nx"},
      {"{\\rtf1 {\\u8364}x}", L"\u20acx"},
      {"{\\rtf1 \\u8364\\'80x}", L"\u20acx"},
      {"{\\rtf1 \\u8364 ?x}", L"\u20acx"},
      {"{\\rtf1 \\u8364\\b ?x}", L"\u20acx"},  // formatting words are no fallback
      {"{\\rtf1 \\uc3\\u8364 ab\\tab c}", L"\u20ac\tc"},
      {"{\\rtf1 \\uc2\\u21452\\'81\\'7ax}", L"\u53ccx"},
      {"{\\rtf1 \\u8364\t9}", L"\u20ac\t9"},  // a raw tab is a tab, not the fallback
      {"{\\rtf1 \\u8364\\~x}", L"\u20acx"},
      {"{\\rtf1 \\u8364\\\nx}", L"\u20ac\nx"},
  });
}

TEST_F(RtfForeignTest, TablesGiveTabSeparatedRows) {
  expectTexts({
      {"{\\rtf1 \\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
       "\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}",
       L"a\tb\nc\td\nafter"},
      {"{\\rtf1 \\pard\\intbl a\\cell\\cell c\\cell\\row}", L"a\t\tc"},
      {"{\\rtf1 \\pard\\intbl{a\\cell}{\\b b}\\cell{\\trowd\\row}}", L"a\tb"},
      {"{\\rtf1 x\ty\tz}", L"x\ty\tz"},
  });
}

TEST_F(RtfForeignTest, HeadersFootersAndAnnotationsAreNoTextButFootnotesAndListNumbersAre) {
  expectTexts({
      {"{\\rtf1{\\header \\pard 02.12.2021, page 10 of 10\\par}{\\footerr foot\\par}"
       "{\\headerf first}{\\footerl l}{\\headerl l}{\\headerr r}{\\footerf f}{\\footer x}"
       "{\\*\\annotation note}{\\annotation note}First\\par}",
       L"First"},
      {"{\\rtf1 a{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} \\tab text\\par more}b}",
       L"a[text more]b"},
      {"{\\rtf1 a{\\*\\footnote x}b}", L"a[x]b"},
      {"{\\rtf1 {\\listtext 10.\\tab}Item\\par{\\pntext\\'b7\\tab}Dot}", L"10.\tItem\n\u00b7\tDot"},
      // This program's own list numbers are made afresh at every save.
      {"{\\rtf1{\\*\\generator Zettora 7.0}{{\\listtext 1.\\tab}\\ls1{x}\\par}}", L"x"},
      {"{\\rtf1{\\*\\generator Other;}{{\\listtext 1.\\tab}\\ls1{x}\\par}}", L"1.\tx"},
  });
}

TEST_F(RtfForeignTest, CraftedSizesReadAsTheDefault) {
  wxRichTextRTFHandler::setFontSizeOffset(2);
  ASSERT_TRUE(load("{\\rtf1{\\fs20000 max}{\\fs20002 over}{\\fs2147483647 huge}{\\fs-40 neg}}"));
  EXPECT_EQ(10000 + 2, styleOf("max").GetFontSize());
  EXPECT_EQ(12 + 2, styleOf("over").GetFontSize());
  EXPECT_EQ(12 + 2, styleOf("huge").GetFontSize());
  EXPECT_EQ(12 + 2, styleOf("neg").GetFontSize());
  // A zoom below the file's size never gives a size below one point.
  wxRichTextRTFHandler::setFontSizeOffset(-20);
  ASSERT_TRUE(load("{\\rtf1{\\fs8 tiny}}"));
  EXPECT_EQ(1, styleOf("tiny").GetFontSize());
  wxRichTextRTFHandler::setFontSizeOffset(0);
}

// Files written by LibreOffice Writer (tests/data/make-rtf-fixtures.sh) and by hand in the
// styles of other writers: every character of the source arrives, nothing else does.
TEST_F(RtfForeignTest, FilesOfOtherWritersReadCharacterForCharacter) {
  for (const std::string name :
       {"libreoffice/scripts-and-symbols", "libreoffice/tabs-table-footnote",
        "foreign/word-charsets", "foreign/wordpad-cyrillic", "foreign/symbol-words"}) {
    ASSERT_TRUE(loadFixture(name + ".rtf")) << name;
    const wxString expected = expectedText(name + ".txt");
    ASSERT_FALSE(expected.IsEmpty()) << name;
    const wxString actual = text();
    EXPECT_EQ(expected, actual) << name << ": " << firstDifference(expected, actual);
  }
}
