// The foot-switch page fed by the reader on the fake HID layer: rows per pedal with their
// stored actions, a pick stored by action key, resets followed without drop-down events,
// loss hiding the page, and the rows in the side bar's keyboard order.
#include "options/FootSwitchOptPanel.h"
#include "options/HidingBar.h"
#include "options/HotkeyOptPanel.h"
#include "options/OptionSeparator.h"

#include "../input/FakeHidDeviceLayer.h"
#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "controls/GuiUtils.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "dialogs/DropDownCtrl.h"

using namespace zt::test;

namespace {
// The option page shown below the page in the bar (the separator between them aside).
wxWindow* pageShownAfter(wxWindow* page) {
  bool after = false;
  for (wxSizerItem* item : page->GetContainingSizer()->GetChildren()) {
    wxWindow* window = item->GetWindow();
    if (window == page)
      after = true;
    else if (after && window && !dynamic_cast<OptionSeparator*>(window))
      return window;
  }
  return nullptr;
}

class FootSwitchPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(500, 700));
    panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    bar = new HidingBar(panel, wxDefaultPosition, wxDefaultSize, nullptr, frame);
    sizer->Add(bar, 1, wxEXPAND);
    panel->SetSizer(sizer);
    hid = std::make_shared<FakeHidState>();
    reader = std::make_unique<FootCtrl>(panel, std::make_unique<FakeHidDeviceLayer>(hid));
    showAndWait(frame);
  }
  void TearDown() override {
    reader.reset();
    frame->Destroy();
    pumpEvents(20);
  }
  // One reader run; true when it holds a device afterwards.
  bool runReader() {
    wxCommandEvent tick;
    reader->onFootSwitchTest(tick);
    pumpEvents(20);
    return reader->getHandle() != nullptr;
  }
  FootSwitchOptPanel* page() { return bar->getFootSwitchPanel(); }
  wxString shown(int id) { return page()->dropDownFor(id)->GetValue(); }

  OptionStores stores;
  RecordingQuestions answers;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  HidingBar* bar = nullptr;
  std::shared_ptr<FakeHidState> hid;
  std::unique_ptr<FootCtrl> reader;
};

TEST_F(FootSwitchPageTest, ThreePedalModelRowsPickResetAndLoss) {
  EXPECT_FALSE(page()->IsShown());
  EXPECT_FALSE(bar->getFootSwitchSeparator()->IsShown());

  auto device = hid->attach(0x05F3, 0x00FF, 0x0100, "/dev/fake0");
  ASSERT_TRUE(runReader());
  bar->onFootSwitchConnect(reader->getHandle(), false);
  EXPECT_TRUE(page()->IsShown());
  EXPECT_TRUE(bar->getFootSwitchSeparator()->IsShown());
  EXPECT_EQ(page()->getNameLabel()->getLabel(), "VEC - OFFICE");
  ASSERT_EQ(page()->rowCount(), 3u);
  EXPECT_EQ(shown(252), "Rewind");
  EXPECT_EQ(shown(253), "Play");
  EXPECT_EQ(shown(254), "Fast forward");
  EXPECT_EQ(page()->dropDownFor(255), nullptr);

  // The rows' fields join the bar's order at the page's place, in pedal order: right
  // before the windows of the page shown next.
  const std::vector<wxWindow*> order = bar->getTabOrder()->getWindows();
  auto placeOf = [&](wxWindow* window) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == window || (order[i] && order[i]->GetParent() == window)) return i;
    return order.size();
  };
  wxWindow* field = page()->dropDownFor(252)->getTextCtrl();
  const size_t first = placeOf(field);
  ASSERT_LT(first + 3, order.size());
  EXPECT_EQ(placeOf(page()->dropDownFor(253)->getTextCtrl()), first + 1);
  EXPECT_EQ(placeOf(page()->dropDownFor(254)->getTextCtrl()), first + 2);
  wxWindow* nextPage = pageShownAfter(page());
  ASSERT_NE(nextPage, nullptr);
  EXPECT_TRUE(GuiUtils::isChildOf(nextPage, order[first + 3]));

  // "Stop" under "Right".
  DropDownCtrl* right = page()->dropDownFor(254);
  right->SetSelection(wxString("Stop"));
  wxCommandEvent picked(wxEVT_TEXT, 254);
  page()->GetEventHandler()->ProcessEvent(picked);
  EXPECT_EQ(mainPrefs->GetPref("FS_FUNCTION03"), "STOP_HOTKEY");

  // A reset brings the default back into the drop-down without a drop-down event.
  int textEvents = 0;
  page()->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
    ++textEvents;
    e.Skip();
  });
  mainPrefs->ResetAll();
  pumpEvents(20);
  EXPECT_EQ(shown(254), "Fast forward");
  EXPECT_EQ(textEvents, 0);

  // Loss: page and separator hidden, rows gone, no registrations left.
  device->unplugged = true;
  runReader();
  bar->onFootSwitchConnect(reader->getHandle(), true);
  EXPECT_FALSE(page()->IsShown());
  EXPECT_FALSE(bar->getFootSwitchSeparator()->IsShown());
  EXPECT_EQ(page()->rowCount(), 0u);
  mainPrefs->ChangePref("FS_FUNCTION02", "STOP_HOTKEY");  // reaches no destroyed row
  for (wxWindow* w : bar->getTabOrder()->getWindows()) EXPECT_NE(w, field);
}

