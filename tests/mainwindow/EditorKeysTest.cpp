// The editors' standard editing keys as a user presses them: real X key events (the X test
// extension) into the real main window, the text read back from the editor and the
// clipboard read by an X client of the test's own, as another program pastes it.
#include "MainFrameFixture.h"
#include "XKeyboard.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "dialogs/ZtDialog.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "editor/Mnemonics.h"
#include "support/PrivateDisplay.h"
#include "support/XClipboard.h"

#include <optional>
#include <string>
#include <vector>

#include <gdk/gdkx.h>
#include <wx/clipbrd.h>

namespace {

using zt::test::pumpEvents;
using zt::test::waitUntil;

class EditorKeys : public zt::test::MainFrameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(zt::test::startWindowManager()); }

  void SetUp() override {
    MainFrameTest::SetUp();
    build(wxSize(1100, 800));
    show();
  }

  // The main window active and the editor holding the keyboard focus, so the X server
  // delivers the test's keys to it.
  bool focusEditor(ZtRichTextCtrl* editor) {
    frame->Raise();
    editor->SetFocus();
    return waitUntil([&] { return frame->IsActive() && wxWindow::FindFocus() == editor; });
  }

  static std::string text(ZtRichTextCtrl* editor) {
    return std::string(editor->GetValue().utf8_str());
  }

  // Asks until the clipboard holds the text: the program takes the clipboard over when
  // it has handled the key, which may come after the question.
  bool clipboardHolds(const std::string& expected) {
    return waitUntil([&] {
      lastClipboard = clipboardReader.read([] { pumpEvents(5); }).value_or("<none>");
      return lastClipboard == expected;
    });
  }

  std::string lastClipboard;

  zt::test::ProgramFilter filter;
  zt::test::XKeyboard keyboard;
  zt::test::XClipboardReader clipboardReader;
};

struct KeyStep {
  const char* key;
  std::vector<std::string> modifiers;
  const char* textAfter;
  const char* clipboardAfter;  // null: not read
};

// Copy, cut and paste go through the clipboard other programs see; undo and redo step
// the shared history (the two pastes are its newest steps).
const KeyStep STANDARD_KEYS[] = {
    {"a", {"ctrl"}, "alpha", nullptr},
    {"c", {"ctrl"}, "alpha", "alpha"},
    {"End", {}, "alpha", nullptr},
    {"space", {}, "alpha ", nullptr},
    {"x", {"ctrl"}, "alpha ", "alpha"},  // nothing selected: nothing cut
    {"a", {"ctrl"}, "alpha ", nullptr},
    {"x", {"ctrl"}, "", "alpha "},
    {"v", {"ctrl"}, "alpha ", nullptr},
    {"v", {"ctrl"}, "alpha alpha ", nullptr},
    {"z", {"ctrl"}, "alpha ", nullptr},
    {"y", {"ctrl"}, "alpha alpha ", nullptr},
    {"z", {"ctrl"}, "alpha ", nullptr},
    {"z", {"ctrl", "shift"}, "alpha alpha ", nullptr},
};

TEST_F(EditorKeys, StandardEditingKeysWorkInBothEditors) {
  for (ZtRichTextCtrl* editor : {static_cast<ZtRichTextCtrl*>(MainFrame::textPanel),
                                 MainFrame::memoCtrl}) {
    SCOPED_TRACE(editor == MainFrame::memoCtrl ? "memo editor" : "transcript editor");
    ASSERT_TRUE(focusEditor(editor));
    keyboard.type("alpha");
    ASSERT_TRUE(waitUntil([&] { return text(editor) == "alpha"; })) << text(editor);

    for (const KeyStep& step : STANDARD_KEYS) {
      SCOPED_TRACE(std::string(step.key) + (step.modifiers.empty() ? "" : " with " + step.modifiers[0]) +
                   (step.modifiers.size() > 1 ? "+" + step.modifiers[1] : ""));
      keyboard.press(step.key, step.modifiers);
      EXPECT_TRUE(waitUntil([&] { return text(editor) == step.textAfter; }))
          << "text: \"" << text(editor) << "\"";
      if (step.clipboardAfter) {
        EXPECT_TRUE(clipboardHolds(step.clipboardAfter)) << "clipboard: " << lastClipboard;
      }
    }
    editor->SelectNone();
  }
}

