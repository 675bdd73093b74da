// The search bar over a transcript panel on the test display: the search hotkey, the keys
// that act only with the focus inside the bar, the toggle button following the bar,
// finding with wrap-around, replacing one or all occurrences as one undo step each, and
// the highlight-all marks painted under the text.
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include "controls/BitmapButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/GlobalEventManager.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "dialogs/MessageDlg.h"
#include "editor/SearchBar.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "editor/TextPanelSearchRules.h"
#include "speakers/SpeakerManager.h"

#include <functional>
#include "MemoryPreferences.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>

using zt::test::pumpEvents;
using zt::test::sendKeyEvent;
using zt::test::waitUntil;

namespace {

// Events reach the global catchers first, as the application's input filter does it.
class CatcherFilter : public wxEventFilter {
 public:
  // Registration is global to the toolkit, so every event of the process passes through here until
  // the destructor takes the filter out again. Without that removal the toolkit would call a dead
  // object in the next test.
  CatcherFilter() { wxEvtHandler::AddFilter(this); }
  ~CatcherFilter() override { wxEvtHandler::RemoveFilter(this); }
  // The catchers return true when the event may go on. Event_Skip then lets the toolkit process it
  // as usual, while Event_Processed ends it there, so a hotkey that was acted on never reaches the
  // focused control. That is what the tests mean by a key being consumed.
  int FilterEvent(wxEvent& event) override {
    return GlobalEventManager::handleEvent(event, nullptr) ? Event_Skip : Event_Processed;
  }
};

// Builds a fresh frame with toggle, bar and panel for each test, wired as the bar expects them:
// the bar gets both the button it keeps in step and the panel it searches. The tests drive it with
// key events, with button events from click() and by setting the field's text, then read the
// result from the panel's selection, text and marks.
class SearchBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { zt::test::startWindowManager(); }

  // The preferences come before the widgets, so that zoom, label and hotkeys are in place when
  // these are built. 70 is the key code of F and 13 that of Return, matching the keys the tests
  // send. At the end the panel holds the focus, which the tests of focus changes start from.
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    languagePrefs->ChangePref("REPLACE_LABEL", "Replace ");
    hotKeyPrefs->ChangePref("SEARCH_KEY", "CTRL+70");
    hotKeyPrefs->ChangePref("SEARCH_NEXT_KEY", "13");
    hotKeyPrefs->ChangePref("SEARCH_PREV_KEY", "SHIFT+13");
    SharedUndoHistory::getInstance().clear();

    frame = new wxFrame(nullptr, MAIN_FRAME_ID, "search", wxDefaultPosition, wxSize(800, 500));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxBitmap* icon = new wxBitmap(16, 16);
    toggle = new BitmapButton(frame, 135, wxDefaultPosition, wxDefaultSize, icon, nullptr, true,
                              false);
    panel = new TextPanel(frame, nullptr, nullptr);
    bar = new SearchBar(frame, toggle, panel);
    sizer->Add(toggle);
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    zt::test::showAndWait(frame);
    panel->newText();
    panel->SetFocus();
    // Focus changes arrive through the window system after SetFocus has returned, so the tests
    // wait for them instead of checking at once.
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == panel; }));
  }

  // Destroy() only schedules the deletion of a top-level window. The pumped events let the frame
  // and its children really go while the preferences they may read are still installed, so those
  // are removed last.
  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    pumpEvents(20);
    SpeakerManager::getInstance()->clearSpeakers();
    zt::test::removeMemoryPreferences();
  }

  // The undo history is emptied after the writing, so the text itself is no undo step: a later
  // Undo() takes back only what the test did, and CanUndo() starts out false. The layout is done
  // here so that positions can be used right away.
  void setText(const wxString& text) {
    panel->Clear();
    panel->WriteText(text);
    panel->LayoutContent();
    SharedUndoHistory::getInstance().clear();
  }

  // The native field inside the wrapper is the window that holds the focus and receives the keys,
  // so focus checks compare with this one and not with the wrapper.
  wxTextCtrl* searchField() { return bar->getSearchField()->getTextField(); }

  // Types into the search field as the user does: the field changes and reports it.
  void typeSearch(const wxString& text) {
    // SetValue sends a text event even when called by the program, unlike ChangeValue, and that
    // event is what starts the search.
    searchField()->SetValue(text);
    pumpEvents(20);
  }

  // Hands the bar the event its button would send. The handlers have run when this returns, and
  // since no real button is pressed the focus stays where it was.
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    bar->GetEventHandler()->ProcessEvent(event);
  }

  wxString selection() { return panel->GetStringSelection(); }
  // Gives -1 without a selection, so that a match at the very start of the text, which is 0, can
  // be told from no match.
  long selectionStart() {
    long from = 0, to = 0;
    panel->GetSelection(&from, &to);
    return panel->HasSelection() ? from : -1;
  }

  // As a member it is registered before SetUp() and removed only after TearDown(), so it covers
  // the whole life of the frame.
  CatcherFilter filter;
  wxFrame* frame = nullptr;
  BitmapButton* toggle = nullptr;
  TextPanel* panel = nullptr;
  SearchBar* bar = nullptr;
};

}  // namespace

