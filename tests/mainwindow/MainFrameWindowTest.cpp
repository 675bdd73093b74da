// The whole main window on the test display, built with the real settings, texts and
// bindings: its parts and minimum size, the tool bar (mnemonics, zoom buttons, save
// options, side bar), the input lock under a real message dialog, the focus memory, the
// media events that write the title, and a file dropped on an editor.
#include "MainFrameFixture.h"
#include "mainwindow/MainFrame.h"
#include "options/HidingBar.h"
#include "controls/ZtButton.h"

#include "controls/BitmapButton.h"
#include "controls/ZtLabel.h"
#include "input/KeyUtils.h"
#include "controls/RichTextFileDropTarget.h"
#include "core/AppGlobals.h"
#include "core/DefaultSettings.h"
#include "core/Fonts.h"
#include "core/InputLock.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "dialogs/ZtMenuPopup.h"
#include "editor/EditorEvents.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "editor/ZtRichTextCtrl.h"
#include "mainwindow/InputFilter.h"
#include "media/MediaDlg.h"
#include "media/MediaEvents.h"
#include "media/MediaSliderPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"
#include "support/GuiTestHelpers.h"
#include "translations/LanguageChooser.h"
#include "translations/LanguageLoader.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

namespace {

using zt::test::key;
using zt::test::ProgramFilter;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
// Settings a test wants the window to start with are changed before build(), and the static editor
// pointers of MainFrame are used only after it.
class MainFrameWindow : public zt::test::MainFrameTest {};

}  // namespace

TEST_F(MainFrameWindow, BuildsTheWholeWindowWithItsPartsAndTitle) {
  // An older version is stored first, so the 7.0.6 read back below can only have been written
  // while the window was built and shown.
  mainPrefs->ChangePref(LAST_VERSION, "6.9.0");
  build();
  show();
  EXPECT_EQ(mainPrefs->GetPref(LAST_VERSION), "7.0.6");
  EXPECT_EQ(frame->GetId(), 99);
  EXPECT_EQ(frame->GetTitle(), "00:00:00-0 / 00:00:00-0 -  Zettora v7.0.6");
  EXPECT_EQ(frame->GetMinSize(), wxSize(1024, 720));

  // These stop the test on a null pointer, because the lines below dereference all three parts.
  ASSERT_NE(MainFrame::textPanel, nullptr);
  ASSERT_NE(MainFrame::memoCtrl, nullptr);
  ASSERT_NE(MainFrame::mediaSliderPanel, nullptr);
  EXPECT_EQ(MainFrame::textPanel->GetId(), TRANSCRIPT_EDITOR_ID);
  EXPECT_EQ(MainFrame::memoCtrl->GetId(), MEMO_EDITOR_ID);
  EXPECT_EQ(wxWindow::FindWindowById(TRANSCRIPT_EDITOR_ID), MainFrame::textPanel);
  for (wxWindow* part : {static_cast<wxWindow*>(MainFrame::textPanel),
                         static_cast<wxWindow*>(MainFrame::memoCtrl),
                         static_cast<wxWindow*>(MainFrame::mediaSliderPanel)}) {
    // IsShownOnScreen() also needs every parent to be shown, which is why show() comes first. The
    // two size limits catch a pane that exists but was squeezed to almost nothing by the layout.
    EXPECT_TRUE(part->IsShownOnScreen());
    EXPECT_GT(part->GetSize().x, 50);
    EXPECT_GT(part->GetSize().y, 30);
  }
  // The editors stand left of the memo, the media strip below the transcript.
  const wxRect text = MainFrame::textPanel->GetScreenRect();
  // GetRight() and GetBottom() name the last pixel inside a wxRect, not the one after it: a
  // rectangle at y 100 with height 50 has its bottom at 149, so a strip that starts at 149 or
  // lower passes the check below.
  EXPECT_LT(text.GetRight(), MainFrame::memoCtrl->GetScreenRect().GetLeft());
  EXPECT_GE(MainFrame::mediaSliderPanel->GetScreenRect().GetTop(), text.GetBottom());
  for (int id : {157, 158, 145, 159, 160, 161, 162, 135, 192, 193})
    EXPECT_TRUE(frame->getToolButton(id)) << id;

  EXPECT_EQ(MainFrame::curViewMode, 0);
  EXPECT_FALSE(wxWindow::FindWindowById(6)->IsShown()) << "distraction-free view";
  EXPECT_FALSE(frame->getMediaDlg()->IsShown());

  auto speakers = SpeakerManager::getInstance()->getKnownSpeakers();
  // The size is asserted, not just expected, because the entries are then read by index. The order
  // counts too: "I:" comes before "B:".
  ASSERT_EQ(speakers.size(), 2u);
  EXPECT_EQ(speakers[0]->getName(), "I:");
  EXPECT_EQ(speakers[0]->getColour(), wxColour(239, 124, 0));
  EXPECT_EQ(speakers[1]->getName(), "B:");
  EXPECT_EQ(speakers[1]->getColour(), wxColour(73, 147, 199));
  EXPECT_EQ(speakers[1]->getFontClr(), *wxBLACK);
}

