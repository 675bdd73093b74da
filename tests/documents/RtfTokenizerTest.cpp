// The RTF reader's tokeniser and code pages, without a display.
#include "documents/RtfCodePage.h"
#include "documents/RtfControlWords.h"
#include "documents/RtfTokenizer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Every control word of the input, in order (as written after its backslash), and the
// bytes between them that are not part of a word.
struct Split {
  std::vector<std::string> words;
  std::string text;
};

// Drives the tokeniser as a reading loop would: the backslash is taken here, and readTag continues
// from the byte after it. A blank that ends a word is consumed with the word, so "\fs24 x" leaves
// just "x" as text, while braces and line ends stay in the text. The words are copied into
// strings, so the result does not depend on the input.
Split split(const std::string& input) {
  Split result;
  RtfByteSource source(input.data(), input.size());
  while (!source.atEnd()) {
    const unsigned char byte = source.get();
    if (byte == '\\')
      result.words.emplace_back(RtfTokenizer::readTag(source).word);
    else
      result.text += static_cast<char>(byte);
  }
  return result;
}

RtfToken tokenOf(const std::string& input) {
  // The callers look at the token after this function has returned, so the bytes it was read from
  // are kept in a static string. The next call overwrites them, which means one token has to be
  // finished with before another is made.
  static std::string keep;
  keep = input;
  RtfByteSource source(keep.data(), keep.size());
  return RtfTokenizer::readTag(source);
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
      {"\\fs24x", {"fs24"}, "x"},
      {"\\b0\\i", {"b0", "i"}, ""},
      {"\\b0x", {"b0"}, "x"},
      {"\\fi-360", {"fi-360"}, ""},
      {"\\u8364\\'3f", {"u8364", "'3f"}, ""},
      {"\\uc2\\u8364 ab c", {"uc2", "u8364"}, "ab c"},
      {"\\'e9x", {"'e9"}, "x"},
      {"\\'a4<62000> x", {"'a4<62000>"}, "x"},
      {"\\'a4<62000>(x)", {"'a4<62000>"}, "(x)"},
      {"\\'a4 x", {"'a4"}, " x"},
      {"\\~b", {"~"}, "b"},
      {"\\_b", {"_"}, "b"},
      {"\\-x\\|y\\:z", {"-", "|", ":"}, "xyz"},
      {"\\f1\\froman\\fcharset0 Times;", {"f1", "froman", "fcharset0"}, "Times;"},
      {"\\cf12 red", {"cf12"}, "red"},
      {"\\par}", {"par"}, "}"},
      {"\\deff0{", {"deff0"}, "{"},
      {"\\ansicpg1251\n", {"ansicpg1251"}, "\n"},
      {"\\*\\generator", {"*", "generator"}, ""},
      {"\\u-3913 x", {"u-3913"}, "x"},
      {"\\u-21504?.", {"u-21504"}, "?."},
      {"\\uc-1 x", {"uc-1"}, "x"},
      {"\\emdash-", {"emdash"}, "-"},
      {"\\tab;", {"tab"}, ";"},
      {"\\", {""}, ""},
      {"\\'e", {"'e"}, ""},
  };
  for (const Case& c : cases) {
    const Split result = split(c.input);
    EXPECT_EQ(c.words, result.words) << c.input;
    EXPECT_EQ(c.text, result.text) << c.input;
  }
}

TEST(RtfTokenizerTest, EachWordIsReadOnceIntoNameParameterAndIdentifier) {
  struct Case {
    std::string input;
    RtfWordId id;
    std::string name;
    bool hasParam;
    long param;
  };
  // The inputs have no backslash, since readTag starts behind it. Related words share an
  // identifier but keep their spelling in the name: "headerl" and "footerf" are both HEADER. In
  // "'e9" the digits are no parameter, so the name is just the quote mark, and a number too large
  // for the parameter is held at 2147483647.
  const std::vector<Case> cases = {
      {"fs24", RtfWordId::FS, "fs", true, 24},
      {"b0", RtfWordId::B, "b", true, 0},
      {"b", RtfWordId::B, "b", false, 0},
      {"ul", RtfWordId::UL, "ul", false, 0},
      {"ulnone", RtfWordId::ULNONE, "ulnone", false, 0},
      {"u-3913", RtfWordId::UNICODE_CHAR, "u", true, -3913},
      {"cf99999999999999999999", RtfWordId::CF, "cf", true, 2147483647},
      {"PAR", RtfWordId::PAR, "PAR", false, 0},  // words are known in any case
      {"pard", RtfWordId::UNKNOWN, "pard", false, 0},
      {"fonttbl", RtfWordId::FONTTBL, "fonttbl", false, 0},
      {"fcharset204", RtfWordId::UNKNOWN, "fcharset", true, 204},
      {"headerl", RtfWordId::HEADER, "headerl", false, 0},
      {"footerf", RtfWordId::HEADER, "footerf", false, 0},
      {"pntext", RtfWordId::LISTTEXT, "pntext", false, 0},
      {"nestcell", RtfWordId::CELL, "nestcell", false, 0},
      {"rquote", RtfWordId::SYMBOL, "rquote", false, 0},
      {"'e9", RtfWordId::HEX_ESCAPE, "'", false, 0},
      {"*", RtfWordId::IGNORABLE, "*", false, 0},
      {"~", RtfWordId::SYMBOL, "~", false, 0},
      {"|", RtfWordId::EMPTY_SYMBOL, "|", false, 0},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", RtfWordId::UNKNOWN,
       "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", false, 0},
  };
  for (const Case& c : cases) {
    const RtfToken token = tokenOf(c.input);
    EXPECT_EQ(c.id, token.id) << c.input;
    EXPECT_EQ(c.name, std::string(token.name)) << c.input;
    EXPECT_EQ(c.hasParam, token.hasParam) << c.input;
    // Without a number in the input the 0 in the table is only a filler, so the parameter is not
    // compared.
    if (c.hasParam) {
      EXPECT_EQ(c.param, token.param) << c.input;
    }
  }
}