TEST_F(SearchBarTest, TheSearchHotkeyOpensTheBarWithItsFieldSelectedAndTheToggleFollows) {
  EXPECT_FALSE(bar->IsShown());
  bar->getSearchField()->setValue("older");
  EXPECT_TRUE(sendKeyEvent(wxEVT_KEY_DOWN, panel, 'F', wxMOD_CONTROL)) << "consumed";
  EXPECT_TRUE(bar->IsShown());
  EXPECT_TRUE(toggle->isSelected());
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == searchField(); }));
  long from = 0, to = 0;
  searchField()->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 5) << "the field's text is selected";
  // The toolkit lays the shown bar out on its own time.
  EXPECT_TRUE(waitUntil([&] { return bar->GetSize().y > 20; }))
      << "the bar got the height of its rows";

  // Again while shown: still shown, focus and selection renewed.
  panel->SetFocus();
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == panel; }));
  sendKeyEvent(wxEVT_KEY_DOWN, panel, 'F', wxMOD_CONTROL);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == searchField(); }));

  click(SearchBar::CLOSE_ID);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == panel; }));

  // The main window calls showSearchPanel with the toggle's state.
  bar->showSearchPanel(true);
  EXPECT_TRUE(toggle->isSelected());
  bar->showSearchPanel(false);
  EXPECT_FALSE(toggle->isSelected());
}

TEST_F(SearchBarTest, NextPreviousAndEscapeActOnlyWithTheFocusInsideTheBar) {
  setText("one two one two one");
  // A caret position names the character the caret stands behind, so -1 is the place before the
  // first one. The occurrences of "one" begin at 0, 8 and 16.
  panel->SetCaretPosition(-1);
  bar->showSearchPanel(true);
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == searchField(); }));
  typeSearch("one");
  EXPECT_EQ(selectionStart(), 0);

  EXPECT_TRUE(sendKeyEvent(wxEVT_KEY_DOWN, searchField(), WXK_RETURN)) << "next is consumed";
  pumpEvents(20);
  EXPECT_EQ(selectionStart(), 8);
  sendKeyEvent(wxEVT_KEY_DOWN, searchField(), WXK_RETURN);
  pumpEvents(20);
  EXPECT_EQ(selectionStart(), 16);
  sendKeyEvent(wxEVT_KEY_DOWN, searchField(), WXK_RETURN);
  pumpEvents(20);
  EXPECT_EQ(selectionStart(), 0) << "next after the last wraps to the first";
  sendKeyEvent(wxEVT_KEY_DOWN, searchField(), WXK_RETURN, wxMOD_SHIFT);
  pumpEvents(20);
  EXPECT_EQ(selectionStart(), 16) << "previous before the first wraps to the last";

  // With the focus in the editor the bar leaves these keys alone.
  panel->SetFocus();
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == panel; }));
  panel->SetSelection(0, 3);
  int clicks = 0;
  // Skip() passes the click on to the bar's own handler, so counting does not change what a click
  // does.
  bar->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { ++clicks; e.Skip(); }, SearchBar::NEXT_ID);
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  // True means the bar did not take the key and it may travel on.
  EXPECT_TRUE(bar->onSearchPanelKey(enter)) << "Enter goes on to the editor";
  wxKeyEvent escape(wxEVT_KEY_DOWN);
  escape.m_keyCode = WXK_ESCAPE;
  EXPECT_TRUE(bar->onSearchPanelKey(escape));
  // Gives a click that was merely queued the time to arrive before the count is checked.
  pumpEvents(20);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(bar->IsShown()) << "Escape in the editor does not close the bar";

  bar->getSearchField()->SetFocus();
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == searchField(); }));
  EXPECT_TRUE(sendKeyEvent(wxEVT_KEY_DOWN, searchField(), WXK_ESCAPE));
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == panel; }));
}

