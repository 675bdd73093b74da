/*
 * Turns Tab and arrow keys into focus steps through a TabOrder. The helper receives the events
 * from the global event manager and asks its owner's navigate, which reports whether the focus
 * moved. Adding the first window connects the helper and removing the last one disconnects it,
 * provided the navigable is active. Nesting disconnects the child's helper and copies its windows
 * into the parent's order; removal reverses both.
 */
#include "controls/KeyNavable.h"

#include "core/GlobalEventManager.h"
#include "controls/ZtButton.h"

#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/window.h>

void KeyNavable::NavigationHelper::connect()
{
    GlobalEventManager::registerCatcher(this, wxEVT_NAVIGATION_KEY, false);
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
    connected = true;
}

void KeyNavable::NavigationHelper::disconnect()
{
    GlobalEventManager::deregisterCatcher(this, wxEVT_NAVIGATION_KEY);
    GlobalEventManager::deregisterCatcher(this, wxEVT_KEY_DOWN);
    connected = false;
}

// The result is the inverse of navigate: a moved focus gives false and consumes the event,
// anything else gives true and lets it continue. The casts rely on the event type checked just
// before them.
bool KeyNavable::NavigationHelper::handleEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_NAVIGATION_KEY)
        return !owner->navigate(static_cast<wxNavigationKeyEvent&>(event));
    if (type == wxEVT_KEY_DOWN)
        return !owner->navigate(static_cast<wxKeyEvent&>(event));
    return true;
}

KeyNavable::KeyNavable(bool active)
    : navigationHelper(new NavigationHelper(this)), tabOrder(new TabOrder()), active(active)
{
}

KeyNavable::~KeyNavable()
{
    delete navigationHelper;
    delete tabOrder;
}

void KeyNavable::setTabOrder(TabOrder* order)
{
    // Setting the current order again must do nothing, because the delete below would free the
    // very object being stored.
    if (order == tabOrder)
        return;
    delete tabOrder;
    tabOrder = order;
}

void KeyNavable::addWindowToKeyNavigation(wxWindow* window)
{
    // Taken before the add, so the helper is connected only when the order goes from empty to
    // filled. Further windows leave the connection as it is.
    const bool wasEmpty = tabOrder->isEmpty();
    tabOrder->addWindow(window);
    if (active && wasEmpty && !tabOrder->isEmpty())
        navigationHelper->connect();
}

void KeyNavable::removeWindowFromKeyNavigation(wxWindow* window)
{
    tabOrder->removeWindow(window);
    if (active && tabOrder->isEmpty())
        navigationHelper->disconnect();
}

void KeyNavable::nest(KeyNavable* child, wxWindow* before, bool atEnd)
{
    // From now on the keys for the child's windows are handled through this navigable.
    if (child->active && !child->tabOrder->isEmpty())
        child->navigationHelper->disconnect();
    if (atEnd)
        tabOrder->addTabOrder(child->tabOrder);
    else
        tabOrder->addTabOrder(child->tabOrder, before);
    if (!child->parentNavable)
        child->parentNavable = this;
    // If this navigable sits in P, a child C nested here gets its windows into this order and into
    // P's as well, at the same kind of position.
    if (parentNavable) {
        if (atEnd)
            parentNavable->tabOrder->addTabOrder(child->tabOrder);
        else
            parentNavable->tabOrder->addTabOrder(child->tabOrder, before);
    }
    if (active && !tabOrder->isEmpty())
        navigationHelper->connect();
}

void KeyNavable::addKeyNavable(KeyNavable* child)
{
    nest(child, nullptr, true);
}

void KeyNavable::addKeyNavable(KeyNavable* child, wxWindow* before)
{
    nest(child, before, false);
}

void KeyNavable::removeKeyNavable(KeyNavable* child)
{
    // The child takes its own keys back if it has windows to move between. It must still be alive
    // here, since both removals below read its order.
    if (child->active && !child->tabOrder->isEmpty())
        child->navigationHelper->connect();
    tabOrder->removeTabOrder(child->tabOrder);
    child->parentNavable = nullptr;
    if (parentNavable)
        parentNavable->tabOrder->removeTabOrder(child->tabOrder);
    if (active && tabOrder->isEmpty())
        navigationHelper->disconnect();
}

void KeyNavable::enableKeyNavigation()
{
    // Connects whatever the active flag says and even with an empty order, unlike the add and
    // remove methods.
    navigationHelper->connect();
}

void KeyNavable::disableKeyNavigation()
{
    navigationHelper->disconnect();
}

bool KeyNavable::isKeyNavigationEnabled() const
{
    return navigationHelper->isConnected();
}

bool KeyNavable::navigate(wxNavigationKeyEvent& event)
{
    if (!tabOrder)
        return false;
    const auto mode = event.GetDirection() ? TabOrder::SWITCH_NEXT : TabOrder::SWITCH_PREVIOUS;
    // A null result means no window took the focus, and the event then goes on to its usual
    // receiver.
    return tabOrder->switchFocus(mode) != nullptr;
}

bool KeyNavable::navigate(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_TAB) {
        return tabOrder->switchFocus(event.ShiftDown() ? TabOrder::SWITCH_PREVIOUS
                                                       : TabOrder::SWITCH_NEXT) != nullptr;
    }
    const bool next = code == WXK_RIGHT || code == WXK_DOWN;
    const bool previous = code == WXK_LEFT || code == WXK_UP;
    if (!next && !previous)
        return false;
    // Arrows move between buttons and check boxes only; in a text field they move the caret.
    wxWindow* focused = wxWindow::FindFocus();
    // With no focused window both casts give null, so the arrows are left alone. Left on a focused
    // check box steps to the previous window.
    if (!dynamic_cast<ZtButton*>(focused) && !dynamic_cast<wxCheckBox*>(focused))
        return false;
    return tabOrder->switchFocus(next ? TabOrder::SWITCH_NEXT : TabOrder::SWITCH_PREVIOUS) !=
           nullptr;
}
