/*
 * Runs a popup whose outline is cut from what the subclass paints. Show(true) registers the
 * auto-close catchers, renews the shape and raises the frame; from then on handleEvent receives
 * the pointer events and either drags the frame or cancels it. Every way of closing goes through
 * Show(false), which removes the catchers and ends a modal loop. showModal keeps its loop and a
 * destroyed flag on its own stack and lends the frame pointers to both, so the frame may be
 * destroyed while the loop runs.
 */
#include "dialogs/ShapedDlg.h"

#include "core/GlobalEventManager.h"
#include "controls/FramelessWindow.h"
#include "controls/PopupFocus.h"
#include "dialogs/PopupRules.h"
#include "core/InputLock.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/region.h>
#include <wx/utils.h>

const wxColour ShapedDlg::KEY_CLR(240, 0, 0);
const wxColour ShapedDlg::SHAPE_CLR(196, 196, 196);

wxBEGIN_EVENT_TABLE(ShapedDlg, wxFrame)
    EVT_LEFT_DOWN(ShapedDlg::onMouseEvent)
    EVT_WINDOW_CREATE(ShapedDlg::onWindowCreate)
wxEND_EVENT_TABLE()

namespace {

long shapedStyle(wxWindow* parent)
{
    // wxFRAME_SHAPED is what permits SetShape. With a parent the popup floats above that parent;
    // without one it has to stay on top of other windows by itself.
    return wxNO_BORDER | wxWANTS_CHARS | wxFRAME_SHAPED | wxFRAME_NO_TASKBAR |
           (parent ? wxFRAME_FLOAT_ON_PARENT : wxSTAY_ON_TOP);
}

}  // namespace

ShapedDlg::ShapedDlg(wxWindow* parent, wxPoint, wxSize size)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, size, shapedStyle(parent)),
      dialogSize(size)
{
    // Creating the native window here must not reach drawShape, which the subclass is
    // not constructed yet to answer; the first Show(true) sets the shape.
    FramelessWindow::keepWholeSizeAsClientArea(this);
    constructing = true;
    PopupFocus::makeNonFocusing(this);
    constructing = false;
}

ShapedDlg::~ShapedDlg()
{
    // The flag is set for showModal, which is still on the stack if the frame dies inside its loop
    // and must not touch a member afterwards. The loop is then asked to exit so that showModal
    // gets to read the flag.
    GlobalEventManager::deregisterCatcher(this);
    if (destroyedFlag)
        *destroyedFlag = true;
    endModalLoop();
}

void ShapedDlg::onWindowCreate(wxWindowCreateEvent& event)
{
    if (!constructing)
        setShape();
    event.Skip();
}

