// The option page frame, the separator, the hotkey page and the side bar, on real windows.
#include "options/AutoTimeStampOptPanel.h"
#include "options/AutosaveOptPanel.h"
#include "options/FootSwitchOptPanel.h"
#include "options/FormatOptPanel.h"
#include "options/InfoOptPanel.h"
#include "options/LanguageOptPanel.h"
#include "options/MediaOptPanel.h"
#include "options/TimeStampOptPanel.h"
#include "options/HidingBar.h"
#include "options/HotkeyOptPanel.h"
#include "options/KeyPicker.h"
#include "options/OptionPanel.h"
#include "options/OptionSeparator.h"

#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/BitmapButton.h"
#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "dialogs/DropDownCtrl.h"
#include "editor/TextCtrls.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"

using namespace zt::test;

namespace {

// The side bar as the main window builds it, 320 pixels wide.
HidingBar* addSideBar(wxPanel* panel, wxFrame* frame) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* bar = new HidingBar(panel, wxDefaultPosition, wxSize(320, -1), nullptr, frame);
  bar->SetId(HidingBar::BAR_ID);
  bar->SetMinSize(wxSize(320, 100));
  sizer->Add(bar, 0, wxEXPAND);
  panel->SetSizer(sizer);
  return bar;
}

// Scrolls the bar until the window is in its view and waits for the paint.
void scrollIntoView(HidingBar* bar, wxWindow* window) {
  const int top = window->GetScreenPosition().y - bar->getContentPanel()->GetScreenPosition().y;
  bar->scrollTo(std::max(0, top - 40), 1);
  bar->Update();
  pumpEvents(100);
}

// The text drawn in the window's rectangle on screen, on the colour of its top-left corner.
wxRect inkOf(wxWindow* window) {
  const wxImage image = screenShot(window->GetScreenRect());
  return inkBounds(image, wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)));
}

class OptionPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "options", wxDefaultPosition, wxSize(500, 700));
    panel = new wxPanel(frame);
    panel->SetBackgroundColour(wxColour(116, 116, 116));
  }
  void TearDown() override {
    frame->Destroy();
    pumpEvents(20);
  }
  OptionStores stores;
  RecordingQuestions answers;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
};

TEST_F(OptionPagesTest, InfoButtonFollowsTheText) {
  auto* page = new OptionPanel(panel, wxID_ANY, "Title");
  EXPECT_FALSE(page->getInfoButton()->IsShown());
  EXPECT_EQ(page->getInfoButton()->GetId(), 237);
  page->setInfoText("Explained");
  EXPECT_TRUE(page->getInfoButton()->IsShown());
  EXPECT_EQ(page->getInfoButton()->GetToolTipText(), "Explained");
  page->setInfoText(wxString());
  EXPECT_FALSE(page->getInfoButton()->IsShown());
  EXPECT_EQ(page->GetBackgroundColour(), wxColour(116, 116, 116));
  // With nothing to focus, SetFocus changes nothing.
  wxWindow* before = wxWindow::FindFocus();
  page->SetFocus();
  EXPECT_EQ(wxWindow::FindFocus(), before);
}

