// Real pointer input on the current X display through the X test extension, as a mouse
// gives it: a move is one jump to the point (no motion in between), and each call goes to
// the server at once without waiting for any program to handle it.
#pragma once

namespace zt::test {

class XPointer {
 public:
  XPointer();
  ~XPointer();
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;

  void moveTo(int x, int y);
  void press(int button = 1);
  void release(int button = 1);
  // Whether the server holds any button down. A window manager that grabs a click to
  // focus and raise a window holds the release back until it lets the click go on to
  // the window, so this stays true until the window manager has handled the click.
  bool anyButtonDown();

 private:
  void* display = nullptr;
};

}  // namespace zt::test
