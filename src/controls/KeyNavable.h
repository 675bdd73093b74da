// Mix-in base of panels and dialogs that move the keyboard focus through an explicit
// TabOrder instead of the toolkit's traversal. Tab / Shift+Tab (and the arrow keys
// while a button or check box has the focus) are caught application-wide by the
// navigable's NavigationHelper, a global event catcher registered while the navigable
// should handle its keys itself: active, with a non-empty order and not nested into a
// parent that took the duty over. Nesting copies the child's windows into the parent's
// order (and one level further up). Owns its order and helper; a nested child must be
// removed with removeKeyNavable before its windows are destroyed.
#pragma once

#include "core/GlobalEventCatcher.h"
#include "controls/TabOrder.h"

class wxKeyEvent;
class wxNavigationKeyEvent;
class wxWindow;

class KeyNavable {
public:
    class NavigationHelper : public GlobalEventCatcher {
    public:
        explicit NavigationHelper(KeyNavable* owner) : owner(owner) {}
        // Registers for navigation-key and key-down events behind the catchers already
        // there; a second call changes nothing.
        void connect();
        void disconnect();
        bool isConnected() const { return connected; }
        // False (consumed) when it moved the focus.
        bool handleEvent(wxEvent& event) override;

    private:
        KeyNavable* owner;
        bool connected = false;
    };

    explicit KeyNavable(bool active);
    virtual ~KeyNavable();

    KeyNavable(const KeyNavable&) = delete;
    KeyNavable& operator=(const KeyNavable&) = delete;

    // Takes ownership of the order and frees the current one.
    void setTabOrder(TabOrder* order);
    TabOrder* getTabOrder() const { return tabOrder; }

    void addWindowToKeyNavigation(wxWindow* window);
    void removeWindowFromKeyNavigation(wxWindow* window);

    void addKeyNavable(KeyNavable* child);
    void addKeyNavable(KeyNavable* child, wxWindow* before);
    void removeKeyNavable(KeyNavable* child);
    KeyNavable* getParentNavable() const { return parentNavable; }

    void enableKeyNavigation();
    void disableKeyNavigation();
    bool isKeyNavigationEnabled() const;

    // The helper's decision for a key or navigation event; true when the focus moved.
    bool navigate(wxKeyEvent& event);
    bool navigate(wxNavigationKeyEvent& event);

    bool isActive() const { return active; }

private:
    void nest(KeyNavable* child, wxWindow* before, bool atEnd);

    NavigationHelper* navigationHelper;
    TabOrder* tabOrder;
    bool active;
    KeyNavable* parentNavable = nullptr;
};
