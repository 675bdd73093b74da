/*
 * Drives two rich text editors in one window with made-up key, mouse and wheel events and checks
 * text, styles, caret, scrolling and painting. The fixture puts its own preferences behind the two
 * global pointers, gives both editors the same fake formatting bar, and collects the play requests
 * that reach their panel. The editors share one undo history, which is emptied before each test.
 * The last tests take the toolkit's own layout and lookups as the reference: both are run on the
 * same text, and the editor's faster ways must give the same result.
 */
#include "controls/ScrollBar.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/EditorEvents.h"
#include "editor/Mnemonics.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextCtrls.h"
#include "editor/ZtRichTextCaret.h"
#include "editor/ZtRichTextCtrl.h"
#include "support/GuiTestHelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/rawbmp.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include <memory>

using zt::test::pumpEvents;
using zt::test::sendKeyEvent;
using zt::test::waitUntil;

namespace {

// A formatting bar that keeps one font and hands its toggles to the attached editor, as
// the real bar's controls do.
class FakeBar : public TextCtrls {
 public:
  // Keeps the window and the handler set last, so with two editors on one bar a toggle goes to
  // whichever attached itself most recently.
  void setHandler(wxWindow* c, Handler h) override {
    client = c;
    handler = std::move(h);
  }
  void setFont(const wxFont& f) override { font = f; }
  // Takes over just the attributes the style carries; a style without a weight or size leaves the
  // shown font as it was.
  void setFont(const wxRichTextAttr& style) override {
    if (style.HasFontWeight()) font.SetWeight(style.GetFontWeight());
    if (style.HasFontSize()) font.SetPointSize(style.GetFontSize());
    shownSize = style.HasFontSize() ? style.GetFontSize() : shownSize;
  }
  wxFont getFont() const override { return font; }
  wxColour getColour() const override { return *wxRED; }
  // The font changes before the event goes out, so a handler that asks getFont() already gets the
  // new weight.
  void toggleBold() override {
    font.SetWeight(font.GetWeight() == wxFONTWEIGHT_BOLD ? wxFONTWEIGHT_NORMAL
                                                          : wxFONTWEIGHT_BOLD);
    fire(FORMAT_BOLD_ID);
  }
  void toggleItalic() override {}
  void toggleUnderline() override {}
  // Calls the handler directly, without the event queue, so the editor has reacted when this
  // returns. Without a handler nothing happens.
  void fire(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    if (handler) handler(event);
  }

  wxWindow* client = nullptr;
  Handler handler;
  wxFont font{12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL};
  int shownSize = 0;
};

// Two editors side by side, each with its own scroll bar, and one formatting bar for both.
// Preferences and hotkeys belong to the fixture and stand behind the globals from before the
// editors are built until after the window is gone.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMain = mainPrefs;
    savedHot = hotKeyPrefs;
    mainPrefs = &prefs;
    hotKeyPrefs = &hotkeys;
    prefs.ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    prefs.ChangePref("TIMESTAMP_FONT", "DejaVu Sans:14:1:0:0");
    prefs.ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    prefs.ChangePref("TEXTPANEL_BASIC_FONT", "DejaVu Sans:12:0:0:0");
    prefs.ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
    // The number is the key code: 66 is the B key and 32, below, the space bar. The tests send
    // these same codes with the matching modifiers.
    hotkeys.ChangePref("BOLD_KEY", "CTRL+66");
    hotkeys.ChangePref("KEY_UNDO2", "ALT+8");
    hotkeys.ChangePref("KEY_NO_BREAK_SPACE", "CTRL+SHIFT+32");

