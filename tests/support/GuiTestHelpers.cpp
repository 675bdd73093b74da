/*
 * Drives real wx windows from test code by running event handling in short slices on the calling
 * thread. pumpEvents is the base: waitUntil alternates it with a check of the condition, and the
 * waits for events, timers and window placement are waitUntil with conditions of their own. Key
 * events are made here and handed to the window's handler, either handled at once or queued for
 * the next pump, so the X server takes no part in them.
 */
#include "support/GuiTestHelpers.h"

#include <chrono>
#include <thread>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace zt::test {
namespace {

// The rectangle of the window's frame on the X server (the window manager's frame when
// one adopted it), or an empty one while the window is not viewable there.
wxRect frameOnServer(wxWindow* topLevel) {
  GtkWidget* widget = topLevel->GetHandle();
  GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!window || !GDK_IS_X11_WINDOW(window)) return wxRect();
  GdkDisplay* display = gdk_window_get_display(window);
  // The window can vanish on the server between these calls; without the trap GDK's error handler
  // would end the program on the resulting X error.
  gdk_x11_display_error_trap_push(display);
  XWindowAttributes attributes;
  const bool viewable =
      XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(window), &attributes) &&
      attributes.map_state == IsViewable;
  GdkRectangle frame{0, 0, 0, 0};
  if (viewable) gdk_window_get_frame_extents(window, &frame);
  gdk_x11_display_error_trap_pop_ignored(display);
  return wxRect(frame.x, frame.y, frame.width, frame.height);
}

}  // namespace

void pumpEvents(int milliseconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  do {
    wxTheApp->ProcessPendingEvents();
    // With true, a Yield inside another one returns quietly instead of asserting.
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    // One more check at the deadline counts an effect that arrived after the loop's own test.
    if (std::chrono::steady_clock::now() >= end) return condition();
    pumpEvents(5);
  }
  return true;
}

EventWatch::EventWatch(wxEventType type) : type(type) {
  wxEvtHandler::AddFilter(this);
}

EventWatch::~EventWatch() { wxEvtHandler::RemoveFilter(this); }

int EventWatch::FilterEvent(wxEvent& event) {
  if (event.GetEventType() == type) ++seen;
  return Event_Skip;
}

// The count runs from the watch's construction, not from this call: with one event already seen,
// waitFor(1) returns at once and waitFor(2) waits for the next.
bool EventWatch::waitFor(int total, int timeoutMs) {
  return waitUntil([&] { return seen >= total; }, timeoutMs);
}

bool letTimersRun(int milliseconds) {
  wxTimer marker;
  bool fired = false;
  marker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
  marker.StartOnce(milliseconds);
  return waitUntil([&] { return fired; }, milliseconds + WAIT_MS);
}

bool sendKeyEvent(wxEventType type, wxWindow* window, int keyCode, int modifiers) {
  wxKeyEvent event(type);
  event.SetEventObject(window);
  event.SetId(window->GetId());
  event.m_keyCode = keyCode;
  event.SetControlDown(modifiers & wxMOD_CONTROL);
  event.SetRawControlDown(modifiers & wxMOD_RAW_CONTROL);
  event.SetShiftDown(modifiers & wxMOD_SHIFT);
  event.SetAltDown(modifiers & wxMOD_ALT);
  event.SetMetaDown(modifiers & wxMOD_META);
  return window->GetEventHandler()->ProcessEvent(event);
}

void queueTypedChars(wxWindow* window, const wxString& chars) {
  for (const wxUniChar c : chars) {
    auto* key = new wxKeyEvent(wxEVT_CHAR);
    key->SetEventObject(window);
    key->m_keyCode = static_cast<int>(c.GetValue());
    key->m_uniChar = c;
    // QueueEvent takes ownership of the event, hence a new one for each character.
    window->GetEventHandler()->QueueEvent(key);
  }
}

void showAndWait(wxWindow* window) {
  window->Show();
  window->Raise();
  waitUntil([window] { return window->IsShownOnScreen(); });
  window->Update();
  pumpEvents(50);
}

wxRect waitPlaced(wxWindow* window, int timeoutMs) {
  wxWindow* topLevel = wxGetTopLevelParent(window);
  wxRect frame;
  const bool placed = waitUntil(
      [&] {
        frame = frameOnServer(topLevel);
        // Until the toolkit has learnt the size of the decorations, its size differs from the
        // server's frame and the wait goes on.
        return !frame.IsEmpty() && frame.GetSize() == topLevel->GetSize();
      },
      timeoutMs);
  return placed ? frame : wxRect();
}

}  // namespace zt::test
