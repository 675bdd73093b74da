// Converting every time stamp and changing the time offset over a long transcript: each
// paragraph a stamp was rewritten in is laid out again a slice at a time, the reader's
// paragraph stays at the top of the view, the text ends as the toolkit's whole layout
// places it, and the undo gives back the file saved before, byte for byte. While the
// stamps are found, keys typed and a command given meanwhile wait for the rewrite's end.
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/ConvertTimeStampCommand.h"
#include "editor/RefreshTimestampOffsetCommand.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"

#include "MemoryPreferences.h"
#include "ShownTextPanel.h"
#include "PreferenceOffsetView.h"
#include "ToolkitLayoutChecks.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <wx/utils.h>
#include <wx/filename.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

using namespace zt::test::layout;

namespace {

// 3,000 paragraphs that wrap into several lines, each with two stamps, the second one
// bold: far beyond the toolkit's delayed-layout threshold.
std::string stampedText() {
  std::string text;
  char stamp[32];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(stamp, sizeof stamp, "#%02d:%02d:%02d-%d#", i / 3600, i / 60 % 60, i % 60, i % 10);
    text += "Speaker " + std::to_string(i % 5) + ": " + stamp + " ";
    for (int w = 0; w < 36; ++w) text += (w % 3 ? "word " : "längere ");
    text += stamp;
    text += "\n";
  }
  return text;
}

// Whether the editor has helper threads to measure text ahead: with more than one
// processor to run on.
bool helpersMeasure() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 1;
}

class LongTextStampCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    mainPrefs->ChangePref("OFFSET", false);
    mainPrefs->ChangePref("OFFSET_TIME", 0L);
    mainPrefs->ChangePref("OFFSET_NEG", false);
    SharedUndoHistory::getInstance().clear();
    panel = zt::test::showFreshTextPanel(frame, "stamps", wxSize(700, 500), true);
    folder = wxFileName::CreateTempFileName("ztlongstamps");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString path = folder + "/long.txt";
    std::ofstream(path.utf8_string(), std::ios::binary) << stampedText();
    ASSERT_TRUE(panel->loadTranscript(path));
  }

  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    zt::test::pumpEvents(20);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    zt::test::removeMemoryPreferences();
  }

  void submit(wxCommand* command) {
    if (auto* convert = dynamic_cast<ConvertTimeStampCommand*>(command)) convert->addEditor(panel);
    if (auto* offset = dynamic_cast<RefreshTimestampOffsetCommand*>(command)) offset->addEditor(panel);
    ASSERT_TRUE(SharedUndoHistory::getInstance().submit(command, true));
  }

  wxFrame* frame = nullptr;
  TextPanel* panel = nullptr;
  wxString folder;
};

wxCommand* newFormat() { return new ConvertTimeStampCommand("#HH:MM:SS-m#", "[HH:MM:SS.mmm]"); }
wxCommand* newOffset() {
  static PreferenceOffsetView page;
  return new RefreshTimestampOffsetCommand(false, 0, false, true, 3723000, false, &page);
}

TEST_F(LongTextStampCommandsTest, EveryStampRewrittenKeepsTheTopParagraphAndIsUndoneToTheSavedFile) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  // The second stamp of each paragraph bold: a rewritten stamp keeps its run's style.
  for (wxRichTextParagraph* p : paragraphs(*panel)) {
    const long end = p->GetRange().GetEnd();
    panel->SetStyle(end - 12, end, [] {
      wxRichTextAttr bold;
      bold.SetFontWeight(wxFONTWEIGHT_BOLD);
      return bold;
    }());
  }
  SharedUndoHistory::getInstance().clear();
  panel->GetBuffer().GetCommandProcessor()->ClearCommands();
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxRichTextParagraph* atTop = paragraphs(*panel)[1500];
  panel->scroll(atTop->GetPosition().y);
  zt::test::pumpEvents(2);
  const wxString savedBefore = folder + "/before.rtf";
  ASSERT_TRUE(panel->SaveFile(savedBefore));
  const wxString textBefore = panel->GetValue();

  struct Case {
    const char* name;
    wxCommand* (*command)();
    const char* firstStampAfter;
    bool keepsWidths;  // digits for digits, in a font whose digits are equally wide
  };
  const Case cases[] = {
      {"a new format", newFormat, "[00:00:00.000]", false},
      {"a time offset", newOffset, "#01:02:03-0#", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(submit(c.command()));
    // A stamp as wide as the one before it leaves its paragraph's lines as they were:
    // nothing is left to lay out (where helper threads measure the new runs; with one
    // processor the slices lay them out).
    if (c.keepsWidths && helpersMeasure()) EXPECT_FALSE(panel->isLayoutPending());
    ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
    EXPECT_TRUE(panel->GetValue().Mid(11).StartsWith(c.firstStampAfter)) << panel->GetValue().Left(40);
    ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
    ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLines(*panel));
    wxRichTextAttr style;
    const wxRichTextParagraph* last = paragraphs(*panel).back();
    ASSERT_TRUE(panel->GetStyle(last->GetRange().GetEnd() - 3, style));
    EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD);

    ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
    if (c.keepsWidths && helpersMeasure()) EXPECT_FALSE(panel->isLayoutPending());
    ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
    ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));
    ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
  }
}

