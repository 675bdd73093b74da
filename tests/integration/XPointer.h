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

 private:
  void* display = nullptr;
};

}  // namespace zt::test
