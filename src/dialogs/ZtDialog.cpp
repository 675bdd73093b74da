#include "dialogs/ZtDialog.h"

#include "core/GlobalEventManager.h"
#include "controls/FramelessWindow.h"
#include "controls/GuiUtils.h"
#include "controls/OpeningDialogKeys.h"
#include "controls/WindowPlacement.h"
#include "dialogs/DropDownCtrl.h"
#include "controls/ScrollBar.h"
#include "dialogs/PopupCtrl.h"
#include "dialogs/PopupRules.h"
#include "controls/ZtInvisibleSplitter.h"
#include "core/InputLock.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/dcbuffer.h>
#include <wx/evtloop.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

const wxColour ZtDialog::BACKGROUND_CLR(234, 230, 233);
const wxColour ZtDialog::BORDER_CLR(210, 210, 210);

std::vector<ZtDialog*> ZtDialog::openDialogs;

// What a running showModal keeps on its own stack, so that it can finish even when the
// dialog is destroyed inside its loop.
struct ZtDialog::ModalRun {
    InputLock* lock = nullptr;
    bool exitRequested = false;
    bool running = false;
    bool destroyed = false;
    int result = RESULT_NONE;
};

wxBEGIN_EVENT_TABLE(ZtDialog, wxFrame)
    EVT_LEFT_DOWN(ZtDialog::onMouseEvent)
    EVT_LEFT_UP(ZtDialog::onMouseEvent)
    EVT_MOTION(ZtDialog::onMouseEvent)
    EVT_MOUSE_CAPTURE_LOST(ZtDialog::onCaptureLost)
    EVT_CLOSE(ZtDialog::onClose)
wxEND_EVENT_TABLE()

// Runs after the toolkit's own map handler, which marks the frame shown even when it was
// hidden again before the map notification arrived (then the frame is unmapped but
// IsShown() would say true): the flag is put back to what was asked for.
// Window managers need not give a new tool window the keyboard focus (openbox does not),
// and asking before the window is mapped has no effect: a modal dialog asks for it once
// it is on screen, since Escape, Return and Tab must reach it.
gboolean ZtDialog::onMapped(GtkWidget*, GdkEvent*, gpointer data)
{
    auto* dialog = static_cast<ZtDialog*>(data);
    if (!dialog->shownRequested) {
        dialog->wxWindowBase::Show(false);
        return FALSE;
    }
    if (dialog->isModal()) {
        dialog->Raise();
        // The window it stands over may still be on its way to the screen (a question at
        // start-up): a window manager that focuses a new window would take the keyboard
        // from the question when that one maps.
        auto* top = wxDynamicCast(wxGetTopLevelParent(dialog->GetParent()), wxTopLevelWindow);
        if (top && WindowPlacement::isPlacing(top)) {
            wxWeakRef<ZtDialog> self(dialog);
            WindowPlacement::whenPlaced(top, [self] {
                if (self && self->isModal() && self->IsShown())
                    self->Raise();
            });
        }
    }
    return FALSE;
}

namespace {

long dialogStyle(wxWindow* parent, bool resizeable, long style)
{
    style |= wxFRAME_NO_TASKBAR | wxWANTS_CHARS;
    style |= parent ? wxFRAME_FLOAT_ON_PARENT : wxSTAY_ON_TOP;
    if (resizeable)
        style |= wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER;
    else
        style |= wxNO_BORDER | wxFRAME_TOOL_WINDOW;
    return style;
}

}  // namespace

