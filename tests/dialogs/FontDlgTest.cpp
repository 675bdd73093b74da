// The font popup: the shared instance under the main window, extra popups for callers,
// the hosted bar laid out on the dark strip (through the hooks the editor installs),
// the bar let go of when the popup dies, placement by the arrow tip, and the auto-close
// rules (a move of the main window hides it without a result).
#include "DialogTestSupport.h"
#include "dialogs/FontDlg.h"
#include "support/GuiTestHelpers.h"

#include "core/InputLock.h"
#include "core/WindowIds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

using namespace zt::test;

namespace {

// Stands in for the editor's compact formatting bar: face list, size list, three
// toggles and the colour button, each a plain panel of the bar's compact height.
struct FakeBar {
    explicit FakeBar(wxWindow* parent)
    {
        sizer = new wxBoxSizer(wxHORIZONTAL);
        const int widths[] = {100, 40, 22, 22, 22, 22};
        for (size_t i = 0; i < 6; ++i) {
            auto* control = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(widths[i], 22));
            controls.push_back(control);
            if (i > 0)
                sizer->Add(1, 1);
            sizer->Add(control, i == 0 ? 1 : 0, 0, 0);
        }
    }
    wxBoxSizer* sizer;
    std::vector<wxPanel*> controls;
    // What the popup did to its bars, in order.
    static std::vector<std::string> calls;
};
std::vector<std::string> FakeBar::calls;

TextCtrls* asBar(FakeBar* bar)
{
    return reinterpret_cast<TextCtrls*>(bar);
}

FakeBar* fake(TextCtrls* bar)
{
    return reinterpret_cast<FakeBar*>(bar);
}

class FontDlgTest : public ::testing::Test {
protected:
    FontDlgTest()
    {
        FontDlg::setBarHooks({[](wxWindow* parent) { return asBar(new FakeBar(parent)); },
                              [](TextCtrls* bar) -> wxSizer* { return fake(bar)->sizer; },
                              [](TextCtrls*) { FakeBar::calls.push_back("unset"); },
                              [](TextCtrls* bar) {
                                  FakeBar::calls.push_back("release");
                                  delete fake(bar);
                              }});
        FakeBar::calls.clear();
        mainWindow = new wxFrame(nullptr, MAIN_FRAME_ID, "main", wxPoint(50, 50), wxSize(800, 600));
        showAndWait(mainWindow);
    }

    ~FontDlgTest() override
    {
        if (mainWindow)
            mainWindow->Destroy();
        pumpEvents(20);
        FontDlg::setBarHooks({});
    }

    DialogEnvironment environment;
    wxFrame* mainWindow = nullptr;
};

TEST_F(FontDlgTest, OneSharedPopupUnderTheMainWindowAndOwnOnesOnRequest)
{
    FontDlg* shared = FontDlg::getInstance();
    EXPECT_EQ(FontDlg::getInstance(), shared);
    EXPECT_EQ(shared->GetParent(), mainWindow);
    EXPECT_EQ(shared->GetId(), 106);
    EXPECT_FALSE(shared->IsShown());

    FontDlg* own = FontDlg::createFontDlg(mainWindow, wxPoint(300, 300));
    FontDlg* other = FontDlg::createFontDlg(mainWindow, wxPoint(300, 300));
    EXPECT_NE(own, shared);
    EXPECT_NE(own, other);
    EXPECT_NE(own->getCtrl(), shared->getCtrl());
    own->Destroy();
    other->Destroy();
}

