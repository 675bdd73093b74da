// What a view offers to the ScrollBar that scrolls it: its visible size and its content
// size in pixels (the bar reads only the component along its axis; the other may be -1),
// and a scroll request of the view's own code. The bar announces new positions with
// SCROLLBAR_UPDATED events; the view's owner applies them. Views that are also windows
// take part in the bar's wheel and press routing.
#pragma once

#include <wx/gdicmn.h>

class Scrollable {
public:
    virtual wxSize getScrollViewSize() = 0;
    virtual wxSize getScrollSize() = 0;
    // Each implementer gives the argument its meaning (a delta, or a position).
    virtual void scroll(int amount) = 0;

protected:
    // Nobody deletes a view through this interface.
    ~Scrollable() = default;
};
