// The sash: its grip painted in the middle over the colour the parent had at creation.
#include "ControlTestSupport.h"
#include "controls/Sash.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>

using namespace zt::test;

namespace {

// Renders a sash and compares every pixel with a model: a 6 by 6 grip at a computed origin and the
// parent's colour everywhere else. The tests vary the size, including one narrower than the grip,
// and change the parent's colour after the sash exists.
const wxColour kParent(200, 180, 160);

// The grip, row by row (a single number g is grey (g,g,g)).
wxColour gripPixel(int x, int y)
{
    // Indexed by row, then column. The value -1 marks the pixels that are not a pure grey.
    static const int grey[6][6] = {
        {69, 58, 52, 52, 58, 69}, {58, 53, -1, -1, 53, 60}, {55, 58, 60, 60, 58, 55},
        {58, 62, 65, 65, 62, 58}, {63, 62, 65, 65, 62, 63}, {69, 65, 63, 63, 65, 69},
    };
    const int g = grey[y][x];
    return g < 0 ? wxColour(56, 57, 56) : wxColour(g, g, g);
}

class SashTest : public ::testing::Test {
protected:
    Sash* make(const wxSize& size)
    {
        auto* sash = new Sash(f.panel);
        sash->SetSize(wxRect(wxPoint(30, 30), size));
        f.show();
        return sash;
    }

    // Every pixel of the window is the grip at `origin` or the parent's colour.
    void expectGripAt(Sash* sash, const wxPoint& origin)
    {
        // Stops at the first wrong pixel, so a misplaced grip gives one message instead of
        // hundreds.
        const wxImage image = renderWindow(sash);
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const int gx = x - origin.x;
                const int gy = y - origin.y;
                const bool onGrip = gx >= 0 && gx < 6 && gy >= 0 && gy < 6;
                const wxColour expected = onGrip ? gripPixel(gx, gy) : kParent;
                ASSERT_TRUE(near(pixel(image, x, y), expected, 1))
                    << "(" << x << "," << y << ") is " << describe(pixel(image, x, y)) << ", expected "
                    << describe(expected);
            }
    }

    TestFrame f{wxSize(200, 200), kParent};
};

}  // namespace

TEST_F(SashTest, GripSitsInTheMiddle)
{
    // (10 - 6) / 2 = 2 and (26 - 6) / 2 = 10.
    expectGripAt(make(wxSize(10, 26)), wxPoint(2, 10));
}

TEST_F(SashTest, OddSizesPutTheGripHalfAPixelUpAndLeft)
{
    // 2.5 and 10.5 are rounded down, giving the same origin as above.
    expectGripAt(make(wxSize(11, 27)), wxPoint(2, 10));
}

TEST_F(SashTest, NarrowSashClipsTheGrip)
{
    // (4 - 6) / 2 = -1: the grip loses its first and last column.
    expectGripAt(make(wxSize(4, 20)), wxPoint(-1, 7));
}

TEST_F(SashTest, KeepsTheColourItsParentHadAtCreation)
{
    Sash* sash = make(wxSize(10, 26));
    // The sash exists by now, so neither its background nor its painting may follow this change.
    f.panel->SetBackgroundColour(wxColour(10, 100, 10));
    f.panel->Refresh();
    EXPECT_EQ(sash->GetBackgroundColour(), kParent);
    expectGripAt(sash, wxPoint(2, 10));
    EXPECT_EQ(sash->GetWindowStyleFlag() & (wxTAB_TRAVERSAL | wxNO_BORDER), wxTAB_TRAVERSAL | wxNO_BORDER);
}
