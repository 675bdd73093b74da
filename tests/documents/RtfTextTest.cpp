#include "documents/RtfText.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

namespace {
std::string escaped(const wxString& text) {
  std::string out;
  RtfText::appendEscapedRunText(out, text);
  return out;
}
// Whether a brace stands in the text without a backslash before it.
bool hasBareBrace(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '{' || text[i] == '}')
      return true;
  }
  return false;
}
}  // namespace

TEST(RtfText, RunTextEscapes) {
  const struct {
    wxString text;
    std::string written;
  } cases[] = {
      {"a{b}\\c", "a\\{b\\}\\\\c"},
      {L"\u00e9", "\\'e9"},
      // 128-159 stand for other characters in code page 1252, which "\'hh" means.
      {L"\u0080\u0093\u009f\u00a0\u00ff", "\\u128\\'3f\\u147\\'3f\\u159\\'3f\\'a0\\'ff"},
      {L"\u20ac", "\\u8364\\'3f"},
      {wxString(wxUniChar(0x1F600)), "\\u128512\\'3f"},
      {"a\tb", "a\\tab b"},
      {"a" + wxString(wxRichTextLineBreakChar) + "b", "a\\line \nb"},
      // Control characters read back as themselves.
      {"a\fb\x07\x01\x7f" "c", "a\\u12\\'3fb\\u7\\'3f\\u1\\'3f\\u127\\'3fc"},
      {"plain ASCII ~!", "plain ASCII ~!"},
      {"###comment_start###", "\\'23##comment_start###"},
      {"a ####comment_end### #", "a #\\'23##comment_end### #"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, escaped(c.text)) << c.written;
}

TEST(RtfText, HeadTextEscapesReadBackUnchanged) {
  const wxString formats[] = {
      "#HH:MM:SS-m#",
      "{HH:MM:SS}",
      "\\HH\\MM\\",
      L"\u00abHH:MM\u00bb",
      L"\u2039HH\u203a:MM \u20ac",
      "\\u8364 literal",
      wxString(wxUniChar(0x1F600)) + "1",
      "Odd\x05" "Face;Semi\x7f",
  };
  for (const wxString& format : formats) {
    const std::string head = RtfText::escapeHeadText(format);
    EXPECT_FALSE(hasBareBrace(head)) << head;
    // Bytes are read back as the characters of the same code, as the reader does.
    wxString read;
    for (unsigned char byte : head) read += wxUniChar(static_cast<wxUint32>(byte));
    EXPECT_EQ(format, RtfText::unescapeHeadText(read)) << head;
  }
  EXPECT_EQ("\\{HH\\}", RtfText::escapeHeadText("{HH}"));
  EXPECT_EQ("\xAB" "HH", RtfText::escapeHeadText(L"\u00abHH"));
  EXPECT_EQ("\\u8249\\'3fHH", RtfText::escapeHeadText(L"\u2039HH"));
  // A control character has no byte the reader keeps, and ";" would end a face name.
  EXPECT_EQ("A\\u5\\'3fB\\u59\\'3f", RtfText::escapeHeadText("A\x05" "B;"));
}
