// The side bar's pages inside the real main window: the information page's support button
// is answered by the window, which hands the support mail to the mail client.
#include "MainFrameFixture.h"

#include "controls/ZtButton.h"
#include "media/Mail.h"
#include "options/HidingBar.h"
#include "options/InfoOptPanel.h"

using namespace zt::test;

namespace {

class RecordingMail : public MailClient {
 public:
  RecordingMail() { Mail::installClient(this); }
  ~RecordingMail() override { Mail::installClient(nullptr); }
  bool open(const wxString& link) override {
    links.push_back(link);
    return accept;
  }
  bool accept = true;
  std::vector<wxString> links;
};

class SideBarPagesTest : public MainFrameTest {
 protected:
  AnsweringQuestions questions;
  RecordingMail mail;
};

TEST_F(SideBarPagesTest, TheSupportButtonOfTheInformationPageReachesTheWindow) {
  UserQuestions::install(&questions);
  build();
  show();
  InfoOptPanel* info = frame->getSideBar()->getInfoPanel();
  ASSERT_NE(info, nullptr);
  info->getButton(InfoOptPanel::SUPPORT_MAIL_ID)->onPress();
  pumpEvents(60);
  ASSERT_EQ(mail.links.size(), 1u);
  EXPECT_TRUE(mail.links[0].StartsWith("mailto:"));
  EXPECT_TRUE(questions.notices.empty());

  mail.accept = false;
  info->getButton(InfoOptPanel::SUPPORT_MAIL_ID)->onPress();
  pumpEvents(60);
  EXPECT_EQ(mail.links.size(), 2u);
  EXPECT_EQ(questions.notices, std::vector<wxString>{"Sorry, no e-mail client was found!"});
  UserQuestions::install(nullptr);
}

}  // namespace