ZtDialog::ZtDialog(wxWindow* parent, wxPoint, wxSize size, bool resizeable, long style)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, size,
              dialogStyle(parent, resizeable, style)),
      KeyNavable(true),
      borderClr(BORDER_CLR),
      dialogSize(size),
      resizeable(resizeable)
{
    ZtInvisibleSplitter::setDialogProbe(
        [](const wxPoint& screenPoint) { return getDlgOnPos(screenPoint) != nullptr; });
    if (!resizeable) {
        FramelessWindow::keepWholeSizeAsClientArea(this);
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    SetBackgroundColour(BACKGROUND_CLR);
    showTimer = new wxTimer(this, SHOW_TIMER_ID);
    clickRegion = wxRegion(0, 0, GetSize().x, GetSize().y);

    Bind(wxEVT_TIMER, &ZtDialog::onShowTimer, this, SHOW_TIMER_ID);
    if (!resizeable)
        Bind(wxEVT_PAINT, &ZtDialog::onPaint, this);
    Bind(wxEVT_SIZE, &ZtDialog::onSizeEvent, this);
    if (GtkWidget* widget = static_cast<GtkWidget*>(GetHandle()))
        mapHandler = g_signal_connect(widget, "map-event", G_CALLBACK(onMapped), this);
    enableKeyEventsForLinux();
}

ZtDialog::~ZtDialog()
{
    if (mapHandler)
        g_signal_handler_disconnect(GetHandle(), mapHandler);
    showTimer->Stop();
    delete showTimer;
    showTimer = nullptr;
    openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), this), openDialogs.end());
    GlobalEventManager::deregisterCatcher(this);
    if (HasCapture())
        ReleaseMouse();
    if (modalRun) {
        // showModal is still on the stack: hand it the result and let it return.
        modalRun->destroyed = true;
        modalRun->result = result;
        if (modalRun->lock)
            modalRun->lock->release();
        endModalLoop();
        modalRun = nullptr;
    }
}

void ZtDialog::enableKeyEventsForLinux()
{
    keyPanel = new wxPanel(this, KEY_PANEL_ID, wxDefaultPosition, wxSize(1, 1), wxWANTS_CHARS);
    keyPanel->SetBackgroundColour(border ? borderClr : GetBackgroundColour());
    keyPanel->SetFocus();
    keyPanel->SetMinSize(wxSize(1, 1));
    keyPanel->SetMaxSize(wxSize(1, 1));
    // A frame without a sizer stretches a lone child over its whole client area, which
    // would put the key panel over the dialog (and under the pointer). An empty sizer
    // leaves it alone; subclasses replace it with their own.
    if (!GetSizer())
        SetSizer(new wxBoxSizer(wxVERTICAL));
    SetFocus();
}

void ZtDialog::hookShow(bool)
{
}

void ZtDialog::createIcon()
{
}

bool ZtDialog::isMouseOnWindowToIgnore()
{
    if (ignoreListForAutoClose.empty())
        return false;
    wxWindow* under = wxFindWindowAtPoint(wxGetMousePosition());
    return std::find(ignoreListForAutoClose.begin(), ignoreListForAutoClose.end(), under) !=
           ignoreListForAutoClose.end();
}

void ZtDialog::registerCatchers()
{
    GlobalEventManager::registerCatcher(this, wxEVT_NAVIGATION_KEY, false);
    // The newest dialog sees key-downs first.
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, true);
    GlobalEventManager::registerCatcher(this, wxEVT_CLOSE_WINDOW, false);
    if (autoCloseOnMousemove)
        GlobalEventManager::registerCatcher(this, wxEVT_MOTION, false);
    GlobalEventManager::registerCatcher(this, wxEVT_LEAVE_WINDOW, false);
    if (autoCloseOnMouseclick)
        GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, false);
    if (autoCloseOnParentMoveOrResize) {
        GlobalEventManager::registerCatcher(this, wxEVT_MOVE, false);
        GlobalEventManager::registerCatcher(this, wxEVT_SIZE, false);
    }
    if (autoCloseOnParentScroll)
        GlobalEventManager::registerCatcher(this, SCROLLBAR_UPDATED, false);
}

