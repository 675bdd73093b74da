// The drawn window icons and the round tool-bar pictures, read back pixel by pixel.
#include "mainwindow/ToolbarArt.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

// Pictures are turned into images and sampled at single points, each of which must be fully opaque
// in an exact colour or fully transparent. Both tests go through the same two helpers, which take
// a label so that a failure tells which size and spot it came from.
const wxColour ORANGE(255, 114, 1);
const wxColour WHITE(255, 255, 255);

// The alpha check comes first because reading alpha from an image without it is invalid. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void expectPixel(const wxImage& image, int x, int y, const wxColour& colour,
                 const wxString& where) {
  SCOPED_TRACE(where);
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.GetAlpha(x, y), 255);
  EXPECT_EQ(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), colour);
}

void expectClear(const wxImage& image, int x, int y, const wxString& where) {
  SCOPED_TRACE(where);
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.GetAlpha(x, y), 0);
}

TEST(ToolbarArt, WindowIconsAreOrangeDiscsWithAWhiteZInEverySize) {
  const wxIconBundle bundle = ToolbarArt::windowIcons();
  const int sizes[] = {16, 32, 48, 64, 128, 256};
  // A wrong count must stop the test here, since the loop uses the same index for both lists.
  ASSERT_EQ(bundle.GetIconCount(), std::size(sizes));
  for (size_t i = 0; i < std::size(sizes); ++i) {
    const int size = sizes[i];
    wxBitmap bitmap;
    bitmap.CopyFromIcon(bundle.GetIconByIndex(i));
    const wxImage image = bitmap.ConvertToImage();
    ASSERT_EQ(image.GetSize(), wxSize(size, size));
    const wxString name = wxString::Format("%d px", size);
    expectClear(image, 0, 0, name + ", corner");
    expectPixel(image, 1, size / 2, ORANGE, name + ", left rim");
    expectPixel(image, size - 2, size / 2, ORANGE, name + ", right rim");
    expectPixel(image, size / 2, size - 2, ORANGE, name + ", bottom rim");
    // The points scale with the icon: at 16 px this is (8, 4), at 256 px (128, 64).
    expectPixel(image, size / 2, size / 4, WHITE, name + ", top bar");
    expectPixel(image, size / 2 - 1, size / 2, WHITE, name + ", diagonal");
  }
}

TEST(ToolbarArt, RoundPicturesKeepTheGapInsideTheirRing) {
  // Transparent variants show what is drawn: the synchro picture is a dot in a ring
  // (centre 10,11.5), the search picture a loupe ring (centre 6.5,6.5) with a handle.
  const wxColour ink(144, 144, 144);
  const wxImage synchro =
      ToolbarArt::make(ToolbarArt::Picture::Synchro, ToolbarArt::Variant::Highlight)
          ->ConvertToImage();
  expectPixel(synchro, 9, 11, ink, "synchro dot");
  // The centre of this pixel is (14.5, 11.5), 4.5 from the ring's centre; the ring is sampled at
  // 7.5 and the outside at 9.5.
  expectClear(synchro, 14, 11, "synchro gap");
  expectPixel(synchro, 17, 11, ink, "synchro ring");
  expectClear(synchro, 19, 11, "synchro outside");

  const wxImage search =
      ToolbarArt::make(ToolbarArt::Picture::Search, ToolbarArt::Variant::Highlight)
          ->ConvertToImage();
  expectClear(search, 6, 6, "loupe glass");
  expectPixel(search, 1, 6, ink, "loupe rim");
  expectPixel(search, 13, 13, ink, "loupe handle");
}

}  // namespace