    frame = new wxFrame(nullptr, wxID_ANY, "editors", wxDefaultPosition, wxSize(700, 500));
    panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    bar1 = new ScrollBar(panel, ZT_EDITOR_SCROLLBAR_ID);
    transcript = new ZtRichTextCtrl(panel, 206, &bar, bar1);
    // Editor and bar need each other: the bar is built first and handed to the editor's
    // constructor, and then learns here which editor it scrolls.
    bar1->setScrollObject(transcript, true);
    bar2 = new ScrollBar(panel, ZT_EDITOR_SCROLLBAR_ID);
    memo = new ZtRichTextCtrl(panel, 207, &bar, bar2);
    bar2->setScrollObject(memo, true);
    sizer->Add(transcript, 1, wxEXPAND);
    sizer->Add(bar1, 0, wxEXPAND);
    sizer->Add(memo, 1, wxEXPAND);
    sizer->Add(bar2, 0, wxEXPAND);
    panel->SetSizer(sizer);
    // Clicks on stamps arrive here as command events that carry the time in milliseconds and the
    // id of the editor they came from.
    panel->Bind(CHANGE_POS_AND_PLAY, [this](wxCommandEvent& e) {
      posted.push_back(e.GetExtraLong());
      postedIds.push_back(e.GetId());
    });
    zt::test::showAndWait(frame);
    transcript->SetFocus();
    // The history outlives a test, so steps of editors already destroyed must not remain when the
    // next test calls Undo.
    SharedUndoHistory::getInstance().clear();
  }

  void TearDown() override {
    frame->Destroy();
    // The frame is deleted once the event loop runs, so the loop turns here while both globals
    // still point to this fixture's preferences.
    pumpEvents(20);
    mainPrefs = savedMain;
    hotKeyPrefs = savedHot;
    // The abbreviations are kept in one shared object and would otherwise expand in the tests that
    // follow.
    Mnemonics::getInstance()->clear();
  }

  static void typeChar(ZtRichTextCtrl* editor, wxChar c) {
    wxKeyEvent event(wxEVT_CHAR);
    event.SetEventObject(editor);
    // Characters beyond ASCII have no key code and travel in m_uniChar alone, as the toolkit
    // reports them.
    event.m_keyCode = c < 128 ? c : WXK_NONE;
    event.m_uniChar = c;
    editor->GetEventHandler()->ProcessEvent(event);
  }
  static void type(ZtRichTextCtrl* editor, const wxString& text) {
    for (wxUniChar c : text) typeChar(editor, static_cast<wxChar>(c.GetValue()));
  }
  // Sends a press and a release but no character event, so hotkeys and caret keys react while no
  // letter is typed.
  static void key(ZtRichTextCtrl* editor, int code, int modifiers = 0) {
    sendKeyEvent(wxEVT_KEY_DOWN, editor, code, modifiers);
    sendKeyEvent(wxEVT_KEY_UP, editor, code, modifiers);
  }

  // The physical point at the middle of the character at a text position.
  wxPoint pointOf(ZtRichTextCtrl* editor, long position) {
    wxRect before;
    wxRect after;
    // A caret index names the character before the caret. The caret before the character at
    // `position` is therefore at position - 1, and the one after it at `position`; the middle
    // between them lies on the character.
    editor->GetCaretPositionForIndex(position - 1, before);
    editor->GetCaretPositionForIndex(position, after);
    const int x = (before.x + after.x) / 2;
    // Caret rectangles are in the coordinates of the scrolled text and mouse events in those of
    // the window, so the point is converted.
    return editor->GetPhysicalPoint(wxPoint(x, before.y + before.height / 2));
  }

  // Sends just the one event, by default the release of the left button, without a press before
  // it.
  void click(ZtRichTextCtrl* editor, wxPoint point, wxEventType type = wxEVT_LEFT_UP) {
    wxMouseEvent event(type);
    event.SetEventObject(editor);
    event.SetPosition(point);
    editor->GetEventHandler()->ProcessEvent(event);
  }

  PreferenceManager prefs{wxFileName()};
  PreferenceManager hotkeys{wxFileName()};
  PreferenceManager* savedMain = nullptr;
  PreferenceManager* savedHot = nullptr;
  FakeBar bar;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  ScrollBar* bar1 = nullptr;
  ScrollBar* bar2 = nullptr;
  ZtRichTextCtrl* transcript = nullptr;
  ZtRichTextCtrl* memo = nullptr;
  std::vector<long> posted;
  std::vector<int> postedIds;
};

TEST_F(EditorTest, PendingBoldIsTypedAndEndsWithAnArrowKey) {
  type(transcript, "ab");
  // Ctrl+B without a selection changes no text: the style waits for the next character. The caret
  // after "ab" stands at 1, and that is the place the pending style is kept for.
  key(transcript, 'B', wxMOD_CONTROL);
  EXPECT_TRUE(transcript->isPendingStyleSet());
  EXPECT_EQ(1, transcript->getPendingStylePos());
  type(transcript, "c");
  wxRichTextAttr style;
  ASSERT_TRUE(transcript->GetStyle(2, style));
  EXPECT_EQ(wxFONTWEIGHT_BOLD, style.GetFontWeight());
  ASSERT_TRUE(transcript->GetStyle(1, style));
  EXPECT_NE(wxFONTWEIGHT_BOLD, style.GetFontWeight());
  EXPECT_EQ("abc", transcript->GetValue());

  key(transcript, WXK_LEFT);
  EXPECT_FALSE(transcript->isPendingStyleSet());
  // -2 means no place at all, since -1 is already the caret before the first character.
  EXPECT_EQ(-2, transcript->getPendingStylePos());
}

// The bar shows the style of the character before the caret; at a paragraph's start, the
// one after it.
TEST_F(EditorTest, TheBarShowsTheStyleAtTheCaret) {
  transcript->SetValue("abcdef\ngh");
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  // The end of the range is not included: 2 to 4 styles the characters 2 and 3.
  transcript->SetStyle(2, 4, bold);  // "cd"
  transcript->SetStyle(7, 9, bold);  // "gh"
  const struct {
    long insertionPoint;
    bool bold;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, false},
               {6, false},  // the first paragraph's end: its last run
               {7, true},   // the second paragraph's start: its first character
               {8, true},  {9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.insertionPoint);
    transcript->SetCaretPosition(c.insertionPoint - 1);
    // The bar starts with the opposite weight, so a call that left it alone would fail the case.
    bar.font.SetWeight(c.bold ? wxFONTWEIGHT_NORMAL : wxFONTWEIGHT_BOLD);
    transcript->updateFontCtrls();
    EXPECT_EQ(c.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, bar.font.GetWeight());
  }
}

TEST_F(EditorTest, OneHistoryForBothEditors) {
  type(transcript, "t");
  // The focus and the call both go to the memo, yet the step undone is the one typed in the
  // transcript.
  memo->SetFocus();
  memo->Undo();
  EXPECT_EQ("", transcript->GetValue());
  memo->Redo();
  EXPECT_EQ("t", transcript->GetValue());

  type(memo, "m");
  transcript->Undo();
  EXPECT_EQ("", memo->GetValue());
  EXPECT_EQ("t", transcript->GetValue());
  transcript->Undo();
  EXPECT_EQ("", transcript->GetValue());
  EXPECT_FALSE(transcript->CanUndo());

  // A new step after an undo drops the redo steps of both editors.
  transcript->Redo();
  EXPECT_EQ("t", transcript->GetValue());
  // The undone "m" is still waiting to be redone at this point. Typing "x" in the memo discards
  // it, so a later redo cannot put it next to the "x".
  type(memo, "x");
  EXPECT_FALSE(memo->CanRedo());
  EXPECT_EQ("x", memo->GetValue());

  // A new document forgets everything.
  memo->newText();
  EXPECT_FALSE(transcript->CanUndo());
  transcript->Undo();
  // newText() on the memo empties the shared history but touches just the memo's text; the "t"
  // stays and can no longer be undone.
  EXPECT_EQ("t", transcript->GetValue());
}