void ZtDialog::deregisterCatchers()
{
    const wxEventType types[] = {wxEVT_CLOSE_WINDOW, wxEVT_NAVIGATION_KEY, wxEVT_KEY_DOWN,
                                 wxEVT_MOTION,       wxEVT_LEAVE_WINDOW,   wxEVT_LEFT_UP,
                                 wxEVT_MOVE,         wxEVT_SIZE,           SCROLLBAR_UPDATED};
    for (wxEventType type : types)
        GlobalEventManager::deregisterCatcher(this, type);
}

void ZtDialog::endModalLoop()
{
    if (!modalRun)
        return;
    modalRun->exitRequested = true;
    // Asking a loop to exit before it runs is an error; showModal then does not run it.
    if (modalLoop && modalRun->running)
        modalLoop->ScheduleExit(0);
}

bool ZtDialog::Show(bool show)
{
    shownRequested = show;
    if (show) {
        if (std::find(openDialogs.begin(), openDialogs.end(), this) == openDialogs.end())
            openDialogs.push_back(this);
        if (centreOnShow) {
            centreOn(GetParent());
            centreOnShow = false;
        }
        frameAtShow = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
        if (frameAtShow)
            frameRectAtShow = frameAtShow->GetRect();
        registerCatchers();
    } else {
        openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), this),
                          openDialogs.end());
        if (HasCapture())
            ReleaseMouse();
        dragging = false;
        closestDistance = -1;
        deregisterCatchers();
        // A hidden dialog whose loop kept running would leave the main window locked.
        endModalLoop();
    }
    if (showTimer)
        showTimer->Stop();
    hookShow(show);
    return wxFrame::Show(show);
}

void ZtDialog::Hide()
{
    Show(false);
}

void ZtDialog::delayedShow(int milliseconds, bool show)
{
    if (pendingShow != show)
        showTimer->Stop();
    if (IsShown() == show)
        return;
    pendingShow = show;
    showTimer->StartOnce(milliseconds);
}

void ZtDialog::onShowTimer(wxTimerEvent&)
{
    Show(pendingShow);
}

int ZtDialog::showModal()
{
    // Each run starts without a result: a reused dialog never returns its last answer.
    result = RESULT_NONE;
    InputLock lock(this);
    wxGUIEventLoop loop;
    ModalRun run;
    run.lock = &lock;
    modalLoop = &loop;
    modalRun = &run;

    if (OpeningDialogKeys::askedForByUser())
        OpeningDialogKeys::expect(this);
    Show(true);
    if (!run.exitRequested && !run.destroyed && IsShown()) {
        run.running = true;
        loop.Run();
        run.running = false;
    }

    if (run.destroyed)
        return run.result;
    modalLoop = nullptr;
    modalRun = nullptr;
    return result;
}

void ZtDialog::onOk()
{
    result = wxID_OK;
    Hide();
}

void ZtDialog::onCancel()
{
    result = wxID_CANCEL;
    Hide();
    for (wxWindow* w = GetParent(); w && w->IsShown(); w = w->GetParent()) {
        if (auto* frame = dynamic_cast<wxFrame*>(w)) {
            frame->Raise();
            break;
        }
    }
}

void ZtDialog::onClose(wxCloseEvent&)
{
    // Closing hides the dialog; its owner decides when it is destroyed.
    onCancel();
}

wxPoint ZtDialog::clampToDisplay(wxPoint p, const wxSize& size)
{
    return PopupRules::clampToDisplay(p, size, lastPosition);
}

void ZtDialog::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    const bool allowMinusOne = (sizeFlags & wxSIZE_ALLOW_MINUS_ONE) != 0;
    const bool moveX = allowMinusOne || x != wxDefaultCoord;
    const bool moveY = allowMinusOne || y != wxDefaultCoord;
    const wxPoint current = GetPosition();
    const wxSize currentSize = GetSize();
    const wxSize target(width >= 0 ? width : currentSize.x, height >= 0 ? height : currentSize.y);

    if (moveX || moveY || (placed && target != currentSize)) {
        wxPoint p(moveX ? x : current.x, moveY ? y : current.y);
        p = clampToDisplay(p, target);
        lastPosition = p;
        placed = true;
        wxFrame::DoSetSize(p.x, p.y, width, height, sizeFlags | wxSIZE_ALLOW_MINUS_ONE);
    } else {
        wxFrame::DoSetSize(x, y, width, height, sizeFlags);
    }
    onGeometryChanged();
}

