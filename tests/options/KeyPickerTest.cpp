// The hotkey picker driven by key events in the order a person presses them, through the
// global catchers as the application's input filter delivers them; questions answered by
// a recording fake.
#include "options/KeyPicker.h"

#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

using namespace zt::test;

namespace {

// Runs two pickers side by side, bound to PLAY_HOTKEY and BOLD_KEY, so that one can claim the
// other's combination. SetFocus opens a capture, key-down events build the combination, and the
// key-up of a named key commits it. The outcome is read from hotKeyPrefs, where a binding is
// modifier names and a decimal key code joined by plus signs, such as CTRL+66 for Ctrl+B. A test
// that expects a question sets the fake's answer before sending the keys.
class KeyPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "pickers", wxDefaultPosition, wxSize(400, 300));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    play = new KeyPicker(frame, "PLAY_HOTKEY", wxDefaultPosition, wxSize(120, 25), wxID_ANY);
    bold = new KeyPicker(frame, "BOLD_KEY", wxDefaultPosition, wxSize(120, 25), wxID_ANY);
    sizer->Add(play);
    sizer->Add(bold);
    frame->SetSizer(sizer);
    showAndWait(frame);
  }
  void TearDown() override {
    // Some tests end with a capture still open, so both are closed while the pickers exist.
    play->releaseFocus();
    bold->releaseFocus();
    frame->Destroy();
    pumpEvents(20);
  }
  // Ctrl down, B down, B up, Ctrl up.
  void pressCtrlB() {
    pressKey(wxEVT_KEY_DOWN, WXK_CONTROL, wxMOD_CONTROL);
    pressKey(wxEVT_KEY_DOWN, 'B', wxMOD_CONTROL);
    // B goes up while Ctrl is still held, so the commit sees CTRL+66. The opposite order is tested
    // separately below.
    pressKey(wxEVT_KEY_UP, 'B', wxMOD_CONTROL);
    pressKey(wxEVT_KEY_UP, WXK_CONTROL, 0);
  }

  OptionStores stores;
  RecordingQuestions answers;
  wxFrame* frame = nullptr;
  KeyPicker* play = nullptr;
  KeyPicker* bold = nullptr;
};

TEST_F(KeyPickerTest, ShowsTheStoredBindingReadably) {
  EXPECT_EQ(play->getKeyText()->GetValue(), "F9");
  EXPECT_EQ(bold->getKeyText()->GetValue(), "CTRL+B");
  // Building a picker enters its preference key in this shared collection; setPrefKey takes the
  // old one out again.
  EXPECT_EQ(KeyPicker::perPrefConfigurableKeys.count("PLAY_HOTKEY"), 1u);
  EXPECT_EQ(wxClassInfo::FindClass("KeyPicker")->GetBaseClassName1(), wxString("wxPanel"));
}

TEST_F(KeyPickerTest, MovingABindingAnsweredYesEmptiesTheOtherAction) {
  answers.answer = MESSAGE_ID_YES;
  play->SetFocus();
  ASSERT_TRUE(play->isCapturing());
  wxWindow* focused = wxWindow::FindFocus();
  // The focus may rest on the picker itself or on a direct child such as its text field.
  EXPECT_TRUE(focused == play || (focused && focused->GetParent() == play));
  pressCtrlB();
  ASSERT_EQ(answers.questions.size(), 1u);
  EXPECT_NE(answers.questions[0].Find("CTRL+B"), wxNOT_FOUND);
  EXPECT_NE(answers.questions[0].Find("Bold"), wxNOT_FOUND);
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "CTRL+66");
  EXPECT_EQ(hotKeyPrefs->GetPref("BOLD_KEY"), "");
  EXPECT_EQ(play->getKeyText()->GetValue(), "CTRL+B");
  // The other picker was not touched; it follows the emptied preference.
  EXPECT_EQ(bold->getKeyText()->GetValue(), "");
  EXPECT_FALSE(play->isCapturing());
}

