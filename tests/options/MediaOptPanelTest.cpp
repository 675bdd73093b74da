// The media page: "VIDEO_ON_TOP" from its box, the restart notice after every click, and
// changes made elsewhere followed without a notice.
#include "options/MediaOptPanel.h"

#include "ModalAnswers.h"
#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

using namespace zt::test;

namespace {

class MediaOptPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainPrefs->Add("VIDEO_ON_TOP", true, true);
    frame = new wxFrame(nullptr, wxID_ANY, "media", wxDefaultPosition, wxSize(400, 200));
    page = new MediaOptPanel(frame, nullptr, nullptr);
    showAndWait(frame);
  }
  void TearDown() override {
    frame->Destroy();
    pumpEvents(20);
  }
  void clickBox() {
    page->getCheckBox()->getFocusObject()->onPress();
    pumpEvents(30);
  }
  OptionStores stores;
  ModalAnswers answers;
  wxFrame* frame = nullptr;
  MediaOptPanel* page = nullptr;
};

TEST_F(MediaOptPanelTest, EveryClickStoresTheFlagAndTellsOnce) {
  EXPECT_TRUE(page->getCheckBox()->isChecked());
  EXPECT_EQ(page->getCheckBox()->GetId(), 123);
  clickBox();
  EXPECT_EQ(mainPrefs->GetPref("VIDEO_ON_TOP"), "0");
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0].rows,
            std::vector<wxString>{"This change takes effect after restarting Zettora!"});
  EXPECT_FALSE(answers.seen[0].hadNeverShowBox);
  // Back to the value the media window was built with: told again all the same.
  clickBox();
  EXPECT_EQ(mainPrefs->GetPref("VIDEO_ON_TOP"), "1");
  EXPECT_EQ(answers.seen.size(), 2u);
}

TEST_F(MediaOptPanelTest, ChangesFromElsewhereShowWithoutANotice) {
  mainPrefs->ChangePref("VIDEO_ON_TOP", "0");
  EXPECT_FALSE(page->getCheckBox()->isChecked());
  mainPrefs->ResetAll();
  EXPECT_TRUE(page->getCheckBox()->isChecked());
  // A removal is not a change of the setting.
  mainPrefs->ChangePref("VIDEO_ON_TOP", "0");
  mainPrefs->Remove("VIDEO_ON_TOP");
  EXPECT_FALSE(page->getCheckBox()->isChecked());
  pumpEvents(60);
  EXPECT_TRUE(answers.seen.empty());
}

}  // namespace
