/*
 * Runs each cursor request through one ownership test, applies it to a window or to the whole
 * application, and flushes it to the display. The shape methods all end in setCursor(), which
 * records its target so that reset() can undo it. The hourglass has its own flag and is ended
 * separately. The catcher registered in the constructor holds back the toolkit's own cursor events
 * while an owner has the lock.
 */
#include "controls/CursorManager.h"

#include "core/GlobalEventManager.h"

#include <gdk/gdk.h>
#include <wx/utils.h>

CursorManager* CursorManager::getInstance()
{
    // Function-local static: the first use is safe against concurrent first calls.
    static CursorManager* const instance = new CursorManager();
    return instance;
}

CursorManager::CursorManager()
{
    GlobalEventManager::registerCatcher(this, wxEVT_SET_CURSOR, true);
}

CursorManager::~CursorManager()
{
    GlobalEventManager::deregisterCatcher(this, wxEVT_SET_CURSOR);
}

void CursorManager::left(wxWindow* window, void* owner)
{
    setCursor(wxCursor(wxCURSOR_POINT_LEFT), window, owner);
}

void CursorManager::right(wxWindow* window, void* owner)
{
    setCursor(wxCursor(wxCURSOR_POINT_RIGHT), window, owner);
}

void CursorManager::leftRight(wxWindow* window, void* owner)
{
    setCursor(wxCursor(wxCURSOR_SIZEWE), window, owner);
}

void CursorManager::topDown(wxWindow* window, void* owner)
{
    setCursor(wxCursor(wxCURSOR_SIZENS), window, owner);
}

void CursorManager::hand(wxWindow* window, void* owner)
{
    setCursor(wxCursor(wxCURSOR_HAND), window, owner);
}

void CursorManager::text(wxWindow* window, void* owner)
{
    setCursor(wxCursor(wxCURSOR_IBEAM), window, owner);
}

void CursorManager::arrow(wxWindow* window, void* owner)
{
    setCursor(wxCursor(wxCURSOR_ARROW), window, owner);
}

void CursorManager::setCursor(wxCursor cursor, wxWindow* window, void* owner)
{
    if (refused(owner))
        return;
    // Recorded only after the lock test, so a dropped request cannot change what reset() restores.
    lastWindow = window;
    // Kept apart from the weak reference, which turns null when its window dies; otherwise reset()
    // would take a destroyed window for an application-wide request.
    lastWasWindow = window != nullptr;
    if (window)
        window->SetCursor(cursor);
    else
        wxSetCursor(cursor);
    flush();
    if (owner)
        lockOwner = owner;
}

void CursorManager::busy(wxWindow*, void* owner)
{
    if (refused(owner))
        return;
    // Taken before the busyOn test, so an owner calling while the hourglass is already on still
    // gets the lock.
    if (owner)
        lockOwner = owner;
    // The toolkit counts its busy calls; a second begin would outlive the next reset().
    if (busyOn)
        return;
    wxBeginBusyCursor(wxHOURGLASS_CURSOR);
    busyOn = true;
    flush();
}

void CursorManager::reset()
{
    lockOwner = nullptr;
    // A shape set before the hourglass stays recorded and in place; a further reset() removes it.
    if (busyOn) {
        wxEndBusyCursor();
        busyOn = false;
        flush();
        return;
    }
    if (lastWasWindow) {
        if (lastWindow)
            lastWindow->SetCursor(wxNullCursor);
    } else {
        wxSetCursor(wxNullCursor);
    }
    flush();
}

bool CursorManager::handleEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_SET_CURSOR)
        return true;
    return !isLocked();
}

void CursorManager::flush()
{
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_flush(display);
}
