// A short message in an orange box centred over a window, hidden again by itself after
// a given time or at once when clicked. A child panel of the window it covers, created
// hidden once and reused for every message (the transcript panel's notes, the editor's
// zoom level). Owned by that window.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/timer.h>

class ZtAutoToolTip : public wxPanel {
public:
    static const int DEFAULT_MS = 2000;

    explicit ZtAutoToolTip(wxWindow* parent);
    ~ZtAutoToolTip() override;

    // Shows `text` for `ms` milliseconds; a message already shown is replaced and gets
    // the full time of the new one.
    void ShowMsg(wxString text, int ms);
    void ShowMsg(wxString text);

    // Sizes the box to the message and centres it over the parent.
    void SetSizeAndPos();

    wxString getMessage() const { return message; }
    const wxTimer* getCloseTimer() const { return closeTimer; }

    // Draws the box into `dc` for a panel of `size`.
    void paint(wxDC& dc, const wxSize& size);

private:
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent& event);
    void OnClick(wxMouseEvent& event);
    void OnCloseTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);

    static wxFont messageFont();

    wxWindow* parentWindow;
    wxString message;
    wxTimer* closeTimer;

    wxDECLARE_EVENT_TABLE();
};
