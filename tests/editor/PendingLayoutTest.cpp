// A long transcript is laid out where the user looks at once and elsewhere a slice at a
// time: right after its load the editor takes keys, goes to the end and saves while the
// rest waits, and the slices end with the layout the toolkit's full layout gives.
#include "documents/RtfReaderTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "editor/BufferOperations.h"
#include "editor/BufferRestyle.h"
#include "editor/LayoutSlicing.h"
#include "editor/OwnRichTextData.h"
#include "editor/PaintingSteps.h"
#include "editor/SharedUndoHistory.h"
#include "editor/SpeakerFontCommand.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include "LongWrappedText.h"
#include "MemoryPreferences.h"
#include "ShownTextPanel.h"
#include "ToolkitLayoutChecks.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <sched.h>
#include <thread>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>

using namespace zt::test::layout;

namespace {

void typeChar(TextPanel* panel, wxChar c) {
  wxKeyEvent event(wxEVT_CHAR);
  event.SetEventObject(panel);
  event.m_keyCode = c;
  event.m_uniChar = c;
  panel->GetEventHandler()->ProcessEvent(event);
}

// Paints the view as a paint event would; the y of its top in the text.
int paintView(TextPanel& panel) {
  wxBitmap bitmap(panel.GetClientSize());
  wxMemoryDC dc(bitmap);
  panel.PrepareDC(dc);
  int x = 0, y = 0;
  panel.CalcUnscrolledPosition(0, 0, &x, &y);
  panel.paint(dc, wxRect(wxPoint(x, y), panel.GetClientSize()));
  return y;
}

// Scrolls the paragraph to the top of the view, and there again once the view is laid
// out, by whole scroll units: the top lies in the paragraph, not in the last line of the
// one above.
void scrollToTheTop(TextPanel& panel, const wxRichTextParagraph& paragraph) {
  int unitX = 0, unit = 1;
  panel.GetScrollPixelsPerUnit(&unitX, &unit);
  for (int round = 0; round < 2; ++round) {
    panel.scroll(paragraph.GetPosition().y + std::max(1, unit) - 1);
    paintView(panel);
  }
}

// Every paragraph and run holds the range the toolkit's numbering of the text gives it,
// and the text its own range: what positions, the layout and saving all go by.
void expectNumberedAsTheToolkit(wxRichTextBuffer& buffer) {
  std::vector<wxRichTextRange> held;
  for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
    held.push_back(node->GetData()->GetRange());
    for (auto run = static_cast<wxRichTextParagraph*>(node->GetData())->GetChildren().GetFirst();
         run; run = run->GetNext())
      held.push_back(run->GetData()->GetRange());
  }
  const wxRichTextRange own = buffer.GetOwnRange();
  buffer.UpdateRanges();
  EXPECT_TRUE(own == buffer.GetOwnRange()) << "the text's range";
  size_t k = 0;
  for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
    ASSERT_TRUE(held[k++] == node->GetData()->GetRange()) << "paragraph at " << k;
    for (auto run = static_cast<wxRichTextParagraph*>(node->GetData())->GetChildren().GetFirst();
         run; run = run->GetNext())
      ASSERT_TRUE(held[k++] == run->GetData()->GetRange()) << "run at " << k;
  }
}

class PendingLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    UserQuestions::install(&answers);
    SharedUndoHistory::getInstance().clear();
    panel = zt::test::showFreshTextPanel(frame, "pending", wxSize(700, 500), true);
    folder = wxFileName::CreateTempFileName("ztpending");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    path = folder + "/long.txt";
    std::ofstream(path.utf8_string(), std::ios::binary) << zt::test::longWrappedText();
    ASSERT_TRUE(panel->loadTranscript(path));
  }

  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    zt::test::pumpEvents(20);
    SpeakerManager::getInstance()->clearSpeakers();
    UserQuestions::install(nullptr);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    zt::test::removeMemoryPreferences();
  }

  zt::test::RecordingQuestions answers;
  wxFrame* frame = nullptr;
  TextPanel* panel = nullptr;
  wxString folder;
  wxString path;
};

}  // namespace

// No event runs between the steps here, so no slice can lay out what they need.
TEST_F(PendingLayoutTest, RightAfterTheLoadKeysTheEndAndASaveWorkWhileTheRestWaits) {
  ASSERT_TRUE(panel->isLayoutPending());
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  ASSERT_EQ(all.size(), 3000u);
  EXPECT_GT(all.front()->GetLines().size(), 1u) << "the view is laid out";
  EXPECT_EQ(all[all.size() / 2]->GetLines().size(), 1u) << "the middle waits";

  // A typed key lands in the text, and the edit does not lay the rest out.
  panel->SetFocus();
  typeChar(panel, 'Q');
  EXPECT_TRUE(panel->GetValue().StartsWith("QSpeaker 0"));
  EXPECT_TRUE(panel->isLayoutPending());

  // Ctrl+End: the last paragraph is laid out for the caret, and the view goes there.
  zt::test::sendKeyEvent(wxEVT_KEY_DOWN, panel, WXK_END, wxMOD_CONTROL);
  EXPECT_GT(paragraphs(*panel).back()->GetLines().size(), 1u);
  EXPECT_TRUE(panel->IsPositionVisible(panel->GetCaretPosition()));
  typeChar(panel, 'Z');
  EXPECT_TRUE(panel->GetValue().EndsWith("2999Z")) << panel->GetValue().Right(20);
  EXPECT_TRUE(panel->isLayoutPending());

  // A save writes the whole text.
  const wxString saved = folder + "/saved.txt";
  ASSERT_TRUE(panel->SaveFile(saved));
  std::ifstream in(saved.utf8_string(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("QSpeaker 0", 0), 0u) << bytes.substr(0, 40);
  EXPECT_NE(bytes.find("2999Z"), std::string::npos) << bytes.substr(bytes.size() - 40);
}

TEST_F(PendingLayoutTest, ThePaintedViewIsLaidOutWhereverItIsScrolledTo) {
  ASSERT_TRUE(panel->isLayoutPending());
  const int middle = paragraphs(*panel)[1500]->GetPosition().y;
  panel->scroll(middle);
  const int y = paintView(*panel);
  int shown = 0;
  for (wxRichTextParagraph* p : paragraphs(*panel)) {
    const int top = p->GetPosition().y;
    if (top + p->GetCachedSize().y < y || top > y + panel->GetClientSize().y) continue;
    ++shown;
    EXPECT_GT(p->GetLines().size(), 1u) << "an estimate in view at " << top;
  }
  EXPECT_GT(shown, 0);
  EXPECT_TRUE(panel->isLayoutPending());
}

TEST_F(PendingLayoutTest, TheSlicesEndWithTheToolkitsOwnLayout) {
  ASSERT_TRUE(panel->isLayoutPending());
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  expectTheToolkitsWholeLayout(*panel);
}

// A slice's change in height goes to the estimates just below it, so that its cost does
// not follow the length of the text behind it: the paragraphs far below stay where they
// were, every paragraph begins where the one above it ends, and the view keeps its line.
TEST_F(PendingLayoutTest, ASliceLeavesTheTextFarBelowItWhereItWas) {
  // Paragraphs of one to eleven lines, which no estimate from their length gets right.
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "Speaker " + std::to_string(i % 5) + ":";
    for (int w = 0; w < 5 + (i * 37) % 110; ++w) text += (w % (2 + i % 5) ? " word" : " längere");
    text += "\n";
  }
  std::ofstream(path.utf8_string(), std::ios::binary) << text;
  ASSERT_TRUE(panel->loadTranscript(path));
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  const wxRichTextParagraph* atTop = all[1500];
  scrollToTheTop(*panel, *atTop);
  ASSERT_TRUE(panel->isLayoutPending());
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  std::vector<int> tops;
  for (const wxRichTextParagraph* p : all) tops.push_back(p->GetPosition().y);
  const int height = panel->GetBuffer().GetCachedSize().y;
  const auto wrappedAbove = [&] {
    return std::count_if(all.begin(), all.begin() + 1000,
                         [](const wxRichTextParagraph* p) { return p->GetLines().size() > 1; });
  };
  const auto wrappedBefore = wrappedAbove();

  for (int slice = 0; slice < 3; ++slice) {
    wxIdleEvent idle;
    panel->GetEventHandler()->ProcessEvent(idle);
  }
  ASSERT_GT(wrappedAbove(), wrappedBefore) << "no slice ran";
  for (std::size_t i = 1; i < all.size(); ++i)
    ASSERT_EQ(all[i]->GetPosition().y, all[i - 1]->GetPosition().y + all[i - 1]->GetCachedSize().y)
        << "paragraph " << i;
  for (std::size_t i = 1000; i < all.size(); ++i) {
    if (i >= 1400 && i < 1700) continue;  // around the view
    ASSERT_EQ(tops[i], all[i]->GetPosition().y) << "paragraph " << i;
  }
  EXPECT_EQ(height, panel->GetBuffer().GetCachedSize().y);
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
}

