// The window's own key catcher in full screen: Escape with the focus in the search bar
// belongs to the bar, which closes; the next Escape leaves the full screen.
#include "MainFrameFixture.h"

#include "controls/GuiUtils.h"
#include "editor/SearchBar.h"
#include "support/PrivateDisplay.h"

namespace {

using zt::test::waitUntil;

class MainFrameKeys : public zt::test::MainFrameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(zt::test::startWindowManager()); }
};

}  // namespace

TEST_F(MainFrameKeys, EscapeInTheSearchBarClosesTheBarBeforeTheFullScreen) {
  zt::test::ProgramFilter filter;
  build(wxSize(1100, 800));
  show();
  wxWindow* field = wxWindow::FindWindowById(SearchBar::SEARCH_FIELD_ID, frame);
  ASSERT_NE(field, nullptr);
  SearchBar* bar = nullptr;
  for (wxWindow* w = field; w && !bar; w = w->GetParent()) bar = dynamic_cast<SearchBar*>(w);
  ASSERT_NE(bar, nullptr);

  // The full screen that keeps the normal layout, search bar included.
  frame->toggleViewMode(false);
  frame->toggleViewMode(false);
  ASSERT_EQ(MainFrame::curViewMode, 2);
  bar->showSearchPanel(true);
  ASSERT_TRUE(waitUntil([&] { return bar->IsShownOnScreen(); }));
  ASSERT_TRUE(waitUntil([&] {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && GuiUtils::isChildOf(bar, focus);
  }));

  // Through the program's input filter, as a typed key goes.
  zt::test::sendKeyEvent(wxEVT_KEY_DOWN, wxWindow::FindFocus(), WXK_ESCAPE);
  zt::test::pumpEvents(50);
  EXPECT_EQ(MainFrame::curViewMode, 2) << "the search bar's Escape leaves the view alone";
  EXPECT_FALSE(bar->IsShown());

  ASSERT_TRUE(waitUntil([] { return wxWindow::FindFocus() == MainFrame::textPanel; }));
  zt::test::sendKeyEvent(wxEVT_KEY_DOWN, MainFrame::textPanel, WXK_ESCAPE);
  zt::test::pumpEvents(50);
  EXPECT_EQ(MainFrame::curViewMode, 0);
}
