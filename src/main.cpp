// Program entry: X11 set-up that must happen before the toolkit starts, then wx.
#include "app/ZtApp.h"

#include <X11/Xlib.h>
#include <cstdlib>

// Here and not beside ZtApp: every program that links the libraries (tests, benchmarks)
// would otherwise have ZtApp created as its application object.
wxIMPLEMENT_APP_NO_MAIN(ZtApp);

int main(int argc, char** argv) {
  // libvlc draws into a native X window and uses Xlib from its own threads.
  setenv("GDK_BACKEND", "x11", 0);
  XInitThreads();
  wxApp::SetInstance(new ZtApp());
  return wxEntry(argc, argv);
}
