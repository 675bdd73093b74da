// The popup tool bar and its menu items: the row's geometry, colours handed to later
// items only, the background reaching every item, clicks (only after the pointer came
// in with the button up) and the enter / leave reports reaching the bar's parent with
// the item's id, and what each kind of item paints.
#include "DialogTestSupport.h"
#include "core/Fonts.h"
#include "dialogs/MenuItem.h"
#include "dialogs/ToolPopup.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

wxBitmap square(const wxColour& colour, int size = 16)
{
    wxBitmap bitmap(size, size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // Deselecting lets go of the bitmap before it is returned; a bitmap still selected into one DC
    // must not be selected into another.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Calls the item's paint on a bitmap of the item's size, so pixels can be checked without reading
// the screen. The item needs a real size first, which is why items made without a bar get SetSize
// in their tests.
wxImage paintItem(MenuItem* item)
{
    const wxSize size = item->GetSize();
    // The inner block ends the DC's life, which frees the bitmap before it is converted to an
    // image.
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        item->paint(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour at(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Keeps copies of what a test needs from an event, since the event itself is gone once its handler
// returns.
struct Report {
    wxEventType type;
    int id;
    bool isMouseEvent;
};

// The page stands in for the parent of a tool bar or of a single item. It records the clicks,
// enters and leaves that arrive there, and the tests compare that list with what they sent through
// pointer().
class ToolPopupTest : public ::testing::Test {
protected:
    ToolPopupTest()
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(80, 80), wxSize(500, 300));
        page = new wxPanel(owner);
        page->SetBackgroundColour(wxColour(90, 90, 90));
        page->Bind(wxEVT_BUTTON, &ToolPopupTest::record, this);
        page->Bind(wxEVT_ENTER_WINDOW, &ToolPopupTest::record, this);
        page->Bind(wxEVT_LEAVE_WINDOW, &ToolPopupTest::record, this);
        showAndWait(owner);
    }

    ~ToolPopupTest() override
    {
        // Releases a button that a test left pressed when one of its assertions stopped it early.
        wxUIActionSimulator().MouseUp();
        owner->Destroy();
        pumpEvents(20);
    }

    void record(wxEvent& event)
    {
        // The real pointer may cross the page during a test, and those events would otherwise mix
        // with the items' reports.
        if (event.GetEventObject() == page)
            return;  // the page's own pointer events
        // The cast tells whether the report is a real wxMouseEvent or some other event class that
        // merely has the same type.
        reports.push_back({event.GetEventType(), event.GetId(),
                           dynamic_cast<wxMouseEvent*>(&event) != nullptr});
    }

    // Hands a made-up pointer event to the item's handler and pumps, so that reports sent later
    // are in before the caller looks. The event holds no button state; a test that needs the
    // button held presses it for real.
    void pointer(wxWindow* item, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(item);
        item->GetEventHandler()->ProcessEvent(event);
        pumpEvents(20);
    }

    DialogEnvironment environment;
    wxFrame* owner = nullptr;
    wxPanel* page = nullptr;
    std::vector<Report> reports;
};

TEST_F(ToolPopupTest, ItemsFollowAFourPixelLeadSixPixelsApart)
{
    auto* bar = new ToolPopup(page, 102, wxPoint(10, 10));
    bar->addMenuItem(square(*wxWHITE), 101, square(*wxRED));
    // A lead of 4 plus one picture of 16 gives 20; no gap is added after the last item.
    EXPECT_EQ(bar->GetSize(), wxSize(20, 16));
    bar->addMenuItem(square(*wxWHITE), 103, wxNullBitmap);
    bar->addMenuItem(square(*wxWHITE, 10), 104, wxNullBitmap);
    // The sum is 58. The height stays that of the tallest picture, 16, although the last one is
    // only 10 high.
    EXPECT_EQ(bar->GetSize(), wxSize(4 + 16 + 6 + 16 + 6 + 10, 16));
    wxWindow* small = bar->FindWindow(104);
    // x is 4 + 16 + 6 + 16 + 6 = 48, and y is (16 - 10) / 2 = 3.
    EXPECT_EQ(small->GetPosition(), wxPoint(48, 3)) << "centred vertically";
}

TEST_F(ToolPopupTest, ColoursReachLaterItemsAndTheBackgroundReachesAll)
{
    auto* bar = new ToolPopup(page, 102, wxPoint(10, 10));
    // Set while the bar is still empty: the check on the first item shows that items added later
    // take the background over as well.
    bar->SetBackgroundColour(wxColour(90, 90, 90));
    bar->addMenuItem(square(*wxWHITE), 1, wxNullBitmap);
    // Called between the two additions, so only the second item may get the colours. Judging by
    // the getters below, the first argument is the inner colour and the third the border.
    bar->setAsButton(wxColour(10, 20, 30), wxColour(1, 1, 1), wxColour(40, 50, 60), wxColour(2, 2, 2));
    bar->addMenuItem(square(*wxWHITE), 2, wxNullBitmap);
    auto* first = dynamic_cast<MenuItem*>(bar->FindWindow(1));
    auto* second = dynamic_cast<MenuItem*>(bar->FindWindow(2));
    // A colour that was never set is invalid, which is how an item without a button face is told
    // apart.
    EXPECT_FALSE(first->getInnerClr().IsOk());
    EXPECT_EQ(second->getInnerClr(), wxColour(10, 20, 30));
    EXPECT_EQ(second->getBorderClr(), wxColour(40, 50, 60));
    EXPECT_EQ(first->GetBackgroundColour(), wxColour(90, 90, 90));

    // Unlike the button colours, a new background is passed on to items that are already in the
    // bar.
    bar->SetBackgroundColour(wxColour(5, 6, 7));
    EXPECT_EQ(first->GetBackgroundColour(), wxColour(5, 6, 7));
    EXPECT_EQ(second->GetBackgroundColour(), wxColour(5, 6, 7));
    EXPECT_EQ(bar->GetBackgroundColour(), wxColour(5, 6, 7));
}

TEST_F(ToolPopupTest, AClickReachesTheBarsParentWithTheItemsId)
{
    auto* bar = new ToolPopup(page, 102, wxPoint(10, 10));
    bar->addMenuItem(square(*wxWHITE), 101, square(*wxRED));
    wxWindow* item = bar->FindWindow(101);
    pointer(item, wxEVT_ENTER_WINDOW);
    // The release alone makes the click, without a press before it; what counts is that the
    // pointer entered first.
    pointer(item, wxEVT_LEFT_UP);
    pointer(item, wxEVT_LEAVE_WINDOW);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].type, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(reports[1].type, wxEVT_BUTTON);
    EXPECT_EQ(reports[2].type, wxEVT_LEAVE_WINDOW);
    for (const Report& report : reports)
        EXPECT_EQ(report.id, 101);
    EXPECT_TRUE(reports[0].isMouseEvent) << "handlers of pointer events get pointer events";
    EXPECT_TRUE(reports[2].isMouseEvent);

    // Emptied so that a click wrongly sent after the leave would be the only entry.
    reports.clear();
    pointer(item, wxEVT_LEFT_UP);
    EXPECT_TRUE(reports.empty()) << "no click after the pointer left";
}

TEST_F(ToolPopupTest, EnteredWithTheButtonHeldTheItemNeitherLightsNorClicks)
{
    auto* bar = new ToolPopup(page, 102, wxPoint(10, 10));
    // Blue is the normal picture and red the hover picture, so one pixel at the centre, 8,8, tells
    // which of them was painted.
    bar->addMenuItem(square(wxColour(0, 0, 255)), 101, square(wxColour(255, 0, 0)));
    auto* item = dynamic_cast<BitmapItem*>(bar->FindWindow(101));
    wxUIActionSimulator sim;
    sim.MouseDown();
    // The press takes effect later than the call, and entering before the button counts as down
    // would test the ordinary case instead.
    ASSERT_TRUE(waitUntil([] { return wxGetMouseState().LeftIsDown(); }));
    pointer(item, wxEVT_ENTER_WINDOW);
    EXPECT_FALSE(item->isHovered());
    EXPECT_EQ(at(paintItem(item), 8, 8), wxColour(0, 0, 255));
    // Sent while the button is still held, as at the end of a drag that began elsewhere. The
    // single report checked below shows that no click came of it.
    pointer(item, wxEVT_LEFT_UP);
    sim.MouseUp();
    ASSERT_TRUE(waitUntil([] { return !wxGetMouseState().LeftIsDown(); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, wxEVT_ENTER_WINDOW) << "the enter is reported all the same";

    // Leaving and entering again with the button up clears the blocked state, after which the item
    // lights up and clicks as usual.
    pointer(item, wxEVT_LEAVE_WINDOW);
    pointer(item, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(at(paintItem(item), 8, 8), wxColour(255, 0, 0));
    // Drops the reports of the first enter, the leave and the second enter, so that only the click
    // is left to count.
    reports.clear();
    pointer(item, wxEVT_LEFT_UP);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, wxEVT_BUTTON);
}

TEST_F(ToolPopupTest, BitmapItemWithoutHoverPictureKeepsItsPicture)
{
    auto* item = new BitmapItem(page, 7, square(wxColour(0, 200, 0)), wxNullBitmap);
    // No bar lays this item out, so it gets its size by hand before it can be painted.
    item->SetSize(item->GetBestSize());
    EXPECT_EQ(item->GetBestSize(), wxSize(16, 16));
    pointer(item, wxEVT_ENTER_WINDOW);
    // The item does count as hovered; the unchanged green pixel therefore comes from falling back
    // to the normal picture, not from a missed enter.
    ASSERT_TRUE(item->isHovered());
    EXPECT_EQ(at(paintItem(item), 8, 8), wxColour(0, 200, 0));
}

TEST_F(ToolPopupTest, LabelItemsHighlightAndSeparatorsNeverClick)
{
    auto* label = new LabelItem(page, 8, "Remove");
    label->SetBackgroundColour(wxColour(200, 200, 200));
    wxMemoryDC measure;
    // Has to be the font the label draws with, or the expected size would not match.
    measure.SetFont(Fonts::STANDARD_FONT);
    const wxSize text = measure.GetTextExtent("Remove");
    // Four pixels of margin on each side of the text add 8 to both its width and its height.
    EXPECT_EQ(label->GetBestSize(), text + wxSize(8, 8));
    label->SetSize(label->GetBestSize());
    // x = 1 lies in the left margin, where no letter can cover the face colour.
    EXPECT_EQ(at(paintItem(label), 1, label->GetSize().y / 2), wxColour(200, 200, 200));
    pointer(label, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(label->isHovered());
    const wxImage hovered = paintItem(label);
    EXPECT_EQ(at(hovered, 2, label->GetSize().y / 2), wxColour(71, 71, 71));
    // Counts pure white pixels in the text's columns, which start after the 4 pixel margin.
    // Smoothed letter edges are not pure white, so the test asks only for more than none.
    int white = 0;
    for (int x = 4; x < 4 + text.x; ++x)
        for (int y = 0; y < hovered.GetHeight(); ++y)
            white += at(hovered, x, y) == wxColour(255, 255, 255);
    EXPECT_GT(white, 0) << "white text on the dark face";
    pointer(label, wxEVT_LEFT_UP);
    EXPECT_EQ(reports.back().type, wxEVT_BUTTON);
    EXPECT_EQ(reports.back().id, 8);

    reports.clear();
    auto* separator = new SeparatorItem(page);
    pointer(separator, wxEVT_ENTER_WINDOW);
    // Even the enter before this release must leave no report, so separators are silent altogether
    // and not just unclickable.
    pointer(separator, wxEVT_LEFT_UP);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ToolPopupTest, AButtonFaceIsPaintedOnlyWithColours)
{
    // An 8 x 8 picture centred in 24 x 24 covers pixels 8 to 15. So 12,12 is on the picture, while
    // 3,12 shows what lies behind it.
    auto* item = new BitmapItem(page, 9, square(wxColour(0, 0, 255), 8), wxNullBitmap);
    item->SetBackgroundColour(wxColour(90, 90, 90));
    item->SetSize(wxSize(24, 24));
    EXPECT_EQ(at(paintItem(item), 3, 12), wxColour(90, 90, 90));
    EXPECT_EQ(at(paintItem(item), 12, 12), wxColour(0, 0, 255)) << "the picture, centred";
    item->setAsButton(wxColour(20, 120, 20), wxNullColour, wxColour(250, 250, 0), wxNullColour);
    // With colours set, the same pixel 3,12 turns from background to button face. The left edge
    // shows the outline, and the corner keeps the background because the face is rounded.
    const wxImage face = paintItem(item);
    EXPECT_EQ(at(face, 3, 12), wxColour(20, 120, 20));
    EXPECT_EQ(at(face, 0, 12), wxColour(250, 250, 0)) << "the outline";
    EXPECT_EQ(at(face, 0, 0), wxColour(90, 90, 90)) << "the rounded corner";
}

}  // namespace