TEST_F(MainFrameWindow, ASmallWindowGrowsToTheMinimumAndKeepsItsPosition) {
  build(wxSize(800, 600), wxPoint(30, 40));
  // Read after build(), so the comparison below covers the second SetMinSize() call: setting the
  // minimum the window already has must not move it.
  const wxPoint before = frame->GetPosition();
  // Both sides asked for are below the minimum, so both grow: 800 to 1024 and 600 to 720.
  EXPECT_EQ(frame->GetSize().x, 1024);
  EXPECT_EQ(frame->GetSize().y, 720);
  frame->SetMinSize(wxSize(1024, 720));
  EXPECT_EQ(frame->GetPosition(), before);
  // A larger window keeps its size.
  frame->SetSize(1200, 900);
  // The raised minimum width of 1100 is still below the current 1200, so nothing has to grow and
  // the size must stay exactly 1200 by 900.
  frame->SetMinSize(wxSize(1100, 720));
  EXPECT_EQ(frame->GetSize(), wxSize(1200, 900));
}

TEST_F(MainFrameWindow, AltShowsTheFourMnemonicsAndActivationClearsThem) {
  build();
  show();
  // The two arrays run in parallel: button 162 shows P, 145 shows S, 158 shows M and 157 shows T.
  // A change to one needs the same change in the other.
  const int ids[] = {162, 145, 158, 157};
  const char* letters[] = {"P", "S", "M", "T"};
  wxKeyEvent altDown = key(wxEVT_KEY_DOWN, MainFrame::textPanel, WXK_ALT, false, true);
  // handleEvent() returns true when the event may go on to its window and false when the frame has
  // used it up.
  EXPECT_TRUE(frame->handleEvent(altDown)) << "Alt itself travels on";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frame->getToolButton(ids[i])->getMnemonic(), letters[i]);
  for (int id : {159, 160, 161, 135, 192, 193})
    EXPECT_EQ(frame->getToolButton(id)->getMnemonic(), "") << id;
  wxKeyEvent altUp = key(wxEVT_KEY_UP, MainFrame::textPanel, WXK_ALT);
  frame->handleEvent(altUp);
  for (int id : ids) EXPECT_EQ(frame->getToolButton(id)->getMnemonic(), "");

  // The second way to clear the letters. The release of Alt may go to another program when the
  // window loses activation, so the deactivation, an activate event carrying false, has to clear
  // them without any key-up.
  frame->showToolbarMnemonics(true);
  wxActivateEvent deactivate(wxEVT_ACTIVATE, false, frame->GetId());
  frame->ProcessWindowEvent(deactivate);
  for (int id : ids) EXPECT_EQ(frame->getToolButton(id)->getMnemonic(), "");
}