// A slice ends at its time budget whatever its count (here none: each stops after its
// first paragraph). Meanwhile every paragraph begins where the one above it ends and the
// view keeps its line; the slices end with the toolkit's whole layout all the same.
TEST_F(PendingLayoutTest, SlicesOutOfTimeStopWhereTheyAreAndEndWithTheToolkitsLayout) {
  panel->setSliceBudget(std::chrono::milliseconds(0));
  ASSERT_TRUE(panel->loadTranscript(path));
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  const wxRichTextParagraph* atTop = all[1500];
  scrollToTheTop(*panel, *atTop);
  ASSERT_TRUE(panel->isLayoutPending());
  const auto laidOut = [&] {
    return std::count_if(all.begin(), all.end(),
                         [](const wxRichTextParagraph* p) { return p->GetLines().size() > 1; });
  };
  const auto laidOutBefore = laidOut();
  for (int slice = 0; slice < 5; ++slice) {
    wxIdleEvent idle;
    panel->GetEventHandler()->ProcessEvent(idle);
  }
  EXPECT_EQ(laidOut(), laidOutBefore + 5);
  for (std::size_t i = 1; i < all.size(); ++i)
    ASSERT_EQ(all[i]->GetPosition().y, all[i - 1]->GetPosition().y + all[i - 1]->GetCachedSize().y)
        << "paragraph " << i;
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
}

// An edit in a long text lays out only its own paragraphs; the text then stands as the
// toolkit's whole layout would place it, near the start, in the middle and at the end.
TEST_F(PendingLayoutTest, AnEditLaysOutItsParagraphsAsTheToolkitsWholeLayoutWould) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  panel->SetFocus();
  const std::string longer(300, 'x');  // wraps into lines of its own
  const struct {
    const char* what;
    std::function<void()> edit;
  } edits[] = {
      {"a key at the end", [&] { panel->SetCaretPosition(panel->GetLastPosition() - 1);
                                 typeChar(panel, 'Z'); }},
      {"a line's worth at the end", [&] { panel->WriteText(longer); }},
      {"a new paragraph at the end", [&] { typeChar(panel, WXK_RETURN); typeChar(panel, 'N'); }},
      {"a key near the start", [&] { panel->SetCaretPosition(5); typeChar(panel, 'Q'); }},
      {"a paragraph split in the middle", [&] {
         panel->SetCaretPosition(panel->GetLastPosition() / 2);
         typeChar(panel, WXK_RETURN);
       }},
      {"two paragraphs joined in the middle", [&] { typeChar(panel, WXK_BACK); }},
      {"three paragraphs deleted near the end", [&] {
         const long end = panel->GetLastPosition();
         panel->Delete(wxRichTextRange(end - 3000, end - 10));
       }},
      {"the deletion undone", [&] { panel->Undo(); }},
      {"paragraphs written in the middle", [&] {
         panel->SetCaretPosition(panel->GetLastPosition() / 3);
         panel->WriteText("one\ntwo " + longer + "\nthree");
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    e.edit();
    EXPECT_FALSE(panel->isLayoutPending()) << "the edit laid out the whole text again";
    ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
  }
}

// The estimate of a paragraph not laid out yet, and the size of the next slice.
TEST(LayoutSlicing, EstimatesFromTheSampleAndKeepsSlicesNearTheTarget) {
  LayoutSlicing slicing;
  slicing.setFallback(20, 50);
  EXPECT_EQ(slicing.estimatedHeight(0), 20) << "an empty paragraph is one line";
  EXPECT_EQ(slicing.estimatedHeight(120), 60);
  // Two paragraphs of 150 characters in 3 lines each: 60 characters fill a line.
  slicing.addSample(150, 120, 3, 48);
  slicing.addSample(150, 120, 3, 48);
  EXPECT_EQ(slicing.estimatedHeight(60), 16);
  EXPECT_EQ(slicing.estimatedHeight(61), 32);
  slicing.clearSamples();
  EXPECT_EQ(slicing.estimatedHeight(120), 60);

  struct Case {
    int laidOut;
    long ms;
    int next;
  };
  for (const Case c : {Case{20, 10, 40},     // cheap: at most twice as many
                       Case{100, 60, 50},    // too long: scaled to the target
                       Case{10, 300, 4},     // very slow paragraphs: never below four
                       Case{3000, 1, 4000}}) {  // never above the cap
    slicing.sliceTook(c.laidOut, c.ms);
    EXPECT_EQ(slicing.nextCount(), c.next) << c.laidOut << " in " << c.ms << " ms";
  }
}

// A paragraph's estimate holds what its own margins and spacing add to its lines, learnt
// from a laid-out paragraph alike in them, and a line holds what the wrapped lines held:
// estimates that come out short push each slice's change through all those below.
TEST(LayoutSlicing, EstimatesAddTheParagraphsOwnBoxToLinesAsFullAsTheWrappedOnes) {
  LayoutSlicing slicing;
  // Paragraphs of two 16-pixel lines whose last line is nearly full: 60 characters wrap.
  slicing.addSample(115, 60, 2, 32);
  slicing.addSample(115, 60, 2, 32);
  EXPECT_EQ(slicing.estimatedHeight(150), 48) << "150 characters take three lines";
  EXPECT_EQ(slicing.estimatedHeight(60), 16);

  LayoutSlicing::BoxKey plain{};
  LayoutSlicing::BoxKey margined{};
  margined[0] = margined[2] = 4;
  EXPECT_FALSE(slicing.boxHeight(margined)) << "no paragraph with these margins laid out yet";
  slicing.learnBox(plain, 0);
  slicing.learnBox(margined, 8);
  ASSERT_TRUE(slicing.boxHeight(margined));
  EXPECT_EQ(slicing.estimatedHeight(100, *slicing.boxHeight(margined)), 40);
  EXPECT_EQ(slicing.estimatedHeight(100, *slicing.boxHeight(plain)), 32);
  slicing.clearSamples();
  EXPECT_FALSE(slicing.boxHeight(margined)) << "a new layout learns its boxes anew";
}

// A slice stops once it has used its time, however many paragraphs its count allows.
TEST(LayoutSlicing, ASliceEndsWhenItsTimeIsUp) {
  using Clock = LayoutSlicing::Clock;
  LayoutSlicing slicing;
  const Clock::time_point start = Clock::now();
  const auto at = [&](long ms) { return start + std::chrono::milliseconds(ms); };
  EXPECT_FALSE(slicing.sliceOverdue(at(10000))) << "no slice under way";
  slicing.beginSlice(start);
  EXPECT_FALSE(slicing.sliceOverdue(at(LayoutSlicing::TARGET_MS - 1)));
  EXPECT_TRUE(slicing.sliceOverdue(at(LayoutSlicing::TARGET_MS)));
  slicing.endSlice();
  EXPECT_FALSE(slicing.sliceOverdue(at(10000))) << "the slice has ended";
}

// A new zoom scale makes every width of the text unknown: the helper threads begin on the
// runs of the first slices as the layout starts, not when the first slice comes (which
// then measured them itself). No event runs here, so no slice can.
TEST_F(PendingLayoutTest, ANewScaleIsMeasuredAheadBeforeItsFirstSlice) {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  ASSERT_EQ(0, sched_getaffinity(0, sizeof(processors), &processors));
  if (CPU_COUNT(&processors) < 2) GTEST_SKIP() << "no helper threads on a single processor";
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  panel->scroll(paragraphs(*panel)[1500]->GetPosition().y);
  zt::test::pumpEvents(2);
  panel->increaseZoom();
  ASSERT_TRUE(panel->isLayoutPending());
  const size_t before = panel->measuredCharacters();
  // The text of a thousand of its paragraphs, far more than the view the zoom laid out.
  const size_t ahead = 1000 * paragraphs(*panel)[0]->GetRange().GetLength();
  bool measured = false;
  for (int poll = 0; poll < 2000 && !measured; ++poll) {
    measured = panel->measuredCharacters() >= before + ahead;
    if (!measured) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(measured) << panel->measuredCharacters() - before << " characters measured";
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  expectTheToolkitsWholeLayout(*panel);
}

// The paragraphs above the view are estimated from this layout's own sample, as those
// below it are: after a zoom step the estimates above the kept paragraph come near their
// layout (this text's paragraphs are all alike), where the font's own line missed it far.
TEST_F(PendingLayoutTest, AZoomStepEstimatesTheParagraphsAboveTheViewFromItsOwnSample) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  panel->SetCaretPosition(all[2000]->GetRange().GetStart());
  panel->scroll(all[2000]->GetPosition().y);
  zt::test::pumpEvents(2);
  panel->increaseZoom();
  ASSERT_TRUE(panel->isLayoutPending());
  long estimated = 0;
  for (std::size_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(0u, panel->laidOutGeneration(*all[i])) << "paragraph " << i << " laid out";
    estimated += all[i]->GetCachedSize().y;
  }
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  long laidOut = 0;
  for (std::size_t i = 0; i < 1000; ++i) laidOut += all[i]->GetCachedSize().y;
  EXPECT_NEAR(double(estimated) / laidOut, 1.0, 0.1) << estimated << " estimated, " << laidOut;
}

// Paragraphs with margins of their own (as those read from the program's RTF have) are
// estimated with them, though the view's sample holds none: estimates short by them
// would push every slice's change in height through all the estimates below.
TEST_F(PendingLayoutTest, AZoomStepEstimatesParagraphsWithTheirOwnMargins) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  for (std::size_t i = 0; i < 2000; ++i) {
    wxTextAttrDimensions& margins = all[i]->GetAttributes().GetTextBoxAttr().GetMargins();
    margins.GetTop().SetValue(4, wxTEXT_ATTR_UNITS_PIXELS);
    margins.GetBottom().SetValue(4, wxTEXT_ATTR_UNITS_PIXELS);
  }
  panel->SetCaretPosition(all[2000]->GetRange().GetStart());
  panel->scroll(all[2000]->GetPosition().y);
  zt::test::pumpEvents(2);
  panel->increaseZoom();
  ASSERT_TRUE(panel->isLayoutPending());
  std::vector<int> estimated;
  for (std::size_t i = 0; i < 1000; ++i) estimated.push_back(all[i]->GetCachedSize().y);
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  long estimatedSum = 0, laidOut = 0;
  for (std::size_t i = 0; i < 1000; ++i) {
    estimatedSum += estimated[i];
    laidOut += all[i]->GetCachedSize().y;
  }
  EXPECT_NEAR(double(estimatedSum) / laidOut, 1.0, 0.03) << estimatedSum << " estimated, " << laidOut;
  expectTheToolkitsWholeLayout(*panel);
}

