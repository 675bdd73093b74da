// The hotkey fields in the real main window's side bar, driven by real X key events (the
// X test extension) with the program's own notice dialog, so that the focus moves between
// the windows as the window manager moves it for a user.
#include "MainFrameFixture.h"
#include "XKeyboard.h"

#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/ZtDialog.h"
#include "options/HidingBar.h"
#include "options/HotkeyOptPanel.h"
#include "options/KeyPicker.h"
#include "options/SpeakerCtrl.h"
#include "options/SpeakerOptPanel.h"
#include "options/ModalAnswers.h"
#include "support/PrivateDisplay.h"

#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

using zt::test::pumpEvents;
using zt::test::waitUntil;

class HotkeyCapture : public zt::test::MainFrameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(zt::test::startWindowManager()); }

  void SetUp() override {
    MainFrameTest::SetUp();
    MessageDlg::installUserQuestions();
    build(wxSize(1100, 800));
    show();
    frame->enablePreferencesPane(true);
  }
  void TearDown() override {
    UserQuestions::install(nullptr);
    MainFrameTest::TearDown();
  }

  // Starts the picker's capture with the main window active, as the keyboard order or a
  // click does, and presses the combination on the real keyboard; true once the picker
  // shows the binding.
  bool capture(KeyPicker* picker, const std::string& key, const wxString& shown) {
    frame->Raise();
    if (!waitUntil([&] { return frame->IsActive(); }, 5000)) return false;
    picker->SetFocus();
    if (!waitUntil([&] { return wxWindow::FindFocus() == picker; }, 5000)) return false;
    keyboard.press(key, {"ctrl", "shift", "alt"});
    return waitUntil(
        [&] { return !picker->isCapturing() && picker->getKeyText()->GetValue() == shown; },
        5000);
  }

  // The modal dialog once it holds the keyboard focus, so the X server delivers keys to it.
  static ZtDialog* activeModalDialog() {
    for (ZtDialog* dialog : ZtDialog::getOpenDialogs())
      if (dialog->isModal() && dialog->IsActive()) return dialog;
    return nullptr;
  }

  void focusEditor();
  // A refused key shows its notice; once it is answered the field captures the next one.
  void expectCaptureAgainAfterRefusedKey();

  zt::test::ProgramFilter filter;
  zt::test::XKeyboard keyboard;
};

// As after a start: the transcript editor holds the focus in the active window.
void HotkeyCapture::focusEditor() {
  frame->Raise();
  MainFrame::textPanel->SetFocus();
  ASSERT_TRUE(waitUntil(
      [&] { return frame->IsActive() && wxWindow::FindFocus() == MainFrame::textPanel; }));
}

void HotkeyCapture::expectCaptureAgainAfterRefusedKey() {
  SpeakerOptPanel* page = frame->getSideBar()->getSpeakerPanel();
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->getRows().empty());
  KeyPicker* picker = page->getRows().front()->getHotkeyPicker();
  ASSERT_NO_FATAL_FAILURE(focusEditor());

  // The capture starts as the side bar's keyboard order starts it.
  picker->SetFocus();
  ASSERT_TRUE(picker->isCapturing());
  pumpEvents(100);

  // The notice runs its own event loop: it is answered with Enter from within it, once
  // the window manager has given it the focus.
  wxString notice;
  wxTimer answerer;
  answerer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (ZtDialog* dialog = activeModalDialog()) {
      notice = dialog->GetTitle();
      answerer.Stop();
      keyboard.press("Return");
    }
  });
  answerer.Start(50);
  keyboard.press("a");
  ASSERT_TRUE(waitUntil([&] { return !notice.empty() && ZtDialog::getOpenDialogs().empty(); }));
  EXPECT_NE(notice.Find("This is not usable as hotkey - try another one"), wxNOT_FOUND) << notice;

  // The window manager hands the focus back to the main window; the field still listens.
  ASSERT_TRUE(waitUntil([&] { return frame->IsActive(); }));
  pumpEvents(200);
  EXPECT_TRUE(picker->isCapturing());
  EXPECT_EQ(picker->getKeyText()->GetBackgroundColour(), KeyPicker::CAPTURE_COLOUR);

  // The next combination is the speaker's new hotkey, and nothing reached the editor.
  keyboard.press("k", {"ctrl", "shift", "alt"});
  EXPECT_TRUE(waitUntil([&] { return picker->getKeyText()->GetValue() == "CTRL+SHIFT+ALT+K"; },
                        5000))
      << picker->getKeyText()->GetValue();
  EXPECT_FALSE(picker->isCapturing());
  EXPECT_TRUE(MainFrame::textPanel->GetValue().empty()) << MainFrame::textPanel->GetValue();
}

TEST_F(HotkeyCapture, AfterTheNoticeOfARefusedKeyTheFieldCapturesAgain) {
  ASSERT_NO_FATAL_FAILURE(expectCaptureAgainAfterRefusedKey());
}

