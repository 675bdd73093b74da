/*
 * Keeps one flag in step with two mouse events: a left press sets it and leaving the panel clears
 * it, while a release changes nothing here.
 */
#include "controls/MouseSavePanel.h"

wxBEGIN_EVENT_TABLE(MouseSavePanel, wxPanel)
    EVT_LEFT_DOWN(MouseSavePanel::OnMSDownClick)
    EVT_LEAVE_WINDOW(MouseSavePanel::OnMSLeave)
wxEND_EVENT_TABLE()

MouseSavePanel::MouseSavePanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxNO_BORDER, wxASCII_STR(wxPanelNameStr))
{
}

MouseSavePanel::~MouseSavePanel() = default;

void MouseSavePanel::OnMSDownClick(wxMouseEvent&)
{
    pressInside = true;
}

void MouseSavePanel::OnMSLeave(wxMouseEvent&)
{
    pressInside = false;
}