// Typing at the end of a long text goes into the run before the caret: one undo step per
// key as the toolkit's typing, the caret where the toolkit places it, and the paragraph
// numbers beside the view right after edits that empty or fill a paragraph.
TEST_F(PendingLayoutTest, TypingAtTheEndKeepsUndoCaretAndNumbersAsTheToolkits) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  panel->SetFocus();
  zt::test::sendKeyEvent(wxEVT_KEY_DOWN, panel, WXK_END, wxMOD_CONTROL);
  wxRichTextParagraph* last = paragraphs(*panel).back();
  const size_t runs = last->GetChildCount();
  for (wxChar c : wxString("abc ü")) typeChar(panel, c);
  EXPECT_TRUE(panel->GetValue().EndsWith("2999abc ü")) << panel->GetValue().Right(20);
  EXPECT_EQ(runs, last->GetChildCount()) << "the keys went into the paragraph's run";
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
  panel->Undo();
  EXPECT_TRUE(panel->GetValue().EndsWith("2999")) << panel->GetValue().Right(20);
  panel->Redo();
  EXPECT_TRUE(panel->GetValue().EndsWith("2999abc ü")) << panel->GetValue().Right(20);

  // The caret stands where the toolkit's own search puts it, in a line, at a wrap and at
  // a paragraph's end.
  const long paragraphStart = last->GetRange().GetStart();
  const wxRichTextLine* secondLine = last->GetLines()[1];
  for (long caret : {paragraphStart + 3, secondLine->GetAbsoluteRange().GetStart() - 1,
                     last->GetRange().GetStart() - 1, panel->GetLastPosition() - 1}) {
    SCOPED_TRACE(caret);
    panel->SetCaretPosition(caret);
    panel->wxRichTextCtrl::PositionCaret();
    const wxPoint toolkits = panel->GetCaret()->GetPosition();
    panel->GetCaret()->Move(-50, -50);
    panel->PositionCaret();
    EXPECT_EQ(toolkits, panel->GetCaret()->GetPosition());
  }

  // The numbers beside the view at the end, against a count of every paragraph.
  auto expectNumbers = [&](int lastNumber) {
    std::vector<int> shown;
    panel->forEachVisibleNumberedParagraph(
        [&](int number, wxRichTextParagraph*, bool) { shown.push_back(number); });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(lastNumber, shown.back());
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i - 1] + 1, shown[i]);
  };
  panel->SetCaretPosition(panel->GetLastPosition() - 1);
  panel->ShowPosition(panel->GetLastPosition());
  expectNumbers(3000);
  // The paragraph before the last emptied, the deletion undone, and a new paragraph.
  const wxRichTextParagraph* beforeLast = paragraphs(*panel)[2998];
  // (The range's end is exclusive here: the paragraph keeps only its end.)
  panel->Delete(wxRichTextRange(beforeLast->GetRange().GetStart(),
                                beforeLast->GetRange().GetEnd()));
  ASSERT_EQ(1, paragraphs(*panel)[2998]->GetRange().GetLength());
  expectNumbers(2999);
  panel->Undo();
  expectNumbers(3000);
  panel->SetCaretPosition(panel->GetLastPosition() - 1);
  typeChar(panel, WXK_RETURN);
  typeChar(panel, 'N');
  expectNumbers(3001);
}

// A resize that keeps the view's width (the window manager's frame arriving, a taller
// window) lays nothing out; one that changes it lays the text out again for the new width.
TEST_F(PendingLayoutTest, OnlyAResizeThatChangesTheWidthLaysTheTextOutAgain) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxSize size = panel->GetSize();
  panel->SetSize(wxSize(size.x, size.y + 40));
  zt::test::pumpEvents(5);
  EXPECT_FALSE(panel->GetFullLayoutRequired()) << "a taller view";
  EXPECT_FALSE(panel->isLayoutPending());
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));

  // Narrower, with the view in the middle: the paragraph at the top of the view stays
  // there (the toolkit's road moved the view tens of thousands of characters).
  const wxRichTextParagraph* atTop = paragraphs(*panel)[1500];
  panel->scroll(atTop->GetPosition().y);
  zt::test::pumpEvents(2);
  int offset = 0;
  const int topPosition = panel->getLocialScrollPos(offset);
  ASSERT_EQ(topPosition, atTop->GetRange().GetStart());
  panel->SetSize(wxSize(size.x - 80, size.y + 40));
  zt::test::pumpEvents(5);
  EXPECT_TRUE(panel->GetFullLayoutRequired() || panel->isLayoutPending()) << "a narrower view";
  ASSERT_TRUE(zt::test::waitUntil(
      [&] { return !panel->GetFullLayoutRequired() && !panel->isLayoutPending(); }));
  // Its first line or, at times, the next: the view moves by whole scroll units.
  const int topAfter = panel->getLocialScrollPos(offset);
  EXPECT_TRUE(atTop->GetRange().Contains(topAfter)) << topAfter << " " << topPosition;
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
}