TEST_F(OptionPagesTest, SeparatorDrawsOneLineInsetBySix) {
  auto* separator = new OptionSeparator(panel);
  separator->SetSize(200, 12);
  showAndWait(frame);
  wxBitmap bitmap(200, 12);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    separator->draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  auto at = [&](int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  ASSERT_EQ(separator->GetSize(), wxSize(200, 12));
  // The line starts at x = 6 (its first pixel may be softened by the cap).
  EXPECT_NE(at(6, 6), wxColour(116, 116, 116));
  EXPECT_EQ(at(7, 6), wxColour(71, 71, 71));
  EXPECT_EQ(at(100, 6), wxColour(71, 71, 71));
  EXPECT_EQ(at(193, 6), wxColour(71, 71, 71));
  EXPECT_EQ(at(5, 6), wxColour(116, 116, 116));
  EXPECT_EQ(at(195, 6), wxColour(116, 116, 116));
  EXPECT_EQ(at(100, 5), wxColour(116, 116, 116));
  EXPECT_EQ(at(100, 7), wxColour(116, 116, 116));
}

TEST_F(OptionPagesTest, HotkeyPageShortAndFullForms) {
  auto* page = new HotkeyOptPanel(panel, frame, nullptr);
  auto shownRows = [&] {
    int shown = 0;
    for (wxSizerItem* item : page->getKeySizer()->GetChildren())
      if (item->IsShown()) ++shown;
    return shown / 2;
  };
  EXPECT_EQ(shownRows(), 5);
  EXPECT_EQ(page->getMoreButton()->getLabel(), "show more...");
  wxCommandEvent click(wxEVT_BUTTON, HotkeyOptPanel::MORE_BUTTON_ID);
  page->onHotKeyButton(click);
  EXPECT_EQ(shownRows(), 50);
  EXPECT_EQ(page->getMoreButton()->getLabel(), "show less");
  page->onHotKeyButton(click);
  EXPECT_EQ(shownRows(), 5);

  const std::pair<const char*, int> ids[] = {{"PLAY_HOTKEY", 189}, {"PLAYPAUSE_HOTKEY", 164},
                                             {"FORWARD_HOTKEY", 166}, {"REWIND_HOTKEY", 165},
                                             {"COPY_TIME_KEY", 163}};
  for (const auto& id : ids) EXPECT_EQ(page->pickerFor(id.first)->GetId(), id.second);
  EXPECT_LT(page->pickerFor("STOP_HOTKEY")->GetId(), 0);
  EXPECT_EQ(page->getTabOrder()->getWindows().size(), 46u);
}

TEST_F(OptionPagesTest, AutotextRowFollowsItsText) {
  auto* page = new HotkeyOptPanel(panel, frame, nullptr);
  ZtLabel* third = page->getAutoTextLabels()[2];
  EXPECT_EQ(third->getLabel(), "Text 3");
  mainPrefs->ChangePref("AUTOTEXT_2", "kind regards");
  EXPECT_EQ(third->getLabel(), "Text 3: kind regards");
  EXPECT_EQ(third->GetToolTipText(), "Text 3: kind regards");
  mainPrefs->ChangePref("AUTOTEXT_2", "");
  EXPECT_EQ(third->getLabel(), "Text 3");
  EXPECT_EQ(third->GetToolTipText().Find("kind regards"), wxNOT_FOUND);
}

TEST_F(OptionPagesTest, ResetWithASpeakerHoldingADefault) {
  for (int answer : {MESSAGE_ID_YES, MESSAGE_ID_NO}) {
    auto* page = new HotkeyOptPanel(panel, frame, nullptr);
    hotKeyPrefs->ChangePref("PLAY_HOTKEY", "");
    hotKeyPrefs->ChangePref("STOP_HOTKEY", "ALT+65");
    hotKeyPrefs->Add("SPEAKER_KEY_2", "348");  // F9 (348), the default of "Play"
    hotKeyPrefs->AddLabel("SPEAKER_KEY_2", "Speaker\n3");
    answers.questions.clear();
    answers.answer = answer;
    page->resetDefaultHotkeys();
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_NE(answers.questions[0].Find("Speaker3"), wxNOT_FOUND);
    EXPECT_EQ(hotKeyPrefs->GetPref("STOP_HOTKEY"), "341");
    if (answer == MESSAGE_ID_YES) {
      EXPECT_EQ(hotKeyPrefs->GetPref("SPEAKER_KEY_2"), "348");
      EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "");
    } else {
      EXPECT_EQ(hotKeyPrefs->GetPref("SPEAKER_KEY_2"), "");
      EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "348");
      EXPECT_EQ(page->pickerFor("PLAY_HOTKEY")->getKeyText()->GetValue(), "F9");
    }
    page->Destroy();
  }
}

