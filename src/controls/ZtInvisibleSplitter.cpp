#include "controls/ZtInvisibleSplitter.h"

#include "core/GlobalEventManager.h"
#include "controls/CursorManager.h"
#include "controls/GuiUtils.h"

#include <algorithm>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {

const wxEventType kMouseTypes[] = {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEFT_DCLICK, wxEVT_LEFT_DOWN,
                                   wxEVT_LEFT_UP};

}  // namespace

ZtInvisibleSplitter::DialogProbe ZtInvisibleSplitter::dialogProbe = nullptr;

ZtInvisibleSplitter::ZtInvisibleSplitter(wxOrientation orientation, bool liveResize)
    : orientation(orientation), liveResize(liveResize)
{
    connectComponents();
}

ZtInvisibleSplitter::~ZtInvisibleSplitter()
{
    if (enabled)
        setEnabled(false);
    // A cursor lock left behind would refuse every later owner's cursor.
    CursorManager* cursors = CursorManager::getInstance();
    if (cursors->getLockOwner() == this)
        cursors->reset();
    if (previewBar)
        previewBar->Destroy();
    leftBorders.clear();
    lefts.clear();
    rightBorders.clear();
    rights.clear();
    sizers.clear();
    startSizes.clear();
    startMinSizes.clear();
}

// ---- registration -------------------------------------------------------------------------

void ZtInvisibleSplitter::addLeft(wxWindow* w, bool border)
{
    lefts.push_back(w);
    if (border)
        leftBorders.push_back(w);
    connectParent(w);
    watchDestruction(w);
}

void ZtInvisibleSplitter::addRight(wxWindow* w, bool border)
{
    rights.push_back(w);
    if (border)
        rightBorders.push_back(w);
    connectParent(w);
    watchDestruction(w);
}

void ZtInvisibleSplitter::watchDestruction(wxWindow* w)
{
    // Every mouse motion of the application reads the panes' rectangles: a pane that dies
    // before the splitter must leave the lists first. The toolkit drops this connection
    // when the splitter (the receiver) dies first.
    if (std::count(lefts.begin(), lefts.end(), w) + std::count(rights.begin(), rights.end(), w) == 1)
        w->Bind(wxEVT_DESTROY, &ZtInvisibleSplitter::onWindowDestroyed, this);
}

void ZtInvisibleSplitter::onWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    wxWindow* gone = event.GetWindow();
    if (!gone)
        return;
    for (std::vector<wxWindow*>* list : {&leftBorders, &lefts, &rightBorders, &rights})
        list->erase(std::remove(list->begin(), list->end(), gone), list->end());
    startSizes.erase(gone);
    startMinSizes.erase(gone);
    hiddenByCollapse.erase(gone);
    // A drag whose side is gone has nothing left to resize.
    if (dragging && (lefts.empty() || rights.empty()))
        setDragging(false);
}

void ZtInvisibleSplitter::addWindow(wxWindow* w, bool first, bool border)
{
    if (first)
        addLeft(w, border);
    else
        addRight(w, border);
}

void ZtInvisibleSplitter::addSizer(wxSizer* sizer)
{
    sizers.insert(sizer);
}

void ZtInvisibleSplitter::connectParent(wxWindow* w)
{
    wxWindow* parent = w->GetParent();
    if (!parent)
        return;
    parent->Connect(parent->GetId(), wxEVT_SIZE, wxSizeEventHandler(ZtInvisibleSplitter::onParentSizeEvent),
                    nullptr, this);
}

void ZtInvisibleSplitter::setLeftMinSize(int size, bool collapsible)
{
    leftMinSize = size;
    leftCollapsible = collapsible;
}

void ZtInvisibleSplitter::setRightMinSize(int size, bool collapsible)
{
    rightMinSize = size;
    rightCollapsible = collapsible;
}

void ZtInvisibleSplitter::setSensitivity(int pixels)
{
    leftSensitivity = pixels;
    rightSensitivity = pixels;
}

// ---- tests ----------------------------------------------------------------------------------

bool ZtInvisibleSplitter::coversAlongBorder(wxWindow* w, int m) const
{
    const wxRect r = w->GetScreenRect();
    const int from = cross(r.GetPosition());
    return from <= m && m <= from + cross(r.GetSize());
}

bool ZtInvisibleSplitter::isInside()
{
    return isInsideAt(wxGetMousePosition());
}