namespace {

wxString replacedEverywhere(wxString text, const wxString& from, const wxString& to) {
  text.Replace(from, to, true);
  return text;
}

// Each paragraph's runs: their texts and their styles.
struct RunShape {
  wxString text;
  wxRichTextAttr style;
};
std::vector<std::vector<RunShape>> runShapes(TextPanel& panel) {
  std::vector<std::vector<RunShape>> shapes;
  for (wxRichTextParagraph* p : paragraphs(panel)) {
    shapes.emplace_back();
    for (auto node = p->GetChildren().GetFirst(); node; node = node->GetNext()) {
      auto* run = wxDynamicCast(node->GetData(), wxRichTextPlainText);
      shapes.back().push_back({run ? run->GetText() : wxString(), node->GetData()->GetAttributes()});
    }
  }
  return shapes;
}

}  // namespace

// Replace all over a long text with bold speaker names: the text a plain replacement
// gives, every run in its own style, laid out as the toolkit would; its undo gives back
// the file saved before, byte for byte, and its redo the replaced text again.
TEST_F(PendingLayoutTest, ReplaceAllKeepsEachRunsStyleAndItsUndoGivesBackTheSavedFile) {
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  for (wxRichTextParagraph* p : paragraphs(*panel)) {
    const long start = p->GetRange().GetStart();
    panel->SetStyle(start, start + 10, bold);  // "Speaker n:"
  }
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxString savedBefore = folder + "/before.rtf";
  ASSERT_TRUE(panel->SaveFile(savedBefore));
  const wxString textBefore = panel->GetValue();
  const auto shapesBefore = runShapes(*panel);
  panel->SetCaretPosition(panel->GetLastPosition() / 2);

  // A name in the bold runs, and a word several times in every paragraph's plain run.
  const struct {
    const char* from;
    const char* to;
  } replacements[] = {{"Speaker 3", "Sprecherin 3"}, {"word", "Wort"}};
  wxString expected = textBefore;
  for (const auto& r : replacements) {
    SCOPED_TRACE(r.from);
    panel->findString(r.from, true, 0, false);
    panel->SelectNone();
    panel->replaceAllSearchStrings(r.to);
    expected = replacedEverywhere(expected, r.from, r.to);
    ASSERT_EQ(panel->GetValue(), expected);
    ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  }
  const auto shapesAfter = runShapes(*panel);
  ASSERT_EQ(shapesAfter.size(), shapesBefore.size());
  for (size_t i = 0; i < shapesBefore.size(); ++i) {
    ASSERT_EQ(shapesAfter[i].size(), shapesBefore[i].size()) << "paragraph " << i;
    for (size_t k = 0; k < shapesBefore[i].size(); ++k) {
      wxString text = shapesBefore[i][k].text;
      for (const auto& r : replacements) text = replacedEverywhere(text, r.from, r.to);
      ASSERT_EQ(shapesAfter[i][k].text, text) << "paragraph " << i << " run " << k;
      ASSERT_TRUE(shapesAfter[i][k].style == shapesBefore[i][k].style) << "paragraph " << i;
    }
  }
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));

  // The paragraphs that come back were laid out for this view: they stand in place at
  // once, as the toolkit's whole layout would place them.
  panel->Undo();
  panel->Undo();
  EXPECT_FALSE(panel->isLayoutPending());
  ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));
  panel->Redo();
  EXPECT_FALSE(panel->isLayoutPending());
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
  EXPECT_EQ(panel->GetValue(), replacedEverywhere(textBefore, "Speaker 3", "Sprecherin 3"));

  // Laid out for another width, they are laid out again.
  panel->SetSize(panel->GetSize() - wxSize(150, 0));
  ASSERT_TRUE(zt::test::waitUntil(
      [&] { return !panel->GetFullLayoutRequired() && !panel->isLayoutPending(); }));
  panel->Redo();
  EXPECT_EQ(panel->GetValue(), expected);
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
}

// Select all and Delete empties a long text in one step; its undo gives back the file
// saved before, byte for byte, laid out as the toolkit would.
TEST_F(PendingLayoutTest, DeletingTheWholeTextIsUndoneToTheSavedFile) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxString savedBefore = folder + "/before.rtf";
  ASSERT_TRUE(panel->SaveFile(savedBefore));
  const wxString textBefore = panel->GetValue();
  panel->SetFocus();
  for (int key : {WXK_DELETE, WXK_BACK}) {
    SCOPED_TRACE(key);
    panel->SelectAll();
    typeChar(panel, key);
    EXPECT_EQ(panel->GetValue(), "");
    EXPECT_EQ(panel->GetLastPosition(), 0);
    typeChar(panel, 'N');
    EXPECT_EQ(panel->GetValue(), "N") << "the emptied text takes keys";
    panel->Undo();
    panel->Undo();
    ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));
  }
}

// Pasting plain text into a long text gives what the toolkit's own paste gives, byte for
// byte once saved, laid out as its whole layout would; the undo gives back the file saved
// before.
TEST_F(PendingLayoutTest, PastedTextLandsAsTheToolkitsPasteAndIsUndoneToTheSavedFile) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxString savedBefore = folder + "/before.rtf";
  ASSERT_TRUE(panel->SaveFile(savedBefore));
  const wxString textBefore = panel->GetValue();
  const wxString longer(wxString::FromUTF8("Wörter "), 60);
  const wxString pastes[] = {"one line", "one\ntwo " + longer + "\nthree", "ends\r\nwith a break\n"};
  for (const wxString& pasted : pastes) {
    SCOPED_TRACE(pasted.Left(20).utf8_string());
    for (long caret : {panel->GetLastPosition() / 2, panel->GetLastPosition() - 1}) {
      SCOPED_TRACE(caret);
      ASSERT_TRUE(wxTheClipboard->Open());
      wxTheClipboard->SetData(new wxTextDataObject(pasted));
      wxTheClipboard->Close();
      auto pasteAndSave = [&](const std::function<void()>& paste, const wxString& path) {
        panel->SetCaretPosition(caret);
        panel->SetDefaultStyleToCursorStyle();
        paste();
        EXPECT_TRUE(panel->SaveFile(path));
        return fileBytes(path);
      };
      const std::string ours = pasteAndSave([&] { panel->Paste(); }, folder + "/ours.rtf");
      wxString expected = textBefore;
      wxString normalized = pasted;
      normalized.Replace("\r\n", "\n");
      expected.insert(static_cast<size_t>(caret + 1), normalized);
      EXPECT_EQ(panel->GetValue(), expected);
      EXPECT_EQ(panel->GetCaretPosition(), caret + static_cast<long>(normalized.length()));
      ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
      // (A paste ending in a line break leaves the caret in a paragraph of its own.)
      EXPECT_TRUE(normalized.EndsWith("\n") || panel->IsPositionVisible(panel->GetCaretPosition()))
          << "the view stays with the pasted text's end while the text above it is laid out";
      ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
      panel->Undo();
      ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));

      // (The toolkit's paste makes a Windows line end two paragraph breaks under GTK;
      // the paste takes it as one.)
      ASSERT_TRUE(wxTheClipboard->Open());
      wxTheClipboard->SetData(new wxTextDataObject(normalized));
      wxTheClipboard->Close();
      const std::string toolkits =
          pasteAndSave([&] { panel->wxRichTextCtrl::Paste(); }, folder + "/toolkits.rtf");
      EXPECT_TRUE(ours == toolkits) << "the saved files differ";
      panel->Undo();
      ASSERT_EQ(panel->GetValue(), textBefore);
      // (The toolkit's undo of some of these leaves paragraphs below the edit a line off
      // until the next whole layout; the next case starts from the toolkit's layout.)
      panel->GetBuffer().Invalidate(wxRICHTEXT_ALL);
      panel->wxRichTextCtrl::LayoutContent();
    }
  }
}