TEST(RtfTokenizerTest, BinaryDataIsTakenWholeWhateverItHolds) {
  struct Case {
    std::string input;
    std::string data;
    std::string after;  // what the source holds after the word
  };
  // The first input needs its length spelled out because its data holds a zero byte, where a plain
  // literal would end: 6 bytes for "\bin6 ", 6 of data and 5 for " rest" make 17. The one blank
  // after the number ends the word and is not part of the data; a missing, zero or negative count
  // gives empty data but still takes that blank.
  const std::vector<Case> cases = {
      {std::string("\\bin6 }{\\b\0\xff rest", 17), std::string("}{\\b\0\xff", 6), " rest"},
      {"\\bin6 }{\\b\\x}rest", "}{\\b\\x", "}rest"},
      {"\\bin3{x}y", "{x}", "y"},  // no blank: the data starts right after the number
      {"\\bin0 {x}", "", "{x}"},
      {"\\bin {x}", "", "{x}"},
      {"\\bin-4 {x}", "", "{x}"},
      {"\\bin50604 }{", "}{", ""},  // a count past the end takes the rest
      {"\\bin99999999999 ab", "ab", ""},
  };
  for (const Case& c : cases) {
    RtfByteSource source(c.input.data(), c.input.size());
    source.get();  // the backslash
    const RtfToken token = RtfTokenizer::readTag(source);
    EXPECT_EQ(RtfWordId::BIN, token.id) << c.input;
    EXPECT_EQ(c.data, std::string(token.data)) << c.input;
    // The position is the offset of the first unread byte, so the rest of the input from there
    // shows that neither too much nor too little was taken. At the very end of the input this
    // gives an empty string.
    EXPECT_EQ(c.after, std::string(c.input, source.position())) << c.input;
  }
}

