// The statistics panel on the test display: minutes as text, the values and tooltips a
// result shows, the clipboard copy read back, and the measurement's sink outliving it.
#include "mainwindow/StatisticPanel.h"

#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "controls/BitmapButton.h"
#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "timemodel/ZtStatData.h"
#include "translations/TextTables.h"

namespace {

// Both captions must match the English texts loaded in SetUp, since labels, tooltips and the
// copied lines are all compared with them.
const wxString RATIO_CAPTION = "Processing time per audio minute";
const wxString ETA_CAPTION = "Estimated time until completion";

class StatisticPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts::initFonts();
    // The English texts are in place before the panel is built, because the tests compare what it
    // shows with English words.
    languagePrefs = new PreferenceManager(wxFileName());
    languagePrefs->SetPreferences(*initEnglishTexts());
    frame = new wxFrame(nullptr, wxID_ANY, "statistics", wxDefaultPosition, wxSize(400, 300));
    panel = new StatisticPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    zt::test::showAndWait(frame);
  }
  void TearDown() override {
    // A frame's Destroy only queues it for deletion, so the events pumped next let it and its
    // panel go while languagePrefs still exists.
    frame->Destroy();
    zt::test::pumpEvents(20);
    delete languagePrefs;
    languagePrefs = nullptr;
  }

  // Sends the copy button's click straight to the panel's handler, without a mouse, then reads the
  // clipboard back. The result is empty if the clipboard can't be opened or holds no Unicode text,
  // so a failed copy shows up as a mismatch in the caller.
  wxString copied() {
    wxCommandEvent click(wxEVT_BUTTON, StatisticPanel::COPY_BUTTON_ID);
    click.SetEventObject(panel->getCopyButton());
    panel->GetEventHandler()->ProcessEvent(click);
    wxString text;
    if (wxTheClipboard->Open()) {
      wxTextDataObject data;
      if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
        text = data.GetText();
      // Each successful Open needs its Close, or the clipboard stays held and the next copy can't
      // open it.
      wxTheClipboard->Close();
    }
    return text;
  }

  wxFrame* frame = nullptr;
  StatisticPanel* panel = nullptr;
};

TEST_F(StatisticPanelTest, MinutesAsText) {
  // Any negative count means no value, zero reads as below a minute, and large counts stay in
  // minutes: 1500 is not turned into hours.
  const std::pair<int, const char*> cases[] = {
      {-7, "-"}, {-1, "-"}, {0, "<1 Min."}, {1, "1 Min."}, {42, "42 Min."}, {1500, "1500 Min."}};
  for (const auto& [minutes, expected] : cases)
    EXPECT_EQ(StatisticPanel::getTimeLabel(minutes), expected) << minutes;
}

TEST_F(StatisticPanelTest, FoundByItsIdsWithTitleAndCopyTooltip) {
  EXPECT_EQ(wxWindow::FindWindowById(261), panel);
  EXPECT_EQ(panel->getCopyButton()->GetId(), 262);
  EXPECT_EQ(panel->getCopyButton()->GetToolTipText(), "Copy to clipboard");
  EXPECT_EQ(panel->getRatioCaption()->getLabel(), RATIO_CAPTION);
  EXPECT_EQ(panel->getEstimateCaption()->getLabel(), ETA_CAPTION);
  // The search covers only the panel's own descendants, and the window found must sit exactly two
  // levels below the panel.
  EXPECT_EQ(wxWindow::FindWindowById(100, panel)->GetParent()->GetParent(), panel);
}

TEST_F(StatisticPanelTest, ResultsShowValuesWithTooltipsFromOneMinute) {
  // The second argument feeds the ratio and the third the estimate, so 5 and 42 show whether the
  // two get swapped.
  panel->setStatData(ZtStatData(RUNNING, 5, 42));
  EXPECT_EQ(panel->getRatioValue()->getLabel(), "5 Min.");
  EXPECT_EQ(panel->getEstimateValue()->getLabel(), "42 Min.");
  EXPECT_EQ(panel->getRatioValue()->GetToolTipText(), "5 Min. " + RATIO_CAPTION);
  EXPECT_EQ(panel->getRatioCaption()->GetToolTipText(), "5 Min. " + RATIO_CAPTION);
  EXPECT_EQ(panel->getEstimateValue()->GetToolTipText(), "42 Min. " + ETA_CAPTION);
  EXPECT_EQ(panel->getEstimateCaption()->GetToolTipText(), "42 Min. " + ETA_CAPTION);

  // A paused measurement looks the same; a value below a minute or none loses its tooltip.
  panel->setStatData(ZtStatData(PAUSED, 0, -1));
  EXPECT_EQ(panel->getRatioValue()->getLabel(), "<1 Min.");
  EXPECT_EQ(panel->getEstimateValue()->getLabel(), "-");
  // The first result set these tooltips, so a null pointer here proves they were removed, not just
  // never set.
  EXPECT_EQ(panel->getRatioValue()->GetToolTip(), nullptr);
  EXPECT_EQ(panel->getRatioCaption()->GetToolTip(), nullptr);
  EXPECT_EQ(panel->getEstimateValue()->GetToolTip(), nullptr);
  EXPECT_EQ(panel->getEstimateCaption()->GetToolTip(), nullptr);
}

TEST_F(StatisticPanelTest, CopyPutsTwoTabSeparatedLinesOnTheClipboard) {
  // Before any result the values are empty.
  EXPECT_EQ(copied(), "\t" + RATIO_CAPTION + "\n\t" + ETA_CAPTION);
  // The same call now yields filled lines, so the copy follows the current values.
  panel->setStatData(ZtStatData(RUNNING, 5, 42));
  EXPECT_EQ(copied(), "5 Min.\t" + RATIO_CAPTION + "\n42 Min.\t" + ETA_CAPTION);
}

TEST_F(StatisticPanelTest, TheSinkStopsReachingThePanelOnceItIsGone) {
  // The sink is held as a copy of its own, so it can still be called after the panel is destroyed.
  const std::function<void(const ZtStatData&)> sink = panel->statDataSink();
  sink(ZtStatData(RUNNING, 3, 9));
  EXPECT_EQ(panel->getEstimateValue()->getLabel(), "9 Min.");
  panel->Destroy();
  // TearDown destroys only the frame, so the cleared pointer is not used again.
  panel = nullptr;
  zt::test::pumpEvents(5);
  sink(ZtStatData(RUNNING, 4, 10));  // must not touch the destroyed panel
  // There is no panel left to inspect; getting here without a crash is the result.
  SUCCEED();
}

}  // namespace