// Keys typed faster than the editor takes them (all queued before the first is handled):
// the text comes in whole and in order, an abbreviation typed within the burst is replaced
// as when typed key by key, and a key that edits (Backspace) acts where it was pressed.
// The burst goes in as a few insertions: up to the first blank (whose word the text before
// it could extend), up to the blank after the abbreviation, and the rest.
TEST_F(EditorKeys, KeysTypedAheadComeInWholeInOrderAndWithTheirAbbreviations) {
  mainPrefs->ChangePref("AUTOTEXT_12", "best regards");
  Mnemonics::getInstance()->setMnemonic(12, "br");
  ZtRichTextCtrl* editor = MainFrame::textPanel;
  ASSERT_TRUE(focusEditor(editor));
  keyboard.type("alpha beta br gamma");
  keyboard.press("BackSpace");
  keyboard.type("x");
  // Every event the keys make is on this program's connection before the first is read.
  XSync(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), False);
  ASSERT_TRUE(waitUntil([&] { return text(editor) == "alpha beta best regards gammx"; }))
      << text(editor);

  // Undone: the "x", the Backspace, and the burst's last piece at once.
  for (int step = 0; step < 3; ++step) editor->Undo();
  EXPECT_EQ(text(editor), "alpha beta best regards ");
  Mnemonics::getInstance()->clear();
}

// Text whose bold characters stand in brackets: "[ab]c" is a bold "ab" and a plain "c".
struct MarkedText {
  std::string text;
  std::vector<bool> bold;
};

MarkedText unmark(const std::string& marked) {
  MarkedText result;
  bool bold = false;
  for (char c : marked) {
    if (c == '[' || c == ']') {
      bold = c == '[';
      continue;
    }
    result.text += c;
    result.bold.push_back(bold);
  }
  return result;
}

struct PasteCase {
  const char* name;
  const char* text;  // the editor's text before the keys; its first character is bold
  std::vector<KeyStep> steps;
  const char* result;  // marked text after the steps and a typed "Z"
};

// A paste inserts what was copied, no more: the paragraph ends a selection takes in come
// back (also between the paragraphs of everything selected), the end of the last
// paragraph, which Select all takes in although no line break follows it, does not.
const PasteCase PASTE_CASES[] = {
    {"everything",
     "hello",
     {{"a", {"ctrl"}, "hello", nullptr},
      {"c", {"ctrl"}, "hello", "hello"},
      {"End", {"ctrl"}, "hello", nullptr},
      {"space", {}, "hello ", nullptr},
      {"v", {"ctrl"}, "hello hello", nullptr}},
     "[h]ello [h]elloZ"},
    {"everything of two paragraphs",
     "ab\ncd",
     {{"a", {"ctrl"}, "ab\ncd", nullptr},
      {"c", {"ctrl"}, "ab\ncd", "ab\ncd"},
      {"End", {"ctrl"}, "ab\ncd", nullptr},
      {"space", {}, "ab\ncd ", nullptr},
      {"v", {"ctrl"}, "ab\ncd ab\ncd", nullptr}},
     "[a]b\ncd [a]b\ncdZ"},
    {"everything cut",
     "hello",
     {{"a", {"ctrl"}, "hello", nullptr},
      {"x", {"ctrl"}, "", "hello"},
      {"v", {"ctrl"}, "hello", nullptr},
      {"v", {"ctrl"}, "hellohello", nullptr}},
     "[h]ello[h]elloZ"},
    {"a paragraph up to its end",
     "ab\ncd",
     {{"Home", {"ctrl"}, "ab\ncd", nullptr},
      {"End", {"shift"}, "ab\ncd", nullptr},
      {"c", {"ctrl"}, "ab\ncd", "ab"},
      {"End", {"ctrl"}, "ab\ncd", nullptr},
      {"v", {"ctrl"}, "ab\ncdab", nullptr}},
     "[a]b\ncd[a]bZ"},
    {"a paragraph with its break",
     "ab\ncd",
     {{"Home", {"ctrl"}, "ab\ncd", nullptr},
      {"Down", {"shift"}, "ab\ncd", nullptr},
      {"c", {"ctrl"}, "ab\ncd", "ab\n"},
      {"End", {"ctrl"}, "ab\ncd", nullptr},
      {"v", {"ctrl"}, "ab\ncdab\n", nullptr}},
     "[a]b\ncd[a]b\nZ"},
};

bool isBoldAt(ZtRichTextCtrl* editor, long position) {
  wxRichTextAttr style;
  return editor->GetStyle(position, style) && style.HasFontWeight() &&
         style.GetFontWeight() == wxFONTWEIGHT_BOLD;
}

