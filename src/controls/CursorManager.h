// The one place through which the program changes the mouse cursor beyond the toolkit's
// per-window cursors: a shape over one window or over the whole application, the busy
// cursor during long work, and a lock that lets one owner (the invisible splitter while
// the pointer is near its border or dragging) keep its cursor: while locked, requests of
// other owners are dropped and the toolkit's cursor-update events are swallowed
// everywhere, so no window under the moving pointer replaces the cursor.
// One heap singleton, made on first use and never freed. User-interface thread only.
#pragma once

#include "core/GlobalEventCatcher.h"

#include <wx/cursor.h>
#include <wx/weakref.h>
#include <wx/window.h>

class CursorManager : public wxWindow, public GlobalEventCatcher {
public:
    static CursorManager* getInstance();

    // Stock shapes; a null window means the whole application. A request of an owner
    // other than the lock holder (null included) is ignored; a non-null owner takes or
    // keeps the lock.
    void left(wxWindow* window, void* owner);
    void right(wxWindow* window, void* owner);
    void leftRight(wxWindow* window, void* owner);
    void topDown(wxWindow* window, void* owner);
    void hand(wxWindow* window, void* owner);
    void text(wxWindow* window, void* owner);
    void arrow(wxWindow* window, void* owner);
    void setCursor(wxCursor cursor, wxWindow* window, void* owner);

    // The application-wide hourglass, under the same lock rule; `window` is not used.
    // Pairs with reset(); a second call before reset() changes nothing.
    void busy(wxWindow* window, void* owner);

    // Releases the lock, whoever holds it, and restores the normal cursor: after busy()
    // only the hourglass ends; otherwise the toolkit default goes back on the window of
    // the last request, or application-wide when that request had no window.
    void reset();

    bool isLocked() const { return lockOwner != nullptr; }
    void* getLockOwner() const { return lockOwner; }
    // Sets the lock owner directly; null releases the lock.
    void setLock(void* owner) { lockOwner = owner; }
    bool isBusy() const { return busyOn; }

    // Registered for wxEVT_SET_CURSOR only: lets it pass while unlocked, consumes it
    // while locked.
    bool handleEvent(wxEvent& event) override;

    ~CursorManager() override;

private:
    CursorManager();

    bool refused(void* owner) const { return lockOwner != nullptr && lockOwner != owner; }
    // Sends the cursor change to the display now. Deliberately no wxYield: requests come
    // from inside global catchers, where a yield would re-enter the dispatch.
    static void flush();

    // The window named by the last applied request; a weak reference, so a window
    // destroyed in the meantime is simply left alone by reset().
    wxWeakRef<wxWindow> lastWindow;
    // The last applied request named a window (as opposed to the whole application).
    bool lastWasWindow = false;
    void* lockOwner = nullptr;
    bool busyOn = false;
};