void ZtDialog::onSizeEvent(wxSizeEvent& event)
{
    // Also sizes that the window manager or the toolkit decides.
    onGeometryChanged();
    event.Skip();
}

void ZtDialog::onGeometryChanged()
{
    const wxSize size = GetSize();
    clickRegion = wxRegion(0, 0, size.x, size.y);
}

void ZtDialog::SetPosition(const wxPoint& pos)
{
    // A placement waiting for the map takes the newer position.
    if (WindowPlacement::isPlacing(this))
        WindowPlacement::placeWhenMapped(this, pos);
    else
        Move(pos);
}

void ZtDialog::SetSize(const wxSize& size)
{
    SetInitialSize(size);
    dialogSize = size;
    if (IsShown())
        Raise();
    onGeometryChanged();
}

void ZtDialog::centreOn(wxWindow* window)
{
    const wxSize size = GetSize();
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    wxPoint p;
    if (window) {
        // A top-level window as the X server has it: the toolkit's idea of its place lags
        // behind the window manager's, and at start-up it can still be (0, 0).
        const wxRect outer = top ? WindowPlacement::frameRect(top)
                                 : wxRect(window->GetScreenPosition(), window->GetSize());
        p = wxPoint(outer.x + (outer.width - size.x) / 2, outer.y + (outer.height - size.y) / 2);
    } else {
        p = GuiUtils::getDisplayCentre(size, false);
    }
    SetPosition(p);
    // A window manager may place a window where it likes at its map, whatever position it
    // was given before.
    if (!IsShown())
        WindowPlacement::placeWhenMapped(this, GetPosition());
    // The window centred on is still on its way to its place (the main window at
    // start-up): centre once more when it stands there.
    if (top && WindowPlacement::isPlacing(top)) {
        wxWeakRef<ZtDialog> self(this);
        wxWeakRef<wxTopLevelWindow> on(top);
        WindowPlacement::whenPlaced(top, [self, on] {
            if (self && on)
                self->centreOn(on.get());
        });
    }
}

ZtDialog* ZtDialog::getDlgOnPos(wxPoint screenPoint)
{
    for (ZtDialog* dialog : openDialogs)
        if (wxRect(dialog->GetScreenPosition(), dialog->GetSize()).Contains(screenPoint))
            return dialog;
    return nullptr;
}

bool ZtDialog::isParentEventForClosing(wxEvent& event)
{
    if (!IsShown())
        return false;
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MOVE && type != wxEVT_SIZE)
        return false;
    auto* frame = dynamic_cast<wxFrame*>(event.GetEventObject());
    if (!frame || frame == this || !GuiUtils::isChildOf(frame, this))
        return false;
    return frame != frameAtShow || frame->GetRect() != frameRectAtShow;
}

void ZtDialog::enableAutoCloseOnMousemove(bool on)
{
    autoCloseOnMousemove = on;
    closestDistance = PopupRules::pointerDistance(this);
    if (IsShown())
        PopupRules::setCatcher(this, wxEVT_MOTION, on);
}

void ZtDialog::enableAutoCloseOnMouseclick(bool on)
{
    autoCloseOnMouseclick = on;
    if (IsShown())
        PopupRules::setCatcher(this, wxEVT_LEFT_UP, on);
}

