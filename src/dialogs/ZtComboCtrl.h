// A second combo box of the toolkit, built on the toolkit's own combo control: a native
// text field, the drop-down list's arrow images as its button, and a one-column list view
// (ZtListViewComboPopup) as its popup. The options keep the order they were given in.
// Up or Down in the closed combo opens the list. Key handling leaves debug traces in the
// log. Owned by its parent window; the toolkit's combo control owns the popup.
#pragma once

#include <wx/arrstr.h>
#include <wx/combo.h>
#include <wx/listctrl.h>

class ZtListViewComboPopup;

class ZtComboCtrl : public wxComboCtrl {
public:
    static constexpr int LIST_HEIGHT = 180;
    static constexpr int MIN_TEXT_WIDTH = 25;

    ZtComboCtrl(wxWindow* parent, int id, const wxString& value, wxArrayString options,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~ZtComboCtrl() override;

    // Up / Down open the closed list; other keys go on.
    virtual void OnKeyDown(wxKeyEvent& event);
    // Appends one option (null counts as the empty text).
    virtual void add(const wchar_t* text);
    virtual void add(wxArrayString texts);

    ZtListViewComboPopup* getListPopup() const { return listPopup; }
    // The widest option measured in the list's 8-point font, at least 25.
    int getTextWidth() const { return textWidth; }

private:
    ZtListViewComboPopup* listPopup = nullptr;
    wxListItem column;
    int textWidth = MIN_TEXT_WIDTH;

    wxDECLARE_EVENT_TABLE();
};