TEST_F(EditorTest, HistoryKeeps150Steps) {
  // Even turns write to the transcript and odd ones to the memo, 80 each. Ten steps more than the
  // history holds push out the oldest.
  for (int i = 0; i < 160; ++i) {
    ZtRichTextCtrl* editor = i % 2 ? memo : transcript;
    editor->SetCaretPosition(editor->GetLastPosition() - 1);
    editor->WriteText("x");
    SharedUndoHistory::getInstance().sync();
  }
  EXPECT_EQ(SharedUndoHistory::MAX_COMMANDS, SharedUndoHistory::getInstance().size());
  int undone = 0;
  while (transcript->CanUndo()) {
    transcript->Undo();
    ++undone;
  }
  EXPECT_EQ(150, undone);
  // The ten oldest steps (five in each editor) stay.
  EXPECT_EQ("xxxxx", transcript->GetValue());
  EXPECT_EQ("xxxxx", memo->GetValue());
  // Redoing 150 steps gives 75 to each editor, which together with the five that could not be
  // undone makes 80 again. The memo drives them all, whichever editor a step belongs to.
  for (int i = 0; i < 150; ++i) memo->Redo();
  EXPECT_EQ(80u, transcript->GetValue().length());
  EXPECT_EQ(80u, memo->GetValue().length());
}

TEST_F(EditorTest, AltNumpadTypesOnlyValidCodePoints) {
  struct Case {
    std::vector<int> digits;
    wxString expected;
  };
  // The digits are read as one decimal number: 0228 is U+00E4 and 65 is "A". 1114112 is 0x110000,
  // one above the last code point, and 55296 is 0xD800. These two and zero insert nothing.
  const std::vector<Case> cases = {
      {{0, 2, 2, 8}, wxString::FromUTF8("ä")},
      {{6, 5}, "A"},
      {{1, 1, 1, 4, 1, 1, 2}, wxString()},  // beyond U+10FFFF
      {{5, 5, 2, 9, 6}, wxString()},        // U+D800, a surrogate half
      {{0, 0}, wxString()},
  };
  for (const Case& c : cases) {
    transcript->newText();
    for (int d : c.digits) {
      EXPECT_FALSE(sendKeyEvent(wxEVT_KEY_DOWN, transcript, WXK_NUMPAD0 + d, wxMOD_ALT) &&
                   transcript->GetValue().length() > 0);
    }
    EXPECT_EQ("", transcript->GetValue());
    // Releasing Alt ends the sequence. Until then the digits are just collected, which the check
    // for an empty text above confirms.
    sendKeyEvent(wxEVT_KEY_UP, transcript, WXK_ALT, 0);
    EXPECT_EQ(c.expected, transcript->GetValue());
    EXPECT_TRUE(transcript->getNumpadKeys().empty());
  }
  // A single digit stays collected and starts the next sequence.
  transcript->newText();
  sendKeyEvent(wxEVT_KEY_DOWN, transcript, WXK_NUMPAD6, wxMOD_ALT);
  sendKeyEvent(wxEVT_KEY_UP, transcript, WXK_ALT, 0);
  EXPECT_EQ("", transcript->GetValue());
  // The 6 kept from before and this 5 make 65, the code of "A".
  sendKeyEvent(wxEVT_KEY_DOWN, transcript, WXK_NUMPAD5, wxMOD_ALT);
  sendKeyEvent(wxEVT_KEY_UP, transcript, WXK_ALT, 0);
  EXPECT_EQ("A", transcript->GetValue());
}

TEST_F(EditorTest, AbbreviationExpandsAtTheWordEndAndOneUndoRestoresIt) {
  // The stored entry holds the text and, after "<--", a label. Just the part before the arrow is
  // inserted, without the blank in front of the arrow.
  prefs.ChangePref("AUTOTEXT_0", wxString::FromUTF8("mit freundlichen Grüßen <-- Briefschluss"));
  Mnemonics::getInstance()->setMnemonic(0, "mfg");
  type(transcript, "so mfg ");
  EXPECT_EQ(wxString::FromUTF8("so mit freundlichen Grüßen "), transcript->GetValue());
  EXPECT_EQ(transcript->GetLastPosition() - 1, transcript->GetCaretPosition());

  transcript->Undo();
  // One undo takes back the expansion but not the typing: the abbreviation and the space that set
  // it off are both there again, with the caret behind that space.
  EXPECT_EQ("so mfg ", transcript->GetValue());
  EXPECT_EQ(6, transcript->GetCaretPosition());

  // Punctuation ends the word too; a longer word holding the abbreviation does not.
  transcript->newText();
  type(transcript, "xmfg mfg,");
  EXPECT_EQ(wxString::FromUTF8("xmfg mit freundlichen Grüßen,"), transcript->GetValue());
}

TEST_F(EditorTest, TimeStampAt62300WithTheStampStyle) {
  transcript->setCurTime(62300);
  // With -1 the stamp takes the time given to setCurTime(): 62300 ms are 1 min 2.3 s. The result
  // 12 is the length of the stamp itself, while the text holds 14 characters with a space on each
  // side.
  EXPECT_EQ(12, transcript->addTimeStamp(true, -1));
  EXPECT_EQ(" #00:01:02-3# ", transcript->GetValue());
  wxRichTextAttr style;
  ASSERT_TRUE(transcript->GetStyle(5, style));
  EXPECT_EQ(wxColour(128, 128, 128), style.GetTextColour());
  EXPECT_EQ(14, style.GetFontSize());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, style.GetFontWeight());
  // Position 13 is the space after the stamp. It must not carry the stamp's style, or the text
  // typed next would take it on.
  ASSERT_TRUE(transcript->GetStyle(13, style));
  EXPECT_NE(wxFONTWEIGHT_BOLD, style.GetFontWeight());
  // One undo step when the caller batches it, as the hotkey does.
  transcript->newText();
  transcript->BeginBatchUndo("Add timestamp per hotkey");
  transcript->addTimeStamp(true, 1000);
  transcript->EndBatchUndo();
  // Stamp and surrounding spaces go in one undo because they were written between BeginBatchUndo()
  // and EndBatchUndo().
  transcript->Undo();
  EXPECT_EQ("", transcript->GetValue());
}

