// The program's painted push and toggle button: a text label on a border-and-fill
// rectangle, or one of four bitmaps, coloured by state (normal, hovered, focused,
// switched, disabled). Mouse presses complete on the release (caught application-wide),
// Return / numpad Enter / Space press a focused button; every press queues a
// button-clicked command event with the button's id to the parent. Owned by its parent.
#pragma once

#include "core/GlobalEventCatcher.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcgraph.h>
#include <wx/font.h>
#include <wx/panel.h>

class ZtButton : public wxPanel, public GlobalEventCatcher {
public:
    // Bitmap placement bits of setStyle; no bit places the bitmap top left.
    enum { CENTER_VERTICAL = 1, CENTER_HORIZONTAL = 2, ALIGN_BOTTOM = 4, ALIGN_RIGHT = 8 };

    ZtButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, wxString label);
    ~ZtButton() override;

    // Keeps the current font for wxNullFont and the current colour for wxNullColour.
    void setLabel(const wxString& label, const wxFont& font = wxNullFont,
                  const wxColour& colour = wxNullColour);
    wxString getLabel() const { return label; }

    // Invalid bitmaps leave that state without a bitmap; an invalid `normal` means the
    // label look.
    void setGraphics(const wxBitmap& normal, const wxBitmap& switched, const wxBitmap& hovered,
                     const wxBitmap& disabled);
    void setStyle(int style) { this->style = style; }
    // 0 puts the label 9 pixels from the left edge; anything else centres it.
    void setAlignment(int alignment) { this->alignment = alignment; }
    void setBorderWidth(int width) { borderWidth = width; }
    void setShowFocusBorder(bool show) { showFocusBorder = show; }

    void enableToggleButton(bool toggle) { toggleButton = toggle; }
    // Changes the switched state without an event.
    void setSelected(bool selected);
    bool isSwitched() const { return toggleButton && switched; }
    bool isToggleButton() const { return toggleButton; }
    void refreshToggleTooltips(bool on);
    void setToggleToolTips(wxString off, wxString on);

    void setInnerClr(wxColour colour);
    wxColour getInnerClr() const { return innerClr; }
    void setBorderClr(wxColour colour) { borderClr = colour; }
    void setLabelClr(wxColour colour) { labelClr = colour; }
    void setLabelClrHovered(wxColour colour) { labelClrHovered = colour; }
    void setBorderClrHovered(wxColour colour) { borderClrHovered = colour; }
    void setInnerClrHovered(wxColour colour) { innerClrHovered = colour; }
    void setInnerClrFocused(wxColour colour) { innerClrFocused = colour; }
    void setBorderClrFocused(wxColour colour) { borderClrFocused = colour; }
    void activateOrange();

    bool isFocused() const { return focused; }
    bool isHovered() const { return hovered; }

    bool Enable(bool enable = true) override;

    // Fills `rect` with the border colour of the current state and the inset rectangle
    // with the fill colour.
    virtual void drawButtonBGRect(wxGCDC& gcdc, wxRect rect);
    // Paints the whole button into `dc` (the paint handler passes its buffered context).
    virtual void draw(wxDC& dc);
    // A press by mouse or keyboard: flips a toggle and queues the click event.
    virtual void onPress();
    // Catcher of the left-button release that follows a press on the button.
    bool handleEvent(wxEvent& event) override;

    // The colours the label look would use now.
    wxColour currentBorderColour() const;
    wxColour currentFillColour() const;
    wxColour currentLabelColour() const;

protected:
    wxSize DoGetBestSize() const override;

    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onClick(wxMouseEvent& event);
    void onKey(wxKeyEvent& event);
    void onMotion(wxMouseEvent& event);
    void onEnter(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onFocus(wxFocusEvent& event);

    void drawBitmap(wxDC& dc, const wxBitmap& bitmap);
    void queueClick();

    int style = 0;
    bool hovered = false;
    bool focused = false;
    wxFont font;
    wxColour labelClr;
    wxColour labelClrHovered;
    wxColour borderClr;
    wxColour borderClrDisabled;
    wxColour borderClrHovered;
    wxColour borderClrFocused;
    wxColour innerClr;
    wxColour innerClrDisabled;
    wxColour innerClrHovered;
    wxColour innerClrSwitched;
    wxColour innerClrFocused;
    int borderWidth = 1;
    wxBitmap graphic;
    bool toggleButton = false;
    bool switched = false;
    bool justSwitchedOff = false;
    bool justSwitchedOn = false;
    bool showFocusBorder = false;
    wxBitmap graphicHovered;
    wxBitmap graphicSwitched;
    wxBitmap graphicDisabled;
    wxString toolTipOff;
    wxString toolTipOn;
    int alignment = wxALIGN_CENTER;
    wxString label;

private:
    wxDECLARE_EVENT_TABLE();
};
