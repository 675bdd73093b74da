// The go-to-time dialog on the test display under a window manager, with real key presses,
// steering a media window whose player is a fake: Enter jumps (absolute with the offset
// taken out, relative through the spooling steps) and hides; Ctrl+Enter, Enter on the
// help button and Escape do not jump; only digits, signs and colons can be typed; the last
// text comes back selected; the dialog is centred on its parent at its first showing.
#include "FakePlayer.h"

#include "DialogTestSupport.h"
#include "controls/ZtButton.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "media/JumpDlg.h"
#include "media/MediaDlg.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <chrono>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

using namespace zt::test;
using namespace zt::test::mediawin;

namespace {

std::int64_t fakeNow = 0;
std::int64_t fakeClock() { return fakeNow; }

class JumpDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startWindowManager());
    languagePrefs->ChangePref("JUMP", "Time to jump on");
    languagePrefs->ChangePref("JUMP_INFO", "10: 10 minutes");
    mainPrefs->ChangePref(OFFSET, "0");
    mainPrefs->ChangePref(PLAYER_SEEK, "0");
    fakeNow = 1000000000;
    MediaDlg::setClock(fakeClock);

    frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(100, 100), wxSize(700, 500));
    showAndWait(frame);
    // The window manager places and decorates the frame a moment after it is mapped, and
    // under load the title bar's height can come later still. Wait until the outer size
    // holds the title bar, or, should it never say so, the geometry has stayed put a while.
    waitUntil([&] { return frame->IsActive(); });
    wxRect last;
    auto since = std::chrono::steady_clock::now();
    waitUntil(
        [&] {
          const wxRect now(frame->GetScreenPosition(), frame->GetSize());
          const auto time = std::chrono::steady_clock::now();
          if (now != last) since = time;
          last = now;
          const bool decorated = frame->GetSize().y > frame->GetClientSize().y;
          return time - since >= std::chrono::milliseconds(decorated ? 200 : 1500);
        });
    media = new MediaDlg(frame);
    ASSERT_TRUE(media->load("/nowhere/recording.wav"));
    player = players.last;
    ASSERT_NE(player, nullptr);
    player->position = 20 * 60000;
    player->seeks.clear();
    dlg = new JumpDlg(frame, media);
  }

  void TearDown() override {
    dlg->Destroy();
    media->Destroy();
    frame->Destroy();
    pumpEvents(50);
    MediaDlg::setClock(nullptr);
  }

  wxTextCtrl* field() { return dlg->getTimeField()->getTextField(); }

  // Shows the dialog the way the main window does and waits for the field's focus.
  void show() {
    dlg->Show(true);
    waitShown(dlg);
    // The dialog asks the window manager for the keyboard focus itself.
    ASSERT_TRUE(waitUntil([&] { return dlg->IsActive(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field(); }, 10000));
    pumpEvents(30);
  }

  // Real key presses on the display's US layout, where ":" and "+" need Shift.
  void type(const wxString& chars) {
    wxUIActionSimulator sim;
    for (wxUniChar c : chars) {
      if (c == ':')
        sim.Char(';', wxMOD_SHIFT);
      else if (c == '+')
        sim.Char('=', wxMOD_SHIFT);
      else
        sim.Char(static_cast<int>(c.GetValue()));
      pumpEvents(5);
    }
    pumpEvents(30);
  }

  void key(int code, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.Char(code, modifiers);
    pumpEvents(50);
  }

  // Shows the dialog, types over the last text and presses Enter.
  void jump(const wxString& text, int enterKey = WXK_RETURN) {
    show();
    type(text);
    key(enterKey);
    // The spool guard counts 27 ms between steps.
    fakeNow += 30 * 1000000LL;
  }

  DialogEnvironment env;
  FakePlayerInstall players;
  wxFrame* frame = nullptr;
  MediaDlg* media = nullptr;
  FakePlayer* player = nullptr;
  JumpDlg* dlg = nullptr;
};

TEST_F(JumpDlgTest, EnterJumpsAndHides) {
  jump("1:30");
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(dlg->getResult(), wxID_OK);
  ASSERT_EQ(player->seeks.size(), 1u);
  EXPECT_EQ(player->position, 90000);

  // Relative jumps go through the spooling steps, from the current position.
  jump("+10");
  EXPECT_EQ(player->position, 90000 + 600000);
  jump("-1:00");
  EXPECT_EQ(player->position, 90000 + 600000 - 60000);
  EXPECT_FALSE(dlg->IsShown());

  // The keypad's Enter jumps too; an empty field is the start.
  show();
  key(WXK_BACK);
  ASSERT_TRUE(dlg->getTimeField()->GetValue().empty());
  key(WXK_NUMPAD_ENTER);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(player->position, 0);
}