TEST_F(MainFrameWindow, TextZoomButtonsFollowTheLevelAndItsLimits) {
  // Level 5 is the upper limit, where only zooming out is left, and -2 the lower one, where only
  // zooming in is left; 3 lies between. The tip names the step to come, as in 3 to 4, and at the
  // upper limit it has no step to name. A null tip is not compared.
  struct Case {
    int level;
    bool in, out;
    const char* inTip;
  } cases[] = {
      {5, false, true, "Zoom text in (CTRL+PLUS)"},
      {3, true, true, "Zoom text in (3 \u27a4 4) (CTRL+PLUS)"},
      {-2, true, false, nullptr},
  };
  build();
  for (const Case& c : cases) {
    mainPrefs->ChangePref(TEXTZOOMLEVEL, c.level);
    frame->refreshZoomButtons();
    BitmapButton* in = frame->getToolButton(192);
    BitmapButton* out = frame->getToolButton(193);
    EXPECT_EQ(in->isEnabled(), c.in) << c.level;
    EXPECT_EQ(out->isEnabled(), c.out) << c.level;
    if (c.inTip) {
      // BeforeLast('(') cuts off the hotkey part of the table's text and keeps what stands before
      // it, so "Zoom text in (3 ➤ 4) (CTRL+PLUS)" keeps its step. The label of the current binding
      // is then put in, so the test does not depend on how that key is spelt. FromUTF8 is needed
      // for the arrow.
      const wxString expected = wxString::FromUTF8(c.inTip).BeforeLast('(') + "(" +
                                KeyUtils::getHotkeyLabel("TEXTZOOM_PLUS_KEY") + ")";
      EXPECT_EQ(in->GetToolTipText(), expected) << c.level;
    }
  }
}

TEST_F(MainFrameWindow, SaveOptionsStartFromTheSettingsAndStoreTheirChecks) {
  mainPrefs->ChangePref(SAVE_WITH_TIMESTAMPS, false);
  mainPrefs->ChangePref(SAVE_WITH_PARAGRAPH_NUMBERING, false);
  build();
  // The event goes straight to the frame with the check box's id, and its int is the new check
  // state. It is handled before ProcessWindowEvent() returns, so the setting can be read on the
  // next line, and the same event object serves for both states.
  wxCommandEvent tick(wxEVT_CHECKBOX, MainFrame::SAVE_TIMESTAMPS_ID);
  tick.SetInt(1);
  frame->ProcessWindowEvent(tick);
  EXPECT_EQ(mainPrefs->GetPref(SAVE_WITH_TIMESTAMPS), "1");
  tick.SetInt(0);
  frame->ProcessWindowEvent(tick);
  EXPECT_EQ(mainPrefs->GetPref(SAVE_WITH_TIMESTAMPS), "0");
}

TEST_F(MainFrameWindow, ToolBarMenusOpenOverTheirButtonsBeforeAndAfterTheIdleTimeBuildsThem) {
  build();
  auto hover = [&](int buttonId) {
    BitmapButton* button = frame->getToolButton(buttonId);
    // Hovering is imitated by an enter event sent directly to the button, with no pointer moved.
    // The event object is set by hand, because a hand-made event does not know its sender.
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetEventObject(button);
    button->ProcessWindowEvent(enter);
  };
  // Before the first idle time: the hovered button's menu is built with the others.
  hover(MainFrame::SAVE_ID);
  EXPECT_TRUE(frame->getSavePopup()->IsShown());
  EXPECT_FALSE(frame->getRecentMediaPopup()->IsShown());
  // Put away here so that the last check of this test tells whether the second hover opened it
  // again.
  frame->getSavePopup()->Hide();

  show();
  hover(MainFrame::LOAD_MEDIA_ID);
  EXPECT_TRUE(frame->getRecentMediaPopup()->IsShown());
  EXPECT_FALSE(frame->getSavePopup()->IsShown());
}

