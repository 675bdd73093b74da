// The stored place of the video window: its text form read back, malformed or impossible
// text taken for no place, and the rule that a place off every screen is not used.
#include "media/VideoWindowPlace.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoWindowPlace, TheTextFormIsReadBackAndMalformedTextIsNoPlace) {
  const wxRect place(-40, 25, 520, 390);
  EXPECT_EQ(VideoWindowPlace::toText(place), "-40,25,520,390");
  EXPECT_EQ(VideoWindowPlace::fromText(VideoWindowPlace::toText(place)), place);
  EXPECT_EQ(VideoWindowPlace::fromText(" 1, 2 ,160,90"), wxRect(1, 2, 160, 90));
  for (const char* text : {"", "1,2,3", "1,2,3,4,5", "1,2,,4", "a,2,3,4", "1,2,0,4", "1,2,3,-4",
                           "1,2,3,4x", "99999999999,2,3,4", "1;2;3;4"})
    EXPECT_FALSE(VideoWindowPlace::fromText(text).has_value()) << text;
}

// A size caught before the window had its real one (seen: 48 x 25, 2 x 1, 50 x 50) is no
// place to open at again.
TEST(VideoWindowPlace, ASizeBelowTheUsableMinimumIsNoPlace) {
  for (const char* text : {"10,10,2,1", "10,10,48,25", "10,10,50,50", "10,10,159,400",
                           "10,10,640,89"})
    EXPECT_FALSE(VideoWindowPlace::fromText(text).has_value()) << text;
  EXPECT_TRUE(VideoWindowPlace::fromText("10,10,160,90").has_value());
  EXPECT_FALSE(VideoWindowPlace::isUsableSize(wxSize(50, 50)));
  EXPECT_TRUE(VideoWindowPlace::isUsableSize(wxSize(638, 335)));
}

TEST(VideoWindowPlace, APlaceIsUsedOnlyWhenEnoughOfItLiesOnOneScreen) {
  const std::vector<wxRect> screens{wxRect(0, 0, 1280, 1024), wxRect(1280, 0, 1920, 1080)};
  const struct {
    wxRect place;
    bool used;
  } cases[] = {
      {wxRect(100, 100, 400, 300), true},
      {wxRect(1500, 200, 400, 300), true},        // on the second screen
      {wxRect(-350, -250, 400, 300), true},       // 50 x 50 still on the first
      {wxRect(-351, 100, 400, 300), false},       // 49 px wide on it
      {wxRect(1255, 100, 60, 300), false},        // 25 + 35 px, split between the two
      {wxRect(5000, 4000, 400, 300), false},      // a screen that is gone
      {wxRect(100, 1000, 400, 300), false},       // 24 px high above the bottom
  };
  for (const auto& c : cases)
    EXPECT_EQ(VideoWindowPlace::isOnAScreen(c.place, screens), c.used)
        << VideoWindowPlace::toText(c.place);
  EXPECT_FALSE(VideoWindowPlace::isOnAScreen(wxRect(0, 0, 400, 300), {}));
}

}  // namespace