TEST_F(HotkeyCapture, AfterTheManualWasOpenedTheFieldStillCapturesAgainAfterANotice) {
  zt::test::RecordingLauncher launcher;
  ASSERT_NO_FATAL_FAILURE(focusEditor());
  keyboard.press("F1");
  ASSERT_TRUE(waitUntil([&] { return !launcher.addresses.empty(); }));
  ASSERT_NO_FATAL_FAILURE(expectCaptureAgainAfterRefusedKey());
}

// Long combinations as a user captures them: the longest key names only fit when drawn
// below the usual smallest size, or not even then.
struct LongBinding {
  std::string key;
  wxString shown;
  bool fitsBesideItsNeighbours;
};
const LongBinding LONG_BINDINGS[] = {
    {"k", "CTRL+SHIFT+ALT+K", true},
    {"F12", "CTRL+SHIFT+ALT+F12", true},
    {"BackSpace", "CTRL+SHIFT+ALT+BACKSPACE", false},
};

// The whole binding fits the field in the font it is drawn in.
void expectWholeBinding(KeyPicker* picker) {
  wxTextCtrl* field = picker->getKeyText();
  const int textWidth = field->GetTextExtent(field->GetValue()).x;
  EXPECT_LE(field->GetSizeFromTextSize(textWidth).x, field->GetSize().x) << field->GetValue();
  EXPECT_GE(field->GetFont().GetPointSize(), 6) << field->GetValue();
}

TEST_F(HotkeyCapture, ALongCapturedBindingShowsWholeAndTheLabelsKeepTheirRoom) {
  HotkeyOptPanel* page = frame->getSideBar()->getHotkeyPanel();
  ASSERT_NE(page, nullptr);
  wxFlexGridSizer* grid = page->getKeySizer();
  KeyPicker* stop = page->pickerFor("STOP_HOTKEY");
  // The short form, and the whole list with its headings.
  for (bool showAll : {false, true}) {
    page->showAllHotkeysPreferences(showAll);
    for (const LongBinding& binding : LONG_BINDINGS) {
      SCOPED_TRACE(binding.shown + (showAll ? " in the whole list" : " in the short form"));
      ASSERT_TRUE(capture(stop, binding.key, binding.shown)) << stop->getKeyText()->GetValue();
      expectWholeBinding(stop);
      // Every field stands in the page's grid, in one column, where the side bar shows it.
      const int gridRight = grid->GetPosition().x + grid->GetSize().x;
      const wxSizerItemList& items = grid->GetChildren();
      for (auto item = items.begin(); item != items.end(); ++item) {
        auto* label = dynamic_cast<ZtLabel*>((*item)->GetWindow());
        auto next = std::next(item);
        if (label == nullptr || next == items.end() || !label->IsShown()) continue;
        auto* picker = dynamic_cast<KeyPicker*>((*next)->GetWindow());
        if (picker == nullptr) continue;
        EXPECT_LE(picker->GetRect().GetRight(), gridRight - 1) << label->getLabel();
        EXPECT_EQ(picker->GetRect().GetLeft(), stop->GetRect().GetLeft()) << label->getLabel();
        EXPECT_LT(label->GetRect().GetRight(), picker->GetRect().GetLeft()) << label->getLabel();
        if (binding.fitsBesideItsNeighbours) {
          EXPECT_GE(label->GetSize().x, HotkeyOptPanel::LABEL_MIN_WIDTH) << label->getLabel();
        }
      }
    }
  }
}

TEST_F(HotkeyCapture, ALongCapturedBindingShowsWholeAndTheNamesKeepTheirColumn) {
  SpeakerOptPanel* page = frame->getSideBar()->getSpeakerPanel();
  ASSERT_NE(page, nullptr);
  ASSERT_GE(page->getRows().size(), 2u);
  SpeakerCtrl* first = page->getRows().front();
  for (const LongBinding& binding : LONG_BINDINGS) {
    SCOPED_TRACE(binding.shown);
    ASSERT_TRUE(capture(first->getHotkeyPicker(), binding.key, binding.shown))
        << first->getHotkeyPicker()->getKeyText()->GetValue();
    expectWholeBinding(first->getHotkeyPicker());
    for (SpeakerCtrl* row : page->getRows()) {
      ZtTextCtrl* name = row->getNameField();
      EXPECT_EQ(name->GetScreenPosition().x, first->getNameField()->GetScreenPosition().x);
      EXPECT_LE(row->getColourButton()->GetRect().GetRight(), row->GetClientSize().x - 1);
      if (binding.fitsBesideItsNeighbours) {
        EXPECT_GE(name->GetSize().x, SpeakerOptPanel::NAME_MIN_WIDTH) << name->GetValue();
      }
    }
  }
}

}  // namespace