TEST_F(KeyPickerTest, MovingABindingAnsweredNoKeepsBoth) {
  answers.answer = MESSAGE_ID_NO;
  play->SetFocus();
  pressCtrlB();
  EXPECT_EQ(answers.questions.size(), 1u);
  // 348 is the code of F9, the binding held before the capture.
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "348");
  EXPECT_EQ(hotKeyPrefs->GetPref("BOLD_KEY"), "CTRL+66");
}

TEST_F(KeyPickerTest, AnotherModifierOrderIsTheSameBinding) {
  // An edited file holds the fixed undo key with its modifiers in another order.
  hotKeyPrefs->ChangePref("KEY_UNDO2", "SHIFT+ALT+8");
  play->SetFocus();
  pressKey(wxEVT_KEY_DOWN, WXK_ALT, wxMOD_ALT);
  pressKey(wxEVT_KEY_DOWN, WXK_SHIFT, wxMOD_ALT | wxMOD_SHIFT);
  pressKey(wxEVT_KEY_DOWN, WXK_BACK, wxMOD_ALT | wxMOD_SHIFT);
  pressKey(wxEVT_KEY_UP, WXK_BACK, wxMOD_ALT | wxMOD_SHIFT);
  // A fixed action without a row: refused with a notice, no question, nothing stored.
  EXPECT_TRUE(answers.questions.empty());
  EXPECT_EQ(answers.notices.size(), 1u);
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "348");
  EXPECT_EQ(hotKeyPrefs->GetPref("KEY_UNDO2"), "SHIFT+ALT+8");
}

TEST_F(KeyPickerTest, SpeakerKeyWithoutARowIsAskedAndEmptied) {
  // Stored as ALT+SHIFT while the picker writes SHIFT+ALT, so the conflict is found only if
  // modifier order is ignored. The 49 is the character code of '1'.
  hotKeyPrefs->Add("SPEAKER_KEY_4", "ALT+SHIFT+49");
  answers.answer = MESSAGE_ID_YES;
  play->SetFocus();
  pressKey(wxEVT_KEY_DOWN, '1', wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT);
  // The same key goes down again without Ctrl. The latest state counts, so the result is
  // SHIFT+ALT+49 with no CTRL.
  pressKey(wxEVT_KEY_DOWN, '1', wxMOD_SHIFT | wxMOD_ALT);
  pressKey(wxEVT_KEY_UP, '1', wxMOD_SHIFT | wxMOD_ALT);
  EXPECT_EQ(answers.questions.size(), 1u);
  EXPECT_EQ(hotKeyPrefs->GetPref("SPEAKER_KEY_4"), "");
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "SHIFT+ALT+49");
}

TEST_F(KeyPickerTest, ReleasingControlFirstCommitsTheBareKeyAndIsRefused) {
  play->SetFocus();
  pressKey(wxEVT_KEY_DOWN, WXK_CONTROL, wxMOD_CONTROL);
  pressKey(wxEVT_KEY_DOWN, 'B', wxMOD_CONTROL);
  pressKey(wxEVT_KEY_UP, WXK_CONTROL, 0);
  EXPECT_TRUE(play->isCapturing());  // an unnamed key never commits
  // With Ctrl already up, the candidate is a plain B, which gets a notice instead of a question
  // and is not stored.
  pressKey(wxEVT_KEY_UP, 'B', 0);
  ASSERT_EQ(answers.notices.size(), 1u);
  EXPECT_EQ(answers.notices[0], languagePrefs->GetPref("HOTKEY_UNAVAILABLE"));
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "348");
  EXPECT_TRUE(play->isCapturing());  // a new capture to try again
}

TEST_F(KeyPickerTest, DeleteEmptiesEscapeKeeps) {
  play->SetFocus();
  tapKey(WXK_ESCAPE);
  EXPECT_FALSE(play->isCapturing());
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "348");
  // Escape ended the first capture, so a second must be opened before Delete can empty the
  // binding.
  play->SetFocus();
  tapKey(WXK_DELETE);
  EXPECT_FALSE(play->isCapturing());
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "");
  EXPECT_EQ(play->getKeyText()->GetValue(), "");
}