// A megabyte pasted as plain text builds thousands of paragraphs: it reports its progress
// while it builds them, so that the windows paint between pieces, and still lands whole.
TEST_F(PendingLayoutTest, ALongPlainPasteReportsItsProgressWhileItBuildsTheParagraphs) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxString textBefore = panel->GetValue();
  wxString pasted;
  for (int line = 0; line < 5000; ++line) pasted << "line " << line << " of the pasted text\n";
  pasted << "last";
  const long caret = panel->GetLastPosition() - 1;
  panel->SetCaretPosition(caret);
  std::vector<int> heard;
  BufferOperations::pasteText(*panel, "Paste", pasted, [&](int permille) { heard.push_back(permille); });
  wxString expected = textBefore;
  expected.insert(static_cast<size_t>(caret + 1), pasted);
  EXPECT_EQ(panel->GetValue(), expected);
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  EXPECT_GE(std::count_if(heard.begin(), heard.end(), [](int p) { return p > 200 && p < 1000; }), 3)
      << "progress heard while the paragraphs are built";
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(1000, heard.back());
  panel->Undo();
  EXPECT_EQ(panel->GetValue(), textBefore);
}

// Pastes (plain text of many lines, paragraphs copied from the text itself with bold
// names) and a cut, over no selection, a selection within a paragraph, one across many
// paragraphs, one that ends with a paragraph's end and the whole text: each leaves what the
// toolkit's own paste or cut leaves, byte for byte once saved, with the caret where the
// toolkit's leaves it, laid out as its whole layout would; the undo gives back the file
// saved before.
TEST_F(PendingLayoutTest, PastesAndCutsOverASelectionLandAsTheToolkitsAndAreUndone) {
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  for (wxRichTextParagraph* p : paragraphs(*panel)) {
    const long start = p->GetRange().GetStart();
    if (start % 3 == 0) panel->SetStyle(start, start + 10, bold);
  }
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxString savedBefore = folder + "/before.rtf";
  ASSERT_TRUE(panel->SaveFile(savedBefore));
  const wxString textBefore = panel->GetValue();
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  const long middle = all[1500]->GetRange().GetStart();
  const long lastPosition = panel->GetLastPosition();

  enum class Clip { Lines, LinesEndingInABreak, CopiedParagraphs, Cut };
  const struct {
    const char* what;
    long from, to;  // the selection (from == to: none, the caret before `from`)
  } selections[] = {
      {"no selection", middle + 7, middle + 7},
      {"within a paragraph", middle + 3, middle + 20},
      {"across paragraphs", middle + 5, all[1620]->GetRange().GetStart() + 9},
      {"a paragraph with its end", middle, all[1501]->GetRange().GetStart()},
      {"at the text's end", lastPosition, lastPosition},
      {"the whole text", 0, lastPosition},
  };
  // (Text put on the clipboard after the program's own copy takes its place.)
  const Clip clips[] = {Clip::CopiedParagraphs, Clip::Lines, Clip::LinesEndingInABreak,
                        Clip::Cut};
  auto putOnClipboard = [&](Clip clip) {
    const bool copied = clip == Clip::CopiedParagraphs;
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (copied) {
        const long from = all[10]->GetRange().GetStart() + 4;
        panel->SetSelection(from, all[40]->GetRange().GetStart() + 15);
        panel->Copy();
      } else {
        wxString lines = wxString::FromUTF8("erste Zeile\nzweite\n\nvierte ") + wxString('w', 200) +
                         wxString::FromUTF8("\nfünfte");
        if (clip == Clip::LinesEndingInABreak) lines += "\n";
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(lines));
        wxTheClipboard->Close();
      }
      // The X server's late word that an earlier owner lost the clipboard can take the
      // new content away again; it comes now, and the content is put there once more.
      zt::test::pumpEvents(5);
      ASSERT_TRUE(wxTheClipboard->Open());
      const bool holds = wxTheClipboard->IsSupported(
          copied ? wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId())
                 : wxDataFormat(wxDF_UNICODETEXT));
      wxTheClipboard->Close();
      if (holds) return;
    }
    FAIL() << "the clipboard never kept what was put there";
  };
  for (Clip clip : clips) {
    for (const auto& selection : selections) {
      SCOPED_TRACE(::testing::Message() << "clip " << int(clip) << ", " << selection.what);
      struct Result {
        std::string saved;
        wxString text;
        long caret;
      };
      auto editAndSave = [&](bool toolkits, const wxString& path) {
        ASSERT_NO_FATAL_FAILURE(putOnClipboard(clip));
        panel->SelectNone();
        panel->SetCaretPosition(selection.from - 1);
        if (selection.to > selection.from) panel->SetSelection(selection.from, selection.to);
        panel->SetDefaultStyleToCursorStyle();
        if (clip == Clip::Cut) {
          if (toolkits) {
            panel->wxRichTextCtrl::Cut();
          } else {
            panel->Cut();
          }
        } else if (toolkits) {
          panel->wxRichTextCtrl::Paste();
        } else {
          panel->Paste();
        }
      };
      if (clip == Clip::Cut && selection.to == selection.from) continue;
      editAndSave(false, "");
      Result ours{"", panel->GetValue(), panel->GetCaretPosition()};
      ASSERT_TRUE(panel->SaveFile(folder + "/ours.rtf"));
      ours.saved = fileBytes(folder + "/ours.rtf");
      ASSERT_TRUE(zt::test::waitUntil(
          [&] { return !panel->isLayoutPending() && !panel->GetBuffer().IsDirty(); }));
      ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
      panel->Undo();
      ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));

      editAndSave(true, "");
      EXPECT_EQ(ours.text, panel->GetValue());
      EXPECT_EQ(ours.caret, panel->GetCaretPosition());
      ASSERT_TRUE(panel->SaveFile(folder + "/toolkits.rtf"));
      EXPECT_TRUE(ours.saved == fileBytes(folder + "/toolkits.rtf")) << "the saved files differ";
      // The toolkit's edit undone by its own history, which alone holds it.
      panel->GetCommandProcessor()->Undo();
      ASSERT_EQ(panel->GetValue(), textBefore);
      // (The toolkit's undo of some of these leaves paragraphs below the edit a line off
      // until the next whole layout; the next case starts from the toolkit's layout.)
      panel->GetBuffer().Invalidate(wxRICHTEXT_ALL);
      panel->wxRichTextCtrl::LayoutContent();
    }
  }
}

