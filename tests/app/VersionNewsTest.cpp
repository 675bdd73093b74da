// The what's-new notice under the real dialogs: its links by language, and the version
// recorded however the dialog is closed.
#include "DialogTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "app/ProgramVersionNews.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/VersionNewsDlg.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/hyperlink.h>
#include <wx/timer.h>

namespace {

struct Seen {
  bool shown = false;
  std::vector<wxString> urls;
  wxSize minSize;
  wxColour background;
  wxString title;
};

// Runs showIfNew; inside the dialog's loop, records what it shows and closes it with
// Escape.
Seen showAndEscape() {
  Seen seen;
  wxTimer timer;
  int ticks = 0;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    ++ticks;
    if (ticks > 100) {  // five seconds: give up, close whatever is open
      timer.Stop();
      for (ZtDialog* open : std::vector<ZtDialog*>(ZtDialog::getOpenDialogs())) open->Hide();
      return;
    }
    if (ZtDialog::getOpenDialogs().empty()) return;
    ZtDialog* dialog = ZtDialog::getOpenDialogs().back();
    if (!dialog->IsShown() || !dialog->isModal()) return;
    timer.Stop();
    seen.shown = true;
    seen.minSize = dialog->GetMinSize();
    seen.background = dialog->GetBackgroundColour();
    seen.title = dialog->GetTitle();
    for (wxWindow* child : dialog->GetChildren())
      if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(child)) seen.urls.push_back(link->GetURL());
    zt::test::sendKeyDown(dialog, WXK_ESCAPE);
  });
  timer.Start(50);
  ProgramVersionNews().showIfNew(nullptr);
  timer.Stop();
  return seen;
}

class VersionNewsTest : public ::testing::Test {
 protected:
  zt::test::DialogEnvironment environment;
};

TEST_F(VersionNewsTest, GermanGetsTheReleaseNotesAndTheGermanPage) {
  mainPrefs->ChangePref(LANGUAGE, "de");
  mainPrefs->ChangePref(LAST_VERSION, "7.0.6");
  mainPrefs->Remove(NEWS_HINT_VERSION);
  languagePrefs->ChangePref("NEWS_HINT_HEADLINE", "Neu in dieser Version");
  const Seen seen = showAndEscape();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.urls, (std::vector<wxString>{VersionNewsDlg::RELEASE_NOTES_URL_DE,
                                              VersionNewsDlg::SIBLING_PRODUCT_URL_DE}));
  EXPECT_GE(seen.minSize.x, 350);
  EXPECT_EQ(seen.background, *wxWHITE);
  // Named after the program, not after its many rows of text.
  EXPECT_EQ(seen.title, "Zettora");
  // Escape closed it; the version is recorded all the same.
  EXPECT_EQ(mainPrefs->GetPref(NEWS_HINT_VERSION), "7.0.6");
  for (const wxString& url : seen.urls) EXPECT_TRUE(url.StartsWith("https://")) << url;
}

TEST_F(VersionNewsTest, OtherLanguagesGetTheEnglishPageOnly) {
  mainPrefs->ChangePref(LANGUAGE, "fr");
  mainPrefs->ChangePref(LAST_VERSION, "7.0.6");
  mainPrefs->ChangePref(NEWS_HINT_VERSION, "6.2.0");
  const Seen seen = showAndEscape();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.urls, std::vector<wxString>{VersionNewsDlg::SIBLING_PRODUCT_URL_EN});
  EXPECT_EQ(mainPrefs->GetPref(NEWS_HINT_VERSION), "7.0.6");
}

TEST_F(VersionNewsTest, NothingShownOrStoredWithinTheSameMinorVersion) {
  mainPrefs->ChangePref(LAST_VERSION, "7.0.6");
  mainPrefs->ChangePref(NEWS_HINT_VERSION, "7.1.0");
  const Seen seen = showAndEscape();
  EXPECT_FALSE(seen.shown);
  EXPECT_EQ(mainPrefs->GetPref(NEWS_HINT_VERSION), "7.1.0");
}

}  // namespace
