// The self-painted entries of the popup tool bar (ToolPopup). MenuItem paints an optional
// rounded button face and outline under the content that each kind draws, and turns a
// left-button release into a button-clicked command event (with the item's id) posted
// to its parent. The kinds: BitmapItem (a picture with a hover picture, which also tells
// its parent when the pointer enters and leaves it), LabelItem (a text with a dark
// hover highlight) and SeparatorItem (draws nothing, never clicks). Owned by the parent
// window they are created in.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/panel.h>

class MenuItem : public wxPanel {
public:
    MenuItem(wxWindow* parent, int id);
    ~MenuItem() override;

    // Draws the entry's content over the face.
    virtual void draw(wxDC& dc) = 0;
    // Whether a left-button release produces a click.
    virtual bool clickable() = 0;

    // The first colour fills the rounded face, the third outlines it; the second and
    // fourth are accepted without effect. Shows at the next paint.
    void setAsButton(wxColour inner, wxColour second, wxColour border, wxColour fourth);
    wxColour getInnerClr() const { return innerClr; }
    wxColour getBorderClr() const { return borderClr; }

    // Paints the whole item into `dc` (the paint handler passes its buffered context).
    void paint(wxDC& dc);

protected:
    // Posts a command event of the type with the item's id to the parent.
    void postToParent(wxEventType type);

    void onPaint(wxPaintEvent& event);
    void onErase(wxEraseEvent& event);
    void onSize(wxSizeEvent& event);
    void onClick(wxMouseEvent& event);

    wxColour innerClr;
    wxColour borderClr;

private:
    wxDECLARE_EVENT_TABLE();
};

class LabelItem : public MenuItem {
public:
    LabelItem(wxWindow* parent, int id, wxString label);
    ~LabelItem() override;

    void draw(wxDC& dc) override;
    bool clickable() override { return true; }
    bool isHovered() const { return hovered; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void onEnter(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);

    wxString label;
    wxSize bestSize;
    bool hovered = false;

    wxDECLARE_EVENT_TABLE();
};

class BitmapItem : public MenuItem {
public:
    BitmapItem(wxWindow* parent, int id, const wxBitmap& bitmap, const wxBitmap& hoverBitmap);
    ~BitmapItem() override;

    void draw(wxDC& dc) override;
    // Only after the pointer came in with the button up.
    bool clickable() override { return hovered; }
    bool isHovered() const { return hovered; }

protected:
    wxSize DoGetBestSize() const override;

private:
    // The parent hears of the pointer entering and leaving through enter and leave
    // events with the item's id, which travel up the parent chain like command events.
    void postPointerEvent(wxEventType type);
    void onEnter(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);

    wxBitmap bitmap;
    wxBitmap hoverBitmap;
    bool hovered = false;

    wxDECLARE_EVENT_TABLE();
};

class SeparatorItem : public MenuItem {
public:
    explicit SeparatorItem(wxWindow* parent);
    ~SeparatorItem() override;

    void draw(wxDC& dc) override {}
    bool clickable() override { return false; }
};
