// Entry point of the gui and media test programs: a private Xvfb display, a private
// HOME, a real wx application with an active event loop, and wx assertions turned into
// test failures (Debian's wx keeps them on; a modal assert dialog would hang the run).
#include "support/PrivateDisplay.h"
#include "support/TempHome.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/toplevel.h>

namespace {
class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

bool listingOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (listingOnly(argc, argv)) return RUN_ALL_TESTS();

  zt::test::installTempHome();
  // Never fall back to $DISPLAY: processes sharing a display disturb each other's focus
  // and pointer, and one hung window then stalls them all.
  if (!std::getenv("ZT_TEST_SHARED_DISPLAY") && !zt::test::startPrivateDisplay()) return 2;
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  zt::test::initXThreads();

  wxApp::SetInstance(new TestApp);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
    fprintf(stderr, "cannot start the wx application (DISPLAY=%s)\n", getenv("DISPLAY"));
    return 2;
  }
  wxLog::SetActiveTarget(new wxLogStderr());
  wxInitAllImageHandlers();
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                        const wxString& cond, const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
  });

  int status;
  {
    // An active loop lets Yield, timers and CallAfter work while tests run.
    std::unique_ptr<wxEventLoopBase> loop(new wxGUIEventLoop());
    wxEventLoopActivator activate(loop.get());
    status = RUN_ALL_TESTS();
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    wxTheApp->ProcessIdle();  // deletes the windows destroyed above
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return status;
}