TEST_F(SearchBarTest, TypingKeepsTheOccurrenceWhileItMatchesAndMissesClearTheSelection) {
  setText("alpha alphabet alpine");
  // Behind the third character, so the match at 0 already lies before the caret and the next one
  // is "alphabet" at 6. "alpine" begins at 15.
  panel->SetCaretPosition(2);
  bar->showSearchPanel(true);
  typeSearch("alp");
  EXPECT_EQ(selectionStart(), 6) << "from the caret on";
  typeSearch("alpha");
  EXPECT_EQ(selectionStart(), 6) << "extending the text keeps the same occurrence";
  typeSearch("alphab");
  EXPECT_EQ(selectionStart(), 6);
  typeSearch("alpi");
  EXPECT_EQ(selectionStart(), 15);
  typeSearch("alpha ");
  EXPECT_EQ(selectionStart(), 0) << "no match after the selection: wraps to the start";
  // A miss drops the selection, yet the panel still stores the text as its search string.
  typeSearch("gamma");
  EXPECT_FALSE(panel->HasSelection());
  EXPECT_EQ(panel->getSearchString(), "gamma");

  // Only the box's state is set here, without an event. The next typed search picks the flag up.
  bar->getCaseBox()->setChecked(true);
  typeSearch("ALPHA");
  EXPECT_FALSE(panel->HasSelection()) << "case-sensitive";
  bar->getCaseBox()->setChecked(false);
  // The event stands for the user's click. The search string is still "ALPHA", so the match on
  // "alpha" shows that the case flag was read anew.
  wxCommandEvent boxClicked(wxEVT_CHECKBOX, SearchBar::CASE_ID);
  bar->GetEventHandler()->ProcessEvent(boxClicked);
  EXPECT_TRUE(panel->HasSelection()) << "the box click searches again";
  EXPECT_EQ(selection(), "alpha");

  typeSearch("(a*");
  EXPECT_FALSE(panel->HasSelection()) << "expression characters are literal";
}

