#include "support/GuiTestHelpers.h"

#include <chrono>
#include <thread>
#include <wx/app.h>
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

void showAndWait(wxWindow* window) {
  window->Show();
  window->Raise();
  waitUntil([window] { return window->IsShownOnScreen(); }, 2000);
  window->Update();
  pumpEvents(50);
}

}  // namespace zt::test