TEST_F(OptionPagesTest, SideBarOrderTabCycleAndClose) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* bar = new HidingBar(panel, wxDefaultPosition, wxDefaultSize, nullptr, frame);
  bar->SetId(HidingBar::BAR_ID);
  bar->SetMinSize(wxSize(320, 100));
  sizer->Add(bar, 1, wxEXPAND);
  panel->SetSizer(sizer);
  showAndWait(frame);
  frame->Layout();
  pumpEvents(50);

  // Pages by window position (no speaker page here): format, time stamps, automatic time
  // stamps, backup, hotkeys, language, (hidden) foot switch, media, information.
  const std::vector<OptionPanel*> expected = {
      bar->getFormatPanel(),   bar->getTimeStampPanel(), bar->getAutoTimeStampPanel(),
      bar->getAutosavePanel(), bar->getHotkeyPanel(),    bar->getLanguagePanel(),
      bar->getFootSwitchPanel(), bar->getMediaPanel(),   bar->getInfoPanel()};
  EXPECT_EQ(bar->getPages(), expected);
  EXPECT_FALSE(bar->getFootSwitchPanel()->IsShown());
  EXPECT_FALSE(bar->getFootSwitchSeparator()->IsShown());

  // The order: close button, then the pages' controls from the top; cyclic.
  const std::vector<wxWindow*> order = bar->getTabOrder()->getWindows();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order.front(), bar->getCloseButton());
  EXPECT_EQ(order[1],
            bar->getFormatPanel()->getFontCtrls()->getFaceCtrl()->getTextCtrl()->getTextField());
  // Controls of one row stand a few pixels apart in height.
  for (size_t i = 1; i + 1 < order.size(); ++i) {
    if (order[i]->IsShown() && order[i + 1]->IsShown()) {
      EXPECT_LE(order[i]->GetScreenPosition().y, order[i + 1]->GetScreenPosition().y + 5);
    }
  }

  // Focus given to the hotkey page: its first picker starts capturing.
  bar->getHotkeyPanel()->SetFocus();
  auto* first = bar->getHotkeyPanel()->pickerFor("PLAYPAUSE_HOTKEY");
  EXPECT_TRUE(first->isCapturing());
  // Tab passes the capture's catcher on to the bar's keyboard order, which moves the
  // focus to the next picker; its set-focus event, as the input filter delivers it, ends
  // the first capture.
  pressKey(wxEVT_KEY_DOWN, WXK_TAB);
  auto* second = bar->getHotkeyPanel()->pickerFor("FORWARD_HOTKEY");
  wxFocusEvent focus(wxEVT_SET_FOCUS, second->GetId());
  focus.SetEventObject(second);
  GlobalEventManager::handleEvent(focus, nullptr);
  EXPECT_FALSE(first->isCapturing());
  EXPECT_TRUE(second->isCapturing());
  second->releaseFocus();

  bool shownEvent = false;
  bar->Bind(wxEVT_SHOW, [&](wxShowEvent& e) {
    shownEvent = true;
    e.Skip();
  });
  wxCommandEvent close(wxEVT_BUTTON, HidingBar::CLOSE_BUTTON_ID);
  bar->onCloseBut(close);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_TRUE(shownEvent);
  EXPECT_TRUE(bar->Show(true));
  EXPECT_TRUE(bar->IsShown());
}

