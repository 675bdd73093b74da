// The application's input filter: the lock rule, the remembered press, the help key, the
// global hotkeys handed to the main window, and the autotext and speaker hotkeys that
// insert into the focused editor. A fake stands in for the main window; real editors and
// fields take the focus.
#include "mainwindow/InputFilter.h"

#include "core/AppGlobals.h"
#include "core/GlobalEventCatcher.h"
#include "core/GlobalEventManager.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "input/KeyPickerRules.h"
#include "speakers/SpeakerManager.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace {

// Answers the lock questions from the real InputLock, so a test locks the window just by creating
// a lock object. Everything else the filter hands over is recorded or counted for the test to
// compare afterwards.
class FakeMainWindow : public InputFilterTarget {
 public:
  explicit FakeMainWindow(wxWindow* window) : window(window) {}
  bool isLocked() const override { return InputLock::isLocked(); }
  bool blockEventsFor(wxWindow* target) const override { return InputLock::blocks(window, target); }
  wxWindow* getLockException() const override { return InputLock::getException(); }
  void onKeyDown(wxKeyEvent& event) override {
    // Type and code are copied because the event belongs to the caller and is not kept.
    keys.push_back({event.GetEventType(), event.GetKeyCode()});
  }
  // The toolkit's own calls, in one undo batch, on any rich-text control.
  bool insertIntoEditor(wxWindow* focused, const EditorInsertion& insertion) override {
    // The cast gives null for a plain text field or when nothing has the focus. The false returned
    // then tells the filter that nothing was inserted, and the key goes on as typing.
    auto* editor = wxDynamicCast(focused, wxRichTextCtrl);
    if (!editor) return false;
    // The batch makes text and trailing blank one undo step under the given name, which the tests
    // read back from the undo label.
    editor->BeginBatchUndo(insertion.undoName);
    // The control stacks its styles, so they are ended in reverse order and under the same
    // conditions as they were begun. An End without its Begin would unbalance the stack.
    if (insertion.font.IsOk()) editor->BeginFont(insertion.font);
    if (insertion.colour.IsOk()) editor->BeginTextColour(insertion.colour);
    editor->WriteText(insertion.text);
    if (insertion.colour.IsOk()) editor->EndTextColour();
    if (insertion.font.IsOk()) editor->EndFont();
    // Written after the styles have ended, so the blank does not carry the inserted font or
    // colour.
    if (insertion.blankAfter) editor->WriteText(" ");
    editor->EndBatchUndo();
    return true;
  }
  bool keyForOpeningDialog(wxKeyEvent& event) override {
    if (!dialogOpening) return false;
    dialogKeys.push_back({event.GetEventType(), event.GetKeyCode()});
    return true;
  }
  bool deferClose(wxWindow* closing) override {
    // Puts off only the close of its own window; for another window the filter is told no.
    if (closing != window) return false;
    ++closesDeferred;
    return true;
  }
  void tellInputRefused() override { ++refusals; }
  // Not owned: the fixture creates and destroys the frame.
  wxWindow* window;
  std::vector<std::pair<wxEventType, int>> keys;
  int closesDeferred = 0;
  int refusals = 0;
  bool dialogOpening = false;
  std::vector<std::pair<wxEventType, int>> dialogKeys;
};

// Counts what it is offered; consumes when told to.
class CountingCatcher : public GlobalEventCatcher {
 public:
  explicit CountingCatcher(int type, bool consume = false) : consume(consume) {
    GlobalEventManager::registerCatcher(this, type, false);
  }
  bool handleEvent(wxEvent&) override {
    ++offered;
    // True lets the event go on to the next stage, false makes the filter report it as processed.
    // The offer is counted in both cases.
    return !consume;
  }
  int offered = 0;
  bool consume;
};