TEST_F(MainFrameWindow, SideBarFollowsTheSettingAndItsButton) {
  mainPrefs->ChangePref(SHOW_BAR_LEFT, true);
  build();
  show();
  BitmapButton* toggle = frame->getToolButton(MainFrame::SIDE_BAR_BUTTON_ID);
  EXPECT_TRUE(frame->getSideBar()->IsShown());
  EXPECT_TRUE(toggle->isSelected());
  // The click is a button event given to the frame, so it tests the frame's handler for this id
  // and not the mouse handling of the button.
  wxCommandEvent click(wxEVT_BUTTON, MainFrame::SIDE_BAR_BUTTON_ID);
  frame->ProcessWindowEvent(click);
  EXPECT_FALSE(frame->getSideBar()->IsShown());
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(toggle->GetToolTipText(), "Show options menu");
  frame->enablePreferencesPane(true);
  EXPECT_TRUE(toggle->isSelected());
  EXPECT_EQ(toggle->GetToolTipText(), "Hide options menu");
}

TEST_F(MainFrameWindow, FocusGoesBackToTheEditorThatHadItLast) {
  build();
  // Nothing has had and lost the focus yet, so there is no editor to remember, and focus(nullptr)
  // below has to fall back to the transcript.
  EXPECT_EQ(MainFrame::getLastFocusedEditor(), nullptr);
  show();
  frame->focus(nullptr);
  EXPECT_TRUE(zt::test::waitUntil([] { return wxWindow::FindFocus() == MainFrame::textPanel; }));

  // The focus keys (Ctrl+M memo, Ctrl+E editor by default).
  wxKeyEvent toMemo = key(wxEVT_KEY_DOWN, MainFrame::textPanel, 'M', true);
  // Makes sure the hand-made key is the one bound by default; otherwise a changed binding would
  // look like a focus failure further down.
  ASSERT_TRUE(KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref("KEY_FOCUS_COMMENT"), toMemo));
  frame->onKeyDown(toMemo);
  EXPECT_TRUE(zt::test::waitUntil([] { return wxWindow::FindFocus() == MainFrame::memoCtrl; }));
  wxKeyEvent toEditor = key(wxEVT_KEY_DOWN, MainFrame::memoCtrl, 'E', true);
  frame->onKeyDown(toEditor);
  EXPECT_TRUE(zt::test::waitUntil([] { return wxWindow::FindFocus() == MainFrame::textPanel; }));
  // The memo lost the focus last.
  EXPECT_TRUE(zt::test::waitUntil([] { return MainFrame::getLastFocusedEditor() == MainFrame::memoCtrl; }));
  // From the memo to a tool button and back through the window.
  frame->focus(MainFrame::memoCtrl);
  ASSERT_TRUE(zt::test::waitUntil([] { return wxWindow::FindFocus() == MainFrame::memoCtrl; }));
  frame->getToolButton(135)->SetFocus();
  // The memo must really have lost the focus before focus(nullptr) is called, or the last check
  // would pass on the old focus without anything having been given back.
  ASSERT_TRUE(zt::test::waitUntil([] { return wxWindow::FindFocus() != MainFrame::memoCtrl; }));
  frame->focus(nullptr);
  EXPECT_TRUE(zt::test::waitUntil([] { return wxWindow::FindFocus() == MainFrame::memoCtrl; }));
}

TEST_F(MainFrameWindow, AClosedWindowLeavesNoRememberedEditorBehind) {
  for (const bool memo : {false, true}) {
    SCOPED_TRACE(memo ? "memo focused" : "editor focused");
    build();
    show();
    wxWindow* editor = memo ? static_cast<wxWindow*>(MainFrame::memoCtrl) : MainFrame::textPanel;
    editor->SetFocus();
    ASSERT_TRUE(zt::test::waitUntil([&] { return wxWindow::FindFocus() == editor; }));
    // Destroy() on a top-level window only marks it for deletion, which happens when the event
    // loop is next idle, so events are pumped before frame is expected to be null.
    frame->Destroy();
    zt::test::pumpEvents(50);
    ASSERT_FALSE(frame);
    // The focused editor loses the focus while it is destroyed.
    EXPECT_EQ(MainFrame::getLastFocusedEditor(), nullptr);
  }
}