// The hotkey page in the 320-pixel side bar: no row label runs into its field.
TEST_F(OptionPagesTest, HotkeyRowLabelsEndBeforeTheirFields) {
  HidingBar* bar = addSideBar(panel, frame);
  showAndWait(frame);
  frame->Layout();
  HotkeyOptPanel* page = bar->getHotkeyPanel();
  page->showAllHotkeysPreferences(true);
  pumpEvents(50);

  // Every row: the label's text ends a few pixels before its field begins.
  const wxSizerItemList& items = page->getKeySizer()->GetChildren();
  std::vector<std::pair<ZtLabel*, KeyPicker*>> rows;
  for (auto it = items.begin(); it != items.end(); ++it) {
    auto* label = dynamic_cast<ZtLabel*>((*it)->GetWindow());
    auto next = std::next(it);
    if (label == nullptr || next == items.end()) continue;
    if (auto* picker = dynamic_cast<KeyPicker*>((*next)->GetWindow())) rows.emplace_back(label, picker);
  }
  ASSERT_EQ(rows.size(), 44u);
  for (const auto& [label, picker] : rows) {
    EXPECT_LT(label->GetRect().GetRight() + 3, picker->GetPosition().x) << label->getLabel();
    EXPECT_LE(picker->GetRect().GetRight(), page->GetClientSize().x) << label->getLabel();
  }
  ZtLabel* fullScreen = nullptr;
  for (const auto& row : rows)
    if (row.first->getLabel() == "Distraction free/ Fullscreen") fullScreen = row.first;
  ASSERT_NE(fullScreen, nullptr);
  scrollIntoView(bar, fullScreen);
  const wxRect labelInk = inkOf(fullScreen);
  ASSERT_FALSE(labelInk.IsEmpty());
  EXPECT_LT(fullScreen->GetScreenPosition().x + labelInk.GetRight() + 3,
            page->pickerFor("FULLSCREEN_KEY")->GetScreenPosition().x);
}

// Where a hotkey field shows its binding: whole, centred in the picker's height, inside
// the margins of the program's other text fields.
void expectWholeBindingInside(KeyPicker* picker) {
  wxTextCtrl* field = picker->getKeyText();
  const int textWidth = field->GetTextExtent(field->GetValue()).x;
  EXPECT_LE(field->GetSizeFromTextSize(textWidth).x, field->GetSize().x);
  EXPECT_EQ(field->GetPosition().x, 5);
  EXPECT_EQ(picker->GetSize().x - field->GetRect().GetRight() - 1, 5);
  EXPECT_LE(std::abs(field->GetPosition().y * 2 + field->GetSize().y - picker->GetSize().y), 1);
}

TEST_F(OptionPagesTest, HotkeyFieldsShowTheWholeBindingInOneColumn) {
  HidingBar* bar = addSideBar(panel, frame);
  showAndWait(frame);
  frame->Layout();
  HotkeyOptPanel* page = bar->getHotkeyPanel();
  KeyPicker* stop = page->pickerFor("STOP_HOTKEY");
  const int restingWidth = stop->GetSize().x;

  // A longer binding is drawn smaller; the longest widens the column, and the labels give
  // up the room. Back to a short one, the column is as it was.
  const char* const bindings[] = {"341", "CTRL+SHIFT+ALT+75", "CTRL+SHIFT+ALT+8", "341"};
  for (const char* binding : bindings) {
    hotKeyPrefs->ChangePref("STOP_HOTKEY", binding);
    pumpEvents(20);
    SCOPED_TRACE(stop->getKeyText()->GetValue());
    expectWholeBindingInside(stop);
    for (const char* key : {"PLAYPAUSE_HOTKEY", "FORWARD_HOTKEY", "REWIND_HOTKEY"}) {
      EXPECT_EQ(page->pickerFor(key)->GetRect().GetLeft(), stop->GetRect().GetLeft()) << key;
      EXPECT_EQ(page->pickerFor(key)->GetRect().GetRight(), stop->GetRect().GetRight()) << key;
    }
    EXPECT_LE(stop->GetRect().GetRight(), page->GetClientSize().x);
  }
  EXPECT_EQ(stop->GetSize().x, restingWidth);
  EXPECT_EQ(stop->getKeyText()->GetFont(), Fonts::STANDARD_FONT);
}

}  // namespace