// The whole of a long text with bold names copied: the clipboard's text is the
// selection's, and the copy pasted back over the whole text gives the file saved before,
// byte for byte, laid out as the toolkit would; a second paste takes the same copy.
TEST_F(PendingLayoutTest, ALongCopyPastedOverTheWholeTextGivesItBack) {
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  for (wxRichTextParagraph* p : paragraphs(*panel)) {
    const long start = p->GetRange().GetStart();
    panel->SetStyle(start, start + 10, bold);
  }
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxString savedBefore = folder + "/before.rtf";
  ASSERT_TRUE(panel->SaveFile(savedBefore));
  const wxString textBefore = panel->GetValue();
  for (int paste = 0; paste < 2; ++paste) {
    SCOPED_TRACE(paste);
    panel->SelectAll();
    if (paste == 0) {
      const wxString selected = panel->GetStringSelection();
      panel->Copy();
      ASSERT_TRUE(wxTheClipboard->Open());
      wxTextDataObject copied;
      EXPECT_TRUE(wxTheClipboard->GetData(copied));
      wxTheClipboard->Close();
      EXPECT_TRUE(copied.GetText() == selected) << "the clipboard's text differs";
    }
    panel->Paste();
    ASSERT_NO_FATAL_FAILURE(expectNumberedAsTheToolkit(panel->GetBuffer()));
    ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));
  }
  // The paste's undo and redo put whole texts back in place of each other.
  for (bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undo" : "redo");
    if (undo)
      panel->Undo();
    else
      panel->Redo();
    ASSERT_NO_FATAL_FAILURE(expectNumberedAsTheToolkit(panel->GetBuffer()));
    ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));
  }
  // The first half pasted over the whole: a text of another length, and back.
  const wxRichTextParagraph* middle = paragraphs(*panel)[paragraphs(*panel).size() / 2];
  const long half = middle->GetRange().GetStart();
  panel->SetSelection(0, half);
  const wxString firstHalf = panel->GetStringSelection();
  panel->Copy();
  panel->SelectAll();
  panel->Paste();
  EXPECT_EQ(panel->GetValue(), firstHalf);
  ASSERT_NO_FATAL_FAILURE(expectNumberedAsTheToolkit(panel->GetBuffer()));
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
  panel->Undo();
  ASSERT_NO_FATAL_FAILURE(expectNumberedAsTheToolkit(panel->GetBuffer()));
  ASSERT_NO_FATAL_FAILURE(expectSavedAgain(*panel, textBefore, savedBefore));
}

// Copied at a zoom, every run carries the size it shows less the zoom, whether the size
// is its own, its paragraph's or the basic style's: in a long copy, made between paints,
// as in a short one. A long copy the next copy replaces on the clipboard is freed while
// the window is idle.
TEST_F(PendingLayoutTest, ACopyAtAZoomCarriesTheSizesShownWithoutTheZoom) {
  wxRichTextAttr sized;
  sized.SetFontSize(17);
  std::vector<long> starts;
  for (wxRichTextParagraph* paragraph : paragraphs(*panel)) {
    if (starts.size() % 11 == 3) paragraph->GetAttributes().SetFontSize(9);
    starts.push_back(paragraph->GetRange().GetStart());
  }
  // (A style set with undo puts new paragraphs in place of the ones it changes.)
  for (size_t k = 0; k < starts.size(); k += 7) panel->SetStyle(starts[k], starts[k] + 5, sized);
  const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
  // The size each character shows before the zoom.
  const wxRichTextAttr& basic = panel->GetBasicStyle();
  ASSERT_TRUE(basic.HasFontSize());
  std::vector<int> unzoomed(static_cast<size_t>(panel->GetLastPosition() + 1), 0);
  for (wxRichTextParagraph* paragraph : all) {
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
      const wxRichTextAttr& own = child->GetData()->GetAttributes();
      const int size = own.HasFontSize() ? own.GetFontSize()
                       : paragraph->GetAttributes().HasFontSize()
                           ? paragraph->GetAttributes().GetFontSize()
                           : basic.GetFontSize();
      const wxRichTextRange range = child->GetData()->GetRange();
      for (long at = range.GetStart(); at <= range.GetEnd() && at < long(unzoomed.size()); ++at)
        unzoomed[static_cast<size_t>(at)] = size;
    }
  }
  panel->pushZoom(8);
  ASSERT_EQ(panel->getFontSizeOffset(), 8);
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));

  const struct {
    const char* what;
    long from, to;
  } copies[] = {
      {"the whole text", 0, panel->GetLastPosition()},
      {"a part", all[10]->GetRange().GetStart() + 4, all[40]->GetRange().GetStart() + 15},
  };
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.what);
    panel->SetSelection(copy.from, copy.to);
    panel->Copy();
    std::unique_ptr<wxRichTextBuffer> held(OwnRichTextData::copyOfHeld());
    ASSERT_TRUE(held);
    held->UpdateRanges();
    size_t runs = 0;
    for (auto node = held->GetChildren().GetFirst(); node; node = node->GetNext()) {
      auto* paragraph = static_cast<wxRichTextParagraph*>(node->GetData());
      for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
        const wxRichTextObject* run = child->GetData();
        if (run->GetRange().GetLength() <= 0) continue;
        ++runs;
        const long at = copy.from + run->GetRange().GetStart();
        ASSERT_TRUE(run->GetAttributes().HasFontSize()) << "run at " << at;
        ASSERT_EQ(run->GetAttributes().GetFontSize(), unzoomed[static_cast<size_t>(at)])
            << "run at " << at;
      }
    }
    EXPECT_GT(runs, 30u);
  }
  EXPECT_TRUE(panel->holdsParagraphsToFree()) << "the whole text's copy was freed at once";
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->holdsParagraphsToFree(); }));
  std::unique_ptr<wxRichTextBuffer> held(OwnRichTextData::copyOfHeld());
  ASSERT_TRUE(held);
  EXPECT_EQ(held->GetChildCount(), 31u) << "the clipboard lost the part copied last";

  // Pasted at the end, the part shows the sizes it showed where it was copied, in the
  // zoom; in fixed page width, the mono face at the mono size in the zoom that fits the
  // page.
  const wxFont mono = Fonts::STANDARD_MONO_FONT;
  for (bool fixedWidth : {false, true}) {
    SCOPED_TRACE(fixedWidth ? "fixed page width" : "zoomed");
    if (fixedWidth) panel->setStaticWidthMode(true);
    const long end = panel->GetLastPosition();
    panel->SelectNone();
    panel->SetCaretPosition(end - 1);
    panel->scroll(0);
    panel->Paste();
    EXPECT_TRUE(panel->IsPositionVisible(panel->GetCaretPosition())) << "the view stayed away";
    size_t runs = 0;
    for (wxRichTextParagraph* paragraph : paragraphs(*panel)) {
      if (paragraph->GetRange().GetEnd() < end) continue;
      for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
        const wxRichTextObject* run = child->GetData();
        const long at = run->GetRange().GetStart();
        if (at < end || run->GetRange().GetLength() <= 0) continue;
        ++runs;
        const wxRichTextAttr& style = run->GetAttributes();
        ASSERT_TRUE(style.HasFontSize()) << "run at " << at;
        if (fixedWidth) {
          EXPECT_EQ(style.GetFontFaceName(), mono.GetFaceName()) << "run at " << at;
          ASSERT_EQ(style.GetFontSize(), mono.GetPointSize() + panel->getFontSizeOffset())
              << "run at " << at;
        } else {
          const long from = copies[1].from + (at - end);
          ASSERT_EQ(style.GetFontSize(), unzoomed[static_cast<size_t>(from)] + 8) << "run at " << at;
        }
      }
    }
    EXPECT_GT(runs, 30u);
    panel->Undo();
  }
}

// A command drops the redo steps; the step of a paste over the whole text holds all of a
// text's paragraphs, which are freed while the window is idle, not in the middle of the
// command that dropped them. The text and its layout stay as the command left them.
TEST_F(PendingLayoutTest, AWholeTextDroppedWithTheRedoStepsIsFreedWhenIdle) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  panel->SelectAll();
  panel->Copy();
  panel->Paste();
  panel->Undo();
  const wxString text = panel->GetValue();
  panel->increaseZoom();
  EXPECT_TRUE(panel->holdsParagraphsToFree());
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->holdsParagraphsToFree(); }));
  EXPECT_FALSE(panel->isLayoutPending()) << "freed before the layout's slices were done";
  EXPECT_TRUE(panel->GetValue() == text);
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
  panel->Undo();
  EXPECT_TRUE(panel->GetValue() == text) << "the zoom step's undo";
}