// Builds a key event as the toolkit would deliver it. The event object matters most, since the
// filter judges from it which window the input is aimed at.
wxKeyEvent key(wxEventType type, wxWindow* target, int code, bool ctrl = false,
               bool shift = false, bool alt = false) {
  wxKeyEvent e(type);
  e.m_keyCode = code;
  e.m_controlDown = ctrl;
  e.m_shiftDown = shift;
  e.m_altDown = alt;
  // ASCII codes double as their own character; special keys such as F5 (344) produce none.
  e.m_uniChar = code < 128 ? code : WXK_NONE;
  e.SetEventObject(target);
  return e;
}

wxMouseEvent mouse(wxEventType type, wxWindow* target) {
  wxMouseEvent e(type);
  e.SetEventObject(target);
  return e;
}

class InputFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences are globals the filter works with, so they have to exist before the first
    // event is run. TearDown deletes them and resets the pointers for the next test.
    mainPrefs = new PreferenceManager(wxFileName());
    hotKeyPrefs = new PreferenceManager(wxFileName());
    languagePrefs = new PreferenceManager(wxFileName());
    languagePrefs->Add("MANUAL_LINK", "https://manual.example/");
    hotKeyPrefs->Add("HELP_KEY", "340");            // F1
    hotKeyPrefs->Add("PLAY_HOTKEY", "344");         // F5
    hotKeyPrefs->Add("REWIND_HOTKEY", "CTRL+314");  // Ctrl+Left is refused by the picker
    // Bindings are optional modifiers and a decimal toolkit key code, which is the ASCII code for
    // letters and digits: 316 is the right arrow, 84 is T, 52 is 4.
    hotKeyPrefs->Add("FORWARD_HOTKEY", "ALT+316");
    hotKeyPrefs->Add("TIMESTAMP_HOTKEY", "CTRL+84");
    hotKeyPrefs->Add("STOP_HOTKEY", "84");  // a plain letter: never a hotkey
    // The number ties the key to its text: AUTOTEXTKEY_3 inserts AUTOTEXT_3.
    hotKeyPrefs->Add("AUTOTEXTKEY_3", "ALT+52");
    mainPrefs->Add("AUTOTEXT_3", "the third row");

    frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(500, 400));
    editor = new wxRichTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(300, 200));
    field = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 220), wxSize(200, 30));
    zt::test::showAndWait(frame);
    target = std::make_unique<FakeMainWindow>(frame);
    // Collects the addresses instead of starting a browser.
    filter.setLinkOpener([this](const wxString& url) { opened.push_back(url); });
  }
  void TearDown() override {
    // Destroy only queues a top-level window for deletion. Pumping events carries it out while the
    // preferences still exist.
    frame->Destroy();
    zt::test::pumpEvents();
    // The speaker manager is a singleton, so its speakers would otherwise live on into the next
    // test.
    SpeakerManager::getInstance()->clearSpeakers();
    delete mainPrefs;
    delete hotKeyPrefs;
    delete languagePrefs;
    mainPrefs = hotKeyPrefs = languagePrefs = nullptr;
  }

  // Without a target the filter gets null, as before the main window exists.
  int run(wxEvent& event, bool withTarget = true) {
    return filter.filter(event, withTarget ? target.get() : nullptr);
  }

  InputFilter filter;
  wxFrame* frame = nullptr;
  wxRichTextCtrl* editor = nullptr;
  wxTextCtrl* field = nullptr;
  std::unique_ptr<FakeMainWindow> target;
  std::vector<wxString> opened;
};

// SKIP lets the event go on to its window; PROCESSED ends it in the filter.
constexpr int SKIP = InputFilter::SKIP;
constexpr int PROCESSED = InputFilter::PROCESSED;

}  // namespace

