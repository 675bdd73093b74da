#include "support/GuiTestHelpers.h"

#include <chrono>
#include <thread>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace zt::test {

void pumpEvents(int milliseconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  do {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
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

void showAndWait(wxWindow* window) {
  window->Show();
  window->Raise();
  waitUntil([window] { return window->IsShownOnScreen(); });
  window->Update();
  pumpEvents(50);
}

}  // namespace zt::test