TEST_F(EditorTest, InsertedTextIsScrolledIntoView) {
  for (int i = 0; i < 80; ++i) transcript->WriteText("line of text\n");
  transcript->LayoutContent();
  // Back to the top while the caret stays at the end, so the stamp goes in outside the view. The
  // check below makes sure that this is so.
  transcript->scroll(0);
  pumpEvents(20);
  ASSERT_FALSE(transcript->IsPositionVisible(transcript->GetLastPosition()));
  transcript->setCurTime(1000);
  transcript->addTimeStamp(true, -1);
  EXPECT_TRUE(transcript->IsPositionVisible(transcript->GetCaretPosition()));
  EXPECT_GT(bar1->getScrollPosition(), 0);
  // The caller's freeze postpones it until the caller thaws.
  transcript->scroll(0);
  transcript->Freeze();
  transcript->addText("x", wxNullFont, wxNullColour, false);
  transcript->Thaw();
  // The text did go in, as the next check shows, but neither the insertion nor the thaw itself
  // moved the view.
  EXPECT_EQ(0, bar1->getScrollPosition());
  EXPECT_TRUE(transcript->GetValue().EndsWith("#00:00:01-0# x"));
}

TEST_F(EditorTest, InsertedTextIsRepainted) {
  for (int i = 0; i < 8; ++i) transcript->WriteText("line of text\n");
  transcript->LayoutContent();
  pumpEvents(30);
  // Shared with the handler: paints still come after the test's end, until the window goes.
  auto painted = std::make_shared<std::vector<wxRect>>();
  transcript->Bind(wxEVT_PAINT, [painted, this](wxPaintEvent& event) {
    painted->push_back(transcript->GetUpdateRegion().GetBox());
    // Without Skip() the editor's own paint handler would not run, and the window would never be
    // drawn.
    event.Skip();
  });
  // "line of text" and its line end take 13 positions, so the fourth line starts at 39.
  const long at = 13 * 3;  // the start of the fourth line
  transcript->SetCaretPosition(at - 1);
  // The caret stands at 38, in front of position 39, so the stamp pushes the rest of that line to
  // the right and the whole line needs painting.
  transcript->addTimeStamp(false, 1000);
  wxRect caret;
  ASSERT_TRUE(transcript->GetCaretPositionForIndex(at, caret));
  const wxPoint line = transcript->GetPhysicalPoint(caret.GetPosition());
  EXPECT_TRUE(waitUntil(
      [&] {
        pumpEvents(1);
        // The whole line the stamp went into, beyond the caret's own rectangle.
        const wxRect changed(line.x, line.y + 2, transcript->GetClientSize().x - 2 * line.x, 4);
        // Repainting may come in several pieces, so all boxes so far are joined and cut to a strip
        // four pixels high across the line. The wait ends when what is left spans the full strip.
        wxRegion region;
        for (const wxRect& box : *painted) region.Union(box);
        region.Intersect(changed);
        return region.GetBox() == changed;
      }));
}