TEST(KeyPickerRules, OnlyUsableCombinationsCanBeHotkeys) {
  struct Case {
    int code;
    bool ctrl, shift, alt;
    bool valid;
  } cases[] = {
      {'A', false, false, false, false},     {WXK_F1, false, false, false, true},
      {WXK_F12, false, true, false, true},   {WXK_F12 + 1, false, false, false, false},
      {'S', false, true, false, false},      {'S', true, false, false, true},
      {'C', true, false, false, false},      {'Z', true, false, false, false},
      {WXK_LEFT, true, false, false, false}, {WXK_DELETE, true, false, false, false},
      {WXK_BACK, true, false, false, false}, {'C', true, true, false, true},
      {WXK_LEFT, false, false, true, true},  {'1', false, false, true, true},
  };
  // Function keys up to F12 may stand alone or with Shift, while a character needs Ctrl or Alt, as
  // Shift+S is just a capital. Ctrl with C, Z, Left, Delete or Backspace is refused, yet
  // Ctrl+Shift+C passes.
  for (const Case& c : cases) {
    KeyUtils::KeyPress press;
    press.keyCode = c.code;
    press.ctrl = c.ctrl;
    press.shift = c.shift;
    press.alt = c.alt;
    EXPECT_EQ(KeyPickerRules::isValidHotkey(press), c.valid)
        << c.code << " ctrl " << c.ctrl << " shift " << c.shift << " alt " << c.alt;
  }
  // AltGr typing "@" (GTK reports Control and Alt) is text.
  KeyUtils::KeyPress altGr;
  altGr.keyCode = 'Q';
  altGr.ctrl = altGr.alt = true;
  altGr.unicodeKey = '@';
  EXPECT_FALSE(KeyPickerRules::isValidHotkey(altGr));
}

TEST_F(InputFilterTest, GlobalHotkeysGoToTheMainWindowOnlyWhenUsableAndPresent) {
  wxKeyEvent play = key(wxEVT_KEY_DOWN, editor, WXK_F5);
  EXPECT_EQ(run(play, false), SKIP) << "no main window yet";
  EXPECT_EQ(run(play), PROCESSED);
  // Aimed at the plain text field: unlike the inserting hotkeys, a global one does not depend on a
  // rich-text editor.
  wxKeyEvent stampKey = key(wxEVT_KEY_DOWN, field, 'T', true);
  EXPECT_EQ(run(stampKey), PROCESSED);
  ASSERT_EQ(target->keys.size(), 2u);
  EXPECT_EQ(target->keys[1].second, 'T');

  // Bound to a plain letter and to Ctrl+Left: the picker refuses both, so they type.
  wxKeyEvent letter = key(wxEVT_KEY_DOWN, editor, 'T');
  EXPECT_EQ(run(letter), SKIP);
  wxKeyEvent ctrlLeft = key(wxEVT_KEY_DOWN, editor, WXK_LEFT, true);
  EXPECT_EQ(run(ctrlLeft), SKIP);
  EXPECT_EQ(target->keys.size(), 2u);

  // A release reaches the window only for rewind and forward.
  wxKeyEvent forwardUp = key(wxEVT_KEY_UP, editor, WXK_RIGHT, false, false, true);
  EXPECT_EQ(run(forwardUp), PROCESSED);
  wxKeyEvent playUp = key(wxEVT_KEY_UP, editor, WXK_F5);
  // The release goes on to the editor although the press of the same key was taken.
  EXPECT_EQ(run(playUp), SKIP);
  ASSERT_EQ(target->keys.size(), 3u);
  EXPECT_EQ(target->keys[2].first, wxEVT_KEY_UP);
}

