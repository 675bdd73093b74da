// Shaped dialog: the window shape is exactly what drawBG paints (without the key colour
// and without an anti-aliasing fringe, checked on the real screen), it is renewed when the
// dialog shows and follows every size change while shown, and clicks on transparent parts
// count as outside.
#include "DialogTestSupport.h"
#include "dialogs/ZtShapedDialog.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// The body and the background behind it are plain, clearly different colours, so the screen test
// can sort each pixel by exact comparison.
const wxColour kBody(60, 120, 200);
const wxColour kBehind(255, 255, 255);

// A popup whose outline is an anti-aliased rounded rectangle, with an optional hole
// painted in the key colour.
class RoundedPopup : public ZtShapedDialog {
public:
    RoundedPopup(wxWindow* parent, wxSize size) : ZtShapedDialog(parent, wxDefaultPosition, size) {}

    // Paints the body only and leaves the corners untouched, so whoever calls it decides what they
    // hold: filled with the key colour beforehand, they count as transparent. The cast is
    // unchecked and needed because wxGCDC takes a memory DC, so a caller must pass a wxMemoryDC.
    void drawBG(wxDC& dc) override
    {
        if (paintNothing)
            return;
        const wxSize size = GetSize();
        wxGCDC gcdc(static_cast<wxMemoryDC&>(dc));
        gcdc.SetBrush(wxBrush(kBody));
        gcdc.SetPen(wxPen(kBody));
        gcdc.DrawRoundedRectangle(0, 0, size.x, size.y, 12);
        // The hole is drawn through the plain DC, without anti-aliasing, so its pixels have
        // exactly the key colour. It covers x 40 to 49 and y 30 to 39.
        if (withHole) {
            dc.SetBrush(wxBrush(KEY_CLR));
            dc.SetPen(wxPen(KEY_CLR));
            dc.DrawRectangle(40, 30, 10, 10);
        }
    }

    void onPaint(wxPaintEvent&) override
    {
        wxPaintDC paint(this);
        const wxSize size = GetSize();
        // The drawing goes through a bitmap because drawBG needs a memory DC. The inner block ends
        // that DC's life, which releases the bitmap before it is drawn to the window.
        wxBitmap buffer(size.x, size.y, 24);
        {
            wxMemoryDC dc(buffer);
            drawBG(dc);
        }
        paint.DrawBitmap(buffer, 0, 0);
    }

    // Changing either flag has no effect on the shape until setShape runs again.
    bool paintNothing = false;
    bool withHole = false;
};

// Collects log messages as they were written. Overriding DoLogRecord gets the text before wxLog
// adds a time stamp or level prefix, so a test can compare whole lines.
class LogRecorder : public wxLog {
public:
    std::vector<wxString> lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        lines.push_back(msg);
    }
};

class ShapedDialogTest : public ::testing::Test {
protected:
    ShapedDialogTest()
    {
        behind = new wxFrame(nullptr, wxID_ANY, "behind", wxPoint(0, 0), wxSize(700, 500));
        behindPanel = new wxPanel(behind, wxID_ANY);
        behindPanel->SetBackgroundColour(kBehind);
        showAndWait(behind);
        popup = new RoundedPopup(behind, wxSize(120, 80));
        popup->SetSize(wxSize(120, 80));
    }

    ~ShapedDialogTest() override
    {
        // The popup is a child of the frame, so it is destroyed first, while its parent still
        // exists.
        popup->Destroy();
        behind->Destroy();
        pumpEvents(20);
    }

    DialogEnvironment environment;
    wxFrame* behind = nullptr;
    wxPanel* behindPanel = nullptr;
    RoundedPopup* popup = nullptr;
};

TEST_F(ShapedDialogTest, ShapeIsWhatDrawBGPaintsAndEachRenewalIsLogged)
{
    auto* recorder = new LogRecorder;
    // SetActiveTarget hands back the old target without deleting it. The test must put that one
    // back before it deletes the recorder, or later messages would go to a deleted object.
    wxLog* previous = wxLog::SetActiveTarget(recorder);
    popup->setShape();
    wxLog::SetActiveTarget(previous);
    ASSERT_EQ(recorder->lines.size(), 1u);
    EXPECT_EQ(recorder->lines[0], "SET SHAPE TO SIZE 120 80");
    delete recorder;

    const wxRegion& region = popup->getClickRegion();
    // The centre and the middle of the top row belong to the shape. The two opposite corners lie
    // outside the rounding of radius 12.
    EXPECT_EQ(region.Contains(60, 40), wxInRegion);
    EXPECT_EQ(region.Contains(0, 0), wxOutRegion);
    EXPECT_EQ(region.Contains(119, 79), wxOutRegion);
    EXPECT_EQ(region.Contains(60, 0), wxInRegion);
}

TEST_F(ShapedDialogTest, EdgePixelsBlendedWithTheKeyColourAreNotPartOfTheShape)
{
    // Every pixel of the shape is painted fully in the body colour: none is a mix with
    // the key colour that would show as a reddish fringe.
    wxBitmap bitmap(120, 80, 24);
    {
        // Filling with the key colour first gives the pixels drawBG leaves alone a known value, so
        // each pixel is body, key or a blend of the two.
        wxMemoryDC dc(bitmap);
        dc.SetBrush(wxBrush(ZtShapedDialog::KEY_CLR));
        dc.SetPen(wxPen(ZtShapedDialog::KEY_CLR));
        dc.DrawRectangle(0, 0, 120, 80);
        popup->drawBG(dc);
    }
    const wxImage painted = bitmap.ConvertToImage();
    const wxRegion region = popup->computeShapeRegion(wxSize(120, 80));
    int blended = 0, inside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const wxColour c(painted.GetRed(x, y), painted.GetGreen(x, y), painted.GetBlue(x, y));
            const bool isBody = c == kBody;
            const bool isKey = c == ZtShapedDialog::KEY_CLR;
            if (!isBody && !isKey)
                ++blended;
            // The check runs one way only: a pixel in the region must be pure body colour. Blended
            // pixels are counted but need not be matched one by one.
            if (region.Contains(x, y) == wxInRegion) {
                ++inside;
                EXPECT_TRUE(isBody) << x << "," << y;
            }
        }
    // The fixture really draws anti-aliased corners, so there is something to leave out.
    EXPECT_GT(blended, 0);
    // At least nine tenths of the 9600 pixels, more than 8640, must be inside. The four corners
    // take away only about 124, and without this limit an empty region would pass the loop above.
    EXPECT_GT(inside, 120 * 80 * 9 / 10);
}