TEST_F(SearchBarTest, ReplaceAndReplaceAllAreEachUndoneInOneStep) {
  setText("red green red blue red");
  panel->SetCaretPosition(-1);
  bar->showSearchPanel(true);
  typeSearch("red");
  ASSERT_EQ(selectionStart(), 0);
  bar->getReplaceField()->setValue("yellow");

  click(SearchBar::REPLACE_ID);
  EXPECT_EQ(panel->GetValue(), "yellow green red blue red");
  // "yellow" is 3 longer than "red", so the second occurrence moved from 10 to 13.
  EXPECT_EQ(selectionStart(), 13) << "the next occurrence is selected";
  click(SearchBar::REPLACE_ID);
  EXPECT_EQ(panel->GetValue(), "yellow green yellow blue red");
  panel->Undo();
  EXPECT_EQ(panel->GetValue(), "yellow green red blue red") << "one replace, one undo";
  panel->Undo();
  EXPECT_EQ(panel->GetValue(), "red green red blue red");

  // Replacing by the identical text does nothing; other letter case is carried out.
  panel->SetSelection(0, 3);
  bar->getReplaceField()->setValue("red");
  click(SearchBar::REPLACE_ID);
  click(SearchBar::REPLACE_ALL_ID);
  EXPECT_EQ(panel->GetValue(), "red green red blue red");
  // Both earlier replacements were undone above, so anything left to undo could only come from the
  // two clicks that changed nothing.
  EXPECT_FALSE(panel->CanUndo()) << "no empty undo step";
  bar->getReplaceField()->setValue("Red");
  click(SearchBar::REPLACE_ALL_ID);
  EXPECT_EQ(panel->GetValue(), "Red green Red blue Red");
  panel->Undo();
  EXPECT_EQ(panel->GetValue(), "red green red blue red");
}

TEST_F(SearchBarTest, ReplaceAllKeepsTheCaretByTheSameTextAndNeverTouchesItsOwnText) {
  setText("abc.abc.abc.abc.abc");
  panel->SetCaretPosition(7);  // behind the second occurrence
  panel->findString("abc", false, 0, false);
  panel->SelectNone();
  // Set once more because finding selects an occurrence and can move the caret, and the check
  // below counts from 7.
  panel->SetCaretPosition(7);
  // While the work runs the main window's input is locked and the notice is up.
  bool lockedDuring = false;
  wxString noticeDuring;
  // The text changes wholesale: what watches it hears of a reset.
  panel->Bind(wxEVT_RICHTEXT_BUFFER_RESET, [&](wxRichTextEvent& event) {
    // Lock and notice exist only while the replacement runs, so their state is recorded from
    // inside this event. After the call both would look as if they had never been there.
    lockedDuring = InputLock::isLocked();
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* notice = dynamic_cast<MessageDlg*>(window); notice && notice->IsShown())
        noticeDuring = notice->GetTitle();
    }
    event.Skip();
  });
  panel->replaceAllSearchStrings("abcde");
  EXPECT_TRUE(lockedDuring);
  EXPECT_TRUE(noticeDuring.Contains("abc => abcde")) << noticeDuring;
  // The new text contains the search text. Had the search gone over its own output, it would have
  // found "abc" again in every "abcde".
  EXPECT_EQ(panel->GetValue(), "abcde.abcde.abcde.abcde.abcde");
  // Two occurrences lie before the caret and each grows by 2, so 7 becomes 11.
  EXPECT_EQ(panel->GetCaretPosition(), 11) << "moved 4 to the right";
  EXPECT_FALSE(InputLock::isLocked());
  EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == panel; }));
  panel->Undo();
  EXPECT_EQ(panel->GetValue(), "abc.abc.abc.abc.abc");

  setText("banana");
  panel->findString("a", true, 0, false);
  panel->replaceAllSearchStrings("aa");
  EXPECT_EQ(panel->GetValue(), "baanaanaa");
  panel->Undo();
  EXPECT_EQ(panel->GetValue(), "banana");

  // The replacement takes the style found where the occurrence was.
  setText("plain ");
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  // The last position is the end mark of the paragraph, so one less puts the caret behind the last
  // character.
  panel->SetCaretPosition(panel->GetLastPosition() - 1);
  panel->BeginStyle(bold);
  panel->WriteText("strong");
  panel->EndStyle();
  panel->findString("strong", true, 0, false);
  panel->replaceAllSearchStrings("mighty");
  EXPECT_EQ(panel->GetValue(), "plain mighty");
  wxRichTextAttr style;
  // "mighty" fills 6 to 11, so 9 lies well inside the replacement.
  panel->GetStyle(9, style);
  EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(SearchBarTest, ReplaceAllOverParagraphsAndStyleRunsIsUndoneExactly) {
  setText("Anna: hello world\nBob: Hello there, hello\nhel");
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  panel->SetCaretPosition(panel->GetLastPosition() - 1);
  panel->BeginStyle(bold);
  panel->WriteText("lo!");  // the last occurrence runs from plain into bold text
  panel->EndStyle();
  // The end is exclusive: 6 to 10 are the five letters of "hello".
  panel->SetStyle(6, 11, bold);  // the first occurrence is bold
  const wxString before = panel->GetValue();
  panel->findString("hello", false, 0, false);
  panel->SelectNone();
  panel->SetCaretPosition(30);  // inside the second paragraph, behind two occurrences
  panel->replaceAllSearchStrings("bye");
  EXPECT_EQ(panel->GetValue(), "Anna: bye world\nBob: bye there, bye\nbye!");
  // Each of the two occurrences before the caret shrinks by 2, from "hello" to "bye", so 30
  // becomes 26.
  EXPECT_EQ(panel->GetCaretPosition(), 26);
  wxRichTextAttr style;
  panel->GetStyle(7, style);
  EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD) << "the first replacement stays bold";
  // The "b" of the second replacement, whose occurrence was plain.
  panel->GetStyle(21, style);
  EXPECT_NE(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
  panel->GetStyle(panel->GetLastPosition() - 1, style);
  EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD) << "the text after it keeps its style";
  // One child per paragraph: the replacement neither joined nor split any.
  EXPECT_EQ(panel->GetBuffer().GetChildCount(), 3u);

  panel->Undo();
  EXPECT_EQ(panel->GetValue(), before);
  panel->GetStyle(8, style);
  EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
  panel->GetStyle(panel->GetLastPosition() - 2, style);
  EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
  // Counted from the end mark, 4 back is the last plain letter of "hel" and 2 back the bold "o",
  // so the style border inside the occurrence is back in its old place.
  panel->GetStyle(panel->GetLastPosition() - 4, style);
  EXPECT_NE(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
  panel->Redo();
  EXPECT_EQ(panel->GetValue(), "Anna: bye world\nBob: bye there, bye\nbye!");
}

