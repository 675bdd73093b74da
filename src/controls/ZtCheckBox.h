// The program's check box: a toggling ZtButton showing an unchecked or checked box image,
// a small gap panel and a wrapping ZtLabel. A press of the box, or a left click on the
// label or the gap (or anywhere on the panel with triggerOnExpanded), toggles it and
// queues one check-box-clicked command event with the new state (1/0) in its int to the
// parent. Paints an optional frame following hover and focus, and an optional hover
// background. An active KeyNavable whose order holds the box; parents nest it.
// Owned by its parent window; owns box, gap and label.
#pragma once

#include "controls/KeyNavable.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/panel.h>

class ZtButton;
class ZtLabel;

class ZtCheckBox : public wxPanel, public KeyNavable {
public:
    ZtCheckBox(wxWindow* parent, int id, const wxString& label, int spacer, wxAlignment alignment);
    ~ZtCheckBox() override;

    void setChecked(bool checked);
    bool isChecked() const;

    virtual void setLabelClr(wxColour colour);
    // The box: the window that takes the focus for the check box.
    virtual ZtButton* getFocusObject();
    void SetFocus() override;

    // These store the value only; hover colours apply at the next hover change.
    void setBackgroundClr(const wxColour& colour) { backgroundClr = colour; }
    void setBackgroundClrHovered(const wxColour& colour) { backgroundClrHovered = colour; }
    void setBorderClr(const wxColour& colour) { borderClr = colour; }
    void setBorderClrHovered(const wxColour& colour) { borderClrHovered = colour; }
    void setBorderClrFocused(const wxColour& colour) { borderClrFocused = colour; }
    void setBorderWidth(int width) { borderWidth = width; }
    void setWrap(bool on) { wrap = on; }
    void setMouseOver(bool over);
    bool isMouseOver() const { return mouseOver; }
    bool isFocused() const { return focused; }
    void setTriggerOnExpanded(bool on);

    ZtLabel* getLabel() const { return label; }
    wxPanel* getGapPanel() const { return gapPanel; }

    // Colours the paint handler uses now.
    wxColour currentFrameColour() const;
    wxColour currentFillColour() const;
    // Paints the panel's own area into `dc`.
    void draw(wxDC& dc);

    // The 14 x 14 box images.
    static wxBitmap createBoxBitmap(bool checked);

private:
    void onPaint(wxPaintEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onSize(wxSizeEvent& event);
    void onLabelClick(wxMouseEvent& event);
    void onBoxClick(wxCommandEvent& event);
    void onSetFocus(wxFocusEvent& event);
    void onKillFocus(wxFocusEvent& event);
    void applyHoverBackground();
    void queueClicked(bool checked);

    ZtButton* box = nullptr;
    wxPanel* gapPanel = nullptr;
    ZtLabel* label = nullptr;
    wxColour borderClr;
    wxColour borderClrHovered;
    wxColour borderClrFocused;
    wxColour backgroundClrHovered;
    wxColour backgroundClr;
    int borderWidth = 0;
    bool focused = false;
    bool mouseOver = false;
    bool triggerOnExpanded = false;
    bool wrap = true;
    wxString labelText;

    wxDECLARE_EVENT_TABLE();
};
