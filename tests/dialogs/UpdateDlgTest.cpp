// The update's progress dialog: its size and text, and a bar that stays within 0..100.
#include "DialogTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "dialogs/UpdateDlg.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace {

TEST(UpdateDlg, ShowsTheTextAndAClampedBar) {
  zt::test::DialogEnvironment environment;
  // Set before the dialog is built, since the label is expected to carry the text without any
  // further call.
  languagePrefs->ChangePref("UPDATE_IS_LOADING", "Update is loading");
  auto* dialog = new UpdateDlg();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetSize(), wxSize(250, 85));
  EXPECT_EQ(dialog->GetBackgroundColour(), UpdateDlg::BACKGROUND_CLR);
  EXPECT_EQ(dialog->getLabel()->getLabel(), "Update is loading");
  // Both rules are off, so neither a pointer moving away nor a click elsewhere dismisses the
  // dialog during an update.
  EXPECT_FALSE(dialog->isAutoCloseOnMousemove());
  EXPECT_FALSE(dialog->isAutoCloseOnMouseclick());

  dialog->showCentred();
  EXPECT_TRUE(dialog->IsShown());
  // Both ends of the range are included, as they must pass through unchanged.
  for (int value : {0, 42, 100}) {
    dialog->setProgress(value);
    EXPECT_EQ(dialog->getProgress(), value);
  }
  // Values outside are pulled to the nearer end: 250 becomes 100 and -5 becomes 0.
  dialog->setProgress(250);
  EXPECT_EQ(dialog->getProgress(), 100);
  dialog->setProgress(-5);
  EXPECT_EQ(dialog->getProgress(), 0);
  dialog->Hide();
  EXPECT_FALSE(dialog->IsShown());
  dialog->Destroy();
  // Destroy may be put off, so pumping finishes it while the environment still exists.
  zt::test::pumpEvents();
}

}  // namespace
