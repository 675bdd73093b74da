/*
 * Sets up a scroll panel in a shown frame and drives it for the scrolling tests. The constructor
 * leaves the panel empty; fill() appends rows to the content's sizer and lays them out, and must
 * run before a test can aim at a row. wheel() then sends a turn to a window, and contentFollows()
 * waits for the content to catch up with the bar.
 */
#include "ScrollTestSupport.h"

#include "support/GuiTestHelpers.h"

#include <wx/sizer.h>

namespace zt::test {

ScrollFixture::ScrollFixture() : f(wxSize(400, 300))
{
    panel = new ScrollPanel(f.panel, wxPoint(10, 10), wxSize(200, 100), 100);
    panel->SetBackgroundColour(wxColour(60, 60, 60));
    bar = panel->getScrollBar();
    f.show();
}

void ScrollFixture::fill(int count, int rowHeight)
{
    wxPanel* content = panel->getContentPanel();
    for (int i = 0; i < count; ++i) {
        auto* row = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxSize(150, rowHeight));
        row->SetBackgroundColour(i % 2 ? wxColour(90, 90, 90) : wxColour(120, 120, 120));
        content->GetSizer()->Add(row);
        rows.push_back(row);
    }
    // The new rows count for the bar and the content size after this refresh, and pumping lets the
    // queued layout work finish before a test measures.
    panel->refresh();
    pumpEvents(30);
}

bool ScrollFixture::wheel(wxWindow* target, int rotation, int delta, int lines, int modifiers,
                          wxMouseWheelAxis axis)
{
    // The pointer is moved first, so that code asking for the real pointer position agrees with
    // the event's own.
    movePointerTo(screenCentre(target));
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(target);
    event.SetPosition(target->ScreenToClient(screenCentre(target)));
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = delta;
    event.m_linesPerAction = lines;
    event.m_wheelAxis = axis;
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    return target->GetEventHandler()->ProcessEvent(event);
}

bool ScrollFixture::contentFollows()
{
    return waitUntil([this] {
        // Scrolling down moves the content up, hence the sign: bar position 60 means y = -60.
        return panel->getContentPanel()->GetPosition().y == -bar->getScrollPosition();
    });
}

}  // namespace zt::test
