// Two small arrow buttons that step a bound ZtNumberCtrl up and down by one, wrapping
// at the ends of the spinner's range (a copy of the field's range taken when it is
// bound). Each change queues a text-enter event with the field's id to the field's
// parent. Owned by its parent window; owns its two buttons; the field is not owned.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class ZtNumberCtrl;

class ZtSpinner : public wxPanel {
public:
    static constexpr int UP_ID = 171;
    static constexpr int DOWN_ID = 172;

    // `inputCtrl` must be given.
    ZtSpinner(wxWindow* parent, int id, ZtNumberCtrl* inputCtrl);

    // Binds another field and copies its range again.
    void setInputCtrl(ZtNumberCtrl* ctrl);
    ZtNumberCtrl* getInputCtrl() const { return inputCtrl; }
    // The spinner's own range; the field is not touched.
    void setRange(int min, int max);
    int getMin() const { return min; }
    int getMax() const { return max; }
    // Steps the bound field by delta, wrapping, and announces a change.
    void incValue(int delta);

    // The arrow images (14 x 12): up or down, normal or highlighted.
    static wxBitmap createArrowBitmap(bool up, bool highlight);

private:
    void onSpinBut(wxCommandEvent& event);

    ZtNumberCtrl* inputCtrl = nullptr;
    int min = 0;
    int max = 0;
};