// A long plain paste lets the windows paint between its steps (its progress shows here
// at once); keys typed meanwhile go into the text after it, in order, behind the pasted
// text.
TEST_F(PendingLayoutTest, KeysTypedDuringALongPasteGoInAfterItInOrder) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxString pasted = "first line\nsecond line\nthird line\nfourth line\nfifth";
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(pasted));
  wxTheClipboard->Close();
  panel->SetFocus();
  panel->SetCaretPosition(panel->GetLastPosition() / 2);
  wxString expected = panel->GetValue();
  expected.insert(static_cast<size_t>(panel->GetCaretPosition() + 1), pasted);
  wxSetEnv("ZETTORA_PROGRESS_AFTER_MS", "0");
  zt::test::queueTypedChars(panel, "xyz");
  panel->Paste();
  wxUnsetEnv("ZETTORA_PROGRESS_AFTER_MS");
  ASSERT_EQ(panel->GetValue(), expected) << "a key went in while the text was pasted";
  EXPECT_TRUE(panel->IsPositionVisible(panel->GetCaretPosition())) << "the view stayed away";
  ASSERT_NO_FATAL_FAILURE(expectNumberedAsTheToolkit(panel->GetBuffer()));
  const long caret = panel->GetCaretPosition();
  ASSERT_TRUE(zt::test::waitUntil([&] { return panel->GetValue().length() == expected.length() + 3; }));
  wxString typed = expected;
  typed.insert(static_cast<size_t>(caret + 1), "xyz");
  EXPECT_EQ(panel->GetValue(), typed);
}

// A replace-all over a long text lets the windows paint while it works (its progress
// shows here at once); keys typed meanwhile go into the text after it, in order, at the
// caret it leaves.
TEST_F(PendingLayoutTest, KeysTypedDuringAReplaceAllGoInAfterItInOrder) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  wxSetEnv("ZETTORA_PROGRESS_AFTER_MS", "0");
  panel->SetFocus();
  panel->SetCaretPosition(panel->GetLastPosition() / 2);
  const wxString expected = replacedEverywhere(panel->GetValue(), "word", "Wort");
  panel->findString("word", true, 0, false);
  panel->SelectNone();
  zt::test::queueTypedChars(panel, "xyz");
  panel->replaceAllSearchStrings("Wort");
  wxUnsetEnv("ZETTORA_PROGRESS_AFTER_MS");
  ASSERT_EQ(panel->GetValue(), expected) << "a key went in while the text was replaced";
  const long caret = panel->GetCaretPosition();
  ASSERT_TRUE(zt::test::waitUntil([&] { return panel->GetValue().length() == expected.length() + 3; }));
  wxString typed = expected;
  typed.insert(static_cast<size_t>(caret + 1), "xyz");
  EXPECT_EQ(panel->GetValue(), typed);
}

// Restyling the whole text (zoom steps, the fixed page width on and off) keeps the
// paragraph at the top of the view there, while the slices after each step are still
// under way and once they are done; the text then stands as the toolkit lays it out. As
// text, and as the program's RTF with bold speaker names.
TEST_F(PendingLayoutTest, ZoomAndPageWidthKeepTheParagraphAtTheTop) {
  for (const bool rtf : {false, true}) {
    SCOPED_TRACE(rtf ? "RTF" : "text");
    if (rtf) {
      std::vector<wxRichTextRange> names;
      for (const wxRichTextParagraph* p : paragraphs(*panel))
        names.emplace_back(p->GetRange().GetStart(), p->GetRange().GetStart() + 9);
      wxRichTextAttr bold;
      bold.SetFontWeight(wxFONTWEIGHT_BOLD);
      BufferRestyle::styleRanges(panel->GetBuffer(), names, bold);
      const wxString rtfPath = folder + "/long.rtf";
      ASSERT_TRUE(panel->SaveFile(rtfPath, wxRICHTEXT_TYPE_RTF));
      ASSERT_TRUE(panel->loadTranscript(rtfPath));
      wxRichTextAttr style;
      ASSERT_TRUE(panel->GetStyle(paragraphs(*panel)[2000]->GetRange().GetStart(), style));
      ASSERT_EQ(wxFONTWEIGHT_BOLD, style.GetFontWeight());
    }
    ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
    const wxRichTextParagraph* atTop = paragraphs(*panel)[1500];
    panel->scroll(atTop->GetPosition().y);
    zt::test::pumpEvents(2);
    ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));

    const struct {
      const char* what;
      std::function<void()> change;
    } changes[] = {
        {"zoom in", [&] { panel->increaseZoom(); }},
        {"zoom in again, the last layout unfinished", [&] { panel->increaseZoom(); }},
        {"zoom out", [&] { panel->decreaseZoom(); }},
        {"the page width on", [&] { panel->setStaticWidthMode(true); }},
        {"the page width off", [&] { panel->setStaticWidthMode(false); }},
        {"undo of a zoom step", [&] { panel->Undo(); }},
    };
    for (const auto& c : changes) {
      SCOPED_TRACE(c.what);
      c.change();
      // The view is laid out at once, from the kept paragraph down, however large the new
      // size makes the paragraphs above it: the slices keep it in place by its layout.
      if (panel->isLayoutPending()) {
        const std::vector<wxRichTextParagraph*> all = paragraphs(*panel);
        const auto kept = std::find(all.begin(), all.end(), atTop) - all.begin();
        for (auto i = kept; i < kept + 3; ++i)
          EXPECT_NE(panel->laidOutGeneration(*all[size_t(i)]), 0u) << "paragraph " << i;
      }
      zt::test::pumpEvents(3);
      ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
    }
    ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
  }
}

// With the fixed page width a new size fits the zoom and the margins to it; a size event
// that repeats the size (GTK sends several, a view mode passes through the same size)
// leaves the layout as it is.
TEST_F(PendingLayoutTest, TheFixedPageWidthLaysOutAgainOnlyForANewSize) {
  panel->setStaticWidthMode(true);
  ASSERT_TRUE(zt::test::waitUntil(
      [&] { return !panel->GetFullLayoutRequired() && !panel->isLayoutPending(); }));
  const unsigned long generation = panel->laidOutGeneration();
  for (int i = 0; i < 3; ++i) panel->SendSizeEvent();
  zt::test::pumpEvents(20);
  EXPECT_EQ(panel->laidOutGeneration(), generation);
  EXPECT_FALSE(panel->GetFullLayoutRequired() || panel->isLayoutPending());

  panel->SetSize(panel->GetSize() + wxSize(120, 0));
  ASSERT_TRUE(zt::test::waitUntil(
      [&] { return !panel->GetFullLayoutRequired() && !panel->isLayoutPending(); }));
  EXPECT_NE(panel->laidOutGeneration(), generation);
  ASSERT_NO_FATAL_FAILURE(expectTheToolkitsWholeLayout(*panel));
}

// A view mode rearranging the window can leave the editor without a size, or a few pixels
// of one, for a moment: the layout in place stays (one at such a width would wrap every
// character and take minutes), the toolkit's scrolling to the top meanwhile does not lose
// the reader's line, and the real size afterwards lays the text out as the toolkit would,
// with that line still at the top.
TEST_F(PendingLayoutTest, AnEditorWithoutAUsableSizeForAMomentKeepsItsLayoutAndTopLine) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxRichTextParagraph* atTop = paragraphs(*panel)[1500];
  panel->scroll(atTop->GetPosition().y);
  zt::test::pumpEvents(2);
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  const wxSize size = panel->GetSize();
  const struct {
    const char* what;
    std::vector<wxSize> passing;
    wxSize after;
  } cases[] = {
      {"no size, back to the same", {wxSize(0, 0)}, size},
      {"no size, then a narrower one", {wxSize(0, 0)}, wxSize(size.x - 100, size.y)},
      {"a few pixels wide, then no size", {wxSize(6, size.y), wxSize(0, 0)}, size},
      {"a few pixels high", {wxSize(size.x, 3)}, wxSize(size.x + 60, size.y)},
      {"a sliver, then wider", {wxSize(30, 30)}, wxSize(size.x - 40, size.y)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned long generation = panel->laidOutGeneration();
    for (const wxSize& passing : c.passing) {
      panel->SetSize(passing);
      panel->SendSizeEvent();
      zt::test::pumpEvents(20);
      EXPECT_EQ(panel->laidOutGeneration(), generation);
      EXPECT_FALSE(panel->isLayoutPending());
    }
    panel->SetSize(c.after);
    panel->SendSizeEvent();
    zt::test::pumpEvents(2);
    ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
    ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
  }
}