void ShapedDlg::setShape()
{
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    wxLogMessage("SET SHAPE TO SIZE %d %d", w, h);
    // A bitmap needs a positive width and height. The empty region takes any earlier shape off the
    // frame.
    if (w <= 0 || h <= 0) {
        SetShape(wxRegion());
        return;
    }
    wxBitmap bitmap(w, h, 24);
    {
        // The inner block ends the memory DC before the bitmap is read for the region. Pen and
        // brush both use the key colour, since an outline in another colour would survive as a
        // visible frame around the popup.
        wxMemoryDC dc(bitmap);
        dc.SetBrush(wxBrush(KEY_CLR, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(KEY_CLR, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(0, 0, w, h);
        // The size passed is wxDefaultSize, that is (-1, -1), so a drawShape that needs the
        // measurements must get them from the frame.
        drawShape(dc, SHAPE_CLR, wxPoint(0, 0), wxDefaultSize);
    }
    // Tolerance 0 cuts away exact matches only: a blended edge pixel such as (239, 1, 1) stays
    // visible.
    SetShape(wxRegion(bitmap, KEY_CLR, 0));
}

bool ShapedDlg::Show(bool show)
{
    if (show) {
        if (autoCloseOnMousemove)
            GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
        if (autoCloseOnMouseclick)
            GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, false);
        // The shape is set before the frame appears, so that it does not come up as a plain
        // rectangle first.
        setShape();
        const bool changed = wxFrame::Show(true);
        Raise();
        return changed;
    }
    // Back to "not measured", so the next showing starts with its own nearest distance.
    closestDistance = -1;
    GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
    GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_UP);
    // A hidden popup whose loop kept running would leave the main window locked.
    endModalLoop();
    return wxFrame::Show(false);
}

void ShapedDlg::Hide()
{
    Show(false);
}

void ShapedDlg::Raise()
{
    PopupFocus::raise(this);
}

void ShapedDlg::endModalLoop()
{
    // Only a running loop may be asked to exit. If the popup is hidden before Run, the IsShown
    // test in showModal keeps the loop from starting.
    if (modalLoop && modalLoop->IsRunning())
        modalLoop->ScheduleExit(0);
}

int ShapedDlg::showModal()
{
    result = RESULT_NONE;
    InputLock lock(this);
    wxGUIEventLoop loop;
    bool destroyed = false;
    // Both pointers are set before Show(true), so hiding or destroying the frame from then on
    // finds them. They point to locals and are cleared before a normal return.
    modalLoop = &loop;
    destroyedFlag = &destroyed;
    Show(true);
    if (IsShown())
        loop.Run();
    if (destroyed)
        return RESULT_NONE;
    modalLoop = nullptr;
    destroyedFlag = nullptr;
    return result;
}

void ShapedDlg::onOk()
{
    result = wxID_OK;
    Hide();
}

void ShapedDlg::onCancel()
{
    result = wxID_CANCEL;
    Hide();
}

void ShapedDlg::SetPosition(const wxPoint& pos)
{
    const wxPoint p = PopupRules::clampToDisplay(pos, GetSize(), lastPosition);
    lastPosition = p;
    Move(p);
}

void ShapedDlg::SetSize(const wxSize& size)
{
    // Qualified, because a plain SetSize(size) would call this method again. The old shape was cut
    // for the old size and has to be renewed.
    wxFrame::SetSize(size);
    dialogSize = size;
    setShape();
    if (IsShown())
        Raise();
}

void ShapedDlg::centreOn(wxWindow* window)
{
    if (!window)
        return;
    const wxSize size = GetSize();
    const wxPoint origin = window->GetScreenPosition();
    const wxSize outer = window->GetSize();
    // A 200 by 100 popup over an 800 by 600 window at (100, 100) goes to (400, 350). A popup
    // larger than the window gets a negative offset, and SetPosition still clamps the result.
    SetPosition(wxPoint(origin.x + (outer.x - size.x) / 2, origin.y + (outer.y - size.y) / 2));
}

void ShapedDlg::enableAutoCloseOnMousemove(bool on)
{
    autoCloseOnMousemove = on;
    // Measures afresh from the present pointer position, so an earlier, closer pass does not count
    // against the popup.
    closestDistance = PopupRules::pointerDistance(this);
    if (IsShown())
        PopupRules::setCatcher(this, wxEVT_MOTION, on);
}

void ShapedDlg::enableAutoCloseOnMouseclick(bool on)
{
    autoCloseOnMouseclick = on;
    if (IsShown())
        PopupRules::setCatcher(this, wxEVT_LEFT_UP, on);
}

void ShapedDlg::onMouseEvent(wxMouseEvent& event)
{
    // The press is not passed on, which also keeps the toolkit from moving its idea of
    // the keyboard focus into the popup.
    if (!moveable)
        return;
    dragging = true;
    dragOffset = event.GetPosition();
    // Dragging needs motion and release even when both auto-close rules are off, and also when the
    // pointer outruns the frame.
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, false);
    GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
}

// Returns false exactly where it has cancelled the popup, otherwise true. A drag is tested before
// the auto-close rules, so neither moving the popup nor letting go of it counts as leaving or
// clicking outside.
bool ShapedDlg::handleEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
        onCancel();
        return false;
    }

    // Caught events can belong to other windows, and their positions are relative to those, so the
    // pointer is read in screen coordinates.
    const wxPoint mouse = wxGetMousePosition();
    const wxPoint origin = GetScreenPosition();
    const wxRect rect(origin, GetSize());

    if (type == wxEVT_MOTION) {
        if (dragging && moveable) {
            const wxPoint pos = GetPosition();
            // Keeps the grabbed point under the pointer: with the frame at (300, 200), grabbed at
            // (10, 10) and the pointer now at (330, 215), the new position is (320, 205).
            SetPosition(mouse - origin - dragOffset + pos);
            return true;
        }
        if (autoCloseOnMousemove &&
            PopupRules::pointerMovedAway(this, closestDistance, MOUSE_MARGIN)) {
            onCancel();
            return false;
        }
        return true;
    }

    if (type == wxEVT_LEFT_UP) {
        if (dragging && moveable) {
            dragging = false;
            // The rules stay off until the next Show(true).
            GlobalEventManager::deregisterCatcher(this, wxEVT_LEFT_UP);
            GlobalEventManager::deregisterCatcher(this, wxEVT_MOTION);
            return true;
        }
        if (autoCloseOnMouseclick && wxGetMouseState().LeftIsDown() && !rect.Contains(mouse)) {
            onCancel();
            return false;
        }
        return true;
    }
    return true;
}
