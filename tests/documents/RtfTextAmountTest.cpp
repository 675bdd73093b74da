/*
 * Checks the number of characters rtfTextAmount finds in RTF source, first over a table of inputs
 * with a limit none of them reaches, then with a limit that cuts the count short.
 */
#include "documents/RtfTextAmount.h"

#include <gtest/gtest.h>
#include <string>

// What counts as text: characters, escapes, Unicode characters without their fallback and
// paragraph ends; what does not: control words, tables, pictures, binary data, "\*" groups.
TEST(RtfTextAmount, CountsTheTextAReaderWouldMake) {
  struct Case {
    const char* rtf;
    std::size_t characters;
  };
  const Case cases[] = {
      {"{\\rtf1 Hello}", 5},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
       "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Long title}}Hi\\par there}",
       8},
      {"{\\rtf1 caf\\'e9 \\u8364\\'3f x}", 8},
      {"{\\rtf1 \\{braces\\} and \\\\}", 14},
      {"{\\rtf1 A{\\*\\generator Writer 7;}B}", 2},
      {"{\\rtf1 A{\\pict\\pngblip\\picw10 89504e470d0a1a0a}B}", 2},
      {"{\\rtf1 A{\\*\\shppict{\\pict\\jpegblip\\bin6 {}\\\\}x}}B}", 2},
      {"{\\rtf1\\pard\\plain \\ltrpar\\ql\\f1\\fs24\\lang1031 {\\rtlch\\fcs1 \\af0 \\insrsid1 Ab "
       "{\\b cd}\\par }}",
       6},
      {"{\\rtf1 line\\line next\\tab end\r\n}", 13},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rtfTextAmount(c.rtf, 1000), c.characters) << c.rtf;
}

TEST(RtfTextAmount, StopsCountingOncePastTheLimit) {
  const std::string rtf = "{\\rtf1 " + std::string(100000, 'x') + "}";
  EXPECT_EQ(rtfTextAmount(rtf, 200000), 100000u);
  // The result is one more than the limit, which tells "too much" from "exactly 10".
  EXPECT_EQ(rtfTextAmount(rtf, 10), 11u);
}