// A speaker's new font restyles paragraphs all over the text and lays it out again a
// slice at a time; a resize meanwhile keeps the paragraph at the top of the view.
TEST_F(PendingLayoutTest, AResizeWhileTheSpeakersRestyleIsUnderWayKeepsTheTopParagraph) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  Speaker* speaker = speakers->createSpeaker("Speaker 1:", 0, 0, 0, wxRichTextAttr());
  panel->assignSpeakers();
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  const wxRichTextParagraph* atTop = paragraphs(*panel)[1500];
  panel->scroll(atTop->GetPosition().y);
  zt::test::pumpEvents(2);

  wxFont bigger = *wxNORMAL_FONT;
  bigger.SetPointSize(bigger.GetPointSize() + 6);
  bigger.SetWeight(wxFONTWEIGHT_BOLD);
  ASSERT_TRUE(SpeakerFontCommand::submit(panel, speaker, bigger, *wxRED, true));
  EXPECT_TRUE(panel->GetFullLayoutRequired() || panel->isLayoutPending());
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));

  const wxSize size = panel->GetSize();
  for (const int width : {size.x - 120, size.x + 60, size.x}) {
    SCOPED_TRACE(width);
    panel->SetSize(wxSize(width, size.y));
    zt::test::pumpEvents(3);
    ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  }
  ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
  // The restyle reached paragraphs far from the view.
  wxRichTextAttr style;
  ASSERT_TRUE(panel->GetStyle(paragraphs(*panel)[2996]->GetRange().GetStart(), style));
  EXPECT_EQ(*wxRED, style.GetTextColour());

  // Renaming the speaker rewrites the names all over the text in the same way; the name
  // keeps its style, and the undo gives the text back.
  const wxString before = panel->GetValue();
  ASSERT_TRUE(panel->renameSpeaker(speaker, "Speaker One:"));
  ASSERT_NO_FATAL_FAILURE(expectAtTheTop(*panel, atTop));
  ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
  wxString renamed = before;
  renamed.Replace("Speaker 1:", "Speaker One:");
  EXPECT_EQ(renamed, panel->GetValue());
  ASSERT_TRUE(panel->GetStyle(paragraphs(*panel)[2996]->GetRange().GetStart(), style));
  EXPECT_EQ(*wxRED, style.GetTextColour());
  panel->Undo();
  ASSERT_NO_FATAL_FAILURE(expectSettledWithAtTheTop(*panel, atTop));
  EXPECT_EQ(before, panel->GetValue());
}

namespace {

// PageUp, PageDown, Ctrl+Home and Ctrl+End, with Shift and without, from places across a
// long text: the caret, its line end, the selection, the view and the typing style come
// out as the toolkit's own moves leave them.
TEST_F(PendingLayoutTest, PageAndTextEndMovesLandWhereTheToolkitsDo) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  panel->SetFocus();
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  // Runs of their own near the end, so that the typing style taken differs by place.
  const long end = panel->GetLastPosition();
  panel->SetStyle(end - 2000, end - 1990, bold);
  panel->SetStyle(end - 8, end, bold);

  struct Outcome {
    bool moved;
    long caret;
    bool atLineStart;
    wxRichTextRange selection;
    int viewTop;
    wxRichTextAttr style;
  };
  auto startAt = [&](long caret) {
    panel->SelectNone();
    panel->SetCaretPosition(caret);
    panel->ShowPosition(std::max(0L, caret));
    panel->SetDefaultStyle(wxRichTextAttr());
  };
  auto outcome = [&](bool moved) {
    int x = 0, y = 0;
    panel->GetViewStart(&x, &y);
    return Outcome{moved, panel->GetCaretPosition(), panel->GetCaretAtLineStart(),
                   panel->GetSelectionRange(), y, panel->GetDefaultStyleEx()};
  };
  auto toolkits = [&](int key, int flags) {
    bool moved = false;
    if (key == WXK_PAGEUP || key == WXK_PAGEDOWN)
      moved = panel->wxRichTextCtrl::PageDown(key == WXK_PAGEUP ? -1 : 1, flags);
    else
      moved = key == WXK_HOME ? panel->wxRichTextCtrl::MoveHome(flags)
                              : panel->wxRichTextCtrl::MoveEnd(flags);
    if (moved) {
      panel->wxRichTextCtrl::ScrollIntoView(panel->GetCaretPosition(), key);
      panel->SetDefaultStyleToCursorStyle();
    }
    return outcome(moved);
  };

  const std::vector<long> starts = {-1, 0, 5000, end / 2, end - 1995, end - 400, end - 1, end};
  for (int key : {WXK_PAGEDOWN, WXK_PAGEUP, WXK_HOME, WXK_END})
    for (int shift : {0, int(wxRICHTEXT_SHIFT_DOWN)})
      for (long start : starts) {
        SCOPED_TRACE(testing::Message() << "key " << key << " shift " << shift << " from " << start);
        const int flags = shift | (key == WXK_HOME || key == WXK_END ? wxRICHTEXT_CTRL_DOWN : 0);
        startAt(start);
        const Outcome expected = toolkits(key, flags);
        startAt(start);
        const Outcome own = outcome(panel->KeyboardNavigate(key, flags));
        EXPECT_EQ(expected.moved, own.moved);
        EXPECT_EQ(expected.caret, own.caret);
        EXPECT_EQ(expected.atLineStart, own.atLineStart);
        EXPECT_TRUE(expected.selection == own.selection)
            << own.selection.GetStart() << "-" << own.selection.GetEnd();
        EXPECT_EQ(expected.viewTop, own.viewTop);
        EXPECT_TRUE(expected.style == own.style);
      }
}

}  // namespace

namespace {

// A zoom step over a long text lets the windows paint between its walk over every run and
// the layout: keys typed meanwhile go in after it, in order, at the caret, and the
// paragraph at the top of the view stays there.
TEST_F(PendingLayoutTest, KeysTypedDuringAZoomStepGoInAfterItAndTheTopParagraphStays) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  panel->SetFocus();
  const wxRichTextParagraph* top = paragraphs(*panel)[1500];
  scrollToTheTop(*panel, *top);
  // A few paragraphs down: typing on the top line would scroll it clear of the margin.
  const long caret = paragraphs(*panel)[1503]->GetRange().GetStart() + 20;
  panel->SetCaretPosition(caret);
  const wxString before = panel->GetValue();
  zt::test::queueTypedChars(panel, "xyz");
  panel->increaseZoom();
  ASSERT_EQ(before, panel->GetValue()) << "a key went in during the zoom";
  ASSERT_TRUE(zt::test::waitUntil([&] { return panel->GetValue().length() == before.length() + 3; }));
  wxString typed = before;
  typed.insert(static_cast<size_t>(caret + 1), "xyz");
  EXPECT_EQ(typed, panel->GetValue());
  int offset = 0;
  EXPECT_EQ(top, panel->paragraphAt(panel->getLocialScrollPos(offset)));
}

// The windows paint between the steps of a zoom over a long text; a frozen editor takes no
// part in those paints and its area shows as an empty block until the zoom ends.
TEST_F(PendingLayoutTest, TheEditorIsNotFrozenWhenAZoomStepLetsTheWindowsPaint) {
  ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  std::vector<bool> frozenAtPaints;
  PaintingSteps::setPaintWatcher([&] { frozenAtPaints.push_back(panel->IsFrozen()); });
  panel->increaseZoom();
  PaintingSteps::setPaintWatcher(nullptr);
  ASSERT_FALSE(frozenAtPaints.empty()) << "the zoom let the windows paint";
  EXPECT_EQ(std::count(frozenAtPaints.begin(), frozenAtPaints.end(), true), 0);
}

}  // namespace
