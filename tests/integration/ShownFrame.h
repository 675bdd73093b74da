// Reads the frame number that a window shows from the X server's pixels, for videos made
// by MediaFixtures' frameCountedVideo: what the user sees, not what the player reports.
#pragma once

namespace zt::test {

class ShownFrame {
 public:
  ShownFrame();
  ~ShownFrame();
  ShownFrame(const ShownFrame&) = delete;
  ShownFrame& operator=(const ShownFrame&) = delete;
  // The picture is found by its borders (black bars where the window's shape differs from
  // the video's), and two rows of stripes must agree. -1 while no whole picture shows
  // (none yet, or one caught while drawn).
  long read(unsigned long window);

 private:
  void* display = nullptr;
};

}  // namespace zt::test
