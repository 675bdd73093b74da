// Helpers for tests that drive real wx windows on the test display.
#pragma once
#include <functional>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/gdicmn.h>

class wxWindow;

namespace zt::test {

// The bound of every wait for something the display, a timer, a thread or another process
// brings about. Generous: a loaded machine may take seconds, and the bound only costs time
// when the awaited effect never comes.
constexpr int WAIT_MS = 20000;

// Handles pending events, timers and idle work for about the given time. Only for letting
// time pass on purpose; to wait for an effect use waitUntil or EventWatch.
void pumpEvents(int milliseconds = 50);

// Pumps events until the condition holds or the time runs out; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = WAIT_MS);

// Counts the events of one type that the application dispatches while the watch lives.
// Waiting for one is the sign that real input (a click, a key) has been handled, also by
// the filters before its target: the way to check that the input did NOT do something.
class EventWatch : public wxEventFilter {
 public:
  explicit EventWatch(wxEventType type);
  ~EventWatch() override;
  EventWatch(const EventWatch&) = delete;
  EventWatch& operator=(const EventWatch&) = delete;
  int FilterEvent(wxEvent& event) override;
  int count() const { return seen; }
  // Pumps events until `total` events have arrived since the watch began.
  bool waitFor(int total = 1, int timeoutMs = WAIT_MS);

 private:
  wxEventType type;
  int seen = 0;
};

// Lets the timers that fall due within the given time run: starts a one-shot timer of that
// delay and pumps events until it has fired (the toolkit runs timers in the order they fall
// due). Checks that a timer started before did NOT do something wait with this.
bool letTimersRun(int milliseconds);

// Sends a key event of the given type (key down or up) straight to the window's handler,
// with the wxMOD_* modifiers set; returns whether a handler processed it.
bool sendKeyEvent(wxEventType type, wxWindow* window, int keyCode, int modifiers = 0);

// Queues a character event for each of `chars` on the window's handler, as keys typed
// while the program is busy: they reach the window, in order, once events are handled.
void queueTypedChars(wxWindow* window, const wxString& chars);

// Shows the window and waits until it is mapped and has had its first paint.
void showAndWait(wxWindow* window);

// Waits until the window manager has placed the window's top-level window: the X server
// shows it (a window manager maps a new window once it has framed and placed it) and the
// toolkit knows its outer size, frame included. Returns the frame's rectangle on the
// server, empty when that did not come in time. Take a top-level window's position from
// here: under openbox the toolkit's own idea of it can stay at (0, 0) after a show while
// the window stands elsewhere.
wxRect waitPlaced(wxWindow* window, int timeoutMs = WAIT_MS);

}  // namespace zt::test