TEST_F(EditorTest, PreparedTextTokens) {
  struct Case {
    const char* text;
    bool spaces;
    const char* expected;
  };
  // A percent sign separates tokens and is dropped itself, which is why "50 % off" keeps both its
  // spaces. Known tokens are replaced, also without percent signs around them, and unknown ones
  // stay as text. A tab becomes one space; with `spaces` set, a space is added on both sides as
  // well.
  const std::vector<Case> cases = {
      {"Hello%para%World", false, "Hello\nWorld"},
      {"para", false, "\n"},
      {"50 % off", false, "50  off"},
      {"tab\t", false, "tab "},
      {"tab\t", true, " tab  "},
      {"%unknown%x%", false, "unknownx"},
      {"%time%", false, "#00:00:01-5#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    transcript->newText();
    transcript->setCurTime(1500);
    transcript->addText(c.text, wxNullFont, wxNullColour, c.spaces);
    EXPECT_EQ(c.expected, transcript->GetValue());
  }
  transcript->newText();
  transcript->addText("a%new%b", wxNullFont, wxNullColour, false);
  // "a", the break and "b" are three characters in a single paragraph: %new% breaks the line,
  // whereas %para% starts a paragraph.
  EXPECT_EQ(3, transcript->GetLastPosition());
  EXPECT_EQ(1u, transcript->GetBuffer().GetParagraphCount());
}

TEST_F(EditorTest, TimeAreaAndDuration) {
  // The times come in the wrong order on purpose; the earlier one is written first.
  transcript->addTimeArea(5000, 2000);
  EXPECT_EQ("#00:00:02-0#  #00:00:05-0#", transcript->GetValue());
  // The first stamp takes positions 0 to 11 and the space after it 12, so the caret stands between
  // the two spaces, ready for the text of the stretch.
  EXPECT_EQ(12, transcript->GetCaretPosition());
  transcript->Undo();
  EXPECT_EQ("", transcript->GetValue());
  // A negative time means there is no stretch to mark, and nothing is written.
  transcript->addTimeArea(-1, 2000);
  EXPECT_EQ("", transcript->GetValue());
  // The length is the second time minus the first: 14300 - 2000 = 12300 ms, written as 12.3.
  transcript->addDuration(2000, 14300);
  transcript->addDuration(0, 75400);
  EXPECT_EQ("(12.3)(15.4)", transcript->GetValue());
}

TEST_F(EditorTest, ClickOnAStampPostsItsTimeWithTheOffsetTakenOut) {
  struct Case {
    const char* stamp;
    bool offsetOn;
    long offset;
    bool negative;
    long expected;
  };
  // The posted time is the stamp minus an added offset or plus a subtracted one: 72300 - 10000 =
  // 62300 and 4000 + 10000 = 14000. 4000 - 10000 would lie before the start and is posted as 0;
  // with the offset off its time is ignored.
  const std::vector<Case> cases = {
      {"#00:01:12-3#", true, 10000, false, 62300},
      {"#00:00:04-0#", true, 10000, true, 14000},
      {"#00:00:04-0#", true, 10000, false, 0},
      {"#00:00:04-0#", false, 10000, false, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    prefs.ChangePref("OFFSET", c.offsetOn);
    prefs.ChangePref("OFFSET_TIME", c.offset);
    prefs.ChangePref("OFFSET_NEG", c.negative);
    transcript->newText();
    transcript->WriteText(wxString("word ") + c.stamp + " word");
    transcript->LayoutContent();
    pumpEvents(20);
    posted.clear();
    // "word " fills the positions 0 to 4 and the stamp 5 to 16, so 9 hits the stamp and 1, further
    // down, a plain word.
    click(transcript, pointOf(transcript, 9));
    pumpEvents(20);
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(c.expected, posted[0]);
    EXPECT_EQ(206, postedIds[0]);
    posted.clear();
    click(transcript, pointOf(transcript, 1));
    pumpEvents(20);
    EXPECT_TRUE(posted.empty());
  }
  // A double click on a stamp plays and selects nothing.
  click(memo, wxPoint(1, 1), wxEVT_LEFT_DCLICK);
  memo->WriteText("#00:00:04-0#");
  memo->LayoutContent();
  click(memo, pointOf(memo, 5), wxEVT_LEFT_DCLICK);
  pumpEvents(20);
  // Two double clicks were sent, and the first hit the still empty memo; just the one on the stamp
  // posts a time.
  ASSERT_EQ(1u, posted.size());
  EXPECT_FALSE(memo->HasSelection());
}

// Counts the pixels of exactly this colour inside a rectangle of the bitmap.
int countColour(const wxBitmap& bitmap, const wxRect& area, const wxColour& colour) {
  wxImage image = bitmap.ConvertToImage();
  int count = 0;
  // The band of a line may reach past the bitmap, so the loops stay within the image.
  for (int y = std::max(0, area.y); y < std::min(image.GetHeight(), area.GetBottom()); ++y) {
    for (int x = std::max(0, area.x); x < std::min(image.GetWidth(), area.GetRight()); ++x) {
      // Smoothed edges of letters have mixed colours and are not counted, so a count above zero
      // needs strokes of the pure colour.
      if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
          image.GetBlue(x, y) == colour.Blue())
        ++count;
    }
  }
  return count;
}

TEST_F(EditorTest, DarkModeDrawsTheActiveParagraphLight) {
  // Large bold letters with thick straight strokes leave enough pixels in the pure text colour for
  // the counts below.
  prefs.ChangePref("TEXTPANEL_BASIC_FONT", "DejaVu Sans:20:1:0:0");
  transcript->newText();
  transcript->WriteText("MMMM MMMM\nWWWW WWWW\nHHHH HHHH");
  transcript->SetCaretPosition(2);
  transcript->setDark(true);
  transcript->LayoutContent();
  const wxColour active(218, 217, 205);
  const wxColour inactive(106, 106, 106);

  auto render = [this]() {
    const wxSize size = transcript->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    // Shifts the drawing by the scroll position, which is why the area to paint is given in the
    // coordinates of the text.
    transcript->PrepareDC(dc);
    transcript->paint(dc, wxRect(transcript->GetLogicalPoint(wxPoint(0, 0)), size));
    // The bitmap has to be released by the drawing context before it can be copied out and read.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
  };
  // A strip over the full width, as high as the caret's line. The three paragraphs start at 0, 10
  // and 20, so the positions 2, 12 and 22 used below pick one each.
  auto band = [this](long position) {
    wxRect caret;
    transcript->GetCaretPositionForIndex(position, caret);
    const wxPoint top = transcript->GetPhysicalPoint(caret.GetPosition());
    return wxRect(0, top.y, transcript->GetClientSize().x, caret.height);
  };
  wxBitmap bitmap = render();
  EXPECT_GT(countColour(bitmap, band(2), active), 20);
  EXPECT_EQ(0, countColour(bitmap, band(2), inactive));
  EXPECT_GT(countColour(bitmap, band(12), inactive), 20);
  EXPECT_EQ(0, countColour(bitmap, band(12), active));
  EXPECT_GT(countColour(bitmap, wxRect(0, 0, 4, 4), wxColour(60, 60, 60)), 0);

  // Down into paragraph 2 swaps the colours.
  transcript->SetCaretPosition(12);
  bitmap = render();
  EXPECT_GT(countColour(bitmap, band(2), inactive), 20);
  EXPECT_GT(countColour(bitmap, band(12), active), 20);

  // A selection across paragraphs makes them all active and paints its own colours.
  transcript->SetSelection(3, 25);
  bitmap = render();
  EXPECT_GT(countColour(bitmap, band(22), wxColour(104, 104, 104)), 20);
  EXPECT_EQ(0, countColour(bitmap, band(22), inactive));

  transcript->SelectNone();
  transcript->setDark(false);
  // An invalid colour says that no paragraph is drawn differently; the caret goes back to black
  // along with it.
  EXPECT_FALSE(transcript->getActiveParaClr().IsOk());
  bitmap = render();
  EXPECT_EQ(0, countColour(bitmap, band(2), active));
  EXPECT_EQ(*wxBLACK, transcript->getZtCaret()->getColour());
}

// The caret's paragraph is asked for on every paint (each caret blink in the dark view)
// and kept between paints: after every kind of edit that adds, joins or removes
// paragraphs, and wherever the caret goes, it is the toolkit's paragraph at the caret.
TEST_F(EditorTest, TheCaretsParagraphIsTheToolkitsAfterEachEdit) {
  transcript->newText();
  for (int i = 0; i < 300; ++i) transcript->WriteText(wxString::Format("paragraph %d\n", i));
  transcript->LayoutContent();
  wxRichTextBuffer& buffer = transcript->GetBuffer();
  auto expectTheToolkits = [&](const char* after) {
    SCOPED_TRACE(after);
    const long caret = transcript->GetCaretPosition();
    const long end = buffer.GetOwnRange().GetEnd();
    // Jumps a little back, to the start, the middle and the end, and returns to the caret, so the
    // paragraph kept from the place before is the wrong one at several steps. The returning entry
    // also leaves the caret where the edits expect it.
    for (long position : {caret, caret - 30, 3L, end / 2, end - 4, caret}) {
      // After the last edit the text is a few words long, and caret - 30 falls before its start.
      if (position < 0 || position >= end) continue;
      transcript->SetCaretPosition(position);
      const wxRichTextParagraph* expected = buffer.GetParagraphAtPosition(position, true);
      ASSERT_NE(expected, nullptr);
      EXPECT_TRUE(expected->GetRange() == transcript->caretParagraphRange()) << "at " << position;
      // Asked twice without a move in between, so the second answer, which may come from the kept
      // paragraph, is compared too.
      EXPECT_TRUE(expected->GetRange() == transcript->caretParagraphRange()) << "again at " << position;
    }
  };
  const long middle =
      buffer.GetParagraphAtPosition(buffer.GetOwnRange().GetEnd() / 2)->GetRange().GetStart() + 4;
  transcript->SetCaretPosition(middle);
  expectTheToolkits("the caret in the middle");
  // The order counts: each edit works on the text the one before left, and an undo takes back the
  // entry above it.
  const struct {
    const char* what;
    std::function<void()> edit;
  } edits[] = {
      {"a paragraph split", [&] { transcript->Newline(); }},
      {"the split undone", [&] { transcript->Undo(); }},
      {"a selection over paragraphs deleted",
       [&] { transcript->Delete(wxRichTextRange(middle - 30, middle + 30)); }},
      {"the deletion undone", [&] { transcript->Undo(); }},
      {"text typed", [&] { type(transcript, "abc"); }},
      {"paragraphs inserted before the caret",
       [&] {
         transcript->SetCaretPosition(10);
         transcript->WriteText("one\ntwo\nthree\n");
       }},
      {"a new text",
       [&] {
         transcript->newText();
         transcript->WriteText("first\nsecond\nthird");
       }},
  };
  for (const auto& e : edits) {
    transcript->SetCaretPosition(middle);
    ASSERT_NO_FATAL_FAILURE(expectTheToolkits("before"));
    transcript->SetCaretPosition(std::min(middle, buffer.GetOwnRange().GetEnd() - 2));
    // Asks for the paragraph just before the edit, so that one is kept which the edit may split,
    // join or delete. An answer not renewed afterwards fails below.
    const wxRichTextRange before = transcript->caretParagraphRange();
    e.edit();
    transcript->LayoutContent();
    // The last edit leaves 18 characters, far fewer than `middle`, so the caret is held within the
    // text.
    transcript->SetCaretPosition(std::min(middle, buffer.GetOwnRange().GetEnd() - 2));
    SCOPED_TRACE(e.what);
    const wxRichTextParagraph* expected =
        buffer.GetParagraphAtPosition(transcript->GetCaretPosition(), true);
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(expected->GetRange() == transcript->caretParagraphRange())
        << "was " << before.GetStart() << "-" << before.GetEnd();
    ASSERT_NO_FATAL_FAILURE(expectTheToolkits(e.what));
  }
}

TEST_F(EditorTest, CaretHidesWhileScrollingAndReturnsWhenIdle) {
  for (int i = 0; i < 80; ++i) transcript->WriteText("line of text\n");
  transcript->LayoutContent();
  ZtRichTextCaret* caret = transcript->getZtCaret();
  ASSERT_NE(nullptr, caret);
  pumpEvents(30);
  ASSERT_TRUE(caret->IsVisible());
  transcript->scroll(400);
  // Checked without running the event loop, so scroll() itself has to hide the caret. It comes
  // back later, once the loop runs.
  EXPECT_FALSE(caret->IsVisible());
  EXPECT_TRUE(caret->isHiddenByScroll());
  int ux = 0;
  int uy = 0;
  transcript->GetScrollPixelsPerUnit(&ux, &uy);
  ASSERT_GT(uy, 0);
  // The view moves by whole scroll units, so the position is rounded down: with a unit of 15
  // pixels 400 would become 390.
  EXPECT_EQ(400 - 400 % uy, bar1->getScrollPosition());
  EXPECT_TRUE(waitUntil([caret] { return caret->IsVisible(); }));
  EXPECT_FALSE(caret->isHiddenByScroll());
}

TEST_F(EditorTest, WheelScrollsWithoutCrashAndAltWheelZoomsTheWaveform) {
  for (int i = 0; i < 80; ++i) transcript->WriteText("line of text\n");
  transcript->LayoutContent();
  pumpEvents(20);
  // Five notches down, with the loop running after each, so that scrolling, painting and the
  // caret's hiding follow one another as in use.
  for (int i = 0; i < 5; ++i) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(transcript);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    transcript->GetEventHandler()->ProcessEvent(wheel);
    pumpEvents(10);
  }
  std::vector<bool> zooms;
  ZtRichTextCtrl::setWaveformZoomHook([&zooms](bool in) { zooms.push_back(in); });
  // Away from the user zooms in, towards the user zooms out, and an event without rotation must
  // not reach the hook, hence two entries for three events.
  for (int rotation : {120, -120, 0}) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(memo);
    wheel.SetAltDown(true);
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    memo->GetEventHandler()->ProcessEvent(wheel);
  }
  // The hook is static and refers to the local `zooms`, so it must not outlive this test.
  ZtRichTextCtrl::setWaveformZoomHook(nullptr);
  EXPECT_EQ((std::vector<bool>{true, false}), zooms);
}

