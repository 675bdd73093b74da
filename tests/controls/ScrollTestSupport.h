// A real ScrollPanel with tall content for the scrolling tests: 200 x 100 pixels, 25
// rows of 40 pixels (1000 pixels of content), so the numbers of the picker geometry are
// exact; plus wheel helpers that go through the event filters like real wheel turns.
#pragma once

#include "ControlTestSupport.h"
#include "controls/ScrollPanel.h"

#include <vector>

namespace zt::test {

class ScrollFixture {
public:
    ScrollFixture();
    void fill(int rows, int rowHeight = 40);
    // A wheel turn delivered to `target` with the pointer over it.
    static bool wheel(wxWindow* target, int rotation, int delta = 120, int lines = 3,
                      int modifiers = 0, wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL);
    // Waits until the content panel shows the bar's position.
    bool contentFollows();

    CatcherRouting routing;
    TestFrame f;
    ScrollPanel* panel;
    ScrollBar* bar;
    std::vector<wxPanel*> rows;
};

}  // namespace zt::test
