// The border between the transcript and the right column, dragged with real X input the way
// a person flicks the mouse (or xdotool jumps it): the pointer lands on the border from
// wherever it was, with no motion over the border before the press, and the press, the drag
// and the release reach the program together, before it has handled any of them.
#include "MainFrameFixture.h"
#include "XPointer.h"

#include "controls/Slider.h"
#include "editor/ZtRichTextCtrl.h"
#include "support/PrivateDisplay.h"

#include <string>

namespace {

using zt::test::waitUntil;

class RightColumnSash : public zt::test::MainFrameTest {
 protected:
  const wxSize SIZE{1100, 800};

  static void SetUpTestSuite() { ASSERT_TRUE(zt::test::startWindowManager()); }

  void SetUp() override {
    MainFrameTest::SetUp();
    build(SIZE);
    show();
    // The window manager has placed the window, and the toolkit has learnt the frame around
    // it and taken its width from the client area (the whole window keeps the size asked
    // for), once the panels are laid out anew for the narrower client area.
    ASSERT_TRUE(waitUntil(
        [&] {
          const int client = frame->GetClientSize().x;
          return frame->IsActive() && frame->GetSize() == SIZE && client < SIZE.x &&
                 frame->getLeftPanel()->GetSize().x + columnWidth() + Slider::KNOB_RADIUS == client;
        },
        20000));
  }

  // The program's input filter, which hands every event to the splitters first.
  zt::test::ProgramFilter filter;

  int columnWidth() const { return frame->getRightPanel()->GetSize().x; }
  // The middle of the border's zone, which lies on the transcript's side of the column's
  // left edge, half-way down the column.
  wxPoint onTheBorder() const {
    const wxRect column = frame->getRightPanel()->GetScreenRect();
    return wxPoint(column.x - 7, column.y + column.height / 2);
  }
  static wxPoint centreOf(wxWindow* window) {
    const wxRect r = window->GetScreenRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  }
};

}  // namespace

TEST_F(RightColumnSash, APressRightAfterAJumpOntoTheBorderDragsIt) {
  const wxSize screen = wxGetDisplaySize();
  const struct {
    const char* from;
    wxPoint at;
    int by;  // the drag's distance, to the right
  } jumps[] = {
      {"outside the window", wxPoint(screen.x - 5, screen.y - 5), 40},
      {"over the transcript", centreOf(MainFrame::textPanel), -40},
      {"over the memo", centreOf(MainFrame::memoCtrl), 60},
  };
  ASSERT_FALSE(frame->GetScreenRect().Contains(jumps[0].at));

  zt::test::XPointer pointer;
  for (const auto& jump : jumps) {
    SCOPED_TRACE(std::string("from ") + jump.from);
    const int before = columnWidth();
    const wxPoint border = onTheBorder();
    pointer.moveTo(jump.at.x, jump.at.y);
    pointer.moveTo(border.x, border.y);
    pointer.press();
    pointer.moveTo(border.x + jump.by, border.y);
    pointer.release();
    EXPECT_TRUE(waitUntil([&] { return columnWidth() == before - jump.by; }, 20000))
        << "the column is " << columnWidth() << " px wide, was " << before;
  }
}