TEST_F(EditorTest, MarginsSurviveANewBasicStyleAndANewDocument) {
  // The toolkit keeps the margins in the basic style's attributes.
  EXPECT_EQ(10, transcript->GetBuffer().GetLeftMargin());
  prefs.ChangePref("TEXTPANEL_BASIC_FONT", "DejaVu Sans:16:0:0:0");
  // The 2 is added to the stored size: 16 + 2 = 18. The new basic style replaces the old one, and
  // the margins have to be carried over into it.
  transcript->refreshDefaultStyle(2, &bar);
  EXPECT_EQ(18, transcript->GetBuffer().GetBasicStyle().GetFontSize());
  EXPECT_EQ(10, transcript->GetBuffer().GetLeftMargin());
  transcript->newText();
  EXPECT_EQ(10, transcript->GetBuffer().GetLeftMargin());
  EXPECT_EQ(10, transcript->GetBuffer().GetTopMargin());
}

TEST_F(EditorTest, NoBreakSpaceAndStaticWidthTab) {
  type(transcript, "a");
  key(transcript, WXK_SPACE, wxMOD_CONTROL | wxMOD_SHIFT);
  EXPECT_EQ(wxString("a") + wxUniChar(0x00A0), transcript->GetValue());

  transcript->newText();
  transcript->setStaticWidthMode(true);
  // Switching the mode restyles the text, which must not count as a change to the document.
  EXPECT_FALSE(transcript->isDirty());
  transcript->WriteText("abcdef");
  transcript->LayoutContent();
  // The caret stands after "abc". Tab writes two spaces there instead of a tab character, which
  // puts "def" at column 5, counted from 0.
  transcript->SetCaretPosition(2);
  sendKeyEvent(wxEVT_KEY_DOWN, transcript, WXK_TAB, 0);
  EXPECT_EQ("abc  def", transcript->GetValue());
}

