/*
 * Builds a combo control with a list view as its popup and sizes both to the widest option. The
 * constructor does nearly all the work in a fixed order: create the control, attach the popup,
 * measure the options, then insert the column and the rows. Later calls to add append rows without
 * measuring again, so the widths stay as the initial options set them.
 */
#include "dialogs/ZtComboCtrl.h"

#include "dialogs/DropDownCtrl.h"
#include "core/Fonts.h"
#include "dialogs/ZtListViewComboPopup.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/log.h>

wxBEGIN_EVENT_TABLE(ZtComboCtrl, wxComboCtrl)
    EVT_KEY_DOWN(ZtComboCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {

wxFont listFont()
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
}

}  // namespace

ZtComboCtrl::ZtComboCtrl(wxWindow* parent, int id, const wxString& value, wxArrayString options,
                         const wxPoint& pos, const wxSize& size)
{
    Create(parent, id, value, pos, size, wxSIMPLE_BORDER | wxNO_BORDER | wxTE_PROCESS_ENTER,
           wxDefaultValidator, wxASCII_STR(wxComboBoxNameStr));
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    // The combo control has no text field in read-only style, hence the test.
    if (wxTextCtrl* text = GetTextCtrl()) {
        if (Fonts::STANDARD_FONT.IsOk())
            text->SetFont(Fonts::STANDARD_FONT);
        text->SetForegroundColour(wxColour(29, 29, 29));
        text->SetBackgroundColour(wxColour(255, 255, 255));
    }

    const wxBitmap normal = DropDownCtrl::createArrowBitmap(false);
    const wxBitmap hovered = DropDownCtrl::createArrowBitmap(true);
    SetButtonPosition(normal.GetWidth(), normal.GetHeight(), wxRIGHT, 0);
    SetButtonBitmaps(normal, false, hovered, hovered, normal);

    listPopup = new ZtListViewComboPopup();
    // Attached before any column or row goes in, since a combo popup gets its window through the
    // combo control.
    SetPopupControl(listPopup);

    const wxFont font = listFont();
    {
        wxClientDC dc(this);
        dc.SetFont(font);
        // Measured in the font the list is given below. A widest option of 90 pixels gives a
        // minimum width of 110; if none exceeds 25, textWidth stays at 25 and the minimum is 45.
        for (const wxString& option : options)
            textWidth = std::max(textWidth, dc.GetTextExtent(option).x);
    }
    SetMinSize(wxSize(textWidth + 20, GetSize().y));

    column.SetText(wxGetTranslation(wxString()));
    column.SetWidth(textWidth);
    listPopup->InsertColumn(0, column);
    for (const wxString& option : options)
        add(option.wc_str());

    const wxPoint screen = GetScreenPosition();
    const wxSize listSize(textWidth + 20, LIST_HEIGHT);
    listPopup->Move(screen.x + 1, screen.y + 24);
    // Equal minimum and maximum pin the list to this size, however many rows it holds.
    listPopup->SetMinSize(listSize);
    listPopup->SetMaxSize(listSize);
    listPopup->SetSize(listSize);
    listPopup->SetFont(font);
}

// The toolkit's combo control deletes the popup it owns.
ZtComboCtrl::~ZtComboCtrl() = default;

void ZtComboCtrl::add(const wchar_t* text)
{
    // Inserting at the current count appends, which keeps the options in the order given.
    listPopup->InsertItem(listPopup->GetItemCount(), text ? wxString(text) : wxString());
}

void ZtComboCtrl::add(wxArrayString texts)
{
    for (const wxString& text : texts)
        add(text.wc_str());
}

void ZtComboCtrl::OnKeyDown(wxKeyEvent& event)
{
    wxLogDebug("ZtComboCtrl::OnKeyDown");
    const int code = event.GetKeyCode();
    if (code == WXK_UP || code == WXK_DOWN) {
        // The key that opens the list is used up here. With the list open it is skipped, so the
        // toolkit's own handling still receives it.
        if (!IsPopupShown())
            ShowPopup();
        else
            event.Skip();
        return;
    }
    wxLogDebug("ZtComboCtrl::OnKeyDown:default");
    event.Skip();
}
