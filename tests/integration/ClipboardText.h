// The text on the display's clipboard, as another program put it there (a time Ctrl+F8
// copies, say); empty when it holds no text.
#pragma once

#include <string>

namespace zt::test {

std::string clipboardText();

}  // namespace zt::test