bool ZtInvisibleSplitter::isInsideAt(const wxPoint& mouse)
{
    if (dialogProbe && dialogProbe(mouse))
        return false;
    const int m = cross(mouse);
    auto covering = [&](const std::vector<wxWindow*>& side) -> wxWindow* {
        for (wxWindow* w : side)
            if (coversAlongBorder(w, m))
                return w;
        return nullptr;
    };
    wxWindow* first = covering(lefts);
    wxWindow* second = covering(rights);
    if (!first || !second)
        return false;
    const wxRect r1 = first->GetScreenRect();
    const int farEdge = axis(r1.GetPosition()) + axis(r1.GetSize());
    const int nearEdge = axis(second->GetScreenRect().GetPosition());
    const int c = axis(mouse);
    return farEdge - 1 - leftSensitivity <= c && c <= nearEdge + rightSensitivity;
}

bool ZtInvisibleSplitter::isInside(wxWindow* w, bool atStart)
{
    const wxPoint mouse = wxGetMousePosition();
    if (!coversAlongBorder(w, cross(mouse)))
        return false;
    const wxRect r = w->GetScreenRect();
    const int edge = axis(r.GetPosition()) + (atStart ? 0 : axis(r.GetSize()));
    const int c = axis(mouse);
    return edge - leftSensitivity <= c && c <= edge + rightSensitivity;
}

bool ZtInvisibleSplitter::isInside(bool firstSide)
{
    for (wxWindow* w : firstSide ? leftBorders : rightBorders)
        if (GuiUtils::isHierarchicalVisible(w) && isInside(w, !firstSide))
            return true;
    return false;
}

bool ZtInvisibleSplitter::isAllowed(wxPoint p)
{
    if (allowedDirection == wxALL)
        return true;
    const int d0 = axis(startPoint) - axis(p);
    if (vertical())
        return (allowedDirection == wxLEFT && d0 > 0) || (allowedDirection == wxRIGHT && d0 < 0);
    return (allowedDirection == wxUP && d0 > 0) || (allowedDirection == wxDOWN && d0 < 0);
}

bool ZtInvisibleSplitter::checkTriggerAndNotify(wxPoint p)
{
    if (triggerDirection == wxALL)
        return false;
    const int d0 = axis(startPoint) - axis(p);
    const wxDirection towardsFirst = vertical() ? wxLEFT : wxUP;
    const wxDirection towardsSecond = vertical() ? wxRIGHT : wxDOWN;
    return (triggerDirection == towardsFirst && d0 > triggerAfter) ||
           (triggerDirection == towardsSecond && d0 < -triggerAfter);
}

bool ZtInvisibleSplitter::willBeHandled(wxPoint p)
{
    return (axis(startPoint) - axis(p)) % 2 == 0;
}

// ---- dragging ----------------------------------------------------------------------------------

std::vector<wxWindow*> ZtInvisibleSplitter::distinctWindows() const
{
    std::vector<wxWindow*> windows;
    for (const auto* side : {&lefts, &rights})
        for (wxWindow* w : *side)
            if (std::find(windows.begin(), windows.end(), w) == windows.end())
                windows.push_back(w);
    return windows;
}

void ZtInvisibleSplitter::setDragging(bool on)
{
    if (on) {
        startDragging(wxGetMousePosition());
        return;
    }
    startPoint = wxPoint(-1, -1);
    restoreLastBarBG();
    if (resetAfterDragging)
        setSizesAndRefresh(startSizes, startMinSizes);
    hideCollapsedPanes();
    startSizes.clear();
    startMinSizes.clear();
    dragging = false;
    updateCursor();
}

void ZtInvisibleSplitter::startDragging(const wxPoint& start)
{
    startPoint = start;
    for (wxWindow* w : distinctWindows()) {
        startSizes[w] = w->GetSize();
        startMinSizes[w] = w->GetMinSize();
    }
    dragging = true;
    updateCursor();
}