TEST_F(MainFrameWindow, MessageDialogLocksTheWindowButStillWorks) {
  ProgramFilter filter;
  build();
  show();
  MainFrame::textPanel->SetFocus();
  MessageDlg* dialog = MessageDlg::createNotificationDlg(frame->getMainPanel(), "Note");
  // Filled in while the dialog is open and checked after it has closed. The queued function can
  // take these locals by reference because showModal() keeps this function from returning until
  // then.
  bool keySwallowed = false, clickSwallowed = false, closeRefused = false;
  wxString textDuring;
  // Queued before showModal(), which blocks until the dialog is answered; the function then runs
  // inside the dialog's own event loop, while the input lock is held.
  wxTheApp->CallAfter([&] {
    zt::test::waitUntil([&] { return dialog->IsShownOnScreen(); });
    keySwallowed = zt::test::sendKeyEvent(wxEVT_KEY_DOWN, MainFrame::textPanel, 'x');
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(MainFrame::textPanel);
    clickSwallowed = MainFrame::textPanel->ProcessWindowEvent(press);
    frame->Close();
    // A window that accepted Close() would be deleted only later, so events are pumped before the
    // test decides that the close was refused.
    zt::test::pumpEvents(50);
    closeRefused = frame != nullptr && frame->IsShown();
    textDuring = MainFrame::textPanel->GetValue();
    // The dialog itself takes its key: Return answers it.
    wxWindow* ok = dialog->FindWindow(MESSAGE_ID_OK);
    // A failed assertion leaves only this queued function, not the test; the dialog would then
    // stay open until the watchdog hides it.
    ASSERT_NE(ok, nullptr);
    wxCommandEvent pressed(wxEVT_BUTTON, MESSAGE_ID_OK);
    pressed.SetEventObject(ok);
    ok->ProcessWindowEvent(pressed);
  });
  // Hides the dialog after 8 seconds, so that one nobody answered does not hold up the whole test
  // run.
  wxTimer watchdog;
  watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog->Hide(); });
  watchdog.StartOnce(8000);
  const int result = dialog->showModal();
  // Stopped before the dialog is destroyed, because the timer's handler uses the dialog pointer.
  watchdog.Stop();
  dialog->Destroy();

  EXPECT_EQ(result, MESSAGE_ID_OK);
  EXPECT_TRUE(keySwallowed);
  EXPECT_TRUE(clickSwallowed);
  EXPECT_TRUE(closeRefused);
  EXPECT_EQ(textDuring, "");
  EXPECT_FALSE(InputLock::isLocked());
}

TEST_F(MainFrameWindow, PlayerPositionsWriteTheTitleOncePerTenthOfASecond) {
  build();
  int titles = 0;
  wxString last = frame->GetTitle();
  // In tenths of a second these are 123, 123 and 124. The first changes the title from zero to
  // 12-3, the second leaves it alone and the third makes it 12-4, which gives two changes for
  // three events.
  for (long ms : {12340L, 12399L, 12400L}) {
    wxCommandEvent pos(MEDIA_POS, MEDIA_EVENT_ID);
    pos.SetExtraLong(ms);
    frame->ProcessWindowEvent(pos);
    if (frame->GetTitle() != last) ++titles;
    last = frame->GetTitle();
    if (ms == 12340L) {
      EXPECT_EQ(frame->GetTitle(), "00:00:12-3 / 00:00:00-0 -  Zettora v7.0.6");
    }
  }
  EXPECT_EQ(titles, 2);
  EXPECT_EQ(MainFrame::mediaSliderPanel->getCurTimeLabel()->GetLabel(), "0:00:12-4");

  // The offset is applied to what is shown.
  mainPrefs->ChangePref("OFFSET", "1");
  mainPrefs->ChangePref("OFFSET_TIME", "10000");
  wxCommandEvent later(MEDIA_FAKE_POS, MEDIA_EVENT_ID);
  later.SetExtraLong(5000);
  frame->ProcessWindowEvent(later);
  // The ten-second offset is added to both times: 5 + 10 gives 15 seconds for the position, and 0
  // + 10 gives 10 for the end, as no medium is loaded.
  EXPECT_EQ(frame->GetTitle(), "00:00:15-0 / 00:00:10-0 -  Zettora v7.0.6");
}