namespace {

// The panel as painted, without the selection (which is drawn over the marks).
wxImage render(TextPanel* panel) {
  // This really clears the panel's selection, so a test that still needs it must read it before
  // painting.
  panel->SelectNone();
  const wxSize size = panel->GetClientSize();
  wxBitmap bitmap(size);
  {
    // The inner block ends the drawing context before the conversion, because a bitmap should not
    // be read while it is still selected into one.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Shifts the origin by the scroll offset. The area to paint is therefore given in unscrolled
    // coordinates too.
    panel->PrepareDC(dc);
    panel->paint(dc, wxRect(panel->CalcUnscrolledPosition(wxPoint(0, 0)), size));
  }
  return bitmap.ConvertToImage();
}

// Whether the middle of the mark's height just left of the occurrence's first character
// end shows the yellow of the marks.
bool markedAt(TextPanel* panel, const wxImage& image, long position) {
  // The two caret places are the left and right edges of the character at this position, so their
  // mean is its middle. The sample lies 2 pixels above the caret's bottom. White paper fails on
  // blue and black letters fail on red. The position must be in the visible part, since the image
  // holds only the client area.
  wxRect before, first;
  panel->GetCaretPositionForIndex(position - 1, before);
  panel->GetCaretPositionForIndex(position, first);
  const wxPoint at = panel->CalcScrolledPosition(
      wxPoint((before.x + first.x) / 2, before.y + before.height - 2));
  return image.GetRed(at.x, at.y) >= 240 && image.GetGreen(at.x, at.y) >= 180 &&
         image.GetBlue(at.x, at.y) < 60;
}

}  // namespace

