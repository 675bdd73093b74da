// The colour popup: selecting by colour, the swatch geometry and painting (selection and
// hover frames), a click choosing the swatch's colour, a click beside the swatches, the
// placement under the opener, and the keyboard focus staying in the field that was in
// use while the popup is open.
#include "DialogTestSupport.h"
#include "dialogs/ColourDlg.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include "core/PreferenceKeys.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// The middle of a frame's top edge (drawing may soften the corners).
wxPoint topEdge(const wxRect& frame)
{
    return wxPoint(frame.x + frame.width / 2, frame.y);
}

wxColour at(const wxImage& image, const wxPoint& p)
{
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

class ColourDlgTest : public ::testing::Test {
protected:
    // The popup is made after its owner is on screen and is not shown here; each test that needs
    // it visible calls Show itself.
    ColourDlgTest()
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(600, 400));
        auto* panel = new wxPanel(owner);
        field = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(20, 20), wxSize(200, 30));
        showAndWait(owner);
        popup = new ColourDlg(owner, wxPoint(400, 300), ColourDlg::defaultSize());
    }

    ~ColourDlgTest() override
    {
        // Destroying the owner also destroys its child windows, the popup among them. The toolkit
        // puts off deleting a top-level window, so events are pumped to let it happen before the
        // next test.
        owner->Destroy();
        pumpEvents(20);
    }

    // Paints into a bitmap instead of reading the screen, so the pixels can be checked even while
    // the popup is hidden.
    wxImage render()
    {
        const wxSize size = popup->GetSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The inner scope ends the DC before the bitmap is converted, as a bitmap should not
            // be read while still selected into a DC.
            wxMemoryDC dc(bitmap);
            popup->draw(dc);
        }
        return bitmap.ConvertToImage();
    }

    // The result is in client coordinates, which fit both the rendered image and clickAt; real
    // pointer moves need the popup's screen position added.
    wxPoint centreOf(int row, int column)
    {
        const wxRect r = popup->swatchRect(row, column);
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }

    // Hands the event straight to the popup without moving the pointer. It is handled before the
    // call returns, so callers can check the result at once.
    void clickAt(const wxPoint& client)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(popup);
        up.SetPosition(client);
        popup->GetEventHandler()->ProcessEvent(up);
    }

    // Declared first, so it is set up before the constructor body makes windows and torn down only
    // after the destructor body has destroyed them.
    DialogEnvironment environment;
    wxFrame* owner = nullptr;
    wxTextCtrl* field = nullptr;
    ColourDlg* popup = nullptr;
};

TEST_F(ColourDlgTest, StartsHiddenAndSelectsOnlyItsOwnColours)
{
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->GetId(), 103);
    EXPECT_EQ(popup->GetSize(), wxSize(229, 94));
    struct Case {
        wxColour colour;
        int index;
    } cases[] = {{wxColour(255, 255, 255), 7},  {wxColour(165, 165, 165), 15},
                 {wxColour(210, 162, 215), 0},  {wxColour(0, 0, 0), 23},
                 {wxColour(1, 2, 3), -1},       {wxColour(255, 255, 255, 128), -1},
                 {wxNullColour, -1}};
    // A match needs all channels, alpha too: half-transparent white is not the preset white at
    // index 7. Anything without a match gives -1 and an invalid colour, and clears the selection
    // left by the case before.
    for (const Case& c : cases) {
        popup->setSelectedClr(c.colour);
        EXPECT_EQ(popup->getSelection(), c.index);
        if (c.index >= 0)
            EXPECT_EQ(popup->getSelectedClr(), PRESET_COLOURS[c.index]);
        else
            EXPECT_FALSE(popup->getSelectedClr().IsOk());
    }
}

