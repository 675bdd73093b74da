// The toolkit's combo box: a ZtTextCtrl (id 257) with an arrow button (id 130) beside it
// and a PopupCtrl list window (id 104) below it, in which the options are painted row by
// row, sorted alphabetically or by their leading number. Typing opens the list and marks
// the first option that begins with the typed text (ignoring case); Up and Down step
// through the options, a click or Enter confirms, Escape aborts. The parent hears of a
// confirmation through a queued text-updated command event and of an abort through a
// queued ABORT_DD_SELECTION event, both carrying only the drop-down's id; it reads the
// value with GetValue(). The list never takes the keyboard focus: typing stays in the
// field while it is open. Owned by its parent window; owns its field, button and popup
// (a top-level window that it destroys itself, built at the first idle time).
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/panel.h>

class PopupCtrl;
class ZtButton;
class ZtTextCtrl;

// Queued to the parent of a DropDownCtrl when Escape aborts a selection.
wxDECLARE_EVENT(ABORT_DD_SELECTION, wxCommandEvent);

class DropDownCtrl : public wxPanel {
public:
    static constexpr int TEXT_FIELD_ID = 257;
    static constexpr int BUTTON_ID = 130;
    static constexpr int POPUP_ID = 104;
    static constexpr int FIELD_HEIGHT = 24;

    DropDownCtrl(wxWindow* parent, int id, wxString value, wxArrayString options,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~DropDownCtrl() override;

    // Adds the option and sorts the list by the current order.
    void Append(wxString text);
    // Empties the options; the selection, the field and the popup stay as they are.
    void Clear();
    // Index of the first option equal to the text (case-sensitive), -1 when none.
    int FindString(wxString text) const;
    // Selects by index and shows the option in the field, its text selected while the
    // field has the focus; an index outside the list clears the selection and the field.
    void SetSelection(int index);
    // Selects the first option equal to the text ignoring case; with free input a text
    // that is no option is shown in the field as it is.
    void SetSelection(const wxString& text);
    // With free input the field's text, otherwise the selected option.
    wxString GetValue() const;

    ZtTextCtrl* getTextCtrl() const { return textCtrl; }
    ZtButton* getButton() const { return button; }
    // The list window, built now when the first idle time has not come yet.
    PopupCtrl* getPopup();
    bool isPopupShown() const;

    void setNumeric(bool numeric);
    bool isNumeric() const { return numeric; }
    void setAllowFreeInput(bool allow) { allowFreeInput = allow; }
    bool isAllowFreeInput() const { return allowFreeInput; }
    // Takes effect at the next showPopup.
    void setShownOptions(int count) { shownOptions = count; }
    int getShownOptions() const { return shownOptions; }
    int getOptionHeight() const { return optionHeight; }
    void sortOptions();
    const wxArrayString& getOptions() const { return options; }
    const wxString& getSelectedOption() const { return selectedOption; }
    const wxString& getHoveredOption() const { return hoveredOption; }

    // Sizes, places and shows the list; the keyboard focus goes to the field.
    void showPopup();
    // Without free input puts the selected option back into the field (no text event).
    void revertSelection();
    // Scrolls the list so the selected option is visible.
    void scrollToSelection();
    // Confirms: queues the text-updated event to the parent and closes the list.
    void generateCommandTextUpdatedEvent();
    // Repaints one row of the list.
    void refresh(int row);
    void setHoveredOption(wxString text);
    void resetHoveredOption();

    bool Enable(bool enable = true) override;
    // Hides the list and the drop-down itself.
    virtual void Hide();

    // Order of two options by their leading integers (as wxAtoi reads them).
    static int compareNumeric(const wxString& a, const wxString& b);
    // The 16 x 24 arrow image of the button, normal or hovered.
    static wxBitmap createArrowBitmap(bool hovered);

    // Key-down of the field, and keys the popup hands over.
    void onKey(wxKeyEvent& event);
    // For owners that route focus changes here: a focus inside the field is given back
    // to the field (all its text selected).
    void onKillFocus(wxCommandEvent& event);

protected:
    void onSize(wxSizeEvent& event);
    void onErase(wxEraseEvent& event);
    void onButtonClick(wxCommandEvent& event);
    void onTextField(wxCommandEvent& event);
    void onListClick(wxMouseEvent& event);
    void onListPaint(wxPaintEvent& event);
    void onListErase(wxEraseEvent& event);
    void onListMotion(wxMouseEvent& event);

private:
    void createPopup();
    void hidePopup();
    // Repaints the whole list, when it is built.
    void refreshList();
    void queueToParent(wxEventType type);
    void putIntoField(const wxString& text);
    // Gives the keyboard focus to the field unless it has it already.
    void focusField();
    // Removes the selection, or one character before (backward) or after the caret,
    // without treating the change as typing.
    void deleteInField(bool backward);

    wxArrayString options;
    wxString selectedOption;
    wxString hoveredOption;
    ZtTextCtrl* textCtrl = nullptr;
    ZtButton* button = nullptr;
    bool reactOnInput = true;
    bool allowFreeInput = false;
    bool numeric = false;
    PopupCtrl* popup = nullptr;
    int shownOptions = 10;
    int optionHeight = 18;
    wxColour listBgColour;
    wxColour hoverColour;
    wxColour selectionColour;
    wxFont listFont;

    wxDECLARE_EVENT_TABLE();
};
