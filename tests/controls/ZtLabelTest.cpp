// The label: cutting with "..." and the full-text tooltip, wrapping with a minimum height
// that holds every line, and the recolouring Enable. Widths and heights are measured.
#include "ControlTestSupport.h"
#include "core/Fonts.h"
#include "controls/GuiUtils.h"
#include "controls/ZtLabel.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>

using namespace zt::test;

namespace {

// The tests put a label on a test frame, change its size, text or enabled state, and compare what
// it reports and paints with text extents measured in the same font, so the expectations follow
// the font. Where a new size should take effect through events, pumpEvents runs before the result
// is read. This sentence is the text that is too wide: at a third of its own width it must be cut,
// or wrapped into at least three lines.
const wxString kLong = "The quick brown fox jumps over the lazy dog near the river bank";

class ZtLabelTest : public ::testing::Test {
protected:
    // An extent depends on the font selected in the DC, so the font is set before measuring. The
    // result is comparable with a label only while the label uses STANDARD_FONT too, which the
    // first test checks.
    int width(const wxString& text)
    {
        wxMemoryDC* dc = GuiUtils::getNullDC();
        dc->SetFont(Fonts::STANDARD_FONT);
        return dc->GetTextExtent(text).x;
    }
    int lineHeight()
    {
        wxMemoryDC* dc = GuiUtils::getNullDC();
        dc->SetFont(Fonts::STANDARD_FONT);
        return dc->GetCharHeight();
    }
    // Rows of the rendered label that hold text pixels (light on the dark panel).
    std::vector<int> inkRows(ZtLabel* label)
    {
        const wxImage image = renderWindow(label);
        std::vector<int> rows;
        // Each row is tested as a strip one pixel high from top to bottom, so the result is
        // ascending and back() is the lowest row with ink. It is empty if no text was painted.
        for (int y = 0; y < image.GetHeight(); ++y)
            if (countPixels(image, wxRect(0, y, image.GetWidth(), 1), *wxWHITE, 110) > 0)
                rows.push_back(y);
        return rows;
    }

    // Parent of the labels through its panel. The tests create labels with new and do not delete
    // them, because a wxWidgets parent deletes its children.
    TestFrame f;
};

}  // namespace