TEST_F(ColourDlgTest, SwatchesSitInThreeRowsOfEightAndOnlyTheSelectionIsFramed)
{
    // Indexes run along the rows, so 10 is row 1, column 2.
    popup->setSelectedClr(PRESET_COLOURS[10]);
    EXPECT_EQ(popup->swatchRect(0, 0), wxRect(5, 10, 23, 23));
    // The last swatch starts at 201, 66 and ends at 224, 89, which leaves a margin of 5 to the
    // popup's size of 229 by 94.
    EXPECT_EQ(popup->swatchRect(2, 7), wxRect(5 + 7 * 28, 10 + 2 * 28, 23, 23));
    // A frame reaches 2 pixels beyond its swatch on each side, 27 instead of 23. With swatches 28
    // apart, neighbouring frames never touch, so a pixel on one frame's edge tells only about that
    // frame.
    EXPECT_EQ(popup->frameRect(1, 2), wxRect(3 + 2 * 28, 8 + 28, 27, 27));

    // The pointer far away: no hover frame.
    wxUIActionSimulator().MouseMove(wxPoint(5, 5));
    waitUntil([] { return wxGetMousePosition() == wxPoint(5, 5); });
    const wxImage image = render();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(at(image, centreOf(row, column)), PRESET_COLOURS[row * 8 + column]);
    const wxRect selected = popup->frameRect(1, 2);
    EXPECT_EQ(at(image, topEdge(selected)), wxColour(165, 165, 165));
    EXPECT_EQ(at(image, topEdge(popup->frameRect(0, 0))), wxColour(255, 255, 255));
    EXPECT_EQ(at(image, wxPoint(0, 50)), wxColour(210, 210, 210)) << "the body's border";
    EXPECT_EQ(at(image, wxPoint(50, 5)), wxColour(210, 210, 210)) << "the top edge";
    EXPECT_EQ(at(image, wxPoint(114, 5)), wxColour(255, 255, 255)) << "open under the tip";

    popup->setSelectedClr(wxColour(1, 2, 3));
    // A colour outside the presets clears the selection, and its frame goes back to the white
    // background.
    EXPECT_EQ(at(render(), topEdge(selected)), wxColour(255, 255, 255));
}

TEST_F(ColourDlgTest, TheHoveredSwatchIsFramedBesideTheSelectedOne)
{
    popup->setSelectedClr(PRESET_COLOURS[0]);
    popup->Show(true);
    waitShown(popup);
    const wxPoint hovered = popup->GetScreenPosition() + centreOf(1, 5);
    wxUIActionSimulator().MouseMove(hovered);
    ASSERT_TRUE(waitUntil([&] { return wxGetMousePosition() == hovered; }));
    // The hover frame depends on where the pointer is at the time of painting, so the image is
    // taken only once the pointer has arrived.
    const wxImage image = render();
    EXPECT_EQ(at(image, topEdge(popup->frameRect(1, 5))), wxColour(165, 165, 165));
    EXPECT_EQ(at(image, topEdge(popup->frameRect(0, 0))), wxColour(165, 165, 165));
    EXPECT_EQ(at(image, topEdge(popup->frameRect(1, 4))), wxColour(255, 255, 255));
    popup->Hide();
}

TEST_F(ColourDlgTest, AClickOnASwatchChoosesItsColourAndConfirms)
{
    popup->setSelectedClr(PRESET_COLOURS[3]);
    popup->Show(true);
    clickAt(centreOf(2, 7));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->getResult(), wxID_OK);
    EXPECT_EQ(popup->getSelection(), 23);
    EXPECT_EQ(popup->getSelectedClr(), wxColour(0, 0, 0));

    popup->Show(true);
    const wxRect first = popup->swatchRect(0, 0);
    // The first swatch covers x from 5 to 27 and the next starts at 33, so x = 30 falls in the
    // gap. Such a click still closes the popup with wxID_OK.
    clickAt(wxPoint(first.GetRight() + 3, first.y + 5));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->getResult(), wxID_OK);
    EXPECT_EQ(popup->getSelection(), 23) << "a click between swatches keeps the selection";
}