TEST(RtfTokenizerTest, SymbolWordsStandForTheirCharacters) {
  struct Case {
    const char* name;
    std::uint32_t character;
  };
  // A result of 0 means that the name stands for no single character here; "par" for one has an
  // identifier of its own, PAR.
  const std::vector<Case> cases = {
      {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
      {"emdash", 0x2014},  {"endash", 0x2013},  {"bullet", 0x2022},    {"emspace", 0x2003},
      {"enspace", 0x2002}, {"qmspace", 0x2005}, {"~", 0x00A0},         {"_", 0x2011},
      {"-", 0x00AD},       {"zwj", 0x200D},     {"zwnj", 0x200C},      {"ltrmark", 0x200E},
      {"rtlmark", 0x200F}, {"par", 0},          {"tab", 0},            {"quote", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.character, RtfControlWords::symbolCharacter(c.name)) << c.name;
    // The lookup is checked just for spelled-out names; the table of words above covers "~"
    // through readTag instead.
    if (c.character != 0 && std::string(c.name).size() > 1) {
      EXPECT_EQ(RtfWordId::SYMBOL, RtfControlWords::lookup(c.name)) << c.name;
    }
  }
}

// The second argument is the offset at which the number has to start: in "fi-360" offset 2 is the
// minus sign, giving -360. The result tells whether a number stood there, and a lone minus sign is
// none.
TEST(RtfTokenizerTest, NumbersAreReadLikeScanfAndClamped) {
  long n = 0;
  EXPECT_TRUE(RtfTokenizer::numberAfter("fs24", 2, n));
  EXPECT_EQ(24, n);
  EXPECT_TRUE(RtfTokenizer::numberAfter("fi-360", 2, n));
  EXPECT_EQ(-360, n);
  EXPECT_TRUE(RtfTokenizer::numberAfter("cf99999999999999999999", 2, n));
  EXPECT_EQ(2147483647, n);
  EXPECT_TRUE(RtfTokenizer::numberAfter("u-99999999999999999999", 1, n));
  // Written as a subtraction because 2147483648 does not fit a 32-bit long, and the minus sign
  // would be applied only after the literal had been given its type.
  EXPECT_EQ(-2147483647L - 1, n);
  EXPECT_FALSE(RtfTokenizer::numberAfter("fnil", 1, n));
  EXPECT_FALSE(RtfTokenizer::numberAfter("uc", 2, n));
  EXPECT_FALSE(RtfTokenizer::numberAfter("u-", 1, n));
  // Case is ignored but the whole word must match, so "pard" is not taken for the "par" it begins
  // with.
  EXPECT_TRUE(RtfTokenizer::sameWord("PAR", "par"));
  EXPECT_FALSE(RtfTokenizer::sameWord("pard", "par"));
}

TEST(RtfCodePageTest, SingleByteCodePagesAndTheirFallBack) {
  const RtfCodePage western(1252);
  EXPECT_EQ(1252, western.number());
  EXPECT_EQ(wxUniChar(0xE9), western.decode(0xE9));
  EXPECT_EQ(wxUniChar(0x20AC), western.decode(0x80));
  // A zero character is the sign for a byte that has no meaning in the code page.
  EXPECT_EQ(wxUniChar(0), western.decode(0x81));  // no character in 1252

  const RtfCodePage cyrillic(1251);
  EXPECT_EQ(1251, cyrillic.number());
  EXPECT_EQ(wxUniChar(0x0439), cyrillic.decode(0xE9));  // й, not щ
  EXPECT_EQ(wxUniChar(0x0449), cyrillic.decode(0xF9));

  // With a number it cannot use, the object reports 1252, the page it really decodes with, and not
  // the number asked for.
  for (long unknown : {0L, -5L, 99999L, 65001L, 2147483647L}) {
    const RtfCodePage fallBack(unknown);
    EXPECT_EQ(1252, fallBack.number()) << unknown;
    EXPECT_EQ(wxUniChar(0xE9), fallBack.decode(0xE9)) << unknown;
  }
}

TEST(RtfCodePageTest, FontCharacterSetsNameTheirCodePages) {
  struct Case {
    long charset;
    long codePage;
  };
  // 0 as a result means that the character set names no code page, both for known sets such as 2
  // and for unknown or negative numbers. It differs from 1252, which character set 0 names
  // outright.
  const std::vector<Case> cases = {
      {0, 1252},   {1, 0},      {2, 0},      {77, 10000}, {128, 932},  {129, 949},
      {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
      {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
      {3, 0},      {-1, 0},     {99999, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.codePage, RtfCodePage::forCharset(c.charset)) << c.charset;
    // Every code page a character set names can be opened.
    if (c.codePage != 0) {
      // A page that could not be opened would fall back to 1252 and report that number, so getting
      // the same number back proves it was opened.
      EXPECT_EQ(c.codePage, RtfCodePage(c.codePage).number()) << c.charset;
    }
  }
}

TEST(RtfCodePageTest, DoubleBytePagesPairALeadByteWithTheNext) {
  const RtfCodePage japanese(932);
  // Stops the test here if the page fell back to 1252, since the checks below only make sense for
  // a double-byte page.
  ASSERT_EQ(932, japanese.number());
  EXPECT_TRUE(japanese.isLeadByte(0x82));
  EXPECT_FALSE(japanese.isLeadByte('A'));
  EXPECT_EQ(wxUniChar(0x3042), japanese.decodePair(0x82, 0xA0));  // あ
  EXPECT_EQ(wxUniChar('A'), japanese.decode('A'));
  // Both halves have to fit: 0x01 cannot follow a lead byte, and in the next check 'A' is no lead
  // byte at all. Either way the pair gives the zero character.
  EXPECT_EQ(wxUniChar(0), japanese.decodePair(0x82, 0x01));
  EXPECT_EQ(wxUniChar(0), japanese.decodePair('A', 'B'));
  // Every pair decodes to a character or to nothing, never to something broken.
  for (int lead = 0x81; lead < 0x100; ++lead)
    for (int trail = 0; trail < 0x100; trail += 7) {
      // The value must be within Unicode and outside 0xD800 to 0xDFFF, as half of a surrogate pair
      // is no character; 0 passes as "nothing". Second bytes are sampled in steps of 7, from 0 to
      // 252, which makes 37 for each first byte. The first bytes include some that start no pair
      // in this page, such as 0xB1.
      const wxUint32 code = japanese.decodePair(lead, trail).GetValue();
      EXPECT_TRUE(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF));
    }
}