TEST_F(ZtLabelTest, StartsWhiteInTheStandardFontAtTheBestSizeOfItsText)
{
    auto* label = new ZtLabel(f.panel, "Caption", wxSize(300, 90), false, 0);
    EXPECT_EQ(label->GetFont(), Fonts::STANDARD_FONT);
    EXPECT_EQ(label->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(label->GetSize(), label->GetBestSize()) << "the size argument is ignored";
    EXPECT_EQ(label->GetLabel(), "Caption");
    EXPECT_FALSE(label->GetToolTip());
}

TEST_F(ZtLabelTest, CutModeShortensToTheWidthAndShowsTheFullTextAsTooltip)
{
    auto* label = new ZtLabel(f.panel, kLong, wxDefaultSize, true, wxST_NO_AUTORESIZE);
    f.show();
    const int narrow = width(kLong) / 3;
    label->SetSize(narrow, label->GetSize().y);
    pumpEvents(20);
    const wxString shown = label->GetLabel();
    EXPECT_TRUE(shown.EndsWith("...")) << shown;
    // Without the three dots the rest must be a prefix of the full text, so characters go from the
    // end only.
    EXPECT_TRUE(kLong.StartsWith(shown.Left(shown.length() - 3)));
    EXPECT_LE(width(shown), narrow);
    // GetLabel gives the text on display and getLabel the full one; the two names differ only in
    // the case of one letter.
    EXPECT_EQ(label->getLabel(), kLong) << "the full text, without dots";
    EXPECT_EQ(label->GetToolTipText(), kLong);

    // Recomputed from the full text at every resize.
    label->SetSize(width(kLong) + 10, label->GetSize().y);
    pumpEvents(20);
    EXPECT_EQ(label->GetLabel(), kLong);
    // Half of narrow is a sixth of the full width, so fewer characters than in the first cut must
    // remain.
    label->SetSize(narrow / 2, label->GetSize().y);
    pumpEvents(20);
    EXPECT_LT(label->GetLabel().length(), shown.length());
}

TEST_F(ZtLabelTest, CutLabelsPaintOnlyTheShortenedText)
{
    auto* label = new ZtLabel(f.panel, kLong, wxDefaultSize, true, wxST_NO_AUTORESIZE);
    f.show();
    label->SetSize(width(kLong) / 2, label->GetSize().y);
    pumpEvents(20);
    const wxImage image = renderWindow(label);
    const int shownWidth = width(label->GetLabel());
    EXPECT_GT(countPixels(image, wxRect(0, 0, shownWidth, image.GetHeight()), *wxWHITE, 110), 0);
    EXPECT_EQ(countPixels(image, wxRect(shownWidth + 2, 0, image.GetWidth(), image.GetHeight()),
                          *wxWHITE, 110),
              0);
}

TEST_F(ZtLabelTest, SetLabelGivesACutLabelItsFirstTooltipOnly)
{
    auto* label = new ZtLabel(f.panel, "short", wxDefaultSize, true, wxST_NO_AUTORESIZE);
    // 200 pixels wider than its text, the label has nothing to cut and gets no tooltip from the
    // resize, so the one found below comes from SetLabel.
    label->SetSize(width("short") + 200, label->GetSize().y);
    EXPECT_FALSE(label->GetToolTip());
    label->SetLabel("fits easily");
    EXPECT_EQ(label->GetLabel(), "fits easily");
    EXPECT_EQ(label->GetToolTipText(), "fits easily") << "set even though the text fits";
    label->SetLabel("another text");
    EXPECT_EQ(label->GetLabel(), "another text");
    EXPECT_EQ(label->GetToolTipText(), "fits easily") << "an existing tooltip stays";
}

TEST_F(ZtLabelTest, EmptyCutLabelShowsNothingAndHasNoTooltip)
{
    auto* label = new ZtLabel(f.panel, "", wxDefaultSize, true, 0);
    label->SetLabel("");
    EXPECT_EQ(label->GetLabel(), "");
    EXPECT_FALSE(label->GetToolTip());
}

TEST_F(ZtLabelTest, EnableOnlyRecoloursTheText)
{
    auto* label = new ZtLabel(f.panel, "IIII HHHH", wxDefaultSize, false, 0);
    f.show();
    // In both calls here the result equals the argument, unlike wxWindow::Enable, which tells
    // whether the state changed. IsEnabled stays true, so the colour is the only sign of the
    // disabled state.
    EXPECT_FALSE(label->Enable(false));
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_EQ(label->GetForegroundColour(), wxColour(200, 200, 200));
    const wxRect all(wxPoint(0, 0), label->GetSize());
    // The brightest pixel stands for the text colour, since smoothed glyph edges blend towards the
    // dark panel.
    EXPECT_TRUE(near(brightest(renderWindow(label), all), wxColour(200, 200, 200), 6));
    EXPECT_TRUE(label->Enable(true));
    EXPECT_EQ(label->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_TRUE(near(brightest(renderWindow(label), all), *wxWHITE, 6));
}

TEST_F(ZtLabelTest, FullModeWrapsAtItsWidthAndItsMinimumHeightHoldsEveryLine)
{
    auto* label = new ZtLabel(f.panel, kLong, wxDefaultSize, false, 0);
    label->setFixSize(true);
    f.show();
    const int narrow = width(kLong) / 3;
    label->SetSize(narrow, lineHeight());
    pumpEvents(20);
    EXPECT_EQ(label->GetLabel(), kLong) << "full mode shows the whole text";
    const int minHeight = label->GetMinSize().y;
    // Two lines of a third of the width cannot hold the text, so at least three are needed.
    EXPECT_GE(minHeight, 3 * lineHeight());
    // -1 leaves the width open to the layout; only the height is demanded.
    EXPECT_EQ(label->GetMinSize().x, -1);

    // Given that height, the last line is painted, not clipped.
    label->SetSize(narrow, minHeight);
    pumpEvents(20);
    const std::vector<int> rows = inkRows(label);
    ASSERT_FALSE(rows.empty());
    // With a line height of 16 and a minimum of 48, for example, the lowest ink must lie in rows
    // 32 to 47.
    EXPECT_GE(rows.back(), minHeight - lineHeight()) << "ink in the last line";
    EXPECT_LT(rows.back(), minHeight);
}

TEST_F(ZtLabelTest, ExplicitLineBreaksCountInTheMinimumHeight)
{
    const wxString text = "first\nsecond\nthird\nfourth";
    auto* label = new ZtLabel(f.panel, text, wxDefaultSize, false, 0);
    label->setFixSize(true);
    f.show();
    // Wide enough for each of the four words, so only the three line feeds break lines: at least
    // four line heights, but less than five.
    label->SetSize(width("fourth") * 4, lineHeight());
    pumpEvents(20);
    EXPECT_GE(label->GetMinSize().y, 4 * lineHeight());
    EXPECT_LT(label->GetMinSize().y, 5 * lineHeight());
}

TEST_F(ZtLabelTest, MinimumHeightIsKeptWithoutFixSizeOrWidth)
{
    auto* label = new ZtLabel(f.panel, kLong, wxDefaultSize, false, 0);
    const wxSize before = label->GetMinSize();
    label->SetSize(width(kLong) / 3, lineHeight());
    pumpEvents(20);
    EXPECT_EQ(label->GetMinSize(), before) << "without fixSize nothing changes";

    // The label is still a third of its text wide here, so the check below also shows that
    // setFixSize alone does not recompute the minimum.
    label->setFixSize(true);
    label->SetSize(0, lineHeight());
    label->refreshHeight();
    EXPECT_EQ(label->GetMinSize(), before) << "a label of width 0 keeps its minimum";

    auto* cut = new ZtLabel(f.panel, kLong, wxDefaultSize, true, 0);
    const wxSize cutBefore = cut->GetMinSize();
    cut->setFixSize(true);
    cut->SetSize(width(kLong) / 3, lineHeight());
    cut->refreshHeight();
    EXPECT_EQ(cut->GetMinSize(), cutBefore) << "cut mode never wraps";
}
