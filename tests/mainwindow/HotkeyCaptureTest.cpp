// A speaker's hotkey field in the real main window's side bar, driven by real X key
// events (the X test extension) with the program's own notice dialog, so that the focus
// moves between the windows as the window manager moves it for a user.
#include "MainFrameFixture.h"
#include "XKeyboard.h"

#include "dialogs/MessageDlg.h"
#include "dialogs/ZtDialog.h"
#include "options/HidingBar.h"
#include "options/KeyPicker.h"
#include "options/SpeakerCtrl.h"
#include "options/SpeakerOptPanel.h"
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

  // The modal dialog once it holds the keyboard focus, so the X server delivers keys to it.
  static ZtDialog* activeModalDialog() {
    for (ZtDialog* dialog : ZtDialog::getOpenDialogs())
      if (dialog->isModal() && dialog->IsActive()) return dialog;
    return nullptr;
  }

  zt::test::ProgramFilter filter;
  zt::test::XKeyboard keyboard;
};

TEST_F(HotkeyCapture, AfterTheNoticeOfARefusedKeyTheFieldCapturesAgain) {
  SpeakerOptPanel* page = frame->getSideBar()->getSpeakerPanel();
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->getRows().empty());
  KeyPicker* picker = page->getRows().front()->getHotkeyPicker();

  // As after a start: the transcript editor holds the focus in the active window.
  frame->Raise();
  MainFrame::textPanel->SetFocus();
  ASSERT_TRUE(waitUntil(
      [&] { return frame->IsActive() && wxWindow::FindFocus() == MainFrame::textPanel; }));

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

}  // namespace
