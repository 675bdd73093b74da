// Reads the X clipboard the way another program does: over a connection of its own, it
// asks the owner to convert CLIPBOARD to UTF-8 text and waits for the answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "support/GuiTestHelpers.h"

namespace zt::test {

class XClipboardReader {
 public:
  XClipboardReader();
  ~XClipboardReader();
  XClipboardReader(const XClipboardReader&) = delete;
  XClipboardReader& operator=(const XClipboardReader&) = delete;

  // The clipboard's text, or nothing when no owner answers in time. `pump` runs while
  // waiting: an owner inside the test process answers only while its events are handled.
  std::optional<std::string> read(const std::function<void()>& pump, int timeoutMs = WAIT_MS);

 private:
  void* display = nullptr;
  unsigned long window = 0;
};

}  // namespace zt::test
