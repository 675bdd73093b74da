// Integer input: a ZtTextCtrl with right-aligned text, the toolkit's numeric character
// filter, a printf-style display format ("%02d") and an allowed range. While the user
// types, the number is kept at or below the maximum (and at or above a minimum of 0 or
// less); leaving the field clamps it fully. Owned by its parent window.
#pragma once

#include "controls/ZtTextCtrl.h"

class ZtNumberCtrl : public ZtTextCtrl {
public:
    ZtNumberCtrl(wxWindow* parent, int id, int number, wxSize size);
    ~ZtNumberCtrl() override;

    // The leading integer of the text; 0 when the text does not start with one.
    int getNumber() const;
    // Shows n through the format; no event, no clamping.
    void setNumber(int n);
    // Stores the format and re-shows the current number through it.
    void setFormat(const wxString& format);
    wxString getFormat() const { return format; }
    // The shown number is not touched.
    void setNumberRange(int min, int max);
    int getMin() const { return min; }
    int getMax() const { return max; }
    // Clamps the shown number into the range, without an event.
    void checkBounderies();

    void onInput(wxCommandEvent& event) override;
    // Kill-focus of the field: clamps, then ends the edit as the text field does.
    virtual void onFocusLost(wxFocusEvent& event);
    using ZtTextCtrl::onFocusLost;

private:
    void showNumber(int n);

    int min = 0;
    int max = 100;
    wxString format = "%02d";
};