// A text beyond the toolkit's threshold for delayed layout, long enough to need the bar.
wxString longText() {
  wxString text;
  // 400 paragraphs of about 67 characters make some 26,700 in all.
  for (int i = 0; i < 400; ++i)
    text << "Paragraph " << i << " of a long transcript, typed for hours by its writer.\n";
  return text;
}

TEST_F(EditorTest, ALongTextKeepsItsBarWhileItsLayoutIsRedone) {
  transcript->SetValue(longText());
  // Below the threshold the toolkit lays out at once, and the test would not reach the case it is
  // about.
  ASSERT_GT(transcript->GetLastPosition(), transcript->GetDelayedLayoutThreshold());
  transcript->LayoutContent();
  pumpEvents(30);
  ASSERT_TRUE(bar1->IsShown());
  const int width = transcript->GetSize().x;

  // What the delayed full layout does once the editor is idle: the height is unknown until
  // the next layout, and hiding the bar on it resized the editor, which asked for the next
  // full layout.
  transcript->SetFullLayoutRequired(false);
  transcript->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  // Scrolling now meets a text whose layout has just been declared void, so the bar must not
  // conclude from it that everything fits.
  transcript->scroll(200);
  EXPECT_TRUE(bar1->IsShown());
  // The bar sits beside the editor in the sizer, so hiding it would have made the editor wider.
  EXPECT_EQ(width, transcript->GetSize().x);
}

TEST_F(EditorTest, LayoutBreaksLinesAsTheToolkitsOwnLayout) {
  // Indents and spacing are given in tenths of a millimetre, so they go through the
  // display's resolution that the editor's layout answers itself. Runs of other sizes
  // and weights have line heights of their own (the editor's layout keeps them per font).
  wxRichTextAttr paragraph;
  paragraph.SetLeftIndent(60, 40);
  paragraph.SetParagraphSpacingAfter(30);
  wxRichTextAttr large, small;
  large.SetFontSize(22);
  large.SetFontWeight(wxFONTWEIGHT_BOLD);
  small.SetFontSize(7);
  // A bare control of the toolkit serves as the reference.
  auto* plain = new wxRichTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                   wxRE_MULTILINE | wxBORDER_NONE);
  transcript->GetBuffer().SetMargins(10);
  transcript->SetValue(longText().Left(4000));
  transcript->SetStyle(0, transcript->GetLastPosition(), paragraph);
  // Every 700 characters a stretch of 40 becomes large and bold and one of 120 small, so lines
  // with mixed heights occur all over the text.
  for (long start = 0; start + 700 < transcript->GetLastPosition(); start += 700) {
    transcript->SetStyle(start, start + 40, large);
    transcript->SetStyle(start + 300, start + 420, small);
  }
  // The same text with the same attributes in both.
  plain->SetSize(transcript->GetSize());
  plain->SetBasicStyle(transcript->GetBasicStyle());
  // Copies text and attributes, but the layout must not be taken over as a result, so both buffers
  // are declared void and laid out anew below.
  plain->GetBuffer().Copy(transcript->GetBuffer());
  for (wxRichTextCtrl* editor : {static_cast<wxRichTextCtrl*>(transcript), plain}) {
    editor->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    editor->LayoutContent();
  }
  EXPECT_EQ(plain->GetBuffer().GetCachedSize().y, transcript->GetBuffer().GetCachedSize().y);
  const wxRichTextObjectList& ours = transcript->GetBuffer().GetChildren();
  const wxRichTextObjectList& theirs = plain->GetBuffer().GetChildren();
  ASSERT_EQ(theirs.GetCount(), ours.GetCount());
  for (size_t i = 0; i < ours.GetCount(); ++i) {
    auto* a = wxDynamicCast(ours.Item(i)->GetData(), wxRichTextParagraph);
    auto* b = wxDynamicCast(theirs.Item(i)->GetData(), wxRichTextParagraph);
    ASSERT_TRUE(a && b);
    // An equal total height could hide two differences that cancel out, so the number of lines and
    // the place of each paragraph are compared too.
    EXPECT_EQ(b->GetLines().size(), a->GetLines().size()) << "paragraph " << i;
    EXPECT_EQ(b->GetPosition(), a->GetPosition()) << "paragraph " << i;
  }
  plain->Destroy();
}