void ZtInvisibleSplitter::hideCollapsedPanes()
{
    // GTK cannot draw a window 0 pixels wide: it gives it its children's size again, over
    // the neighbour that took the space. So a pane collapsed to 0 is hidden, and its
    // sizers keep placing it (at the border, where a drag finds it to bring it back).
    // Not during the drag: the pane may hold the pointer's grab.
    for (const auto* side : {&lefts, &rights}) {
        if (!(side == &lefts ? leftCollapsible : rightCollapsible))
            continue;
        for (wxWindow* w : *side) {
            if (!w->IsShown() || axis(w->GetSize()) != 0)
                continue;
            for (wxSizer* sizer : sizers)
                if (wxSizerItem* item = sizer->GetItem(w, true))
                    item->SetFlag(item->GetFlag() | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
            w->Hide();
            hiddenByCollapse.insert(w);
        }
    }
}

int ZtInvisibleSplitter::startSizeOf(wxWindow* w)
{
    // A window added during the drag starts from the size it has when first met.
    auto it = startSizes.find(w);
    if (it == startSizes.end()) {
        it = startSizes.emplace(w, w->GetSize()).first;
        startMinSizes.emplace(w, w->GetMinSize());
    }
    return axis(it->second);
}

void ZtInvisibleSplitter::updateSizes(wxPoint p, bool apply)
{
    if (apply)
        restoreLastBarBG();
    if (lefts.empty() || rights.empty())
        return;

    const int d0 = axis(startPoint) - axis(p);
    int d = d0;
    const int total = axis(lefts.front()->GetSize()) + axis(rights.front()->GetSize());
    const int maxLeft = total - rightMinSize;
    const int maxRight = total - leftMinSize;
    int barPos = 0;
    int startEdge = 0;
    int barOrigin = 0;
    SizeMap sizes;

    for (wxWindow* w : lefts) {
        const int s = startSizeOf(w);
        const int n = s - d;
        int size;
        if (n < leftMinSize) {
            if (leftCollapsible && d0 > 0) {
                size = 0;
                d = s;
            } else {
                size = leftMinSize;
                if (apply)
                    d = s - leftMinSize;
            }
        } else if (rightCollapsible) {
            size = n > total ? total : (n > maxLeft && d0 > 0) ? maxLeft : n;
        } else if (n > maxLeft) {
            size = maxLeft;
            if (apply)
                d = s - maxLeft;
        } else {
            size = n;
        }
        const wxPoint screen = w->GetScreenPosition();
        barPos = axis(screen) + size;
        startEdge = axis(screen) + s;
        barOrigin = cross(screen);
        sizes[w] = onAxis(size);
    }

    for (wxWindow* w : rights) {
        const int s = startSizeOf(w);
        const int n = s + d;
        int size;
        if (n < rightMinSize) {
            const wxRect r = w->GetScreenRect();
            const int farEdge = axis(r.GetPosition()) + axis(r.GetSize());
            if (rightCollapsible && d0 <= 0) {
                size = 0;
                d = -s;
                barPos = farEdge - 1;
            } else {
                size = rightMinSize;
                if (apply)
                    d = rightMinSize - s;
                barPos = farEdge - 1 - rightMinSize;
            }
            barOrigin = cross(r.GetPosition());
        } else if (leftCollapsible) {
            size = n;
        } else if (n > maxRight) {
            size = maxRight;
            if (apply)
                d = maxRight - s;
        } else {
            size = n;
        }
        sizes[w] = onAxis(size);
    }

    if (apply) {
        setSizesAndRefresh(sizes, sizes);
        return;
    }

    // The preview: the bar keeps the pointer's offset from the border at the drag start,
    // so while no limit applies it lies exactly under the pointer.
    barPos -= startEdge - axis(startPoint);
    wxWindow* top = wxGetTopLevelParent(lefts.front());
    if (!top)
        return;
    const int extent = cross(top->GetSize());
    lastBarRect = vertical() ? wxRect(barPos, barOrigin, 2, extent + 2) : wxRect(barOrigin, barPos, extent + 2, 2);
    if (!previewBar)
        previewBar = new SplitterPreviewBar(top, vertical());
    previewBar->showAt(lastBarRect);
}

void ZtInvisibleSplitter::setSizesAndRefresh(const SizeMap& sizes, const SizeMap& minSizes)
{
    for (const auto& entry : sizes) {
        wxWindow* w = entry.first;
        const wxSize current = w->GetSize();
        w->SetSize(entry.second.x == -1 ? current.x : entry.second.x,
                   entry.second.y == -1 ? current.y : entry.second.y);
        // A collapsed pane is hidden at the end of the drag (setDragging); one that gets a
        // size again is shown at once.
        if (axis(entry.second) > 0 && hiddenByCollapse.erase(w))
            w->Show();
    }
    for (const auto& entry : minSizes)
        entry.first->SetMinSize(entry.second);
    for (wxSizer* sizer : sizers)
        sizer->Layout();
    for (wxWindow* w : distinctWindows())
        w->Refresh(true);
}

void ZtInvisibleSplitter::restoreLastBarBG()
{
    if (previewBar && previewBar->IsShown())
        previewBar->Hide();
}

bool ZtInvisibleSplitter::isPreviewBarShown() const
{
    return previewBar && previewBar->IsShown();
}

// ---- cursor ---------------------------------------------------------------------------------------

void ZtInvisibleSplitter::showResizeCursor()
{
    CursorManager* cursors = CursorManager::getInstance();
    if (!vertical())
        cursors->topDown(nullptr, this);
    else if (allowedDirection == wxLEFT)
        cursors->left(nullptr, this);
    else if (allowedDirection == wxRIGHT)
        cursors->right(nullptr, this);
    else
        cursors->leftRight(nullptr, this);
}

void ZtInvisibleSplitter::updateCursor()
{
    if (dragging) {
        showResizeCursor();
        cursorSet = true;
        return;
    }
    CursorManager* cursors = CursorManager::getInstance();
    if (cursorSet) {
        if (!mouseInside) {
            cursors->reset();
            cursorSet = false;
        }
        return;
    }
    if (cursors->isLocked())
        return;
    if (mouseInside && !wxGetMouseState().LeftIsDown()) {
        showResizeCursor();
        cursorSet = true;
    }
}

// ---- wiring -------------------------------------------------------------------------------------------

void ZtInvisibleSplitter::setEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    if (on) {
        connectComponents();
        return;
    }
    disconnectComponents();
    setDragging(false);
    // A disabled splitter sees no more motion, so it could never give the cursor back.
    if (cursorSet) {
        CursorManager* cursors = CursorManager::getInstance();
        if (cursors->getLockOwner() == this)
            cursors->reset();
        cursorSet = false;
    }
    mouseInside = false;
}

