#include "controls/ZtNumberCtrl.h"

#include <wx/valtext.h>

ZtNumberCtrl::ZtNumberCtrl(wxWindow* parent, int id, int number, wxSize size)
    : ZtTextCtrl(parent, id, "0", size, wxColour(255, 255, 255))
{
    textField->SetWindowStyleFlag(wxNO_BORDER | wxTE_PROCESS_ENTER | wxTE_RIGHT);
    showNumber(number);
    textField->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
    textField->Bind(wxEVT_KILL_FOCUS, &ZtNumberCtrl::onFocusLost, this);
}

ZtNumberCtrl::~ZtNumberCtrl()
{
    textField->Unbind(wxEVT_KILL_FOCUS, &ZtNumberCtrl::onFocusLost, this);
}

void ZtNumberCtrl::showNumber(int n)
{
    changeValueQuietly(wxString::Format(format, n));
}

int ZtNumberCtrl::getNumber() const
{
    return wxAtoi(textField->GetValue());
}

void ZtNumberCtrl::setNumber(int n)
{
    showNumber(n);
}

void ZtNumberCtrl::setFormat(const wxString& f)
{
    format = f;
    showNumber(getNumber());
}

void ZtNumberCtrl::setNumberRange(int newMin, int newMax)
{
    min = newMin;
    max = newMax;
}

void ZtNumberCtrl::checkBounderies()
{
    const int n = getNumber();
    if (n < min)
        showNumber(min);
    else if (n > max)
        showNumber(max);
}

void ZtNumberCtrl::onInput(wxCommandEvent& event)
{
    if (!IsEnabled())
        return;
    ZtTextCtrl::onInput(event);
    int n = getNumber();
    // A positive minimum waits for the focus to leave, so that the first digits of a
    // larger number can be typed.
    const int lower = min <= 0 ? min : 0;
    if (n < lower) {
        showNumber(lower);
        n = lower;
    }
    if (n > max)
        showNumber(max);
}

void ZtNumberCtrl::onFocusLost(wxFocusEvent& event)
{
    checkBounderies();
    ZtTextCtrl::onFocusLost();
    // Only observed: the native field still has to learn that it lost the focus.
    event.Skip();
}
