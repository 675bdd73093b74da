// Stored font texts, the transcript file-type test and the gradient drawing helper: the
// pieces of the conversions that need toolkit fonts, handlers and bitmaps.
#include "core/FileUtils.h"
#include "core/GradientRect.h"
#include "core/TextConversions.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

// The fields are face, size, bold, underlined and italic. An underlined italic Serif of 10 points
// therefore reads "Serif:10:0:1:1". Weights other than bold, such as light, are written as 0, and
// a font that is not valid becomes "!".
TEST(FontText, FontsToText) {
  const struct {
    wxFont font;
    const char* text;
  } cases[] = {
      {wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Sans"),
       "Sans:12:1:0:0"},
      {wxFont(10, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, true, "Serif"),
       "Serif:10:0:1:1"},
      {wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false, "Sans"),
       "Sans:9:0:0:0"},
      {wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_SLANT, wxFONTWEIGHT_NORMAL, false, "Sans"),
       "Sans:9:0:0:0"},  // slanted is not italic
      {wxNullFont, "!"},
  };
  for (const auto& c : cases) EXPECT_EQ(fontToText(c.font), c.text);
}

TEST(FontText, TextsToFonts) {
  // Flags are compared as numbers, so "01" sets italic while "-1" and "2" set nothing. A size that
  // is no number and one that is out of use differ: "Sans:x:1:1:1" loses its flags along with the
  // size, but "Sans:0:1:0:0" falls back to 12 and stays bold.
  const struct {
    const char* text;
    const char* face;
    int size;
    bool bold, underlined, italic;
  } cases[] = {
      {"Serif:10:0:1:1", "Serif", 10, false, true, true},
      {"Sans:12:1:0:0", "Sans", 12, true, false, false},
      {":9:0:0:0", "", 9, false, false, false},
      {"Sans:12:2:0:0", "Sans", 12, false, false, false},  // only exactly 1 counts
      {"Sans:12:1:-1:01", "Sans", 12, true, false, true},
      {"Sans", "Sans", 12, false, false, false},          // missing fields: 12, flags off
      {"Sans:14", "Sans", 14, false, false, false},
      {"Sans:x:1:1:1", "Sans", 12, false, false, false},
      {"Sans:0:1:0:0", "Sans", 12, true, false, false},   // no usable size
      {"Sans:-5:0:0:0", "Sans", 12, false, false, false},
      {"Sans:99999999999:0:0:0", "Sans", 12, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const wxFont font = textToFont(c.text);
    ASSERT_TRUE(font.IsOk());
    // Without a face in the text the toolkit picks one, which depends on the system, so there is
    // nothing fixed to compare.
    if (*c.face) {
      EXPECT_EQ(font.GetFaceName(), c.face);
    }
    EXPECT_EQ(font.GetPointSize(), c.size);
    EXPECT_EQ(font.GetWeight(), c.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(font.GetUnderlined(), c.underlined);
    EXPECT_EQ(font.GetStyle(), c.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  }
  // A leading "!" means no font, whatever follows it, which is the form the default of
  // TIMESTAMP_FONT has.
  EXPECT_FALSE(textToFont("!Serif:10:0:1:1").IsOk());
  EXPECT_FALSE(textToFont("!").IsOk());

  // A stored font comes back as the same text.
  for (const char* text : {"Serif:10:0:1:1", "Sans:12:1:0:0", "DejaVu Sans Mono:11:0:0:1"})
    EXPECT_EQ(fontToText(textToFont(text)), text);
}

TEST(FileType, TranscriptsAreKnownByTheRegisteredHandlers) {
  // The handler list is static in the toolkit, so it is emptied first to keep handlers left from
  // elsewhere out of the result. The list owns what is added to it, and the same call deletes the
  // handlers at the end.
  wxRichTextBuffer::CleanUpHandlers();
  wxRichTextBuffer::AddHandler(new wxRichTextPlainTextHandler("RTF", "rtf", wxRICHTEXT_TYPE_RTF));
  wxRichTextBuffer::AddHandler(new wxRichTextPlainTextHandler("Text", "txt", wxRICHTEXT_TYPE_TEXT));
  wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
  // Only the last extension counts, in any letter case: "a.b.xml" passes and "talk.rtf.bak" does
  // not. A dot in a folder name is no extension, and neither is a bare "rtf".
  const struct {
    const char* name;
    bool supported;
  } cases[] = {
      {"talk.rtf", true},      {"/home/u/talk.RTF", true}, {"notes.Txt", true},
      {"a.b.xml", true},       {"audio.mp3", false},       {"", false},
      {"rtf", false},          {"/dir.rtf/file", false},   {"talk.rtf.bak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSupportedTextFile(c.name), c.supported) << c.name;
  wxRichTextBuffer::CleanUpHandlers();
  // The same kind of name passed above, so the answer comes from the registered handlers and not
  // from a fixed list.
  EXPECT_FALSE(isSupportedTextFile("talk.rtf"));
}

namespace {

// Along the gradient from blue to yellow, red and green rise together. A colour with red 10 and
// green 200 therefore cannot occur in it, and a pixel equal to this one was not painted.
const wxColour kBackground(10, 200, 30);

// Draws on a canvas of 60 by 40 with the rectangle starting at (5, 5). A size of 40 by 20 thus
// covers x from 5 to 44 and y from 5 to 24, which the sample points in the tests rely on.
wxImage drawOnCanvas(int width, int height, int radius, const wxBrush& brush,
                     wxDirection direction = wxEAST) {
  wxBitmap canvas(60, 40, 24);
  {
    // The block ends the life of the drawing context, which releases the bitmap before it is
    // converted to an image.
    wxMemoryDC dc(canvas);
    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    dc.SetBrush(brush);
    drawGradiendRoundedRect(dc, wxRect(5, 5, width, height), radius, wxColour(0, 0, 255),
                            wxColour(255, 255, 0), direction);
  }
  return canvas.ConvertToImage();
}

wxColour pixel(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool untouched(const wxImage& image) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (pixel(image, x, y) != kBackground) return false;
  return true;
}

}  // namespace

TEST(GradientRect, EmptyRectanglesDrawNothing) {
  EXPECT_TRUE(untouched(drawOnCanvas(0, 20, 4, *wxWHITE_BRUSH)));
  EXPECT_TRUE(untouched(drawOnCanvas(20, 0, 4, *wxWHITE_BRUSH)));
  EXPECT_TRUE(untouched(drawOnCanvas(-3, 20, 4, *wxWHITE_BRUSH)));
}

TEST(GradientRect, FillsTheRoundedShapeWithTheGradientOnly) {
  // Radius 0: the whole rectangle, corners included, carries the gradient.
  const wxImage square = drawOnCanvas(40, 20, 0, *wxWHITE_BRUSH);
  // The outermost columns at half height. Blue falls from 255 to 0 and red rises from 0 to 255
  // between them, and the limits of 200 and 60 leave room for the steps of the gradient.
  const wxColour left = pixel(square, 5, 15), right = pixel(square, 44, 15);
  EXPECT_GT(left.Blue(), 200);
  EXPECT_LT(left.Red(), 60);
  EXPECT_GT(right.Red(), 200);
  EXPECT_LT(right.Blue(), 60);
  EXPECT_NE(pixel(square, 5, 5), kBackground);
  EXPECT_EQ(pixel(square, 4, 4), kBackground);    // outside the rectangle
  EXPECT_EQ(pixel(square, 45, 25), kBackground);

  // A radius leaves the corners as they were and never shows the key colour.
  const wxImage rounded = drawOnCanvas(40, 20, 8, *wxWHITE_BRUSH);
  // These are the first and last pixels of the rectangle, which a radius of 8 cuts off, while (25,
  // 15) lies well inside.
  EXPECT_EQ(pixel(rounded, 5, 5), kBackground);
  EXPECT_EQ(pixel(rounded, 44, 24), kBackground);
  EXPECT_NE(pixel(rounded, 25, 15), kBackground);
  // Searches the whole canvas, not just the corners. ASSERT leaves the test at the first hit,
  // where EXPECT could report up to 2400 pixels.
  for (int y = 0; y < rounded.GetHeight(); ++y)
    for (int x = 0; x < rounded.GetWidth(); ++x)
      ASSERT_NE(pixel(rounded, x, y), wxColour(255, 0, 204)) << x << "," << y;

  // A vertical gradient runs from top to bottom.
  const wxImage down = drawOnCanvas(40, 20, 0, *wxWHITE_BRUSH, wxSOUTH);
  // Same column, first and last row: blue at the top and yellow, seen by its red, at the bottom.
  EXPECT_GT(pixel(down, 25, 5).Blue(), 200);
  EXPECT_GT(pixel(down, 25, 24).Red(), 200);
}

// The brush set on the context decides whether the inside is filled: the white one in the tests
// above fills it, this one does not. The point (25, 5) lies on the top edge and (25, 15) in the
// middle.
TEST(GradientRect, TransparentBrushLeavesOnlyTheOutline) {
  const wxImage outline = drawOnCanvas(40, 20, 0, *wxTRANSPARENT_BRUSH);
  EXPECT_EQ(pixel(outline, 25, 15), kBackground);  // inside untouched
  EXPECT_NE(pixel(outline, 25, 5), kBackground);   // the outline carries the gradient
}
