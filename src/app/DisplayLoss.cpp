#include "app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <wx/thread.h>

namespace {
XIOErrorHandler toolkitHandler = nullptr;
std::function<void()> secureBeforeEnd;
bool securing = false;

int onDisplayLost(Display* display) {
  // The windows and documents belong to the user-interface thread. A display call made
  // while securing meets the broken connection again and comes back here: then the
  // toolkit's handler ends the process at once.
  if (!securing && wxIsMainThread()) {
    securing = true;
    secureBeforeEnd();
  }
  // Xlib ends the process itself when a handler returns.
  return toolkitHandler ? toolkitHandler(display) : 0;
}
}  // namespace

void DisplayLoss::install(std::function<void()> beforeEnd) {
  secureBeforeEnd = std::move(beforeEnd);
  toolkitHandler = XSetIOErrorHandler(onDisplayLost);
}
