// The strict UTF-8 decoder and encoder that every file the program reads and writes goes
// through: what counts as UTF-8, and what the Latin-1 fallback makes of the rest.
#include "core/TextConversionsUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sequence {
  const char* what;
  std::string bytes;
  bool valid;
  std::wstring decoded;  // when valid
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.what; }

class StrictUtf8 : public ::testing::TestWithParam<Sequence> {};

TEST_P(StrictUtf8, DecodesExactlyTheWellFormedSequences) {
  const Sequence& s = GetParam();
  EXPECT_EQ(utf8_is_valid(s.bytes), s.valid);
  wxString text = "left over";
  EXPECT_EQ(utf8_decode_strict(s.bytes, text), s.valid);
  if (s.valid) {
    EXPECT_EQ(text.ToStdWstring(), s.decoded);
    // What was read writes back as the same bytes.
    std::string again;
    ASSERT_TRUE(utf8_encode_strict(text, again));
    EXPECT_EQ(again, s.bytes);
  } else {
    EXPECT_TRUE(text.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrictUtf8,
    ::testing::Values(
        Sequence{"Empty", "", true, L""},
        Sequence{"Ascii", "key=value", true, L"key=value"},
        Sequence{"NulByteIsAcharacter", std::string("a\0b", 3), true, std::wstring(L"a\0b", 3)},
        Sequence{"TwoBytes", "\xC3\xA9", true, L"\u00e9"},
        Sequence{"ThreeBytes", "\xE2\x82\xAC", true, L"\u20ac"},
        Sequence{"FourBytes", "\xF0\x9F\x98\x80", true, L"\U0001F600"},
        Sequence{"LastBeforeSurrogates", "\xED\x9F\xBF", true, L"\ud7ff"},
        Sequence{"FirstAfterSurrogates", "\xEE\x80\x80", true, L"\ue000"},
        Sequence{"LastCodePoint", "\xF4\x8F\xBF\xBF", true, L"\U0010FFFF"},
        Sequence{"SmallestThreeByteForm", "\xE0\xA0\x80", true, L"\u0800"},
        Sequence{"SmallestFourByteForm", "\xF0\x90\x80\x80", true, L"\U00010000"},
        // Overlong forms: the line feed that would inject a preference key, the NUL.
        Sequence{"OverlongLineFeedIn3", "\xE0\x80\x8A", false, L""},
        Sequence{"OverlongNulIn3", "\xE0\x80\x80", false, L""},
        Sequence{"OverlongNulIn2", "\xC0\x80", false, L""},
        Sequence{"OverlongSlashIn2", "\xC1\xAF", false, L""},
        Sequence{"OverlongIn4", "\xF0\x8F\xBF\xBF", false, L""},
        Sequence{"LowSurrogate", "\xED\xA0\x80", false, L""},
        Sequence{"HighSurrogate", "\xED\xBF\xBF", false, L""},
        Sequence{"BeyondUnicode", "\xF4\x90\x80\x80", false, L""},
        Sequence{"LeadF5", "\xF5\x80\x80\x80", false, L""},
        Sequence{"LeadFF", "\xFF", false, L""},
        Sequence{"StrayContinuation", "a\x80", false, L""},
        Sequence{"TruncatedTwo", "\xC3", false, L""},
        Sequence{"TruncatedThree", "\xE2\x82", false, L""},
        Sequence{"TruncatedFour", "\xF0\x9F\x98", false, L""},
        Sequence{"ContinuationMissing", "\xE2(\xAC", false, L""},
        Sequence{"Latin1Umlaut", "/home/j\xFCrgen", false, L""}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.what); });

TEST(StrictUtf8Fallback, InvalidBytesBecomeTheirWindows1252CharactersAndValidOnesDecode) {
  // Each byte that starts no valid sequence stands for its Windows-1252 character; the
  // valid é around it stays.
  EXPECT_EQ(utf8_decode_or_windows1252(std::string("/home/j\xFCrgen")).ToStdWstring(),
            L"/home/j\u00fcrgen");
  EXPECT_EQ(utf8_decode_or_windows1252(std::string("\xC3\xA9|\xE0\x80\x80|\xC3\xA9")).ToStdWstring(),
            L"\u00e9|\u00e0\u20ac\u20ac|\u00e9");
  // Quotes and a dash from a Windows text; 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code
  // page leaves undefined, keep their value.
  EXPECT_EQ(utf8_decode_or_windows1252(std::string("\x93q\x94 \x96 \x81\x8D\x8F\x90\x9D\x9F")).ToStdWstring(),
            L"\u201cq\u201d \u2013 \u0081\u008d\u008f\u0090\u009d\u0178");
  // Whatever it gives can be written again.
  std::string out;
  EXPECT_TRUE(utf8_encode_strict(utf8_decode_or_windows1252(std::string("\xED\xA0\x80\xFF")), out));
}

TEST(StrictUtf8Encoder, RefusesCharactersWithoutAUtf8FormAndLeavesTheOutputAlone) {
  std::string out = "kept";
  wxString surrogate = "a";
  surrogate += wxUniChar(0xD800);
  EXPECT_FALSE(utf8_encode_strict(surrogate, out));
  wxString beyond = "b";
  beyond += wxUniChar(0x110000);
  EXPECT_FALSE(utf8_encode_strict(beyond, out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(utf8_encode_strict(wxString(L"\u00e9\U0001F600"), out));
  EXPECT_EQ(out, "kept\xC3\xA9\xF0\x9F\x98\x80");
}

}  // namespace