TEST_F(ColourDlgTest, TheArrowTipGoesToThePointGiven)
{
    popup->SetPosition(wxPoint(400, 300));
    // The point given is the tip, in the middle of the popup's top: 229 / 2 is 114 in whole
    // numbers, so the left edge lands at 286.
    EXPECT_EQ(popup->GetScreenPosition(), wxPoint(400 - 229 / 2, 300));
    const wxRect area = wxDisplay(0u).GetClientArea();
    popup->SetPosition(wxPoint(area.GetRight() - 10, 300));
    // On an area 1280 wide starting at 0, the tip is asked for at 1269, which would put the right
    // edge far outside. The popup is moved left to x = 1050 instead.
    EXPECT_EQ(popup->GetScreenPosition().x, area.x + area.width - 1 - 229) << "kept on the display";
    // The shape once shown: tip and body, nothing beside the tip.
    popup->Show(true);
    const wxRegion& shape = popup->getClickRegion();
    // Row 2 lies above the body, whose top edge is at 5, so only the tip in the middle belongs to
    // the shape there.
    EXPECT_NE(shape.Contains(114, 2), wxOutRegion);
    EXPECT_EQ(shape.Contains(20, 2), wxOutRegion);
    EXPECT_NE(shape.Contains(20, 50), wxOutRegion);
}

// Opened while the user works in a field and chosen with a real click under a window
// manager: the owner's window stays active and the field keeps the keyboard focus.
TEST_F(ColourDlgTest, ChoosingWithTheMouseLeavesTheFocusWhereItWas)
{
    ASSERT_TRUE(startWindowManager());
    // The manager takes over the windows that exist already, and settles the focus, a
    // moment after it announces itself.
    pumpEvents(300);
    owner->Raise();
    ASSERT_TRUE(waitUntil([&] { return owner->IsActive(); }));
    // Focus is requested only once the owner is active; the later checks mean something only if
    // the field really had it before the popup opened.
    field->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field; }));

    popup->setSelectedClr(PRESET_COLOURS[0]);
    popup->SetPosition(field->GetScreenPosition() + wxPoint(100, 40));
    popup->Show(true);
    ASSERT_TRUE(waitUntil([&] { return popup->IsShownOnScreen(); }));
    const wxRect placed = waitPlaced(popup);
    ASSERT_FALSE(placed.IsEmpty());
    // A change of focus would arrive as a later event, so time is given for it before checking
    // that none came.
    pumpEvents(150);
    EXPECT_TRUE(owner->IsActive());
    EXPECT_EQ(wxWindow::FindFocus(), field);

    wxUIActionSimulator sim;
    // Aimed from where the popup was really placed. Row 1, column 3 is index 11.
    const wxPoint target = placed.GetPosition() + centreOf(1, 3);
    sim.MouseMove(target);
    // The simulated click lands wherever the pointer is, so it must have arrived first.
    ASSERT_TRUE(waitUntil([&] { return wxGetMousePosition() == target; }));
    sim.MouseClick();
    ASSERT_TRUE(waitUntil([&] { return !popup->IsShown(); }));
    EXPECT_EQ(popup->getSelectedClr(), PRESET_COLOURS[11]);
    EXPECT_EQ(popup->getResult(), wxID_OK);
    pumpEvents(100);
    EXPECT_TRUE(owner->IsActive());
    EXPECT_EQ(wxWindow::FindFocus(), field);

    // A click outside cancels and keeps the colour the owner set.
    popup->setSelectedClr(PRESET_COLOURS[2]);
    popup->Show(true);
    ASSERT_TRUE(waitUntil([&] { return popup->IsShownOnScreen(); }));
    // The popup's tip was set 100 right of and 40 below the field's corner, so its left edge is at
    // -14 and its top at 40. The point 10, 10 is therefore 30 pixels above it, inside the field.
    const wxPoint outside = field->GetScreenPosition() + wxPoint(10, 10);
    sim.MouseMove(outside);
    ASSERT_TRUE(waitUntil([&] { return wxGetMousePosition() == outside; }));
    sim.MouseClick();
    ASSERT_TRUE(waitUntil([&] { return !popup->IsShown(); }));
    EXPECT_EQ(popup->getResult(), wxID_CANCEL);
    EXPECT_EQ(popup->getSelectedClr(), PRESET_COLOURS[2]);
}

}  // namespace
