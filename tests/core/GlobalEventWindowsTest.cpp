// The exception-window rule of the global event manager, with real windows: while a modal
// dialog runs, events of windows outside it are stopped before any catcher sees them.
#include "core/GlobalEventCatcher.h"
#include "core/GlobalEventManager.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>

namespace {

class CountingCatcher : public GlobalEventCatcher {
 public:
  bool handleEvent(wxEvent&) override {
    ++calls;
    return true;
  }
  int calls = 0;
};

class GlobalEventWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "main");
    frameButton = new wxButton(frame, wxID_ANY, "in main");
    dialog = new wxDialog(frame, wxID_ANY, "modal");
    dialogButton = new wxButton(dialog, wxID_ANY, "in dialog");
    popup = new wxDialog(dialog, wxID_ANY, "popup of the dialog");
  }
  void TearDown() override { frame->Destroy(); }

  // Dispatches an event of the type from the given object under the dialog's lock.
  bool dispatchFrom(wxEventType type, wxObject* object) {
    wxMouseEvent event(type);
    event.SetEventObject(object);
    return GlobalEventManager::handleEvent(event, dialog);
  }

  wxFrame* frame = nullptr;
  wxButton* frameButton = nullptr;
  wxDialog* dialog = nullptr;
  wxButton* dialogButton = nullptr;
  wxDialog* popup = nullptr;
};

TEST_F(GlobalEventWindowsTest, EventsFromOutsideTheExceptionWindowAreStoppedWhenCaught) {
  CountingCatcher catcher;
  GlobalEventManager::registerCatcher(&catcher, wxEVT_LEFT_DOWN, false);

  EXPECT_FALSE(dispatchFrom(wxEVT_LEFT_DOWN, frameButton));
  EXPECT_FALSE(dispatchFrom(wxEVT_LEFT_DOWN, frame));
  EXPECT_EQ(0, catcher.calls);

  // A type without catchers goes on, even from outside.
  EXPECT_TRUE(dispatchFrom(wxEVT_LEFT_UP, frameButton));
  // Without an exception window nothing is stopped.
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  event.SetEventObject(frameButton);
  EXPECT_TRUE(GlobalEventManager::handleEvent(event, nullptr));
  EXPECT_EQ(1, catcher.calls);
}

TEST_F(GlobalEventWindowsTest, EventsFromInsideTheExceptionWindowOrWithoutAWindowAreDispatched) {
  CountingCatcher catcher;
  GlobalEventManager::registerCatcher(&catcher, wxEVT_LEFT_DOWN, false);
  wxTimer notAWindow;

  struct Case {
    const char* what;
    wxObject* object;
  } cases[] = {
      {"the exception window itself", dialog},
      {"a child of it", dialogButton},
      {"a window made for it", popup},
      {"no event object", nullptr},
      {"an object that is no window", &notAWindow},
  };
  int expectedCalls = 0;
  for (const Case& c : cases) {
    EXPECT_TRUE(dispatchFrom(wxEVT_LEFT_DOWN, c.object)) << c.what;
    EXPECT_EQ(++expectedCalls, catcher.calls) << c.what;
  }
}

}  // namespace
