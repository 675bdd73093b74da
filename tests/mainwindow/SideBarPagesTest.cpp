// The side bar's pages inside the real main window: the information page's support button
// is answered by the window, which hands the support mail to the mail client; pages built
// after the window is up take the same places, on screen and in the keyboard order, as
// pages built with the bar; the speakers have their hotkeys before the speaker page
// shows them.
#include "MainFrameFixture.h"

#include "controls/GuiUtils.h"
#include "controls/TabOrder.h"
#include "controls/ZtButton.h"
#include "media/Mail.h"
#include "options/AutoTimeStampOptPanel.h"
#include "options/AutosaveOptPanel.h"
#include "options/FootSwitchOptPanel.h"
#include "options/FormatOptPanel.h"
#include "options/HidingBar.h"
#include "options/HotkeyOptPanel.h"
#include "options/InfoOptPanel.h"
#include "options/LanguageOptPanel.h"
#include "options/MediaOptPanel.h"
#include "options/OptionSeparator.h"
#include "options/KeyPicker.h"
#include "options/SpeakerCtrl.h"
#include "options/SpeakerOptPanel.h"
#include "options/TimeStampOptPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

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

TEST_F(SideBarPagesTest, PagesBuiltAfterTheWindowKeepTheirPlaces) {
  // Built at the first idle time after the window, or at once when asked for.
  for (const bool askAtOnce : {false, true}) {
    SCOPED_TRACE(askAtOnce ? "asked for at once" : "built when idle");
    build();
    HidingBar* bar = frame->getSideBar();
    if (askAtOnce) {
      ASSERT_NE(bar->getHotkeyPanel(), nullptr);
    }
    show();
    const std::vector<OptionPanel*> expected = {
        bar->getSpeakerPanel(),  bar->getFormatPanel(),   bar->getTimeStampPanel(),
        bar->getAutoTimeStampPanel(), bar->getAutosavePanel(), bar->getHotkeyPanel(),
        bar->getLanguagePanel(), bar->getFootSwitchPanel(), bar->getMediaPanel(),
        bar->getInfoPanel()};
    for (OptionPanel* page : expected) ASSERT_NE(page, nullptr);
    EXPECT_EQ(bar->getPages(), expected);

    // On screen: each page below a separator of its own, hidden only above the first.
    std::vector<OptionPanel*> shown;
    wxWindow* above = nullptr;
    for (wxSizerItem* item : bar->getContentPanel()->GetSizer()->GetChildren()) {
      wxWindow* window = item->GetWindow();
      if (auto* page = dynamic_cast<OptionPanel*>(window)) {
        ASSERT_NE(dynamic_cast<OptionSeparator*>(above), nullptr) << shown.size();
        if (page != bar->getFootSwitchPanel()) {
          EXPECT_EQ(above->IsShown(), !shown.empty()) << shown.size();
        }
        shown.push_back(page);
      }
      above = window;
    }
    EXPECT_EQ(shown, expected);

    // The keyboard order: the close button, then the pages' windows page after page.
    const std::vector<wxWindow*> order = bar->getTabOrder()->getWindows();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), bar->getCloseButton());
    std::size_t at = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
      std::size_t page = at;
      while (page < expected.size() && !GuiUtils::isChildOf(expected[page], order[i])) ++page;
      ASSERT_LT(page, expected.size()) << "window " << i << " is out of page order";
      at = page;
    }
    EXPECT_EQ(at, expected.size() - 1) << "the information page comes last";
    for (OptionPanel* page : {static_cast<OptionPanel*>(bar->getHotkeyPanel()),
                              static_cast<OptionPanel*>(bar->getInfoPanel())}) {
      const std::vector<wxWindow*> own = page->getTabOrder()->getWindows();
      ASSERT_FALSE(own.empty());
      EXPECT_NE(std::find(order.begin(), order.end(), own.front()), order.end());
    }
    frame->Destroy();
    pumpEvents(50);
  }
}

TEST_F(SideBarPagesTest, SpeakersHaveTheirHotkeysBeforeTheSpeakerPageShowsThem) {
  build();
  SpeakerManager* manager = SpeakerManager::getInstance();
  const std::vector<Speaker*> speakers = manager->getKnownSpeakers();
  ASSERT_EQ(speakers.size(), 2u);
  // Given with the window, before the side bar builds its pages.
  EXPECT_EQ(hotKeyPrefs->GetPref(speakers[0]->getHotkeyId()), "ALT+65");
  EXPECT_EQ(hotKeyPrefs->GetPref(speakers[1]->getHotkeyId()), "ALT+66");
  EXPECT_EQ(hotKeyPrefs->GetLabel(speakers[1]->getHotkeyId()), "Speaker 2");

  show();
  SpeakerOptPanel* page = frame->getSideBar()->getSpeakerPanel();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(frame->getSideBar()->getPages().front(), page);
  ASSERT_EQ(page->getRows().size(), 2u);
  // In the keyboard order each row's four windows come just before the add button.
  const std::vector<wxWindow*> order = frame->getSideBar()->getTabOrder()->getWindows();
  auto indexOf = [&](wxWindow* window) {
    return std::find(order.begin(), order.end(), window) - order.begin();
  };
  const long add = indexOf(page->getAddButton());
  for (std::size_t i = 0; i < 2; ++i) {
    SpeakerCtrl* row = page->getRows()[i];
    EXPECT_TRUE(row->handlesSpeaker(speakers[i])) << i;
    EXPECT_EQ(row->getHotkeyPicker()->getPrefKey(), speakers[i]->getHotkeyId()) << i;
    EXPECT_EQ(add - 8 + 4 * static_cast<long>(i), indexOf(row->getHotkeyPicker())) << i;
  }

  // A speaker added later gets the next letter and a row of its own; one removed takes
  // its binding along.
  Speaker* third = manager->createSpeaker("C:");
  EXPECT_EQ(hotKeyPrefs->GetPref(third->getHotkeyId()), "ALT+67");
  ASSERT_EQ(page->getRows().size(), 3u);
  EXPECT_TRUE(page->getRows()[2]->handlesSpeaker(third));
  const wxString firstKey = speakers[0]->getHotkeyId();
  manager->eraseSpeaker(speakers[0]);
  EXPECT_FALSE(hotKeyPrefs->keyExists(firstKey));
  EXPECT_EQ(page->getRows().size(), 2u);
}

}  // namespace
