// The rounded input field: the white rounded box with its outline, the corners in the
// background colour or the tiled bitmap (aligned to the control), the events the parent
// receives (text-enter on every focus loss, text-updated from SetValue), and the bitmap
// the control owns.
#include "ControlTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "controls/InputCtrl.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

using namespace zt::test;

namespace {

// Shared by the whole test program and raised by every CountedBitmap destructor, so a test that
// checks it must set it to zero first.
int bitmapsDeleted = 0;

class CountedBitmap : public wxBitmap {
public:
    using wxBitmap::wxBitmap;
    // Counts the end of this object, not of the pixel data, which wxWidgets shares by reference. A
    // plain wxBitmap copy therefore never raises the count.
    ~CountedBitmap() override { ++bitmapsDeleted; }
};

// Two columns: red on the left half, blue on the right; 6 x 6.
CountedBitmap* stripes()
{
    // The caller takes ownership; the tests pass the pointer straight on to an InputCtrl.
    auto* bitmap = new CountedBitmap(6, 6, 24);
    wxMemoryDC dc(*bitmap);
    // Without this the default black pen would outline each rectangle and spoil the edge columns
    // that the tests read.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
    dc.DrawRectangle(0, 0, 3, 6);
    dc.SetBrush(wxBrush(wxColour(0, 0, 255)));
    dc.DrawRectangle(3, 0, 3, 6);
    // A bitmap must be released from the memory DC before it can be drawn with elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxImage paint(InputCtrl* control)
{
    // Calls draw() directly, so the image does not depend on a paint event having arrived.
    return renderWith(control->GetSize(), [&](wxDC& dc) { control->draw(dc); });
}

class InputCtrlTest : public ::testing::Test {
protected:
    InputCtrlTest()
    {
        window = std::make_unique<TestFrame>(wxSize(400, 300));
        other = new wxTextCtrl(window->panel, wxID_ANY, "", wxPoint(10, 200), wxSize(100, 26));
        window->show();
        events = std::make_unique<EventLog>(window->panel,
                                            std::vector<wxEventType>{wxEVT_TEXT, wxEVT_TEXT_ENTER});
    }

    std::unique_ptr<TestFrame> window;
    wxTextCtrl* other = nullptr;
    // Declared after window, so it is destroyed first, while the panel it was built on still
    // exists.
    std::unique_ptr<EventLog> events;
};

TEST_F(InputCtrlTest, APlainBackgroundFillsTheCornersOutsideTheRoundedBox)
{
    auto* control = new InputCtrl(window->panel, 61, "text", wxPoint(20, 20), wxSize(160, 26),
                                  wxColour(100, 100, 100), nullptr);
    const wxImage image = paint(control);
    EXPECT_EQ(pixel(image, 0, 0), wxColour(100, 100, 100));
    EXPECT_EQ(pixel(image, 159, 25), wxColour(100, 100, 100));
    EXPECT_EQ(pixel(image, 80, 0), InputCtrl::OUTLINE_CLR) << "the outline";
    EXPECT_EQ(pixel(image, 80, 13), wxColour(255, 255, 255)) << "the box";
    EXPECT_EQ(control->getTextField()->GetPosition(), wxPoint(3, 3));
    EXPECT_EQ(control->getTextField()->GetForegroundColour(), wxColour(113, 113, 113));
    EXPECT_EQ(control->getTextField()->GetId(), 61);
}

TEST_F(InputCtrlTest, ABitmapIsTiledFromTheControlsOwnCorner)
{
    auto* control = new InputCtrl(window->panel, 62, "", wxPoint(17, 20), wxSize(160, 26),
                                  wxColour(100, 100, 100), stripes());
    const wxImage image = paint(control);
    // The control sits at x = 17. Tiles aligned to the parent would put column 17 % 6 = 5 here,
    // which is blue, so red shows that tiling starts at the control.
    EXPECT_EQ(pixel(image, 0, 0), wxColour(255, 0, 0));
    EXPECT_EQ(pixel(image, 0, 25), wxColour(255, 0, 0));
    // 159 % 6 = 3, the first blue column. Aligned to the parent it would be (17 + 159) % 6 = 2,
    // which is red.
    EXPECT_EQ(pixel(image, 159, 0), wxColour(0, 0, 255)) << "159 lies in the blue half of a tile";
    EXPECT_EQ(pixel(image, 159, 25), wxColour(0, 0, 255));
    EXPECT_EQ(pixel(image, 80, 13), wxColour(255, 255, 255));
}

TEST_F(InputCtrlTest, EveryFocusLossQueuesATextEnterToTheParent)
{
    auto* control = new InputCtrl(window->panel, 63, "same", wxPoint(20, 20), wxSize(160, 26),
                                  wxColour(100, 100, 100), nullptr);
    control->getTextField()->SetFocus();
    // The field must really hold the focus first, otherwise moving it to the other control would
    // cause no focus loss.
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == control->getTextField(); }));
    other->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return events->count(wxEVT_TEXT_ENTER) == 1; }));
    EXPECT_EQ(events->events[0].id, 63);
    EXPECT_EQ(events->count(wxEVT_TEXT), 0u) << "the text did not change";

    // Drops the text-enter, so that events[0] below is the event from SetValue.
    events->clear();
    control->SetValue("new");
    pumpEvents(20);
    ASSERT_EQ(events->count(wxEVT_TEXT), 1u);
    EXPECT_EQ(events->events[0].id, 63);
    EXPECT_EQ(control->GetValue(), "new");
}

TEST_F(InputCtrlTest, TheControlDeletesItsBitmap)
{
    bitmapsDeleted = 0;
    auto* control = new InputCtrl(window->panel, 64, "", wxPoint(20, 20), wxSize(160, 26),
                                  wxColour(100, 100, 100), stripes());
    // Destroying the field while it has the focus is the case in which a late text-enter could
    // reach the parent.
    control->getTextField()->SetFocus();
    pumpEvents(20);
    control->Destroy();
    // Gives anything still queued the chance to arrive before the counts are read.
    pumpEvents(20);
    EXPECT_EQ(bitmapsDeleted, 1);
    EXPECT_EQ(events->count(wxEVT_TEXT_ENTER), 0u) << "nobody hears of a field that is gone";
}

}  // namespace