TEST_F(EditorKeys, PasteInsertsExactlyWhatWasCopiedInBothEditors) {
  // One case; a failed step ends it, and the next case starts afresh.
  auto run = [&](ZtRichTextCtrl* editor, const PasteCase& paste) {
    editor->newText();
    {  // "-" until this case copies: the clipboard checks wait for the copy itself
      wxClipboardLocker locker;
      ASSERT_TRUE(!!locker);
      wxTheClipboard->SetData(new wxTextDataObject("-"));
    }
    ASSERT_TRUE(focusEditor(editor));
    editor->SetValue(wxString::FromUTF8(paste.text));
    editor->SetInsertionPointEnd();
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    editor->SetStyle(0, 1, bold);

    for (const KeyStep& step : paste.steps) {
      SCOPED_TRACE(std::string(step.key) + (step.modifiers.empty() ? "" : " with " + step.modifiers[0]));
      keyboard.press(step.key, step.modifiers);
      ASSERT_TRUE(waitUntil([&] { return text(editor) == step.textAfter; }, 5000))
          << "text: \"" << text(editor) << "\"";
      if (step.clipboardAfter) {
        ASSERT_TRUE(clipboardHolds(step.clipboardAfter)) << "clipboard: " << lastClipboard;
      }
    }
    keyboard.type("Z");
    const MarkedText expected = unmark(paste.result);
    ASSERT_TRUE(waitUntil([&] { return text(editor) == expected.text; }, 5000))
        << "text: \"" << text(editor) << "\"";
    for (size_t i = 0; i < expected.text.size(); ++i) {
      if (expected.text[i] == '\n') continue;
      EXPECT_EQ(isBoldAt(editor, static_cast<long>(i)), expected.bold[i])
          << "character " << i << " of \"" << expected.text << "\"";
    }
  };

  for (ZtRichTextCtrl* editor : {static_cast<ZtRichTextCtrl*>(MainFrame::textPanel),
                                 MainFrame::memoCtrl}) {
    for (const PasteCase& paste : PASTE_CASES) {
      SCOPED_TRACE(std::string(editor == MainFrame::memoCtrl ? "memo editor: " : "transcript editor: ") +
                   paste.name);
      run(editor, paste);
    }
  }
}

TEST_F(EditorKeys, StandardEditingKeysDoNothingWhileADialogHoldsTheInputLock) {
  ZtRichTextCtrl* editor = MainFrame::textPanel;
  ASSERT_TRUE(focusEditor(editor));
  keyboard.type("alpha");
  ASSERT_TRUE(waitUntil([&] { return text(editor) == "alpha"; }));
  keyboard.press("a", {"ctrl"});
  keyboard.press("c", {"ctrl"});
  ASSERT_TRUE(clipboardHolds("alpha")) << lastClipboard;
  editor->SetValue("beta");
  editor->SelectAll();

  // The dialog is no toolkit-modal window: the user can still bring the main window to
  // the front and type into it while the dialog waits.
  auto* dialog = new ZtDialog(frame, wxDefaultPosition, wxSize(200, 100));
  bool focused = false, stillModal = false;
  wxTheApp->CallAfter([&] {
    focused = focusEditor(editor);
    if (focused) {
      for (const char* key : {"x", "v", "z", "a"}) keyboard.press(key, {"ctrl"});
      keyboard.press("z", {"ctrl", "shift"});
      pumpEvents(300);
    }
    stillModal = dialog->isModal();
    dialog->Hide();
  });
  dialog->showModal();
  dialog->Destroy();

  ASSERT_TRUE(focused);
  EXPECT_TRUE(stillModal);
  EXPECT_EQ(text(editor), "beta");
  EXPECT_TRUE(clipboardHolds("alpha")) << "nothing was cut: " << lastClipboard;

  // The same keys pass once the dialog is gone.
  ASSERT_TRUE(focusEditor(editor));
  keyboard.press("a", {"ctrl"});
  keyboard.press("x", {"ctrl"});
  EXPECT_TRUE(waitUntil([&] { return text(editor).empty(); })) << text(editor);
  EXPECT_TRUE(clipboardHolds("beta")) << lastClipboard;
}

}  // namespace

// The recent-transcripts menu opened by its key never takes the keyboard: Escape closes it
// and the next keys go on into the editor as before.
TEST_F(EditorKeys, EscapeClosesTheRecentTranscriptsMenuAndTypingGoesOn) {
  ZtRichTextCtrl* editor = MainFrame::textPanel;
  // A menu closes when its window moves: the window manager's placement of the window
  // just shown comes first.
  ASSERT_FALSE(zt::test::waitPlaced(frame).IsEmpty());
  ASSERT_TRUE(focusEditor(editor));
  ZtLastFilesMenuPopup* menu = frame->getRecentTranscriptsPopup();
  {
    zt::test::EventWatch released(wxEVT_KEY_UP);
    keyboard.press("t", {"alt"});
    ASSERT_TRUE(released.waitFor(2));
  }
  ASSERT_TRUE(menu->IsShown()) << "the menu did not open, or closed by itself";

  keyboard.press("Escape");
  EXPECT_TRUE(waitUntil([&] { return !menu->IsShown(); }));
  keyboard.type("ok");
  EXPECT_TRUE(waitUntil([&] { return text(editor) == "ok"; })) << text(editor);
  EXPECT_EQ(wxWindow::FindFocus(), editor);
}
