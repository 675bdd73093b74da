// The popup of ZtComboCtrl: a one-column list view without header. Enter or a click takes
// the selected item as the combo's value and closes the list, Escape closes it keeping
// the last choice, Up and Down move the selection (wrapping). Before any choice its value
// is the empty text. Created by ZtComboCtrl and owned by the toolkit's combo control.
#pragma once

#include <wx/combo.h>
#include <wx/listctrl.h>

class ZtListViewComboPopup : public wxComboPopup, public wxListView {
public:
    static constexpr int LIST_ID = 1;

    ZtListViewComboPopup();
    ~ZtListViewComboPopup() override;

    void Init() override;
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override;
    // Gives the keyboard focus to the list.
    void OnPopup() override;
    // Marks the first item with the text as selected; the value does not change.
    void SetStringValue(const wxString& text) override;
    // The chosen item's text, or "" before any choice.
    wxString GetStringValue() const override;
    void OnComboKeyEvent(wxKeyEvent& event) override;

    virtual void OnMouseMove(wxMouseEvent& event);
    virtual void OnMouseClick(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);

    int getSelectedIndex() const { return selectedIndex; }

private:
    int selectedIndex = -1;

    wxDECLARE_EVENT_TABLE();
};