// The editor's own lookups of a place walk from the nearer end of the text; they find
// what the toolkit's walks from its start find, in the spacing between paragraphs, in the
// margins and outside the text too.
TEST_F(EditorTest, OwnLookupsFindWhatTheToolkitsFind) {
  wxRichTextAttr paragraph;
  paragraph.SetParagraphSpacingAfter(40);
  paragraph.SetParagraphSpacingBefore(20);
  paragraph.SetLeftIndent(30, 20);  // a wrapped paragraph's later lines start elsewhere
  transcript->GetBuffer().SetMargins(12);
  // The last paragraph wraps: after the text's end the caret stands on its last line.
  transcript->SetValue(longText().Left(3000) + wxString('w', 40) + " of the last paragraph," +
                       " which wraps over lines and lines at the width of this window");
  transcript->SetStyle(0, transcript->GetLastPosition(), paragraph);
  transcript->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  transcript->LayoutContent();
  wxRichTextBuffer& buffer = transcript->GetBuffer();
  ASSERT_GT(buffer.GetChildCount(), 3u);
  // Starts above the text and ends below it, so the margins and the places without a line are
  // asked for as well.
  for (int y = -5; y < buffer.GetCachedSize().y + 30; y += 2)
    ASSERT_EQ(buffer.GetLineAtYPosition(y), transcript->lineAtY(y)) << "y " << y;
  // Two positions beyond either end are included: there the editor's lookup has to give the same
  // answer as the toolkit's, whatever that is.
  for (long position = -2; position <= transcript->GetLastPosition() + 2; ++position) {
    ASSERT_EQ(buffer.GetParagraphAtPosition(position), transcript->paragraphAt(position))
        << "position " << position;
    if (position >= -1)  // a caret stands at -1 at the least
      ASSERT_EQ(transcript->GetVisibleLineForCaretPosition(position),
                transcript->caretLineAt(position))
          << "caret " << position;
  }
  // The caret goes where the toolkit's own placing puts it (nowhere new, where it finds no
  // place), from a mark it could not have come from.
  const wxPoint mark(-300, -300);
  auto placedBy = [&](bool own) {
    // If a placing leaves the caret alone it stays at this mark, so "not moved" can be told from
    // "moved to the same place".
    transcript->GetCaret()->Move(mark);
    if (own)
      transcript->PositionCaret();
    else
      transcript->wxRichTextCtrl::PositionCaret();
    return std::make_pair(transcript->GetCaret()->GetPosition(), transcript->GetCaret()->GetSize());
  };
  for (long position = -1; position <= transcript->GetLastPosition(); ++position) {
    transcript->SetCaretPosition(position);
    transcript->ShowPosition(std::max(0L, position));  // out of view, both would hide it
    // Both placings start from the same caret position and the same view; just the one under test
    // differs.
    ASSERT_EQ(placedBy(false), placedBy(true)) << "caret " << position;
  }
}

TEST_F(EditorTest, TheTypingStyleComesFromTheRunAtTheCaretAsTheToolkitsDoes) {
  transcript->SetValue(longText().Left(1200));
  wxRichTextAttr bold, large, centred;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  large.SetFontSize(20);
  centred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
  // Styled stretches come every 200 characters, so carets fall inside, at the edges of and between
  // runs, and at the start of paragraphs.
  for (long start = 0; start + 200 < transcript->GetLastPosition(); start += 200) {
    transcript->SetStyle(start, start + 12, bold);  // a paragraph's first characters
    transcript->SetStyle(start + 80, start + 95, large);
    transcript->SetStyle(start + 150, start + 160, centred);
  }
  transcript->LayoutContent();
  for (long caret = -1; caret <= transcript->GetLastPosition(); ++caret) {
    transcript->SetCaretPosition(caret);
    // Emptied before either call, so that a style left by the toolkit's version cannot make the
    // editor's version look right.
    transcript->SetDefaultStyle(wxRichTextAttr());
    const bool toolkits = transcript->SetDefaultStyleToCursorStyle();
    const wxRichTextAttr expected = transcript->GetDefaultStyleEx();
    transcript->SetDefaultStyle(wxRichTextAttr());
    // The return value has to agree as well as the style, since it tells the caller whether a
    // style was found at the caret.
    ASSERT_EQ(toolkits, transcript->takeTypingStyleAtCaret()) << "caret " << caret;
    ASSERT_TRUE(expected == transcript->GetDefaultStyleEx()) << "caret " << caret;
  }
}

}  // namespace