TEST_F(KeyPickerTest, KeyUpOfAKeyPressedBeforeTheCaptureIsIgnored) {
  play->SetFocus();
  answers.answer = MESSAGE_ID_YES;  // F10 is free
  // A key-up without its key-down in this capture, as when a key was already held as the focus
  // arrived, must not commit.
  pressKey(wxEVT_KEY_UP, WXK_F10, 0);
  EXPECT_TRUE(play->isCapturing());
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), "348");
  tapKey(WXK_F10);
  EXPECT_EQ(hotKeyPrefs->GetPref("PLAY_HOTKEY"), wxString::Format("%d", WXK_F10));
}

TEST_F(KeyPickerTest, CaptureIsHandedBetweenPickers) {
  play->SetFocus();
  ASSERT_TRUE(play->isCapturing());
  // No releaseFocus call is needed: starting one capture ends the other, so two pickers never take
  // the same key press.
  bold->SetFocus();
  EXPECT_FALSE(play->isCapturing());
  EXPECT_TRUE(bold->isCapturing());
  // Tab goes on to the keyboard navigation; the focus leaving ends the capture.
  EXPECT_TRUE(waitUntil([&] {
    // The native focus may arrive later than SetFocus returns, so it is polled, unlike the capture
    // state above.
    wxWindow* f = wxWindow::FindFocus();
    return f == bold;
  }));
}

TEST_F(KeyPickerTest, ColoursFollowStateAndEnable) {
  EXPECT_TRUE(play->Enable(false));
  // As usual in wxWidgets, Enable returns true only when the state changes.
  EXPECT_FALSE(play->Enable(false));
  play->SetFocus();
  EXPECT_FALSE(play->isCapturing());
  EXPECT_EQ(play->getKeyText()->GetBackgroundColour(), KeyPicker::DISABLED_COLOUR);
  EXPECT_TRUE(play->Enable(true));
  play->SetFocus();
  EXPECT_EQ(play->getKeyText()->GetBackgroundColour(), KeyPicker::CAPTURE_COLOUR);
  // During a capture the new colour is kept but not shown, hence false; it appears once the
  // capture ends.
  EXPECT_FALSE(play->SetBackgroundColour(wxColour(10, 20, 30)));
  play->releaseFocus();
  EXPECT_EQ(play->getKeyText()->GetBackgroundColour(), wxColour(10, 20, 30));
}

TEST_F(KeyPickerTest, StoredConflictShowsInTheTooltip) {
  hotKeyPrefs->ChangePref("BOLD_KEY", "CTRL+SHIFT+66");
  // Both values mean Ctrl+Shift+B. BOLD_KEY is changed first so that the conflict already exists
  // when this picker refreshes for its own key.
  hotKeyPrefs->ChangePref("PLAY_HOTKEY", "SHIFT+CTRL+66");
  wxToolTip* tip = play->getKeyText()->GetToolTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_NE(tip->GetTip().Find("Bold"), wxNOT_FOUND);
  // Stored text keeps its order.
  EXPECT_EQ(play->getKeyText()->GetValue(), "SHIFT+CTRL+B");
  hotKeyPrefs->ChangePref("BOLD_KEY", "CTRL+66");
  // The line above changed another picker's key, so this one is told by hand to look again. With
  // the conflict gone, the tip holds just the readable binding.
  play->onPreferenceEvent("PLAY_HOTKEY", PreferenceObserver::PREF_CHANGED);
  EXPECT_EQ(play->getKeyText()->GetToolTip()->GetTip(), "SHIFT+CTRL+B");
}

TEST_F(KeyPickerTest, SetPrefKeyRebinds) {
  play->setPrefKey("SPEAKER_KEY_9");
  EXPECT_EQ(play->getKeyText()->GetValue(), "");
  EXPECT_EQ(KeyPicker::perPrefConfigurableKeys.count("PLAY_HOTKEY"), 0u);
  // The picker now listens to the new key: code 340 is F1, so ALT+340 reads ALT+F1.
  hotKeyPrefs->ChangePref("SPEAKER_KEY_9", "ALT+340");
  EXPECT_EQ(play->getKeyText()->GetValue(), "ALT+F1");
}

}  // namespace
