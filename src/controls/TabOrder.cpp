/*
 * Keeps a list of weak window references and moves the keyboard focus along it. The methods that
 * change the list or step through it first drop the entries of destroyed windows, while the const
 * queries skip dead entries and leave them in place. Text controls are exchanged for their inner
 * field on the way in, so the entries can be compared directly with the window that has the focus.
 * A step finds the focused window, walks to the next one that can take the focus, focuses it and
 * scrolls it into view.
 */
#include "controls/TabOrder.h"

#include "controls/GuiUtils.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtTextCtrl.h"

#include <algorithm>
#include <wx/frame.h>
#include <wx/window.h>

wxWindow* TabOrder::focusWindowOf(wxWindow* window)
{
    // The cast of a null pointer yields null, so null passes through unchanged and addWindow can
    // test for it afterwards.
    if (auto* text = dynamic_cast<ZtTextCtrl*>(window))
        return text->getTextField();
    return window;
}

void TabOrder::dropDead()
{
    // A weak reference turns null when its window is destroyed. The remaining entries keep their
    // order.
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](const wxWeakRef<wxWindow>& w) { return !w; }),
                  windows.end());
}

std::vector<wxWindow*> TabOrder::getWindows() const
{
    std::vector<wxWindow*> live;
    for (const wxWeakRef<wxWindow>& w : windows)
        if (w)
            live.push_back(w.get());
    return live;
}

bool TabOrder::isEmpty() const
{
    return std::none_of(windows.begin(), windows.end(),
                        [](const wxWeakRef<wxWindow>& w) { return bool(w); });
}

void TabOrder::addWindow(wxWindow* window)
{
    dropDead();
    window = focusWindowOf(window);
    if (window)
        windows.emplace_back(window);
}

void TabOrder::removeWindow(wxWindow* window)
{
    dropDead();
    window = focusWindowOf(window);
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [&](const wxWeakRef<wxWindow>& w) { return w.get() == window; }),
                  windows.end());
}

void TabOrder::addTabOrder(TabOrder* other)
{
    // A copy first: the other order may be this one.
    const std::vector<wxWindow*> copy = other->getWindows();
    dropDead();
    for (wxWindow* window : copy)
        windows.emplace_back(window);
}

void TabOrder::addTabOrder(TabOrder* other, wxWindow* before)
{
    const std::vector<wxWindow*> copy = other->getWindows();
    dropDead();
    // Dead entries are gone by now, so a null `before` matches nothing and the copies go to the
    // end. Inserting X and Y before B into A, B gives A, X, Y, B.
    wxWindow* const anchor = focusWindowOf(before);
    auto at = std::find_if(windows.begin(), windows.end(),
                           [&](const wxWeakRef<wxWindow>& w) { return w.get() == anchor; });
    std::vector<wxWeakRef<wxWindow>> refs(copy.begin(), copy.end());
    windows.insert(at, refs.begin(), refs.end());
}

void TabOrder::removeTabOrder(TabOrder* other)
{
    // getWindows returns a separate list, so removing entries is sound even when the other order
    // is this one.
    for (wxWindow* window : other->getWindows())
        removeWindow(window);
}

bool TabOrder::contains(wxWindow* window) const
{
    // The null test matters because dead entries also read as null here. The pointer is compared
    // as given: an entry added from a ZtTextCtrl is found by its field, not by the control.
    return window && std::any_of(windows.begin(), windows.end(),
                                 [&](const wxWeakRef<wxWindow>& w) { return w.get() == window; });
}

void TabOrder::setFocus()
{
    dropDead();
    // The first entry gets the focus without a canTakeFocus check.
    if (!windows.empty())
        windows.front()->SetFocus();
}

bool TabOrder::areParentsShownAndEnabled(wxWindow* window)
{
    for (wxWindow* w = window->GetParent(); w; w = w->GetParent())
        if (!w->IsShown() || !w->IsEnabled())
            return false;
    return true;
}

bool TabOrder::canTakeFocus(wxWindow* window)
{
    if (!window->IsShown() || !window->IsEnabled())
        return false;
    // A frame that is itself shown and enabled qualifies whatever the state of its parents.
    if (dynamic_cast<wxFrame*>(window))
        return true;
    if (areParentsShownAndEnabled(window))
        return true;
    // Inside a frame (a dialog is one) only visibility up to that frame counts, so a
    // dialog's controls stay reachable while the main window behind it is disabled.
    for (wxWindow* w = window->GetParent(); w; w = w->GetParent()) {
        if (!w->IsShown())
            return false;
        if (dynamic_cast<wxFrame*>(w))
            return true;
    }
    // Without a frame above, the failed check of all ancestors stands.
    return false;
}

wxWindow* TabOrder::switchFocus(TabOrderSwitchMode mode)
{
    // Every Tab walks the order: whatever died since the last one is forgotten first.
    dropDead();
    if (windows.empty())
        return nullptr;
    wxWindow* focused = wxWindow::FindFocus();
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const wxWeakRef<wxWindow>& w) { return w.get() == focused; });
    // With the focus outside this order there is no starting point, so the focus stays where it
    // is.
    if (!focused || found == windows.end())
        return nullptr;

    const std::size_t count = windows.size();
    const std::size_t start = static_cast<std::size_t>(found - windows.begin());
    std::size_t index = start;
    wxWindow* result = focused;
    // At most one full round. If no other window qualifies, `result` is still the focused window,
    // which is then focused again and returned.
    for (std::size_t step = 0; step < count; ++step) {
        // Adding count - 1 steps back without going below zero in unsigned arithmetic: with three
        // windows, index 0 goes to (0 + 2) % 3 = 2.
        index = mode == SWITCH_NEXT ? (index + 1) % count : (index + count - 1) % count;
        wxWindow* candidate = windows[index].get();
        // Also true for a second entry of the same window, which ends the walk there.
        if (candidate == focused)
            break;
        if (canTakeFocus(candidate)) {
            result = candidate;
            break;
        }
    }

    result->SetFocus();
    if (result->IsShown()) {
        // The panel that must scroll the control into view: the window itself, its parent
        // or grandparent, else the nearest one above; a hidden level ends the search.
        ScrollPanel* panel = nullptr;
        wxWindow* level = result;
        // Tests up to three levels and leaves `level` one above the last one tested. For a field
        // in a box in a panel in a ScrollPanel, the loop tests the first three, and the wider
        // search below starts with the ScrollPanel.
        for (int i = 0; i < 3 && level && level->IsShown() && !panel; ++i) {
            panel = dynamic_cast<ScrollPanel*>(level);
            level = level->GetParent();
        }
        if (!panel && level && level->IsShown())
            panel = GuiUtils::getNearestWindow<ScrollPanel>(level, true);
        // Without a scroll panel above, the focus change alone is enough; otherwise the panel is
        // also told the direction of the step.
        if (panel)
            panel->scrollToFocus(mode == SWITCH_NEXT);
    }
    return result;
}