void ZtInvisibleSplitter::connectComponents()
{
    for (wxEventType type : kMouseTypes)
        GlobalEventManager::registerCatcher(this, type, true);
}

void ZtInvisibleSplitter::disconnectComponents()
{
    for (wxEventType type : kMouseTypes)
        GlobalEventManager::deregisterCatcher(this, type);
}

// ---- events ---------------------------------------------------------------------------------------------

wxPoint ZtInvisibleSplitter::pointerAt(const wxEvent& event)
{
    const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event);
    const auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!mouse || !window)
        return wxGetMousePosition();
    return window->ClientToScreen(mouse->GetPosition());
}

bool ZtInvisibleSplitter::leftDownAt(const wxEvent& event)
{
    if (const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event))
        return mouse->LeftIsDown();
    return wxGetMouseState().LeftIsDown();
}

bool ZtInvisibleSplitter::handleEvent(wxEvent& event)
{
    // The toolkit may hand over a motion only when the next event arrives, or not at all
    // before a release, and a busy program meets a whole press, drag and release at once:
    // every decision takes the pointer as the event saw it, never as it is now. Nor may a
    // press depend on an earlier motion: a pointer that jumps onto the border may bring
    // only crossing events.
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW)
        return !dragging;

    if (type == wxEVT_MOTION) {
        const wxPoint p = pointerAt(event);
        mouseInside = isInsideAt(p);
        updateCursor();
        if (!dragging) {
            updateCursor();
            return true;
        }
        if (!leftDownAt(event)) {
            // The release happened where the application could not see it.
            setDragging(false);
            return true;
        }
        if (!willBeHandled(p))
            return false;
        if (isAllowed(p))
            updateSizes(p, liveResize);
        return false;
    }

    // A press that follows the last one at the same spot within the double-click time
    // arrives as a double click alone.
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        const wxPoint p = pointerAt(event);
        mouseInside = isInsideAt(p);
        if (!mouseInside) {
            updateCursor();
            return true;
        }
        startDragging(p);
        return false;
    }

    if (type == wxEVT_LEFT_UP) {
        if (!dragging)
            return true;
        // The release gives the final sizes also with live resizing: the last motion
        // before it may never have arrived. A release on the refused side leaves the sizes
        // as they were, as the drag steps there did.
        const wxPoint p = pointerAt(event);
        if (isAllowed(p))
            updateSizes(p, true);
        setDragging(false);
        return false;
    }
    return true;
}

void ZtInvisibleSplitter::onParentSizeEvent(wxSizeEvent& event)
{
    event.Skip();
    wxWindow* parent = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!parent)
        return;
    // A parent without a sizer has no minimum to defend.
    wxSizer* sizer = parent->GetSizer();
    if (!sizer)
        return;
    const int need = axis(sizer->GetMinSize());
    const int have = axis(event.GetSize());
    if (need <= have)
        return;

    // The layout below resizes the parent again, which comes back here: one pass at a
    // time, and a layout only when a window did give up space (otherwise the same sizes
    // would follow one another for ever).
    if (shrinking)
        return;
    int deficit = need - have;
    const int before = deficit;
    for (const auto* side : {&rights, &lefts}) {
        const int sideMin = side == &rights ? rightMinSize : leftMinSize;
        for (wxWindow* w : *side) {
            if (deficit <= 0)
                break;
            const wxSize current = w->GetSize();
            const int size = axis(current);
            if (size <= sideMin)
                continue;
            const int give = std::min(size - sideMin, deficit);
            w->SetMinSize(vertical() ? wxSize(size - give, current.y) : wxSize(current.x, size - give));
            deficit -= give;
        }
    }
    if (deficit == before)
        return;
    if (wxSizer* containing = parent->GetContainingSizer()) {
        shrinking = true;
        containing->Layout();
        shrinking = false;
    }
}
