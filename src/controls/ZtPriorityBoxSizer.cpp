#include "controls/ZtPriorityBoxSizer.h"

namespace {

int priorityOf(wxSizerItem* item)
{
    auto* prioritised = dynamic_cast<ZtPrioritySizerItem*>(item);
    return prioritised ? prioritised->getPriority() : 0;
}

}  // namespace

ZtPriorityBoxSizer::ZtPriorityBoxSizer(int orient) : wxBoxSizer(orient) {}

ZtPriorityBoxSizer::~ZtPriorityBoxSizer() = default;

ZtPrioritySizerItem* ZtPriorityBoxSizer::Add(int priority, wxWindow* window, int proportion, int flag,
                                             int border)
{
    return Add(new ZtPrioritySizerItem(priority, window, proportion, flag, border));
}

ZtPrioritySizerItem* ZtPriorityBoxSizer::Add(int priority, wxSizer* sizer, int proportion, int flag,
                                             int border)
{
    return Add(new ZtPrioritySizerItem(priority, sizer, proportion, flag, border));
}

ZtPrioritySizerItem* ZtPriorityBoxSizer::AddSpacer(int priority, int size)
{
    return Add(new ZtPrioritySizerItem(priority, size, size));
}

ZtPrioritySizerItem* ZtPriorityBoxSizer::Add(ZtPrioritySizerItem* item)
{
    // The toolkit's insertion links a window item's window to this sizer.
    wxBoxSizer::Add(item);
    return item;
}

void ZtPriorityBoxSizer::RepositionChildren(const wxSize&)
{
    showHideByPriority();
    // The set of shown items may have changed: the box sizer needs its figures (minimum,
    // total proportion) for the final set.
    wxBoxSizer::RepositionChildren(CalcMin());
}

void ZtPriorityBoxSizer::showHideByPriority()
{
    // Every step is a hide or a show that the next measurement confirms, so the pass
    // settles; the bound only guards against items whose minimum changes when shown
    // (a sub-sizer measured for the first time, one whose windows cannot be shown).
    const size_t bound = 4 * GetChildren().size() + 4;
    for (size_t step = 0; step < bound; ++step)
        if (!showHideStep())
            break;
}

bool ZtPriorityBoxSizer::showHideStep()
{
    if (GetChildren().empty())
        return false;
    const int available = GetSizeInMajorDir(GetSize());
    const int minimum = GetSizeInMajorDir(CalcMin());

    if (minimum >= available) {
        wxSizerItem* lowest = nullptr;
        int lowestPriority = 0;
        int shown = 0;
        for (wxSizerItem* item : GetChildren()) {
            if (!item->IsShown())
                continue;
            ++shown;
            const int priority = priorityOf(item);
            if (!lowest || priority < lowestPriority) {
                lowest = item;
                lowestPriority = priority;
            }
        }
        if (!lowest || shown <= 1)
            return false;
        lowest->Show(false);
        return true;
    }

    ZtPrioritySizerItem* candidate = nullptr;
    for (wxSizerItem* item : GetChildren()) {
        auto* prioritised = dynamic_cast<ZtPrioritySizerItem*>(item);
        if (!prioritised || prioritised->IsShown())
            continue;
        if (!candidate || prioritised->getPriority() > candidate->getPriority())
            candidate = prioritised;
    }
    if (!candidate || minimumWith(candidate) >= available)
        return false;
    candidate->Show(true);
    return true;
}

int ZtPriorityBoxSizer::minimumWith(wxSizerItem* candidate)
{
    // Mirrors wxBoxSizer::CalcMin: fixed items add their minimum; items with a proportion
    // together need the largest minimum-to-proportion ratio times the total proportion.
    int fixed = 0;
    int totalProportion = 0;
    float maxRatio = 0.f;
    for (wxSizerItem* item : GetChildren()) {
        wxSize measured;
        if (item == candidate && !item->IsShown()) {
            // A hidden sub-sizer measures as empty; its size from when it was last shown
            // counts. A window measures the same shown or hidden.
            measured = item->IsWindow() ? item->CalcMin() : item->GetMinSizeWithBorder();
        } else if (item->IsShown()) {
            measured = item->CalcMin();
        } else {
            continue;
        }
        const int along = GetSizeInMajorDir(measured);
        if (const int proportion = item->GetProportion()) {
            float ratio = along;
            ratio /= proportion;
            if (ratio > maxRatio)
                maxRatio = ratio;
            totalProportion += proportion;
        } else {
            fixed += along;
        }
    }
    return fixed + static_cast<int>(maxRatio * totalProportion);
}