TEST_F(SearchBarTest, MarksFollowANewSearchAndTheCaseFlag) {
  setText("Wort und wort und WORT.");
  bar->showSearchPanel(true);
  typeSearch("wort");
  wxImage image = render(panel);
  EXPECT_FALSE(markedAt(panel, image, 9)) << "no marks before highlight-all";

  bar->getMarkAllBox()->setChecked(true);
  // Setting the box alone does not reach the panel; this event does.
  wxCommandEvent markAll(wxEVT_CHECKBOX, SearchBar::MARK_ALL_ID);
  bar->GetEventHandler()->ProcessEvent(markAll);
  ASSERT_TRUE(panel->isHighlightAll());
  image = render(panel);

  EXPECT_TRUE(markedAt(panel, image, 0));
  EXPECT_TRUE(markedAt(panel, image, 9));
  EXPECT_TRUE(markedAt(panel, image, 18));
  EXPECT_FALSE(markedAt(panel, image, 5)) << "und";

  typeSearch("und");
  image = render(panel);
  EXPECT_FALSE(markedAt(panel, image, 9)) << "the old marks are gone";
  EXPECT_TRUE(markedAt(panel, image, 5));
  EXPECT_TRUE(markedAt(panel, image, 14));

  bar->getCaseBox()->setChecked(true);
  typeSearch("Wort");
  image = render(panel);
  EXPECT_TRUE(markedAt(panel, image, 0));
  EXPECT_FALSE(markedAt(panel, image, 9)) << "case-sensitive marks";

  // Typing changes the text: the marks are found anew.
  panel->SetCaretPosition(-1);
  panel->WriteText("Wort ");
  image = render(panel);
  EXPECT_TRUE(markedAt(panel, image, 0));
  EXPECT_TRUE(markedAt(panel, image, 5));
  // The text now begins "Wort Wort und wort", so with the case flag on only 0 and 5 match.
  EXPECT_EQ(panel->getSearchMarks(), (std::vector<long>{0, 5}));

  // Hiding the bar keeps the marks; clearing the box removes them.
  bar->showSearchPanel(false);
  EXPECT_TRUE(markedAt(panel, render(panel), 0));
  panel->highlightString(false);
  EXPECT_FALSE(markedAt(panel, render(panel), 0));
}

TEST_F(SearchBarTest, MarksFollowEveryEditAsAFullSearchWouldFindThem) {
  setText("ana banana\nana");
  panel->findString("ana", false, 0, false);
  panel->highlightString(true);
  // Searches the whole current text from scratch, folded so that letter case does not count. The
  // marks the panel keeps must equal this after each edit.
  auto fresh = [&] {
    return SearchRules::findAll(SearchRules::fold(panel->GetBuffer().GetText().ToStdWstring()),
                                L"ana");
  };
  ASSERT_EQ(panel->getSearchMarks(), fresh());
  // The edits run in this order on one text, each on what the previous ones left, so the positions
  // fit only this sequence. For example, "X" turns "ana" into "aXna", and "an" typed in front
  // makes "anaXna", with a new occurrence at 0.
  struct Edit {
    const char* what;
    std::function<void()> run;
  } const edits[] = {
      {"typing inside an occurrence", [&] { panel->SetCaretPosition(0); panel->WriteText("X"); }},
      {"typing that completes one", [&] { panel->SetCaretPosition(-1); panel->WriteText("an"); }},
      {"removing across two", [&] { panel->Delete(wxRichTextRange(5, 9)); }},
      {"a paragraph break", [&] { panel->SetCaretPosition(3); panel->Newline(); }},
      {"joining paragraphs", [&] { panel->Delete(wxRichTextRange(4, 5)); }},
      {"undo", [&] { panel->Undo(); }},
      {"undo again", [&] { panel->Undo(); }},
      {"redo", [&] { panel->Redo(); }},
      {"upper case counts", [&] { panel->SetCaretPosition(panel->GetLastPosition() - 1);
                                   panel->WriteText(" ANA"); }},
      {"replacing the text", [&] { panel->SetValue("banana ana"); }},
  };
  for (const Edit& edit : edits) {
    edit.run();
    // The label names the edit after which the marks went astray, and the loop carries on with the
    // next one.
    EXPECT_EQ(panel->getSearchMarks(), fresh()) << edit.what;
  }
}
