// The fixed page width on a long transcript: the switch walks every run in stretches, with
// the windows painting between them as the main window lets them, the paragraphs around
// the view last; it keeps the reader's paragraph at the top, is no step of the undo
// history, and leaves the text as the toolkit lays it out.
#include "documents/RtfReaderTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "editor/PaintingSteps.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "speakers/SpeakerManager.h"

#include "LongWrappedText.h"
#include "MemoryPreferences.h"
#include "ShownTextPanel.h"
#include "ToolkitLayoutChecks.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <wx/filename.h>
#include <wx/frame.h>

using namespace zt::test::layout;

namespace {

class FixedPageWidthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    SharedUndoHistory::getInstance().clear();
    panel = zt::test::showFreshTextPanel(frame, "fixed width", wxSize(700, 500), true);
    UserQuestions::install(&answers);
    path = wxFileName::CreateTempFileName("ztfixedwidth");
    wxRemoveFile(path);
    path += ".txt";
    std::ofstream(path.utf8_string(), std::ios::binary) << zt::test::longWrappedText();
    ASSERT_TRUE(panel->loadTranscript(path));
    ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
    atTop = paragraphs(*panel)[1500];
    panel->scroll(atTop->GetPosition().y);
    zt::test::pumpEvents(2);
    ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  }

  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    zt::test::pumpEvents(20);
    SpeakerManager::getInstance()->clearSpeakers();
    wxRemoveFile(path);
    UserQuestions::install(nullptr);
    zt::test::removeMemoryPreferences();
  }

  zt::test::RecordingQuestions answers;
  wxFrame* frame = nullptr;
  TextPanel* panel = nullptr;
  wxString path;
  const wxRichTextParagraph* atTop = nullptr;
};

// Every paragraph once with its runs right after it, and those the view shows after
// every one far from it: a paint between two stretches shows them as they were.
TEST_F(FixedPageWidthTest, AWalkOverTheWholeTextVisitsTheParagraphsAroundTheViewLast) {
  std::vector<wxRichTextObject*> visited;
  panel->processAllRichTextObjects([&](wxRichTextObject* object) { visited.push_back(object); });

  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  std::map<const wxRichTextObject*, size_t> order;
  for (size_t i = 0; i < visited.size(); ++i) {
    ASSERT_TRUE(order.emplace(visited[i], i).second) << "visited twice at " << i;
  }
  size_t runs = 0;
  for (wxRichTextParagraph* paragraph : all) {
    ASSERT_EQ(1u, order.count(paragraph));
    size_t next = order[paragraph] + 1;
    for (wxRichTextObject* run : paragraph->GetChildren()) {
      ASSERT_LT(next, visited.size());
      EXPECT_EQ(run, visited[next++]) << "a run not right after its paragraph";
      ++runs;
    }
  }
  EXPECT_EQ(all.size() + runs, visited.size());

  const wxRichTextParagraph* first = all.front();
  const wxRichTextParagraph* last = all.back();
  for (size_t i = 1500; i < 1503; ++i) {
    EXPECT_GT(order[all[i]], order[first]) << "paragraph " << i;
    EXPECT_GT(order[all[i]], order[last]) << "paragraph " << i;
  }
}

// As the main window switches it: with a PaintingSteps alive, on and off again. Every run
// takes the monospace font at the fitted size, the paragraph at the top stays, and
// neither switch is an undo step or a change of the document.
TEST_F(FixedPageWidthTest, TheSwitchKeepsTheTopParagraphAndStaysOutOfTheUndoHistory) {
  const int offsetBefore = panel->getFontSizeOffset();
  const int historyBefore = SharedUndoHistory::getInstance().size();
  const bool canUndoBefore = panel->CanUndo();
  ASSERT_FALSE(panel->IsModified());
  const wxString mono = Fonts::STANDARD_MONO_FONT.GetFaceName();
  ASSERT_FALSE(mono.empty());

  {
    PaintingSteps steps(panel, "fixed width");
    panel->setStaticWidthMode(true);
  }
  ASSERT_TRUE(panel->isStaticWidthMode());
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  const int size = Fonts::STANDARD_MONO_FONT.GetPointSize() + panel->getFontSizeOffset();
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  for (const wxRichTextParagraph* paragraph : {all.front(), all[1500], all.back()}) {
    for (const wxRichTextObject* run : paragraph->GetChildren()) {
      EXPECT_EQ(mono, run->GetAttributes().GetFontFaceName());
      EXPECT_EQ(size, run->GetAttributes().GetFontSize());
    }
  }
  EXPECT_GT(panel->GetBuffer().GetRightMargin(), TextPanel::RIGHT_MARGIN)
      << "the margin takes the width the fitted zoom leaves";
  ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));

  {
    PaintingSteps steps(panel, "fixed width");
    panel->setStaticWidthMode(false);
  }
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  EXPECT_EQ(offsetBefore, panel->getFontSizeOffset());
  EXPECT_EQ(historyBefore, SharedUndoHistory::getInstance().size());
  EXPECT_EQ(canUndoBefore, panel->CanUndo());
  EXPECT_FALSE(panel->IsModified());
  ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
}

// Keys typed while the switch runs (its progress shows here at once) go into the text
// after it, in order, at the caret.
TEST_F(FixedPageWidthTest, KeysTypedDuringTheSwitchGoInAfterItInOrder) {
  panel->SetFocus();
  panel->SetCaretPosition(atTop->GetRange().GetStart() + 3);
  const long caret = panel->GetCaretPosition();
  const wxString before = panel->GetValue();
  wxSetEnv("ZETTORA_PROGRESS_AFTER_MS", "0");
  zt::test::queueTypedChars(panel, "xyz");
  {
    PaintingSteps steps(panel, "fixed width");
    panel->setStaticWidthMode(true);
  }
  wxUnsetEnv("ZETTORA_PROGRESS_AFTER_MS");
  ASSERT_EQ(panel->GetValue(), before) << "a key went in while the text was restyled";
  ASSERT_TRUE(zt::test::waitUntil([&] { return panel->GetValue().length() == before.length() + 3; }));
  wxString typed = before;
  typed.insert(static_cast<size_t>(caret + 1), "xyz");
  EXPECT_EQ(panel->GetValue(), typed);
}

}  // namespace
