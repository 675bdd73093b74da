// Stored text forms of colours and hotkeys, UTF-8 counting and encoding, and the path
// helpers: one table per function.
#include "core/FileUtils.h"
#include "core/TextConversions.h"
#include "core/TextConversionsUtf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <wx/filefn.h>

// Reading takes up to three numbers and keeps the low byte of each: 300 is 256 + 44 and gives 44,
// while -1 gives 255. Parsing stops at the first thing that is neither a number nor a comma in its
// place, and channels not reached stay 0. So "1 ,2,3" gives 1,0,0 because of the blank before the
// comma, though blanks before a number are skipped. Numbers too long for 64 bits wrap rather than
// clamp: the long negative one ends in byte 1, where the smallest long would give 0.
TEST(TextConversions, ColourTextsBothWays) {
  EXPECT_EQ(colourToText(wxColour(255, 0, 204)), "255,0,204");
  EXPECT_EQ(colourToText(wxColour(0, 0, 0)), "0,0,0");
  EXPECT_EQ(colourToText(wxColour(1, 22, 133, 7)), "1,22,133");  // alpha is not stored

  const struct {
    const char* text;
    unsigned char r, g, b;
  } cases[] = {
      {"255,0,204", 255, 0, 204},    {"128,128,128", 128, 128, 128},
      {"300,-1,5", 44, 255, 5},      {"256,512,-256", 0, 0, 0},
      {"1, 2,  3", 1, 2, 3},         {" 7,8,9", 7, 8, 9},
      {"10,20", 10, 20, 0},          {"10", 10, 0, 0},
      {"", 0, 0, 0},                 {"red", 0, 0, 0},
      {"1 ,2,3", 1, 0, 0},           {"1;2;3", 1, 0, 0},
      {"99999999999999999999,1,1", 255, 1, 1},  // 10^20 - 1: low byte 0xFF
      {"-99999999999999999999,1,1", 1, 1, 1},
      {"+5,6,7abc", 5, 6, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const wxColour colour = textToColour(c.text);
    EXPECT_EQ(colour, wxColour(c.r, c.g, c.b));
    EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
  }
}

// The first byte of a character decides how many bytes are stepped over. An invalid byte where a
// character should start makes the whole result 0, not the count so far: "ab\xF8" gives 0 although
// two good characters come first.
TEST(TextConversions, Utf8Counting) {
  const struct {
    std::string bytes;
    size_t characters;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 4},  // 1, 2, 3 and 4 bytes
      {"a\x80" "b", 0},                              // continuation byte where a character starts
      {"ab\xF8", 0},                                 // 11111xxx
      {"\xE2", 1},                                   // truncated character still counts
      {"ab\xF0\x9F", 3},
      {std::string("a\0b", 3), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(utf8_strlen(c.bytes), c.characters);
    EXPECT_EQ(utf8_strlen(c.bytes.cbegin(), c.bytes.cend()), c.characters);
  }
  // The range form stops at its end, also inside a string.
  const std::string text = "a\xC3\xA9xyz";
  // The bytes are a, C3, A9, x, y, z, so offset 3 lies just behind the second character and offset
  // 2 in its middle.
  EXPECT_EQ(utf8_strlen(text.cbegin(), text.cbegin() + 3), 2u);
  EXPECT_EQ(utf8_strlen(text.cbegin(), text.cbegin() + 2), 2u);  // runs past: counts once
  EXPECT_EQ(utf8_strlen(text.cbegin() + 1, text.cbegin() + 1), 0u);
}

// The count is in characters, the result in bytes: two steps over a four-byte and a three-byte
// character end at offset 7. A count of zero or below leaves the iterator where it was.
TEST(TextConversions, Utf8Advancing) {
  const struct {
    std::string bytes;
    int count;
    size_t offsetAfter;
  } cases[] = {
      {"a\xC3\xA9", 2, 3},   {"a\xC3\xA9z", 0, 0},  {"a\xC3\xA9z", -4, 0},
      {"a\x80zz", 3, 1},     // stays on the invalid byte
      {"\xF0\x9F\x98\x80\xE2\x82\xAC!", 2, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string::const_iterator position = c.bytes.cbegin();
    utf8_advance(position, c.count);
    EXPECT_EQ(static_cast<size_t>(position - c.bytes.cbegin()), c.offsetAfter);
    // The table is const, so the overload for mutable iterators needs a copy to walk through.
    std::string copy = c.bytes;
    std::string::iterator mutablePosition = copy.begin();
    utf8_advance(mutablePosition, c.count);
    EXPECT_EQ(static_cast<size_t>(mutablePosition - copy.begin()), c.offsetAfter);
  }
}

// The pairs 7F/80, 7FF/800 and FFFF/10000 are the borders where the encoding grows by a byte.
// Surrogates such as D800 are encoded like other three-byte values, while numbers below 0 or above
// 10FFFF give an empty string.
TEST(TextConversions, Utf8Encoding) {
  const struct {
    int32_t codePoint;
    std::string bytes;
  } cases[] = {
      {0x41, "A"},
      {0x00, std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xD800, "\xED\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x110000, ""},
      {-1, ""},
      {INT32_MIN, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(encode_utf8(c.codePoint), c.bytes) << c.codePoint;
}

// Only relative paths and those starting with ~ are resolved, so their expected folders are built
// from the current and home directories at run time.
TEST(FilePaths, DirectoryOfAPath) {
  const wxString cwd = wxGetCwd();
  const wxString home = wxGetHomeDir();
  const struct {
    wxString path;
    wxString folder;
  } cases[] = {
      {"/home/u/a.txt", "/home/u"},
      {"/a.txt", "/"},
      {"", ""},
      {"/home/u/dir/", "/home/u/dir"},
      {"/a/../b/c.txt", "/a/../b"},  // absolute paths are taken as they stand
      {"x/y.txt", cwd + "/x"},
      {"./x/../y.txt", cwd},
      {"~/notes.txt", home},
  };
  for (const auto& c : cases) EXPECT_EQ(getDirectory(c.path), c.folder) << c.path;
}

// A path over 60 characters keeps 40 of the folder and 20 of the name when both are long. When one
// part is short, it stays whole and the other gets what is left of 60: a six-character "/a.txt"
// leaves 54 for the folder.
TEST(FilePaths, ShortenedPathsForMenus) {
  const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
  auto run = [](char c, size_t n) { return wxString(c, n); };

  // 1 + 30 + 1 + 28 characters make 60, the longest path left alone.
  const wxString sixty = "/" + run('d', 30) + "/" + run('f', 28);
  ASSERT_EQ(sixty.length(), 60u);

  const wxString dir50 = "/" + run('d', 49);
  const wxString name30 = run('n', 30);
  const wxString dir70 = "/" + run('d', 69);
  const wxString name70 = run('r', 70);
  const wxString dir30 = "/" + run('d', 29);
  const wxString name40 = run('m', 40);
  const wxString accented = "/" + wxString(L'\u00e9', 69) + "/a.txt";  // counted in characters

  const struct {
    const char* what;
    wxString path;
    wxString shortened;
  } cases[] = {
      {"60 characters stay", sixty, sixty},
      {"short path stays", "/tmp/a.txt", "/tmp/a.txt"},
      {"long folder and long name", dir50 + "/" + name30,
       dir50.Left(40) + ellipsis + ("/" + name30).Left(20) + ellipsis},
      {"long folder, short name", dir70 + "/a.txt", dir70.Left(54) + ellipsis + "/a.txt"},
      {"long name under the root", "/" + name70, "/" + name70.Left(59) + ellipsis},
      {"short folder, long name", dir30 + "/" + name40, dir30 + ("/" + name40).Left(30) + ellipsis},
      {"non-ASCII counted as characters", accented,
       accented.BeforeLast('/').Left(54) + ellipsis + "/a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(getShortenPath(c.path), c.shortened);
  }
  // 40 + 1 + 20 + 1: the ellipses come on top of the 60 characters kept.
  EXPECT_EQ(getShortenPath(dir50 + "/" + name30).length(), 62u);
}