TEST_F(ShapedDialogTest, OnScreenTheCornersShowWhatLiesBehindWithoutFringe)
{
    startWindowManager();
    showAt(popup, wxPoint(200, 150));
    popup->Raise();
    pumpEvents(200);
    // The position is asked for again instead of reusing (200, 150), since a window manager may
    // place a window elsewhere.
    const wxPoint origin = popup->GetScreenPosition();
    wxBitmap shot(120, 80, 24);
    {
        wxScreenDC screen;
        wxMemoryDC dc(shot);
        dc.Blit(0, 0, 120, 80, &screen, origin.x, origin.y);
    }
    const wxImage image = shot.ConvertToImage();
    auto at = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    EXPECT_EQ(at(0, 0), kBehind);
    EXPECT_EQ(at(119, 79), kBehind);
    EXPECT_EQ(at(60, 40), kBody);
    // A blended edge pixel left in the shape would show up here as a third colour. The message
    // prints its place and its colour values.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            const wxColour c = at(x, y);
            EXPECT_TRUE(c == kBody || c == kBehind) << x << "," << y << " shows (" << int(c.Red()) << ","
                                                    << int(c.Green()) << "," << int(c.Blue()) << ")";
        }
}

TEST_F(ShapedDialogTest, KeyColouredPartsAndAnEmptyDrawingAreOutside)
{
    // The point (45, 35) lies in the hole and (30, 35) lies in the body to the left of it.
    popup->withHole = true;
    popup->setShape();
    EXPECT_EQ(popup->getClickRegion().Contains(45, 35), wxOutRegion);
    EXPECT_EQ(popup->getClickRegion().Contains(30, 35), wxInRegion);

    // With nothing painted, the whole area keeps the key colour, so the region must come out empty
    // and not fall back to the full rectangle.
    popup->paintNothing = true;
    popup->setShape();
    EXPECT_TRUE(popup->getClickRegion().IsEmpty());
}

TEST_F(ShapedDialogTest, AHiddenDialogIsShapedWhenShownThenFollowsSizesTheToolkitSets)
{
    auto* recorder = new LogRecorder;
    wxLog* previous = wxLog::SetActiveTarget(recorder);
    // While the popup is hidden, neither size change may log a new shape. Showing it then builds
    // the shape from the last size, 140 by 90, so 130 by 85 never appears.
    popup->SetSize(wxSize(130, 85));
    // The cast picks wxWindow's own overload, the way the toolkit sets a size, so the shape has to
    // follow without the caller using the dialog's class.
    static_cast<wxWindow*>(popup)->SetSize(140, 90);
    EXPECT_TRUE(recorder->lines.empty());
    showAt(popup, wxPoint(200, 150));
    wxLog::SetActiveTarget(previous);
    ASSERT_FALSE(recorder->lines.empty());
    EXPECT_EQ(recorder->lines[0], "SET SHAPE TO SIZE 140 90");
    delete recorder;
    EXPECT_EQ(popup->getClickRegion().GetBox(), wxRect(0, 0, 140, 90));

    // From here the popup is shown, so the region is checked straight after each call without
    // pumping events: the shape has to be renewed within the call itself.
    static_cast<wxWindow*>(popup)->SetSize(200, 100);
    EXPECT_EQ(popup->getClickRegion().GetBox(), wxRect(0, 0, 200, 100));
    popup->SetClientSize(150, 90);
    EXPECT_EQ(popup->getClickRegion().GetBox(), wxRect(0, 0, 150, 90));
    popup->SetSize(wxSize(90, 70));
    EXPECT_EQ(popup->getClickRegion().GetBox(), wxRect(0, 0, 90, 70));
    EXPECT_EQ(popup->getDialogSize(), wxSize(90, 70));
}

TEST_F(ShapedDialogTest, ClickOnATransparentCornerCancels)
{
    startWindowManager();
    // Switched off so that moving the pointer to the corner does not close the popup before the
    // click is made.
    popup->disableAutoCloseOnMousemove();
    showAt(popup, wxPoint(200, 150));
    wxUIActionSimulator sim;
    // The point (1, 1) is inside the window's rectangle but outside its shape: it lies about 15.6
    // pixels from the rounding's centre at (12, 12), more than the radius of 12.
    const wxPoint corner = popup->GetScreenPosition() + wxPoint(1, 1);
    sim.MouseMove(corner);
    // The click goes wherever the pointer is, so the test first waits for the simulated move to
    // arrive.
    waitUntil([&] { return wxGetMousePosition() == corner; });
    pumpEvents(30);
    sim.MouseClick();
    // The release may come late on a busy machine.
    EXPECT_TRUE(waitUntil([&] { return !popup->IsShown(); }));
    EXPECT_EQ(popup->getResult(), wxID_CANCEL);
}

}  // namespace
