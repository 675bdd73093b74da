// The language page on real windows: what it shows for a stored code, the order of its
// list, and what a confirmed choice stores and tells; and its place in the side bar.
#include "options/FootSwitchOptPanel.h"
#include "options/HidingBar.h"
#include "options/HotkeyOptPanel.h"
#include "options/LanguageOptPanel.h"

#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "controls/BitmapButton.h"
#include "controls/TabOrder.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/PreferenceObserver.h"
#include "dialogs/DropDownCtrl.h"
#include "dialogs/PopupCtrl.h"

using namespace zt::test;

namespace {

const char* const NAMES_IN_ORDER[] = {
    "Deutsch",  "English",  "Espa\xC3\xB1ol",
    "Fran\xC3\xA7" "ais",   "Italiano",
    "Nederlands",           "Polski",
    "Portugu\xC3\xAAs",     "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
    "\xD9\x81\xD8\xA7\xD8\xB1\xD8\xB3\xDB\x8C",
    "\xE0\xBD\x96\xE0\xBD\xBC\xE0\xBD\x91\xE0\xBC\x8B\xE0\xBD\xA6\xE0\xBE\x90\xE0\xBD\x91"};

struct LanguageChanges : PreferenceObserver {
  void onPreferenceEvent(wxString key, PreferenceEventType) override { ++count; }
  int count = 0;
};

class LanguageOptPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "options", wxDefaultPosition, wxSize(500, 400));
    panel = new wxPanel(frame);
    panel->SetBackgroundColour(wxColour(116, 116, 116));
    mainPrefs->Add("LANGUAGE", "NONE", false);
  }
  void TearDown() override {
    mainPrefs->deregisterObserver(&changes);
    frame->Destroy();
    pumpEvents(20);
  }

  LanguageOptPanel* build() {
    auto* page = new LanguageOptPanel(panel);
    page->SetSize(wxSize(400, 100));
    showAndWait(frame);
    mainPrefs->registerObserver(&changes, "LANGUAGE");
    return page;
  }

  // A click on the row of the list that shows the name, as the user confirms a choice.
  void choose(LanguageOptPanel* page, const wxString& name) {
    DropDownCtrl* dropDown = page->getLanguageCtrl();
    dropDown->showPopup();
    pumpEvents(20);
    const int row = dropDown->getOptions().Index(name);
    ASSERT_GE(row, 0) << name;
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(20, row * dropDown->getOptionHeight() + 5));
    wxWindow* list = dropDown->getPopup()->getContentPanel();
    up.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(up);
    pumpEvents(30);
  }

  OptionStores stores;
  RecordingQuestions answers;
  LanguageChanges changes;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
};

TEST_F(LanguageOptPanelTest, ShowsTheStoredLanguageAndEnglishForAnythingElse) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {{"fa", NAMES_IN_ORDER[9]}, {"nl", "Nederlands"}, {"de", "Deutsch"},
                        {"NONE", "English"},       {"", "English"},       {"xx", "English"},
                        {"DE", "English"}};
  for (const Case& c : cases) {
    mainPrefs->ChangePref("LANGUAGE", wxString::FromUTF8(c.stored));
    auto* page = new LanguageOptPanel(panel);
    DropDownCtrl* dropDown = page->getLanguageCtrl();
    EXPECT_EQ(dropDown->GetValue(), wxString::FromUTF8(c.shown)) << c.stored;
    EXPECT_EQ(dropDown->getTextCtrl()->getTextField()->GetValue(), wxString::FromUTF8(c.shown))
        << c.stored;
    // Building the page reads the setting and stores nothing.
    EXPECT_EQ(mainPrefs->GetPref("LANGUAGE"), wxString::FromUTF8(c.stored));
    page->Destroy();
  }
}

TEST_F(LanguageOptPanelTest, OffersTheElevenLanguagesInCharacterCodeOrder) {
  LanguageOptPanel* page = build();
  DropDownCtrl* dropDown = page->getLanguageCtrl();
  EXPECT_EQ(dropDown->GetId(), 191);
  EXPECT_FALSE(dropDown->isAllowFreeInput());
  const wxArrayString& options = dropDown->getOptions();
  ASSERT_EQ(options.size(), std::size(NAMES_IN_ORDER));
  for (size_t i = 0; i < options.size(); ++i)
    EXPECT_EQ(options[i], wxString::FromUTF8(NAMES_IN_ORDER[i])) << i;
  EXPECT_EQ(page->getTitleLabel()->getLabel(), "Language");
  EXPECT_FALSE(page->getInfoButton()->IsShown());
  // The field is the page's one keyboard stop.
  const std::vector<wxWindow*> order = page->getTabOrder()->getWindows();
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], dropDown->getTextCtrl()->getTextField());
}

