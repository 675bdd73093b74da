#include "controls/ScrollPanel.h"

#include "controls/GuiUtils.h"

#include <algorithm>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(ScrollPanel, wxPanel)
    EVT_SIZE(ScrollPanel::onSize)
wxEND_EVENT_TABLE()

ScrollPanel::ScrollPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size, int barId)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER,
              wxASCII_STR(wxPanelNameStr)),
      scrollBar(this, barId, wxDefaultPosition, wxDefaultSize),
      scrollBarId(barId)
{
    // This class's own versions: a subclass is not constructed yet.
    initBase();
    layoutBase();
    connectBase();
    initialized = true;
}

// The bar is a member object: it is destroyed (and leaves this panel's child list)
// before the base panel destroys the remaining children.
ScrollPanel::~ScrollPanel() = default;

void ScrollPanel::initComponents()
{
    initBase();
}

void ScrollPanel::layoutComponents()
{
    layoutBase();
}

void ScrollPanel::connectComponents()
{
    connectBase();
}

void ScrollPanel::initialize()
{
    initComponents();
    layoutComponents();
    connectComponents();
    initialized = true;
}

void ScrollPanel::initBase()
{
    scrollBar.SetBackgroundColour(GetBackgroundColour());
    scrollBar.setWidth(16, 16);

    viewPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER, wxASCII_STR(wxPanelNameStr));
    contentPanel = new wxPanel(viewPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTAB_TRAVERSAL | wxNO_BORDER, wxASCII_STR(wxPanelNameStr));
    contentPanel->SetSizer(new wxBoxSizer(wxVERTICAL));

    scrollBar.setScrollObject(this, true);
    scrollBar.setScrollPosition(0, ScrollBar::SCROLL_TOP);

    rightMarginPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(24, 24),
                                   wxTAB_TRAVERSAL | wxNO_BORDER, wxASCII_STR(wxPanelNameStr));
    rightMarginPanel->SetBackgroundColour(GetBackgroundColour());
}

void ScrollPanel::layoutBase()
{
    contentPanel->SetSize(viewPanel->GetSize());
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(viewPanel, 1, wxEXPAND);
    sizer->Add(&scrollBar, 0, wxEXPAND | wxFIXED_MINSIZE);
    sizer->Add(rightMarginPanel, 0, wxEXPAND);
    rightMarginPanel->Hide();
    SetSizer(sizer, true);
}

void ScrollPanel::connectBase()
{
    scrollBar.Bind(SCROLLBAR_UPDATED, &ScrollPanel::onScrollEvent, this, scrollBarId);
}

wxSize ScrollPanel::getScrollViewSize()
{
    return viewPanel ? viewPanel->GetSize() : wxSize(0, 0);
}

wxSize ScrollPanel::getScrollSize()
{
    if (scrollSize != wxDefaultSize)
        return scrollSize;
    if (!contentPanel)
        return wxSize(0, 0);
    // What the content needs: the sizer's minimum, not the size this panel gives the
    // content panel while scrolling (which the toolkit's best size would include).
    if (wxSizer* sizer = contentPanel->GetSizer())
        return sizer->GetMinSize();
    return contentPanel->GetBestSize();
}

void ScrollPanel::scroll(int delta)
{
    scrollBar.addScrollPosition(delta);
}

void ScrollPanel::setScrollBarWidth(int barWidth, int pickerWidth)
{
    scrollBar.setWidth(barWidth, pickerWidth);
}

void ScrollPanel::scrollTo(int position, int flags)
{
    scrollBar.setScrollPosition(position, flags);
}

void ScrollPanel::reset()
{
    scrollBar.reset();
}

void ScrollPanel::scrollContentPanel(wxPoint topLeft)
{
    const wxSize view = viewPanel->GetSize();
    // Down to the view's bottom edge, but never shorter than the content needs: the
    // toolkit's box sizer squeezes items below their minimum (to nothing) when the panel
    // is too short, which would misplace every control below the view.
    int height = view.y - topLeft.y;
    if (wxSizer* sizer = contentPanel->GetSizer())
        height = std::max(height, sizer->GetMinSize().y);
    const wxSize size(view.x + 1, height);
    contentPanel->SetMinSize(size);
    contentPanel->SetSize(size);
    contentPanel->Layout();
    contentPanel->Move(topLeft);
}

void ScrollPanel::refresh()
{
    scrollBar.autoShowHide();
    if (rightMarginPanel)
        rightMarginPanel->Show(!scrollBar.IsShown() && keepRightMargin);
    scrollContentPanel(wxPoint(contentPanel->GetPosition().x, -scrollBar.getScrollPosition()));
    contentPanel->Refresh();
    Layout();
    Refresh();
}

void ScrollPanel::onScrollEvent(wxScrollEvent&)
{
    // The bar's position now, not the one the event carries: after a burst of events
    // the content ends at the latest position.
    scrollContentPanel(wxPoint(contentPanel->GetPosition().x, -scrollBar.getScrollPosition()));
}

void ScrollPanel::onSize(wxSizeEvent& event)
{
    event.Skip();
    if (initialized)
        refresh();
}

void ScrollPanel::scrollToFocus(bool toBottom)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || !GuiUtils::isChildOf(contentPanel, focus))
        return;
    int target = toBottom ? focus->GetSize().y : 0;
    for (wxWindow* w = focus; w && w != contentPanel; w = w->GetParent())
        target += w->GetPosition().y;
    scrollBar.setScrollPosition(target, ScrollBar::SCROLL_IF_HIDDEN | ScrollBar::SCROLL_CENTRE);
}

bool ScrollPanel::SetBackgroundColour(const wxColour& colour)
{
    scrollBar.SetBackgroundColour(colour);
    wxPanel::SetBackgroundColour(colour);
    if (viewPanel)
        viewPanel->SetBackgroundColour(colour);
    if (contentPanel)
        contentPanel->SetBackgroundColour(colour);
    if (rightMarginPanel)
        rightMarginPanel->SetBackgroundColour(colour);
    return true;
}
