// Real key presses on the current X display through the X test extension, as a keyboard
// sends them: the server delivers each to the window holding the input focus.
#pragma once

#include <string>
#include <vector>

namespace zt::test {

class XKeyboard {
 public:
  XKeyboard();
  ~XKeyboard();
  XKeyboard(const XKeyboard&) = delete;
  XKeyboard& operator=(const XKeyboard&) = delete;

  // One key press and release; the modifiers ("ctrl", "shift", "alt") go down first and
  // up last. Keys are X key names ("F9", "Return", "Home", "s").
  void press(const std::string& key, const std::vector<std::string>& modifiers = {});
  // Types letters, digits and blanks, one key press each.
  void type(const std::string& text);
  // Types a file path: its separators and punctuation by their key names.
  void typePath(const std::string& path);

 private:
  void* display = nullptr;
};

}  // namespace zt::test
