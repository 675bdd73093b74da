// A sizer item with a priority, the unit of ZtPriorityBoxSizer: when space runs short the
// sizer hides the items of lowest priority first (a higher number is more important).
// Owned by the sizer it is added to.
#pragma once

#include <wx/sizer.h>

class ZtPrioritySizerItem : public wxSizerItem {
public:
    ZtPrioritySizerItem(int priority, wxWindow* window, int proportion, int flag, int border);
    ZtPrioritySizerItem(int priority, wxSizer* sizer, int proportion, int flag, int border);
    // A spacer of width x height, with proportion, flag and border 0.
    ZtPrioritySizerItem(int priority, int width, int height);
    ~ZtPrioritySizerItem() override;

    int getPriority() const { return priority; }

private:
    int priority;
};
