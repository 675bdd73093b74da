/*
 * Checks which windows an input lock shuts out as locks are nested and released. The newest live
 * lock names the exception window, and ending it brings back the one before.
 */
#include "core/InputLock.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

TEST(InputLock, WithholdsInputInsideTheMainWindowOutsideTheNewestException) {
  auto* main = new wxFrame(nullptr, wxID_ANY, "main");
  auto* editor = new wxPanel(main);
  auto* dialog = new wxFrame(main, wxID_ANY, "dialog");
  auto* dialogButton = new wxPanel(dialog);
  auto* nested = new wxFrame(dialog, wxID_ANY, "nested");
  auto* elsewhere = new wxFrame(nullptr, wxID_ANY, "elsewhere");

  EXPECT_FALSE(InputLock::isLocked());
  EXPECT_FALSE(InputLock::blocks(main, editor));
  {
    InputLock lock(dialog);
    EXPECT_TRUE(InputLock::isLocked());
    EXPECT_EQ(InputLock::getException(), dialog);
    EXPECT_TRUE(InputLock::blocks(main, editor));
    EXPECT_FALSE(InputLock::blocks(main, dialogButton));
    // This frame has no parent, so it lies outside the main window and the lock does not concern
    // it.
    EXPECT_FALSE(InputLock::blocks(main, elsewhere));
    {
      // A dialog opened from the dialog: now only it takes input.
      InputLock inner(nested);
      EXPECT_EQ(InputLock::getException(), nested);
      EXPECT_TRUE(InputLock::blocks(main, dialogButton));
      EXPECT_FALSE(InputLock::blocks(main, nested));
      inner.release();
      EXPECT_EQ(InputLock::getException(), dialog);
    }
    // The inner lock was released by hand and then destroyed; its destructor must not take the
    // outer lock away as well.
    EXPECT_EQ(InputLock::getException(), dialog);
  }
  EXPECT_FALSE(InputLock::isLocked());
  EXPECT_EQ(InputLock::getException(), nullptr);
  EXPECT_FALSE(InputLock::blocks(main, editor));
  elsewhere->Destroy();
  // Takes the child frames along. Destroy only schedules the deletion of a frame, so events are
  // pumped afterwards to let it happen.
  main->Destroy();
  zt::test::pumpEvents(10);
}

}  // namespace
