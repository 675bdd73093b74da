// The editors' standard editing keys as a user presses them: real X key events (the X test
// extension) into the real main window, the text read back from the editor and the
// clipboard read by an X client of the test's own, as another program pastes it.
#include "MainFrameFixture.h"
#include "XKeyboard.h"

#include "dialogs/ZtDialog.h"
#include "support/PrivateDisplay.h"
#include "support/XClipboard.h"

#include <optional>
#include <string>
#include <vector>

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
// the shared history (the two pastes are its newest steps). Everything selected holds the
// paragraph's end, so the cut text comes back with a paragraph break.
const KeyStep STANDARD_KEYS[] = {
    {"a", {"ctrl"}, "alpha", nullptr},
    {"c", {"ctrl"}, "alpha", "alpha"},
    {"End", {}, "alpha", nullptr},
    {"space", {}, "alpha ", nullptr},
    {"x", {"ctrl"}, "alpha ", "alpha"},  // nothing selected: nothing cut
    {"a", {"ctrl"}, "alpha ", nullptr},
    {"x", {"ctrl"}, "", "alpha "},
    {"v", {"ctrl"}, "alpha \n", nullptr},
    {"v", {"ctrl"}, "alpha \nalpha \n", nullptr},
    {"z", {"ctrl"}, "alpha \n", nullptr},
    {"y", {"ctrl"}, "alpha \nalpha \n", nullptr},
    {"z", {"ctrl"}, "alpha \n", nullptr},
    {"z", {"ctrl", "shift"}, "alpha \nalpha \n", nullptr},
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
