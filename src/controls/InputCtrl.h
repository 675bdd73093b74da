// A single-line text input drawn as a white box with rounded corners and a light grey
// outline around a borderless native text control (3-pixel margin). The corners outside
// the outline show a background colour or a tiled bitmap, so the box sits cleanly on a
// plain or patterned surface. When the text control loses the keyboard focus, a
// text-enter command event with the control's id is queued to the window the control was
// created for. Owned by that parent window; owns the bitmap it is given.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

class InputCtrl : public wxPanel {
public:
    static const wxColour TEXT_CLR;     // (113,113,113)
    static const wxColour OUTLINE_CLR;  // (207,207,207)
    static constexpr int CORNER_RADIUS = 4;
    static constexpr int MARGIN = 3;

    // Takes ownership of `bitmap` (made with new; null for none).
    InputCtrl(wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
              const wxSize& size, wxColour colour, wxBitmap* bitmap, long style = 0);
    ~InputCtrl() override;

    wxString GetValue() const;
    // Sets the text with a text-updated event.
    void SetValue(wxString text);
    wxTextCtrl* getTextField() const { return textField; }

    // Paints the whole control into `dc` (the paint handler passes its buffered context).
    void draw(wxDC& dc);

private:
    void onPaint(wxPaintEvent& event);
    void onErase(wxEraseEvent& event);
    void onSize(wxSizeEvent& event);
    void onKillFocus(wxFocusEvent& event);

    wxWindow* parentWindow;
    wxColour bgColour;
    wxBitmap* bgBitmap;
    wxTextCtrl* textField = nullptr;
    // The id the focus handler was connected with.
    int focusId;

    wxDECLARE_EVENT_TABLE();
};
