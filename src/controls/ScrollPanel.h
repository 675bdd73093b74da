// Scrolling container for ordinary windows: shows a window-sized part of a taller
// content panel and moves that panel with its own vertical ScrollBar. Users put their
// controls into getContentPanel() and its vertical sizer, then call refresh(). Subclasses
// build their content through initialize() at the end of their constructor. Owned by its
// parent window; owns its bar, view panel, content panel and margin panel.
#pragma once

#include "controls/ScrollBar.h"
#include "controls/Scrollable.h"

#include <wx/panel.h>

class ScrollPanel : public wxPanel, public Scrollable {
public:
    ScrollPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size, int scrollBarId);
    ~ScrollPanel() override;

    virtual void initComponents();
    virtual void layoutComponents();
    virtual void connectComponents();
    virtual void initialize();

    wxSize getScrollViewSize() override;
    wxSize getScrollSize() override;
    // Moves by `delta` pixels; scroll(0) pulls a position beyond shrunken content back.
    void scroll(int delta) override;

    // (-1, -1) returns to the content panel's best size.
    void setScrollSize(wxSize size) { scrollSize = size; }
    ScrollBar* getScrollBar() { return &scrollBar; }
    void setScrollBarWidth(int barWidth, int pickerWidth);
    void scrollTo(int position, int flags);
    void reset();
    void setKeepRightMargin(bool keep) { keepRightMargin = keep; }
    // Brings bar, margin and content panel up to date after the content changed.
    void refresh();
    // Scrolls the focused control (inside the content panel) into view.
    void scrollToFocus(bool toBottom);
    void scrollContentPanel(wxPoint topLeft);

    wxPanel* getContentPanel() const { return contentPanel; }
    wxPanel* getViewPanel() const { return viewPanel; }
    wxPanel* getRightMarginPanel() const { return rightMarginPanel; }

    bool SetBackgroundColour(const wxColour& colour) override;

protected:
    void onScrollEvent(wxScrollEvent& event);
    void onSize(wxSizeEvent& event);

    wxPanel* rightMarginPanel = nullptr;
    bool keepRightMargin = true;
    wxSize scrollSize{-1, -1};
    bool initialized = false;
    ScrollBar scrollBar;
    wxPanel* viewPanel = nullptr;
    int scrollBarId;
    wxPanel* contentPanel = nullptr;

private:
    void initBase();
    void layoutBase();
    void connectBase();

    wxDECLARE_EVENT_TABLE();
};
