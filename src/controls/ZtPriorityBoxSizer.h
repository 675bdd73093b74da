// A box sizer that hides its least important items when the space along its orientation
// runs short and shows them again, most important first, when space comes back (the
// media settings panel's groups of controls). Items added through its own Add and
// AddSpacer carry a priority; items added through the inherited operations count as
// priority 0 when hiding and are never shown again by the sizer. The state lives in the
// items' shown flags. Owned by the window it is set on.
#pragma once

#include "controls/ZtPrioritySizerItem.h"

#include <wx/sizer.h>

class ZtPriorityBoxSizer : public wxBoxSizer {
public:
    explicit ZtPriorityBoxSizer(int orient);
    ~ZtPriorityBoxSizer() override;

    using wxBoxSizer::Add;
    using wxBoxSizer::AddSpacer;

    ZtPrioritySizerItem* Add(int priority, wxWindow* window, int proportion, int flag, int border);
    ZtPrioritySizerItem* Add(int priority, wxSizer* sizer, int proportion, int flag, int border);
    // A square spacer of size x size.
    ZtPrioritySizerItem* AddSpacer(int priority, int size);
    ZtPrioritySizerItem* Add(ZtPrioritySizerItem* item);

    // The toolkit lays a box sizer out here (not in RecalcSizes): first the hide and show
    // pass, then the box sizer's placement of the items left shown.
    void RepositionChildren(const wxSize& minSize) override;

    // Hides items (lowest priority first, never the last shown one) while the minimum
    // along the main axis is not below the available size; then shows hidden priority
    // items (highest first) as long as each fits completely.
    void showHideByPriority();

    // The box sizer's minimum along the main axis of the shown items plus `candidate`
    // (null: the shown items alone), computed as the box sizer computes it, with the
    // candidate's last measured size when it is a hidden sub-sizer.
    int minimumWith(wxSizerItem* candidate);

private:
    // One hide or show; false when nothing changed.
    bool showHideStep();
};