// Whether every paragraph and run of the buffer begins where the one before it ends, and
// the text's own range ends with the last paragraph.
bool numberedWhole(wxRichTextBuffer& buffer) {
  long next = 0;
  for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
    const wxRichTextObject* paragraph = node->GetData();
    if (paragraph->GetRange().GetStart() != next) return false;
    long inner = next;
    for (auto run = static_cast<const wxRichTextCompositeObject*>(paragraph)->GetChildren().GetFirst();
         run; run = run->GetNext()) {
      if (run->GetData()->GetRange().GetStart() != inner) return false;
      inner = run->GetData()->GetRange().GetEnd() + 1;
    }
    next = paragraph->GetRange().GetEnd() + 1;
  }
  return buffer.GetOwnRange().GetEnd() == next - 1;
}

// The windows painted between the steps of a rewrite (the editor stays frozen) find the
// text numbered whole whenever they look: whatever a paint asks of the editor finds each
// position where it is.
TEST_F(LongTextStampCommandsTest, WindowsPaintedDuringARewriteFindTheTextNumberedWhole) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  wxFrame* other = new wxFrame(nullptr, wxID_ANY, "beside", wxDefaultPosition, wxSize(200, 100));
  int paints = 0;
  int broken = 0;
  other->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(other);
    ++paints;
    if (!numberedWhole(panel->GetBuffer())) ++broken;
    other->Refresh(false);  // painted again as often as the windows are painted
  });
  other->Show();
  zt::test::pumpEvents(5);
  wxSetEnv("ZETTORA_PROGRESS_AFTER_MS", "0");
  for (wxCommand* (*command)() : {newFormat, newOffset}) {
    paints = 0;
    ASSERT_NO_FATAL_FAILURE(submit(command()));
    EXPECT_GT(paints, 0) << "the windows were not painted during the rewrite";
  }
  wxUnsetEnv("ZETTORA_PROGRESS_AFTER_MS");
  other->Destroy();
  EXPECT_EQ(broken, 0) << "a paint found the text numbered in part";
  EXPECT_TRUE(numberedWhole(panel->GetBuffer()));
}

// Keys typed while the stamps are found and rewritten go into the text after the rewrite,
// in order, at the caret it leaves; a second stamp command given meanwhile runs after
// them, on the rewritten text, never inside the first one's walk.
TEST_F(LongTextStampCommandsTest, KeysAndASecondCommandGivenDuringARewriteWaitForItsEnd) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  panel->SetFocus();
  // At the start of a paragraph, so that the typed letters split no stamp.
  panel->SetCaretPosition(paragraphs(*panel)[1500]->GetRange().GetStart() - 1);
  const wxString original = panel->GetValue();
  ASSERT_NO_FATAL_FAILURE(submit(newFormat()));
  const wxString converted = panel->GetValue();
  ASSERT_NO_FATAL_FAILURE(submit(newOffset()));
  const wxString both = panel->GetValue();
  ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
  ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
  ASSERT_EQ(panel->GetValue(), original);
  ASSERT_NE(converted, original);
  ASSERT_NE(both, converted);

  // The progress shows at once, so the walk lets the windows paint from its first steps.
  wxSetEnv("ZETTORA_PROGRESS_AFTER_MS", "0");
  zt::test::queueTypedChars(panel, "xyz");
  bool secondDone = false;
  panel->CallAfter([&] {
    submit(newOffset());
    secondDone = true;
  });
  submit(newFormat());
  wxUnsetEnv("ZETTORA_PROGRESS_AFTER_MS");
  ASSERT_EQ(panel->GetValue(), converted) << "a key or the second command went in during the rewrite";
  const long caret = panel->GetCaretPosition();
  ASSERT_TRUE(zt::test::waitUntil([&] { return secondDone; }));
  // The offset keeps each stamp's length: the letters stay where they went in.
  wxString expected = both;
  expected.insert(static_cast<size_t>(caret + 1), "xyz");
  EXPECT_EQ(panel->GetValue(), expected);
}

}  // namespace
