// Entry point of the unit test programs: no display, a private HOME, no wx GUI.
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv) {
  zt::test::installTempHome();
  ::testing::InitGoogleTest(&argc, argv);
  // wxBase only: strings, conversions, file names. Keeps wx's own log off stderr noise.
  wxInitializer wx;
  if (!wx.IsOk()) return 2;
  wxLog::SetActiveTarget(new wxLogStderr());
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                        const wxString& cond, const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
  });
  return RUN_ALL_TESTS();
}