TEST_F(MainFrameWindow, AFileDroppedOnAnEditorReachesTheWindowsDropHandler) {
  zt::test::AnsweringQuestions questions;
  UserQuestions::install(&questions);
  build();
  show();
  std::vector<wxString> dropped;
  frame->Bind(
      wxEVT_COMMAND_ENTER,
      [&](wxCommandEvent& event) {
        dropped.push_back(event.GetString());
        // A handler bound later is asked first, so without Skip() the window's own drop handler
        // would not get the event and no notice would follow.
        event.Skip();
      },
      MainFrame::FILE_DROP_ID);
  for (ZtRichTextCtrl* editor : {static_cast<ZtRichTextCtrl*>(MainFrame::textPanel),
                                 MainFrame::memoCtrl}) {
    auto* target = dynamic_cast<RichTextFileDropTarget*>(editor->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxFileDataObject source;
    source.AddFile("/nonexistent/talk.rtf");
    const wxDataFormat format(wxDF_FILENAME);
    // The paths are written out as the toolkit hands them over in a real drop. The buffer has one
    // zero byte more than the data, and the size passed to SetData() leaves that byte out.
    std::vector<char> bytes(source.GetDataSize(format) + 1);
    ASSERT_TRUE(source.GetDataHere(format, bytes.data()));
    ASSERT_TRUE(target->getComposite()->SetData(format, bytes.size() - 1, bytes.data()));
    target->deliver(5, 5, wxDragCopy);
  }
  EXPECT_TRUE(zt::test::waitUntil([&] { return dropped.size() == 2; }));
  EXPECT_EQ(dropped[0], "/nonexistent/talk.rtf");
  // The window tried to open each: the file is not there, and the user is told so.
  EXPECT_TRUE(zt::test::waitUntil([&] { return questions.notices.size() == 2; }));
  // The installed object is a local of this test, so it is taken out before it goes out of scope.
  UserQuestions::install(nullptr);
}

TEST_F(MainFrameWindow, AHotkeyReachesItsActionFromTheMemoTheEditorAndTheSideBar) {
  ProgramFilter filter;
  mainPrefs->ChangePref(SHOW_BAR_LEFT, true);
  build();
  show();
  struct Case {
    wxWindow* from;
    int letter;
    wxWindow* focused;
  } cases[] = {
      {MainFrame::textPanel, 'M', MainFrame::memoCtrl},
      {MainFrame::memoCtrl, 'E', MainFrame::textPanel},
      // Not a key picker of the hotkey page: that one takes the keys as a new binding.
      {frame->getSideBar()->getCloseButton(), 'M', MainFrame::memoCtrl},
  };
  for (const Case& c : cases) {
    c.from->SetFocus();
    zt::test::pumpEvents(30);
    // Asserted because the key is sent to this window as if the user typed there; without the
    // focus the case would not be the one named.
    ASSERT_EQ(wxWindow::FindFocus(), c.from) << static_cast<char>(c.letter);
    EXPECT_TRUE(zt::test::sendKeyEvent(wxEVT_KEY_DOWN, c.from, c.letter, wxMOD_CONTROL))
        << "the hotkey is used up";
    EXPECT_TRUE(zt::test::waitUntil([&] { return wxWindow::FindFocus() == c.focused; }))
        << static_cast<char>(c.letter);
  }
}
