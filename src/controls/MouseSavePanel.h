// Borderless panel that remembers whether the current left-button press started inside
// it, so that clicks and drags can tell a press that began on them from one dragged in
// from elsewhere. Base of BitmapButton, Slider and other press-driven controls; owned by
// its parent window like any child.
#pragma once

#include <wx/panel.h>

class MouseSavePanel : public wxPanel {
public:
    MouseSavePanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);
    ~MouseSavePanel() override;

    // Left-button press anywhere in the panel: remembers it. Not passed on.
    void OnMSDownClick(wxMouseEvent& event);
    // The pointer left the panel: forgets the press. Not passed on.
    void OnMSLeave(wxMouseEvent& event);

    bool isPressInside() const { return pressInside; }

protected:
    // From a left press inside until the pointer leaves; subclasses may clear it.
    bool pressInside = false;

private:
    wxDECLARE_EVENT_TABLE();
};
