/*
 * Turns key names and text into fake key events on one X connection that the object owns. typePath
 * hands ordinary characters to type, and both end in press, the one method that sends events.
 * Without a display the connection stays null and press returns at once.
 */
#include "XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <map>

namespace zt::test {

XKeyboard::XKeyboard() : display(XOpenDisplay(nullptr)) {}

XKeyboard::~XKeyboard() {
  if (display) XCloseDisplay(static_cast<Display*>(display));
}

void XKeyboard::press(const std::string& key, const std::vector<std::string>& modifiers) {
  auto* d = static_cast<Display*>(display);
  if (!d) return;
  auto code = [&](const std::string& name) {
    static const std::map<std::string, std::string> modifierKeys = {
        {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"}};
    const auto it = modifierKeys.find(name);
    return XKeysymToKeycode(
        d, XStringToKeysym((it == modifierKeys.end() ? name : it->second).c_str()));
  };
  for (const std::string& m : modifiers) XTestFakeKeyEvent(d, code(m), True, CurrentTime);
  XTestFakeKeyEvent(d, code(key), True, CurrentTime);
  XTestFakeKeyEvent(d, code(key), False, CurrentTime);
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
    XTestFakeKeyEvent(d, code(*m), False, CurrentTime);
  // Sends the buffered events and waits until the server has processed them, not until a program
  // has.
  XSync(d, False);
}

void XKeyboard::type(const std::string& text) {
  auto* d = static_cast<Display*>(display);
  for (char c : text) {
    if (c == ' ') {
      press("space");
    } else if (c >= 'A' && c <= 'Z') {
      // The names "q" and "Q" lead to the same key, so Shift has to be held explicitly for the
      // capital.
      press(std::string(1, static_cast<char>(c - 'A' + 'a')), {"shift"});
    } else if (XStringToKeysym(std::string(1, c).c_str()) != NoSymbol || !d) {
      // A null display also ends up here, where press returns, so the branch below has a
      // connection.
      press(std::string(1, c));
    } else {
      // Punctuation has names of its own ("colon"); its keysym is its Latin-1 code, and
      // it takes Shift where it is the key's second symbol.
      const KeySym symbol = static_cast<unsigned char>(c);
      const KeyCode code = XKeysymToKeycode(d, symbol);
      // Level 0 is the unshifted symbol: on a US keymap ':' shares its key with "semicolon", which
      // differs, so press gets "semicolon" with Shift.
      const bool shifted = XkbKeycodeToKeysym(d, code, 0, 0) != symbol;
      press(XKeysymToString(XkbKeycodeToKeysym(d, code, 0, 0)),
            shifted ? std::vector<std::string>{"shift"} : std::vector<std::string>{});
    }
  }
}

void XKeyboard::typePath(const std::string& path) {
  for (char c : path) {
    if (c == '/')
      press("slash");
    else if (c == '.')
      press("period");
    else if (c == '-')
      press("minus");
    else if (c == '_')
      press("minus", {"shift"});
    else
      type(std::string(1, c));
  }
}

}  // namespace zt::test
