// Program entry: X11 set-up that must happen before the toolkit starts, then wx.
#include "app/ZtApp.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <malloc.h>

// Here and not beside ZtApp: every program that links the libraries (tests, benchmarks)
// would otherwise have ZtApp created as its application object.
wxIMPLEMENT_APP_NO_MAIN(ZtApp);

int main(int argc, char** argv) {
  // libvlc draws into a native X window and uses Xlib from its own threads.
  setenv("GDK_BACKEND", "x11", 0);
  XInitThreads();
  // Blocks of a megabyte or more (a transcript file's bytes, its text handed to the
  // paragraph-time worker) go back to the system when freed. Left to itself, glibc raises
  // this threshold to the largest block freed so far, and the open of a long transcript
  // leaves holes of several megabytes in the heap that the editor's small objects never
  // fill: resident memory the program does not use.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  wxApp::SetInstance(new ZtApp());
  return wxEntry(argc, argv);
}