TEST_F(InputFilterTest, HelpKeyOpensTheManualUnlessLocked) {
  wxKeyEvent help = key(wxEVT_KEY_DOWN, editor, WXK_F1);
  EXPECT_EQ(run(help), PROCESSED);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://manual.example/");

  wxFrame dialog(nullptr, wxID_ANY, "dialog");
  InputLock lock(&dialog);
  // The result is PROCESSED with and without the lock, so only the unchanged count of opened
  // addresses shows that the manual stayed shut.
  EXPECT_EQ(run(help), PROCESSED) << "aimed at the main window outside the dialog";
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(InputFilterTest, ModalLockSwallowsInputOnTheMainWindowButNotInTheDialog) {
  // A child of the main frame, so the lock rule has to tell the dialog's own fields from the rest
  // of the frame's descendants.
  auto* dialog = new wxFrame(frame, wxID_ANY, "dialog");
  auto* dialogField = new wxTextCtrl(dialog, wxID_ANY);
  CountingCatcher downCatcher(wxEVT_KEY_DOWN);
  {
    InputLock lock(dialog);
    wxMouseEvent click = mouse(wxEVT_LEFT_DOWN, editor);
    EXPECT_EQ(run(click), PROCESSED);
    wxKeyEvent typed = key(wxEVT_KEY_DOWN, editor, 'a');
    EXPECT_EQ(run(typed), PROCESSED);
    wxKeyEvent hooked = key(wxEVT_CHAR_HOOK, editor, 'Z', true);
    EXPECT_EQ(run(hooked), PROCESSED);
    wxCloseEvent close(wxEVT_CLOSE_WINDOW);
    close.SetEventObject(frame);
    EXPECT_EQ(run(close), PROCESSED);
    // The lock rule comes before the catchers, so a refused key is not offered to them.
    EXPECT_EQ(downCatcher.offered, 0);
    // The user is told of the click and of the key press (its char hook), once each.
    EXPECT_EQ(target->refusals, 2);

    // Inside the dialog the catchers see the key, and then it goes on; no hotkey runs.
    wxKeyEvent inDialog = key(wxEVT_KEY_DOWN, dialogField, WXK_F5);
    // F5 is the play hotkey, but under the lock it is left to the dialog's field.
    EXPECT_EQ(run(inDialog), SKIP);
    EXPECT_EQ(downCatcher.offered, 1);
    // Paint and other events are not lock types: they pass.
    wxIdleEvent paint;
    paint.SetEventObject(editor);
    EXPECT_EQ(run(paint), SKIP);
  }
  EXPECT_TRUE(target->keys.empty());
  // The lock ended with its block, so the same key on the main window is a hotkey again.
  wxKeyEvent afterwards = key(wxEVT_KEY_DOWN, editor, WXK_F5);
  EXPECT_EQ(run(afterwards), PROCESSED);
  dialog->Destroy();
}

TEST_F(InputFilterTest, LockWithoutExceptionWindowBlocksNothingButWithholdsHotkeys) {
  // Null names no window that stays usable, so there is nothing to block the others in favour of.
  // The window still counts as locked, and that alone withholds the hotkeys.
  InputLock conversion(nullptr);
  wxMouseEvent click = mouse(wxEVT_LEFT_DOWN, editor);
  EXPECT_EQ(run(click), SKIP);
  wxKeyEvent stampKey = key(wxEVT_KEY_DOWN, editor, 'T', true);
  EXPECT_EQ(run(stampKey), SKIP);
  EXPECT_TRUE(target->keys.empty());
}

TEST_F(InputFilterTest, ReleaseOfAPressFromBeforeTheLockPassesUntouched) {
  // Consumes what it is offered, so a release that reached it would come back as PROCESSED instead
  // of SKIP.
  CountingCatcher upCatcher(wxEVT_LEFT_UP, true);
  auto* dialog = new wxFrame(frame, wxID_ANY, "dialog");
  wxMouseEvent press = mouse(wxEVT_LEFT_DOWN, field);
  // Pressed while unlocked: the filter remembers the window. The control that saw this press still
  // waits for its release, even if a dialog locks the window in between.
  EXPECT_EQ(run(press), SKIP);
  {
    InputLock lock(dialog);
    wxMouseEvent release = mouse(wxEVT_LEFT_UP, field);
    EXPECT_EQ(run(release), SKIP);
    EXPECT_EQ(upCatcher.offered, 0) << "not offered to the catchers";
    // The memory is spent: a second release on the same window meets the lock rule.
    wxMouseEvent again = mouse(wxEVT_LEFT_UP, field);
    EXPECT_EQ(run(again), PROCESSED);
    wxMouseEvent noObject(wxEVT_LEFT_UP);
    // Without an event object there is no window to judge. The consuming catcher would have made
    // this PROCESSED, so the event passes before the catchers are asked.
    EXPECT_EQ(run(noObject), SKIP);
  }
  dialog->Destroy();
}

TEST_F(InputFilterTest, AutotextHotkeyInsertsIntoTheFocusedEditorOnly) {
  editor->SetFocus();
  ASSERT_TRUE(zt::test::waitUntil([&] { return wxWindow::FindFocus() == editor; }));
  // '4' is code 52, so this is the ALT+52 of AUTOTEXTKEY_3.
  wxKeyEvent row3 = key(wxEVT_KEY_DOWN, editor, '4', false, false, true);
  EXPECT_EQ(run(row3), PROCESSED);
  EXPECT_EQ(editor->GetValue(), "the third row");
  // Anything after the tab in a menu label is the shortcut, which is cut off here.
  EXPECT_EQ(editor->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'),
            "&Undo Add autotext");
  editor->Undo();
  EXPECT_EQ(editor->GetValue(), "");

  field->SetFocus();
  ASSERT_TRUE(zt::test::waitUntil([&] { return wxWindow::FindFocus() == field; }));
  wxKeyEvent inField = key(wxEVT_KEY_DOWN, field, '4', false, false, true);
  // The field is no rich-text control, so the insertion is declined and the key types as usual.
  EXPECT_EQ(run(inField), SKIP);
  EXPECT_EQ(editor->GetValue(), "");

  // A global hotkey on the same combination wins.
  hotKeyPrefs->ChangePref("PLAY_HOTKEY", "ALT+52");
  editor->SetFocus();
  ASSERT_TRUE(zt::test::waitUntil([&] { return wxWindow::FindFocus() == editor; }));
  EXPECT_EQ(run(row3), PROCESSED);
  EXPECT_EQ(editor->GetValue(), "");
  // Both hotkeys would return PROCESSED; the recorded key and the empty editor show which one ran.
  EXPECT_EQ(target->keys.size(), 1u);
}

TEST_F(InputFilterTest, SpeakerHotkeyInsertsTheFirstSpeakersNameWithABlank) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  wxRichTextAttr attr;
  attr.SetFont(wxFontInfo(14).Bold());
  attr.SetTextColour(wxColour(10, 20, 30));
  Speaker* first = speakers->createSpeaker(u8"Jürgen:", 1, 2, 3, attr);
  Speaker* second = speakers->createSpeaker("B:", 1, 2, 3, attr);
  // Both speakers share Ctrl+Shift+J (74 is J), and the first one created must win. The editor
  // then holds one name, with no "B:" in it.
  hotKeyPrefs->Add(first->getHotkeyId(), "CTRL+SHIFT+74");
  hotKeyPrefs->Add(second->getHotkeyId(), "CTRL+SHIFT+74");

  editor->SetFocus();
  ASSERT_TRUE(zt::test::waitUntil([&] { return wxWindow::FindFocus() == editor; }));
  wxKeyEvent press = key(wxEVT_KEY_DOWN, editor, 'J', true, true);
  EXPECT_EQ(run(press), PROCESSED);
  EXPECT_EQ(editor->GetValue(), wxString::FromUTF8(u8"Jürgen: "));
  wxRichTextAttr style;
  // Position 1 lies inside the name, where the speaker's colour and weight apply, not on the
  // blank.
  ASSERT_TRUE(editor->GetStyle(1, style));
  EXPECT_EQ(style.GetTextColour(), wxColour(10, 20, 30));
  EXPECT_TRUE(style.GetFontWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_EQ(editor->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'),
            "&Undo Add speaker");
}

TEST_F(InputFilterTest, AConsumingCatcherEndsProcessingBeforeAnyHotkey) {
  CountingCatcher eater(wxEVT_KEY_DOWN, true);
  wxKeyEvent play = key(wxEVT_KEY_DOWN, editor, WXK_F5);
  EXPECT_EQ(run(play), PROCESSED);
  EXPECT_EQ(eater.offered, 1);
  // A hotkey would return PROCESSED too, so the empty list is what proves that play was not run.
  EXPECT_TRUE(target->keys.empty());
}

// A press reaches the filter first as its char hook, then (unless that was taken) as its
// key-down and character; a dialog still opening is offered the char hook and the release,
// before the catchers and before a modal lock refuses the key.
TEST_F(InputFilterTest, ADialogStillOpeningTakesTheCharHooksAndReleasesBeforeAnyLockOrCatcher) {
  // Lets everything through, so it counts the char hooks without changing any result.
  CountingCatcher hooks(wxEVT_CHAR_HOOK);
  wxKeyEvent hook = key(wxEVT_CHAR_HOOK, editor, WXK_RETURN);
  wxKeyEvent release = key(wxEVT_KEY_UP, editor, WXK_RETURN);
  wxKeyEvent typed = key(wxEVT_CHAR, editor, '7');
  wxKeyEvent down = key(wxEVT_KEY_DOWN, editor, WXK_F5);
  EXPECT_EQ(run(hook), SKIP);
  EXPECT_EQ(run(release), SKIP);
  // While no dialog is opening the target declines the keys, and they take their normal way.
  EXPECT_TRUE(target->dialogKeys.empty());

  target->dialogOpening = true;
  EXPECT_EQ(run(hook), PROCESSED);
  EXPECT_EQ(run(release), PROCESSED);
  EXPECT_EQ(hooks.offered, 1) << "a key the dialog took goes to no catcher";
  // Characters and key-downs are never offered: a hotkey pressed meanwhile is carried out.
  EXPECT_EQ(run(typed), SKIP);
  EXPECT_EQ(run(down), PROCESSED);
  ASSERT_EQ(target->keys.size(), 1u);
  EXPECT_EQ(target->keys[0].second, WXK_F5);

  auto* dialog = new wxFrame(frame, wxID_ANY, "dialog");
  {
    InputLock lock(dialog);
    // The hook is aimed at the main window's editor, which the lock would refuse and report to the
    // user. It is taken because the opening dialog is asked first.
    EXPECT_EQ(run(hook), PROCESSED);
    EXPECT_EQ(target->refusals, 0) << "a key the dialog took is no refused key";
  }
  dialog->Destroy();
  // The hook and release from before the dialog was opening are missing here; the last hook is the
  // one taken under the lock.
  const std::vector<std::pair<wxEventType, int>> expected = {
      {wxEVT_CHAR_HOOK, WXK_RETURN}, {wxEVT_KEY_UP, WXK_RETURN}, {wxEVT_CHAR_HOOK, WXK_RETURN}};
  EXPECT_EQ(target->dialogKeys, expected);
}

TEST_F(InputFilterTest, ACloseRequestDuringLongWorkIsPutOffAndUnderAModalDialogSwallowed) {
  CountingCatcher closes(wxEVT_CLOSE_WINDOW);
  wxCloseEvent close(wxEVT_CLOSE_WINDOW);
  close.SetEventObject(frame);
  EXPECT_EQ(run(close), SKIP) << "unlocked: the window closes now";
  {
    // A lock without an exception window stands for long work: the close is handed to the target
    // to put off, not dropped.
    InputLock work(nullptr);
    EXPECT_EQ(run(close), PROCESSED);
    EXPECT_EQ(target->closesDeferred, 1);
  }
  {
    auto* dialog = new wxFrame(frame, wxID_ANY, "dialog");
    InputLock modal(dialog);
    EXPECT_EQ(run(close), PROCESSED);
    EXPECT_EQ(target->closesDeferred, 1) << "swallowed, not put off";
    // Deletion is only queued, so the window outlives the lock that still names it.
    dialog->Destroy();
  }
  // Of the three close requests only the unlocked first one got as far as the catchers.
  EXPECT_EQ(closes.offered, 1);
}
