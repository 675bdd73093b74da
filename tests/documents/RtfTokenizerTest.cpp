// The RTF reader's tokeniser and code pages, without a display.
#include "documents/RtfCodePage.h"
#include "documents/RtfTokenizer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Every control word of the input, in order (each after its backslash), and the bytes
// between them that are not part of a word.
struct Split {
  std::vector<std::string> words;
  std::string text;
};

Split split(const std::string& input) {
  Split result;
  RtfByteSource source(input.data(), input.size());
  while (!source.atEnd()) {
    const unsigned char byte = source.get();
    if (byte == '\\')
      result.words.push_back(RtfTokenizer::readTag(source).word);
    else
      result.text += static_cast<char>(byte);
  }
  return result;
}
}  // namespace

TEST(RtfTokenizerTest, WordsEndWhereTheReaderExpects) {
  struct Case {
    std::string input;
    std::vector<std::string> words;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"\\fs24 x", {"fs24"}, "x"},
      {"\\b0\\i", {"b0", "i"}, ""},
      {"\\fi-360", {"fi-360"}, ""},
      {"\\u8364\\'3f", {"u8364", "'3f"}, ""},
      {"\\uc2\\u8364 ab c", {"uc2", "u8364"}, "ab c"},
      {"\\'e9x", {"'e9"}, "x"},
      {"\\'a4<62000> x", {"'a4<62000>"}, "x"},
      {"\\'a4<62000>(x)", {"'a4<62000>"}, "(x)"},
      {"\\'a4 x", {"'a4"}, " x"},
      {"\\~b", {"u160"}, "b"},
      {"\\_b", {"u8209"}, "b"},
      {"\\-x\\|y\\:z", {"", "", ""}, "xyz"},
      {"\\f1\\froman\\fcharset0 Times;", {"f1", "froman", "fcharset0"}, "Times;"},
      {"\\cf12 red", {"cf12"}, "red"},
      {"\\par}", {"par"}, "}"},
      {"\\deff0{", {"deff0"}, "{"},
      {"\\ansicpg1251\n", {"ansicpg1251"}, "\n"},
      {"\\*\\generator", {"*", "generator"}, ""},
      {"\\u-3913 x", {"u-3913"}, "x"},
      {"\\u-21504?.", {"u-21504"}, "?."},
      {"\\uc-1 x", {"uc-1"}, "x"},
      {"\\", {""}, ""},
      {"\\'e", {"'e"}, ""},
  };
  for (const Case& c : cases) {
    const Split result = split(c.input);
    EXPECT_EQ(c.words, result.words) << c.input;
    EXPECT_EQ(c.text, result.text) << c.input;
  }
}

TEST(RtfTokenizerTest, SymbolsAreToldApartFromWrittenUnicodeWords) {
  const std::string input = "~u160 ";
  RtfByteSource source(input.data(), input.size());
  const RtfToken symbol = RtfTokenizer::readTag(source);
  EXPECT_EQ("u160", symbol.word);
  EXPECT_TRUE(symbol.fromSymbol);
  const RtfToken written = RtfTokenizer::readTag(source);
  EXPECT_EQ("u160", written.word);
  EXPECT_FALSE(written.fromSymbol);
  EXPECT_TRUE(source.atEnd());
}

TEST(RtfTokenizerTest, NumbersAreReadLikeScanfAndClamped) {
  long n = 0;
  EXPECT_TRUE(RtfTokenizer::numberAfter("fs24", 2, n));
  EXPECT_EQ(24, n);
  EXPECT_TRUE(RtfTokenizer::numberAfter("fi-360", 2, n));
  EXPECT_EQ(-360, n);
  EXPECT_TRUE(RtfTokenizer::numberAfter("cf99999999999999999999", 2, n));
  EXPECT_EQ(2147483647, n);
  EXPECT_TRUE(RtfTokenizer::numberAfter("u-99999999999999999999", 1, n));
  EXPECT_EQ(-2147483647L - 1, n);
  EXPECT_FALSE(RtfTokenizer::numberAfter("fnil", 1, n));
  EXPECT_FALSE(RtfTokenizer::numberAfter("uc", 2, n));
  EXPECT_FALSE(RtfTokenizer::numberAfter("u-", 1, n));
  EXPECT_TRUE(RtfTokenizer::sameWord("PAR", "par"));
  EXPECT_FALSE(RtfTokenizer::sameWord("pard", "par"));
}

TEST(RtfCodePageTest, SingleByteCodePagesAndTheirFallBack) {
  const RtfCodePage western(1252);
  EXPECT_EQ(1252, western.number());
  EXPECT_EQ(wxUniChar(0xE9), western.decode(0xE9));
  EXPECT_EQ(wxUniChar(0x20AC), western.decode(0x80));
  EXPECT_EQ(wxUniChar(0), western.decode(0x81));  // no character in 1252

  const RtfCodePage cyrillic(1251);
  EXPECT_EQ(1251, cyrillic.number());
  EXPECT_EQ(wxUniChar(0x0439), cyrillic.decode(0xE9));  // й, not щ
  EXPECT_EQ(wxUniChar(0x0449), cyrillic.decode(0xF9));

  for (long unknown : {0L, -5L, 99999L, 65001L, 2147483647L}) {
    const RtfCodePage fallBack(unknown);
    EXPECT_EQ(1252, fallBack.number()) << unknown;
    EXPECT_EQ(wxUniChar(0xE9), fallBack.decode(0xE9)) << unknown;
  }
}

TEST(RtfCodePageTest, DoubleBytePagesPairALeadByteWithTheNext) {
  const RtfCodePage japanese(932);
  ASSERT_EQ(932, japanese.number());
  EXPECT_TRUE(japanese.isLeadByte(0x82));
  EXPECT_FALSE(japanese.isLeadByte('A'));
  EXPECT_EQ(wxUniChar(0x3042), japanese.decodePair(0x82, 0xA0));  // あ
  EXPECT_EQ(wxUniChar('A'), japanese.decode('A'));
  EXPECT_EQ(wxUniChar(0), japanese.decodePair(0x82, 0x01));
  EXPECT_EQ(wxUniChar(0), japanese.decodePair('A', 'B'));
  // Every pair decodes to a character or to nothing, never to something broken.
  for (int lead = 0x81; lead < 0x100; ++lead)
    for (int trail = 0; trail < 0x100; trail += 7) {
      const wxUint32 code = japanese.decodePair(lead, trail).GetValue();
      EXPECT_TRUE(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF));
    }
}
