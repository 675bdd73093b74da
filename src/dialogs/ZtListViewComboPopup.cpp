/*
 * Backs a combo control's drop-down with a list that separates highlighting from choosing. Moving
 * through the rows changes only the list's own selection; selectedIndex takes it over on Enter or
 * a click, and GetStringValue reads the text from there. That index has to be set before Dismiss,
 * because the combo control fetches the value while closing the popup. Keys not used for moving or
 * closing go on to the combo control and its text field.
 */
#include "dialogs/ZtListViewComboPopup.h"

#include "dialogs/ZtComboCtrl.h"

#include <wx/log.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(ZtListViewComboPopup, wxListView)
    EVT_MOTION(ZtListViewComboPopup::OnMouseMove)
    EVT_LEFT_UP(ZtListViewComboPopup::OnMouseClick)
    EVT_KEY_DOWN(ZtListViewComboPopup::OnComboKeyEvent)
    EVT_KEY_UP(ZtListViewComboPopup::OnComboKeyEvent)
    EVT_CHAR(ZtListViewComboPopup::OnChar)
wxEND_EVENT_TABLE()

ZtListViewComboPopup::ZtListViewComboPopup() = default;

ZtListViewComboPopup::~ZtListViewComboPopup() = default;

void ZtListViewComboPopup::Init()
{
    selectedIndex = -1;
}

bool ZtListViewComboPopup::Create(wxWindow* parent)
{
    return wxListView::Create(parent, LIST_ID, wxPoint(0, 0), wxDefaultSize,
                              wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxWANTS_CHARS |
                                  wxNO_BORDER,
                              wxDefaultValidator, wxASCII_STR(wxListCtrlNameStr));
}

wxWindow* ZtListViewComboPopup::GetControl()
{
    return this;
}

void ZtListViewComboPopup::OnPopup()
{
    SetFocus();
}

void ZtListViewComboPopup::SetStringValue(const wxString& text)
{
    // Unknown text leaves the current selection as it is.
    const long index = wxListView::FindItem(-1, text);
    if (index != wxNOT_FOUND)
        Select(index);
}

wxString ZtListViewComboPopup::GetStringValue() const
{
    if (selectedIndex < 0)
        return wxString();
    return GetItemText(selectedIndex);
}

// Motion is consumed here without Skip, so hovering does not reach the list's own handling.
void ZtListViewComboPopup::OnMouseMove(wxMouseEvent&)
{
}

void ZtListViewComboPopup::OnMouseClick(wxMouseEvent& event)
{
    selectedIndex = static_cast<int>(GetFirstSelected());
    Dismiss();
    event.Skip();
}

void ZtListViewComboPopup::OnChar(wxKeyEvent& event)
{
    wxLogDebug("ZtListViewComboPopup::OnChar -> %d", event.GetKeyCode());
    if (wxComboCtrl* combo = GetComboCtrl())
        if (wxTextCtrl* text = combo->GetTextCtrl())
            text->OnChar(event);
}

void ZtListViewComboPopup::OnComboKeyEvent(wxKeyEvent& event)
{
    wxLogDebug("ZtListViewComboPopup::OnComboKeyEvent");
    // Acting on the release too would move the selection twice per press.
    wxComboCtrl* owner = GetComboCtrl();
    if (!owner || !owner->IsPopupShown() || event.GetEventType() == wxEVT_KEY_UP) {
        event.Skip();
        return;
    }
    const int code = event.GetKeyCode();
    const int count = GetItemCount();
    if (code == WXK_ESCAPE) {
        Dismiss();
        return;
    }
    if (code == WXK_RETURN) {
        // With no row selected this stores -1, and the value becomes the empty text.
        selectedIndex = static_cast<int>(GetFirstSelected());
        Dismiss();
        return;
    }
    if (code == WXK_UP || code == WXK_DOWN) {
        const long current = GetFirstSelected();
        // With three rows, Down from 2 gives 3 and wraps to 0, and Up from 0 gives -1 and wraps to
        // 2. With none selected current is -1, so Down starts at 0 and Up at 2.
        long next = code == WXK_UP ? current - 1 : current + 1;
        if (next < 0)
            next = count - 1;
        if (next >= count)
            next = 0;
        if (current >= 0) {
            Select(current, false);
        } else {
            for (long i = 0; i < count; ++i)
                Select(i, false);
        }
        if (next >= 0) {
            Select(next, true);
            Focus(next);
            EnsureVisible(next);
        }
        return;
    }
    if (auto* combo = dynamic_cast<ZtComboCtrl*>(GetComboCtrl()))
        combo->OnKeyDown(event);
    // Focus leaves the list for the text field, so the keys that follow are typed there directly.
    if (wxWindow::FindFocus() == this) {
        wxLogDebug("Ich habe Focus");
        if (wxComboCtrl* combo = GetComboCtrl())
            if (wxTextCtrl* text = combo->GetTextCtrl())
                text->SetFocus();
    }
    event.Skip();
}
