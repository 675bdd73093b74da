/*
 * Builds an RTF file as one string from fixed text blocks and words drawn from a seeded number
 * sequence. The head opens the outermost group, the loop appends paragraphs whose groups close
 * themselves, and the last append closes the outer group. The generator is local to the call, so
 * its draws depend on the two arguments alone; adding, dropping or reordering a draw changes what
 * follows it.
 */
#include "GeneratedDecision.h"

#include <cstdint>

namespace zt::bench {

namespace {
// A fixed sequence, so that every run reads the same file.
class Sequence {
 public:
  // Unsigned overflow wraps, so the state runs modulo 2^32. Its low 8 bits repeat after short
  // cycles and are dropped, which leaves values from 0 to 16777215.
  std::uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // bound must not be 0; the result runs from 0 to bound - 1.
  size_t below(size_t bound) { return next() % bound; }

 private:
  std::uint32_t state = 20240305u;
};

const char* const WORDS[] = {
    "der",  "Kl\\'e4ger", "beantragt", "das",   "Urteil",      "des",     "Landgerichts",
    "aufzuheben", "und",  "die",       "Beklagte", "zu",       "verurteilen", "an",
    "ihn",  "Euro",       "nebst",     "Zinsen", "zu",          "zahlen",  "Gr\\'fcnde",
    "Berufung",   "ist",  "zul\\'e4ssig", "und", "begr\\'fcndet", "Senat", "\\'a7 823 BGB",
};
constexpr size_t WORD_COUNT = sizeof WORDS / sizeof WORDS[0];
// Compared with an index that starts at 0, so the picture sits inside the 222nd paragraph, and a
// call for 221 or fewer has none.
constexpr size_t PICTURE_AFTER = 221;

const char HEAD[] =
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\deflang1031\\deflangfe1031\n"
    "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
    "Roman;}{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright"
    "\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs24\\alang1025 \\ltrch\\fcs0 \\fs24\\lang1031"
    "\\langfe1031\\cgrid\\langnp1031\\langfenp1031 \\snext0 \\sqformat \\spriority0 Normal;}}\n"
    "{\\info{\\title Urteil}{\\author Gericht}{\\creatim\\yr2024\\mo3\\dy5\\hr10\\min2}}\n"
    "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134\\gutter0\\ltrsect\n";

const char PARAGRAPH[] =
    "\\pard\\plain \\ltrpar\\qj \\li0\\ri0\\sa120\\sl360\\slmult1\\widctlpar\\wrapdefault"
    "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af1\\afs24"
    "\\alang1025 \\ltrch\\fcs0 \\f1\\fs24\\lang1031\\langfe1031\\cgrid\\langnp1031\\langfenp1031 ";

// Leaves three groups open and ends in a bare \bin: the byte count, one space, the data and three
// closing braces must follow.
const char PICTURE[] =
    "{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 {\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn "
    "shapeType}{\\sv 75}}}\\picscalex100\\picscaley100\\picw5000\\pich3000\\picwgoal2835"
    "\\pichgoal1701\\jpegblip\\bin";
}  // namespace

std::string wordProcessorDecisionRtf(size_t paragraphs, size_t pictureBytes) {
  Sequence random;
  std::string rtf = HEAD;
  for (size_t i = 0; i < paragraphs; ++i) {
    const std::string revision = std::to_string(1000000 + i);
    rtf += PARAGRAPH;
    rtf += "{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid" + revision + " ";
    const size_t words = 8 + random.below(52);
    for (size_t w = 0; w < words; ++w) {
      if (w > 0) rtf += ' ';
      rtf += WORDS[random.below(WORD_COUNT)];
    }
    rtf += "}";
    if (i % 7 == 0)
      rtf += "{\\rtlch\\fcs1 \\ab\\af1 \\ltrch\\fcs0 \\b\\insrsid" + revision + "  Rn. " +
             std::to_string(i) + "}";
    if (i == PICTURE_AFTER) {
      rtf += PICTURE + std::to_string(pictureBytes) + " ";
      // A JPEG's start and end markers around bytes of every value.
      std::string data = "\xff\xd8\xff\xe0";
      while (data.size() + 2 < pictureBytes) data += static_cast<char>(random.next() & 0xff);
      data += "\xff\xd9";
      // The length must equal the number written after \bin, or a reader would take braces for
      // data or data for RTF. The cut matters only below 6 bytes, where the markers alone are
      // longer.
      rtf += data.substr(0, pictureBytes);
      rtf += "}}}";
    }
    rtf += "{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid" + revision + " \\par }\n";
  }
  rtf += "}";
  return rtf;
}

}  // namespace zt::bench