TEST_F(LanguageOptPanelTest, ChoosingALanguageStoresItsCodeAndAsksForARestart) {
  mainPrefs->ChangePref("LANGUAGE", "en");
  LanguageOptPanel* page = build();
  choose(page, "Nederlands");
  EXPECT_EQ(mainPrefs->GetPref("LANGUAGE"), "nl");
  EXPECT_EQ(changes.count, 1);
  ASSERT_EQ(answers.notices.size(), 1u);
  EXPECT_EQ(answers.notices[0], "This change takes effect after restarting Zettora!");
  // Nothing changes language before the next start.
  EXPECT_EQ(page->getTitleLabel()->getLabel(), "Language");

  choose(page, wxString::FromUTF8(NAMES_IN_ORDER[10]));
  EXPECT_EQ(mainPrefs->GetPref("LANGUAGE"), "bo");
  EXPECT_EQ(answers.notices.size(), 2u);
}

// Confirming what is stored, by the list or by Enter in the field without opening it,
// writes the same code (no change, nobody told) and still shows the notice.
TEST_F(LanguageOptPanelTest, ConfirmingTheStoredLanguageChangesNothingButStillTells) {
  mainPrefs->ChangePref("LANGUAGE", "fr");
  LanguageOptPanel* page = build();
  DropDownCtrl* dropDown = page->getLanguageCtrl();
  sendKeyEvent(wxEVT_KEY_DOWN, dropDown->getTextCtrl()->getTextField(), WXK_RETURN);
  pumpEvents(30);
  EXPECT_FALSE(dropDown->getPopup()->IsShown());
  EXPECT_EQ(mainPrefs->GetPref("LANGUAGE"), "fr");
  EXPECT_EQ(changes.count, 0);
  EXPECT_EQ(answers.notices.size(), 1u);

  choose(page, wxString::FromUTF8(NAMES_IN_ORDER[3]));
  EXPECT_EQ(mainPrefs->GetPref("LANGUAGE"), "fr");
  EXPECT_EQ(changes.count, 0);
  EXPECT_EQ(answers.notices.size(), 2u);
}

// A first start that ended without a choice leaves "NONE": the page shows English, and
// confirming it stores "en" for good.
TEST_F(LanguageOptPanelTest, AnUnchosenLanguageBecomesEnglishOnceConfirmed) {
  LanguageOptPanel* page = build();
  sendKeyEvent(wxEVT_KEY_DOWN, page->getLanguageCtrl()->getTextCtrl()->getTextField(),
               WXK_RETURN);
  pumpEvents(30);
  EXPECT_EQ(mainPrefs->GetPref("LANGUAGE"), "en");
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(answers.notices.size(), 1u);
}

TEST_F(LanguageOptPanelTest, TheSideBarHoldsThePageBelowTheHotkeysAndAboveTheFootSwitch) {
  mainPrefs->ChangePref("LANGUAGE", "pl");
  auto* bar = new HidingBar(panel, wxDefaultPosition, wxSize(320, 600), nullptr, frame);
  LanguageOptPanel* page = bar->getLanguagePanel();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetParent(), bar->getContentPanel());
  EXPECT_EQ(page->getLanguageCtrl()->GetValue(), "Polski");

  const std::vector<OptionPanel*>& pages = bar->getPages();
  auto at = [&](OptionPanel* wanted) {
    return std::find(pages.begin(), pages.end(), wanted) - pages.begin();
  };
  ASSERT_LT(at(page), static_cast<long>(pages.size()));
  EXPECT_EQ(at(page), at(bar->getHotkeyPanel()) + 1);
  EXPECT_LT(at(page), at(bar->getFootSwitchPanel()));

  // In the bar's keyboard order the field follows the hotkey page's last control.
  const std::vector<wxWindow*> order = bar->getTabOrder()->getWindows();
  wxWindow* field = page->getLanguageCtrl()->getTextCtrl()->getTextField();
  auto fieldAt = std::find(order.begin(), order.end(), field);
  ASSERT_NE(fieldAt, order.end());
  const std::vector<wxWindow*> hotkeyOrder = bar->getHotkeyPanel()->getTabOrder()->getWindows();
  ASSERT_FALSE(hotkeyOrder.empty());
  ASSERT_NE(fieldAt, order.begin());
  EXPECT_EQ(*(fieldAt - 1), hotkeyOrder.back());
}

}  // namespace
