/*
 * Checks the built-in picture store as a whole, by counting rather than by naming single pictures.
 * One test tallies the pictures by size, the other compares each picture's mask with its pixels.
 * Both build their own store and walk it by index.
 */
#include "core/ImageDB.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {
bool isKeyColour(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 204;
}
}  // namespace

TEST(ImageDB, HoldsNinetyOnePicturesOfTheDocumentedSizes) {
  ImageDB store;
  // Fatal on purpose, as is the IsOk check below: asking an invalid wxImage for its size is not
  // allowed.
  ASSERT_EQ(store.size(), 91u);
  std::map<std::pair<int, int>, int> sizes;
  for (std::size_t i = 0; i < store.size(); ++i) {
    ASSERT_TRUE(store.image(i).IsOk()) << i;
    ++sizes[{store.image(i).GetWidth(), store.image(i).GetHeight()}];
  }
  // Width and height mapped to the number of pictures of that size; the counts add up to 91.
  std::map<std::pair<int, int>, int> expected = {
      {{27, 27}, 16}, {{23, 22}, 8},   {{14, 20}, 6},  {{18, 18}, 5},  {{15, 18}, 4},
      {{18, 17}, 4},  {{18, 14}, 4},   {{36, 22}, 4},  {{7, 5}, 4},    {{100, 100}, 3},
      {{32, 32}, 3},  {{21, 20}, 2},   {{15, 15}, 2},  {{16, 18}, 2},  {{18, 16}, 2},
      {{13, 11}, 2},  {{13, 16}, 2},   {{40, 65}, 2},  {{22, 22}, 2},  {{32, 8}, 2},
      {{8, 8}, 2},    {{7, 21}, 2},    {{315, 46}, 1}, {{150, 14}, 1}, {{147, 12}, 1},
      {{12, 137}, 1}, {{12, 18}, 1},   {{12, 12}, 1},  {{3, 19}, 1},   {{3, 4}, 1}};
  EXPECT_EQ(sizes, expected);
}

TEST(ImageDB, ExactlyTheKeyColourIsTransparent) {
  ImageDB store;
  int withTransparency = 0;
  for (std::size_t i = 0; i < store.size(); ++i) {
    const wxImage& image = store.image(i);
    ASSERT_TRUE(image.HasMask()) << i;
    EXPECT_EQ(image.GetMaskRed(), 255);
    EXPECT_EQ(image.GetMaskGreen(), 0);
    EXPECT_EQ(image.GetMaskBlue(), 204);
    bool transparentPixel = false;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) {
        // Checked in both directions: a key-coloured pixel must be transparent, and a pixel of
        // another colour must not be.
        EXPECT_EQ(image.IsTransparent(x, y), isKeyColour(image, x, y)) << i;
        transparentPixel |= image.IsTransparent(x, y);
      }
    // Adds one per picture, however many transparent pixels it has. The other 58 carry a mask
    // colour that none of their pixels use.
    withTransparency += transparentPixel;
  }
  EXPECT_EQ(withTransparency, 33);
}