TEST_F(JumpDlgTest, AbsoluteTimesHaveTheOffsetTakenOutAndStayInsideTheMedia) {
  mainPrefs->ChangePref(OFFSET, "1");
  mainPrefs->ChangePref(OFFSET_TIME, "3600000");
  mainPrefs->ChangePref(OFFSET_NEG, "0");
  jump("1:10:00");
  EXPECT_EQ(player->position, 10 * 60000);
  // Before the start once the offset is out: the start.
  jump("30");
  EXPECT_EQ(player->position, 0);
  mainPrefs->ChangePref(OFFSET_NEG, "1");
  jump("0:10:00");
  EXPECT_EQ(player->position, 4200000);

  // Any number of digits ends just before the media's end, forward and absolute alike.
  mainPrefs->ChangePref(OFFSET, "0");
  jump(wxString('9', 40));
  EXPECT_EQ(player->position, player->length - 10);
  player->position = 0;
  jump("+" + wxString('9', 40));
  EXPECT_EQ(player->position, player->length - 300);
}

TEST_F(JumpDlgTest, CtrlEnterAndEnterOnTheHelpButtonDoNotJump) {
  show();
  type("5");
  key(WXK_RETURN, wxMOD_CONTROL);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_TRUE(player->seeks.empty());

  ZtButton* help = dlg->getHelpButton();
  EXPECT_EQ(help->GetId(), 237);
  EXPECT_EQ(help->GetToolTipText(), "Time to jump on\n10: 10 minutes");
  help->SetFocus();
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == help; }));
  key(WXK_RETURN);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_TRUE(player->seeks.empty());

  // Back in the field, plain Enter does.
  field()->SetFocus();
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field(); }));
  key(WXK_RETURN);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(player->position, 5 * 60000);
}

TEST_F(JumpDlgTest, EscapeAndAClickOutsideHideWithoutAJump) {
  show();
  type("7");
  key(WXK_ESCAPE);
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(dlg->getResult(), wxID_CANCEL);

  show();
  // The dialog sits over the frame's centre; the click goes beside it.
  wxUIActionSimulator sim;
  const wxPoint beside = frame->ClientToScreen(wxPoint(20, 20));
  sim.MouseMove(beside);
  ASSERT_TRUE(waitUntil([&] { return wxGetMousePosition() == beside; }));
  sim.MouseClick();
  EXPECT_TRUE(waitUntil([&] { return !dlg->IsShown(); }));
  EXPECT_TRUE(player->seeks.empty());
}

TEST_F(JumpDlgTest, OnlyDigitsSignsAndColonsCanBeTypedAndTheLastTextComesBackSelected) {
  show();
  type("1a:3 b0x");
  EXPECT_EQ(dlg->getTimeField()->GetValue(), "1:30");
  key(WXK_RETURN);
  ASSERT_FALSE(dlg->IsShown());

  show();
  EXPECT_EQ(dlg->getTimeField()->GetValue(), "1:30");
  long from = -1, to = -1;
  field()->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 4);
  // Typing replaces it.
  type("+2");
  EXPECT_EQ(dlg->getTimeField()->GetValue(), "+2");
}

TEST_F(JumpDlgTest, CentredOnItsParentAtTheFirstShowingOnly) {
  show();
  const wxRect parent = waitPlaced(frame);
  const wxRect shown = waitPlaced(dlg);
  ASSERT_FALSE(parent.IsEmpty() || shown.IsEmpty());
  EXPECT_NEAR(shown.x + shown.width / 2, parent.x + parent.width / 2, 2);
  // The window manager may report the parent's title bar only after the dialog was
  // centred on the parent's outer size: then it sits half a title bar higher.
  const int titleBar = frame->GetSize().y - frame->GetClientSize().y;
  EXPECT_NEAR(shown.y + shown.height / 2, parent.y + parent.height / 2, 2 + titleBar / 2);
  EXPECT_EQ(dlg->GetBackgroundColour(), wxColour(116, 116, 116));
  EXPECT_EQ(dlg->getTimeField()->GetSize(), wxSize(125, 30));

  // Where the user put it, it stays.
  key(WXK_ESCAPE);
  dlg->SetPosition(wxPoint(parent.x + 10, parent.y + 10));
  show();
  EXPECT_EQ(waitPlaced(dlg).GetPosition(), wxPoint(parent.x + 10, parent.y + 10));
}

}  // namespace