TEST_F(FootSwitchPageTest, OnePedalModelHasOneUnlabelledRowForTheCentre) {
  hid->attach(0x05F3, 0x00F7, 0x0100, "/dev/fake1");
  ASSERT_TRUE(runReader());
  bar->onFootSwitchConnect(reader->getHandle(), false);
  ASSERT_EQ(page()->rowCount(), 1u);
  ASSERT_NE(page()->dropDownFor(253), nullptr);
  EXPECT_EQ(shown(253), "Play");
}

TEST_F(FootSwitchPageTest, PickedLabelMapsOnlyToPedalActions) {
  hid->attach(0x07B4, 0x025F, 0x0100, "/dev/fake2");
  ASSERT_TRUE(runReader());
  bar->onFootSwitchConnect(reader->getHandle(), false);
  ASSERT_EQ(page()->rowCount(), 4u);
  EXPECT_EQ(shown(255), "Insert timestamp");
  // Another action carrying the label "Play" must not become the pedal's action.
  hotKeyPrefs->AddLabel("AAA_OTHER_KEY", "Play");
  page()->dropDownFor(252)->SetSelection(wxString("Play"));
  wxCommandEvent picked(wxEVT_TEXT, 252);
  page()->GetEventHandler()->ProcessEvent(picked);
  EXPECT_EQ(mainPrefs->GetPref("FS_FUNCTION01"), "PLAY_HOTKEY");
}

// A row label stands left of its list, its text on the line of the list's text.
TEST_F(FootSwitchPageTest, RowLabelsSitOnTheLineOfTheirLists) {
  hid->attach(0x07B4, 0x025F, 0x0100, "/dev/fake2");
  ASSERT_TRUE(runReader());
  bar->onFootSwitchConnect(reader->getHandle(), false);
  ASSERT_EQ(page()->rowCount(), 4u);
  frame->Layout();
  bar->scrollTo(page()->GetPosition().y, 1);
  bar->Update();
  pumpEvents(100);
  auto inkOf = [](wxWindow* window) {
    const wxImage image = screenShot(window->GetScreenRect());
    return inkBounds(image, wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)));
  };
  for (int id = 252; id <= 255; ++id) {
    DropDownCtrl* list = page()->dropDownFor(id);
    auto* label = dynamic_cast<ZtLabel*>(list->GetContainingSizer()->GetItem(size_t(0))->GetWindow());
    ASSERT_NE(label, nullptr) << id;
    SCOPED_TRACE(label->getLabel().utf8_string());
    EXPECT_LE(label->GetRect().GetRight(), list->GetPosition().x);
    wxWindow* field = list->getTextCtrl()->getTextField();
    const wxRect labelInk = inkOf(label), fieldInk = inkOf(field);
    ASSERT_FALSE(labelInk.IsEmpty());
    ASSERT_FALSE(fieldInk.IsEmpty());
    // Same font, capitals first: the tops of the capitals stand on one line.
    EXPECT_LE(std::abs(label->GetScreenPosition().y + labelInk.y -
                       (field->GetScreenPosition().y + fieldInk.y)),
              1);
  }
}

}  // namespace