TEST_F(FontDlgTest, TheBarLiesOnTheDarkStripInsideAWhiteMargin)
{
    FontDlg* popup = FontDlg::createFontDlg(mainWindow, wxPoint(400, 200));
    ASSERT_NE(popup->getCtrl(), nullptr);
    FakeBar* bar = fake(popup->getCtrl());
    const int barWidth = 3 + 100 + 1 + 40 + 1 + 22 + 1 + 22 + 1 + 22 + 1 + 22 + 3;
    EXPECT_EQ(popup->GetSize(), wxSize(barWidth + 10, 45));
    wxPanel* strip = popup->getStrip();
    EXPECT_EQ(strip->GetPosition(), wxPoint(5, 10));
    EXPECT_EQ(strip->GetSize(), wxSize(barWidth, 30));
    EXPECT_EQ(strip->GetBackgroundColour(), wxColour(116, 116, 116));
    EXPECT_EQ(popup->GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(bar->controls[0]->GetPosition(), wxPoint(3, 4)) << "face list: 4 pixels from top";
    EXPECT_EQ(bar->controls[1]->GetPosition().y, 4) << "size list too";
    EXPECT_EQ(bar->controls[2]->GetPosition().y, 0) << "the buttons have no border";

    // The shape once shown: the arrow tip and the body.
    popup->Show(true);
    const wxRegion& shape = popup->getClickRegion();
    const int middle = popup->GetSize().x / 2;
    EXPECT_NE(shape.Contains(middle, 2), wxOutRegion) << "the arrow tip";
    EXPECT_EQ(shape.Contains(10, 2), wxOutRegion);
    EXPECT_NE(shape.Contains(2, 30), wxOutRegion);
    popup->Destroy();
}

TEST_F(FontDlgTest, DyingDisconnectsAndReleasesTheBar)
{
    FontDlg* popup = FontDlg::createFontDlg(mainWindow, wxPoint(400, 200));
    popup->Show(true);
    popup->Hide();
    EXPECT_TRUE(FakeBar::calls.empty()) << "hiding keeps the bar connected";
    delete popup;
    EXPECT_EQ(FakeBar::calls, (std::vector<std::string>{"unset", "release"}));
}

TEST_F(FontDlgTest, WithoutTheEditorsHooksTheStripStaysEmpty)
{
    FontDlg::setBarHooks({});
    FontDlg* popup = FontDlg::createFontDlg(mainWindow, wxPoint(400, 200));
    EXPECT_EQ(popup->getCtrl(), nullptr);
    EXPECT_EQ(popup->getStrip()->GetSize().y, 30);
    popup->Destroy();
}

TEST_F(FontDlgTest, TheArrowTipGoesToThePointGiven)
{
    FontDlg* popup = FontDlg::getInstance();
    const int width = popup->GetSize().x;
    popup->SetPosition(wxPoint(500, 250));
    EXPECT_EQ(popup->GetScreenPosition(), wxPoint(500 - width / 2, 250));
    const wxRect area = wxDisplay(0u).GetClientArea();
    popup->SetPosition(wxPoint(area.x + 3, 250));
    EXPECT_EQ(popup->GetScreenPosition().x, area.x) << "kept on the display";
}

TEST_F(FontDlgTest, MovingTheMainWindowHidesTheSharedPopupWithoutAResult)
{
    FontDlg* popup = FontDlg::getInstance();
    popup->SetPosition(wxPoint(400, 300));
    popup->Show(true);
    waitShown(popup);
    // Moved in the toolkit, which tells a hidden window's handlers nothing itself.
    mainWindow->Move(wxPoint(80, 80));
    wxMoveEvent move(wxPoint(80, 80), wxEVT_MOVE);
    move.SetEventObject(mainWindow);
    mainWindow->GetEventHandler()->ProcessEvent(move);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->getResult(), -1);
}

TEST_F(FontDlgTest, TheSharedPopupIsMadeAgainAfterTheMainWindowTookItAlong)
{
    FontDlg* first = FontDlg::getInstance();
    ASSERT_EQ(first->GetParent(), mainWindow);
    mainWindow->Destroy();
    mainWindow = nullptr;
    pumpEvents(30);
    mainWindow = new wxFrame(nullptr, MAIN_FRAME_ID, "main", wxPoint(50, 50), wxSize(800, 600));
    FontDlg* second = FontDlg::getInstance();
    EXPECT_EQ(second->GetParent(), mainWindow);
    EXPECT_EQ(FontDlg::getInstance(), second);
}

}  // namespace
