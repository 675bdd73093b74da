// A fresh, empty HOME for one test process, removed again at exit.
// The program keeps its preference folder under HOME, so every test process that
// touches it starts from a clean state and never sees the developer's own settings.
#pragma once
#include <string>

namespace zt::test {

// Creates the folder, points HOME (and XDG_* folders) at it; returns the path.
std::string installTempHome();

// The HOME made by installTempHome(), empty before.
const std::string& tempHome();

}  // namespace zt::test