bool ZtDialog::isEscapeForOpenDropDown(wxKeyEvent& event, wxWindow* window)
{
    if (event.GetId() != DropDownCtrl::TEXT_FIELD_ID)
        return false;
    auto* dropDown = dynamic_cast<DropDownCtrl*>(window);
    if (!dropDown)
        dropDown = GuiUtils::getNearestWindow<DropDownCtrl>(window->GetParent(), false);
    return dropDown && dropDown->isPopupShown();
}

bool ZtDialog::handleEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    wxObject* object = event.GetEventObject();

    if (type == wxEVT_NAVIGATION_KEY && navigate(static_cast<wxNavigationKeyEvent&>(event)))
        return false;

    if (IsShown() && autoCloseOnParentMoveOrResize && object != this &&
        isParentEventForClosing(event))
        Show(false);

    if (type == SCROLLBAR_UPDATED && IsShown() && autoCloseOnParentScroll) {
        if (auto* bar = dynamic_cast<ScrollBar*>(object)) {
            auto* view = dynamic_cast<wxWindow*>(bar->getScrollable());
            if (view && GuiUtils::isChildOf(view, this))
                Show(false);
        }
    }

    if (type == wxEVT_CLOSE_WINDOW && object != this) {
        auto* frame = dynamic_cast<wxFrame*>(object);
        if (frame && GuiUtils::isChildOf(frame, this)) {
            onCancel();
            return true;
        }
    }

    if (type == wxEVT_KEY_DOWN) {
        auto* window = dynamic_cast<wxWindow*>(object);
        if (window && GuiUtils::getNearestWindow<wxFrame>(window, false) == this) {
            auto& key = static_cast<wxKeyEvent&>(event);
            if (key.GetKeyCode() == WXK_ESCAPE) {
                // Escape in a drop-down list's field while its list is open closes the
                // list (the drop-down's own handling), not the dialog.
                if (isEscapeForOpenDropDown(key, window))
                    return true;
                onCancel();
                return false;
            }
            if (navigate(key))
                return false;
        }
    }

    if (type == wxEVT_MOTION && autoCloseOnMousemove) {
        if (PopupRules::pointerMovedAway(this, closestDistance, MOUSE_MARGIN)) {
            onCancel();
            return false;
        }
        return true;
    }

    if (type == wxEVT_LEFT_UP && autoCloseOnMouseclick) {
        const wxPoint mouse = wxGetMousePosition();
        const wxPoint origin = GetScreenPosition();
        if (clickRegion.Contains(mouse - origin) != wxOutRegion)
            return true;
        if (isMouseOnWindowToIgnore())
            return true;
        auto* window = dynamic_cast<wxWindow*>(object);
        if (window && GuiUtils::isChildOf(this, window))
            return true;
        // The click also reaches the window under the pointer.
        onCancel();
        return true;
    }
    return true;
}

void ZtDialog::onMouseEvent(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        dragging = true;
        dragOffset = wxPoint(0, 0);
        if (moveable) {
            dragOffset = event.GetPosition();
            if (!HasCapture())
                CaptureMouse();
        }
    } else if (type == wxEVT_LEFT_UP) {
        if (HasCapture())
            ReleaseMouse();
        if (dragging && moveable)
            dragging = false;
    } else if (type == wxEVT_MOTION && dragging) {
        if (!event.LeftIsDown()) {
            dragging = false;
            if (HasCapture())
                ReleaseMouse();
        } else if (moveable) {
            const wxPoint mouse = wxGetMousePosition();
            const wxPoint screen = GetScreenPosition();
            const wxPoint pos = GetPosition();
            ZtDialog::SetPosition(mouse - screen - dragOffset + pos);
        }
    }
    event.Skip();
}

void ZtDialog::onCaptureLost(wxMouseCaptureLostEvent&)
{
    dragging = false;
}

void ZtDialog::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    drawBG(dc);
}

void ZtDialog::drawBG(wxDC& dc)
{
    const wxSize size = GetSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (border) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(borderClr, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
}
