// The autotext page and its rows on the test display (under a window manager, so fields
// really take the keyboard focus): typing into the trailing row, confirming texts and
// abbreviations, the bin beside the hovered row, the row colours, the recent presets and
// importing and exporting presets through the page.
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include "controls/ScrollPanel.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/MessageIds.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "dialogs/FileChooser.h"
#include "dialogs/ToolPopup.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "editor/AutoTextCtrl.h"
#include "editor/AutoTextOptPanel.h"
#include "editor/Mnemonics.h"

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

using zt::test::pumpEvents;
using zt::test::waitUntil;

namespace {

// Events reach the global catchers first, as the application's input filter does it.
class CatcherFilter : public wxEventFilter {
 public:
  // wxWidgets keeps the bare pointer in a global list, so the filter is taken out again when the
  // fixture that holds it is destroyed.
  CatcherFilter() { wxEvtHandler::AddFilter(this); }
  ~CatcherFilter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    // A false result ends the event here, before a window sees it; true lets it travel on as
    // usual.
    return GlobalEventManager::handleEvent(event, nullptr) ? Event_Skip : Event_Processed;
  }
};

// Answers at once instead of opening a modal box, which would block the test, and keeps the texts
// so that a test can check which message came and how often.
class RecordingQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString& text) override {
    questions.push_back(text);
    return answer;
  }
  int notify(wxWindow*, const wxString& text) override {
    notices.push_back(text);
    return MESSAGE_ID_OK;
  }
  std::vector<wxString> questions;
  std::vector<wxString> notices;
  // Stays in force until a test sets another value, so a test that answers no has to switch back
  // before a later step that needs yes.
  int answer = MESSAGE_ID_YES;
};

// Opening and saving get the same prepared answer; the requests are kept so that a test can see
// which folder the page asked for.
class ChoosingFiles : public FileChooser {
 public:
  Answer chooseToOpen(const Request& request) override { return reply(request); }
  Answer chooseToSave(const Request& request) override { return reply(request); }
  Answer reply(const Request& request) {
    requests.push_back(request);
    return answer;
  }
  std::vector<Request> requests;
  Answer answer;
};

// Used for what is stored as well as for what the fields show, so both sides can be compared with
// the same expected list.
struct Row {
  std::string text;
  std::string mnemonic;
  bool operator==(const Row& o) const { return text == o.text && mnemonic == o.mnemonic; }
};
// Lets gtest print rows readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "{" << row.text << ", " << row.mnemonic << "}";
}

// Runs the real page over the global preferences and the shared Mnemonics. SetUp() creates the
// globals, makePage() stores rows and builds the page from them, and the helpers then act as the
// user would. stored() and shown() look at the same list from its two sides, the stores and the
// fields, and most tests expect them to agree.
class AutoTextPageTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. makePage() waits for its frame to become active, which relies
  // on the window manager.
  static void SetUpTestSuite() { zt::test::startWindowManager(); }

  void SetUp() override {
    Fonts::initFonts();
    // These globals have to exist before makePage() is called; fresh ones for each test keep rows
    // and recent presets from carrying over.
    mainPrefs = new PreferenceManager(wxFileName());
    languagePrefs = new PreferenceManager(wxFileName());
    hotKeyPrefs = new PreferenceManager(wxFileName());
    // Each message reads "text of" plus its key, so a test can tell which message was shown
    // without depending on a translation.
    for (const char* key : {"MNEMONIC_ALREADY_ASSIGNED", "ERROR_FILE_NOT_EXISTS",
                            "ERROR_FILE_NOT_READABLE", "OVERWRITE_FILE", "SAVE_NO_SUCCESS",
                            "AUTOTEXT_NEW", "MNEMONIC", "AUTOTEXT_PANEL_TITLE"})
      languagePrefs->ChangePref(key, wxString("text of ") + key);
    Mnemonics::getInstance()->clear();
    // The installed pointers refer to members of this fixture; TearDown() withdraws them before
    // those members are destroyed.
    UserQuestions::install(&questions);
    FileChooser::install(&chooser);
    dir = zt::test::scratchDir("autotext");
  }

  void TearDown() override {
    if (frame) {
      frame->Destroy();
      pumpEvents(30);
    }
    FileChooser::install(nullptr);
    UserQuestions::install(nullptr);
    // The Mnemonics object is shared by the whole process, so abbreviations left in it would reach
    // the next test.
    Mnemonics::getInstance()->clear();
    delete mainPrefs;
    delete languagePrefs;
    delete hotKeyPrefs;
    mainPrefs = languagePrefs = hotKeyPrefs = nullptr;
  }

  // Stores the rows, then builds the page in a frame the way the main window does.
  void makePage(const std::vector<Row>& stored, int height = 330) {
    // The rows must be stored before fillWithAutoTextPrefs() below, which builds the page's rows
    // from them.
    for (size_t i = 0; i < stored.size(); ++i) {
      mainPrefs->Add(key(int(i)), wxString::FromUTF8(stored[i].text), false);
      Mnemonics::getInstance()->setMnemonic(int(i), wxString::FromUTF8(stored[i].mnemonic));
    }
    frame = new wxFrame(nullptr, wxID_ANY, "autotext", wxPoint(20, 20), wxSize(420, height));
    frame->SetBackgroundColour(wxColour(71, 71, 71));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A neighbour outside the page that can take the keyboard focus; moving the focus here is how
    // the tests confirm an edited field.
    other = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxSize(200, 28));
    page = new AutoTextOptPanel(frame, wxID_ANY);
    sizer->Add(other, 0);
    sizer->Add(page, 1, wxEXPAND);
    frame->SetSizer(sizer);
    page->fillWithAutoTextPrefs();
    zt::test::showAndWait(frame);
    frame->Raise();
    // A failed assertion leaves only makePage(), not the test that called it.
    ASSERT_TRUE(waitUntil([&] { return frame->IsActive(); }));
    frame->Layout();
    // The tests compute with positions and sizes of rows, so the scroll panel is brought up to
    // date once the frame is laid out.
    page->getScrollPanel()->refresh();
    pumpEvents(30);
  }

  static wxString key(int i) { return wxString::Format("AUTOTEXT_%d", i); }

  // The index must be below the number of rows; an index equal to it would dereference the end
  // iterator. The trailing row is not among these, it comes from getNewRow().
  AutoTextCtrl* row(int i) const {
    auto it = page->getRows().begin();
    std::advance(it, i);
    return *it;
  }

  std::vector<Row> stored() const {
    std::vector<Row> result;
    // Ends at the first missing key: with the keys 0, 1 and 3 only two rows would be returned, so
    // a gap left by a removal makes the comparison fail.
    for (int i = 0; mainPrefs->keyExists(key(i)); ++i)
      result.push_back({mainPrefs->GetPref(key(i)).utf8_string(),
                        Mnemonics::getInstance()->getMnemonic(i).utf8_string()});
    return result;
  }

  std::vector<Row> shown() const {
    std::vector<Row> result;
    int i = 0;
    for (AutoTextCtrl* r : page->getRows()) {
      // Also checks that each row knows its own position, so rows not renumbered after a removal
      // fail even if their contents are right.
      EXPECT_EQ(i++, r->getIndex());
      result.push_back({r->getTextField()->GetValue().utf8_string(),
                        r->getMnemonicField()->GetValue().utf8_string()});
    }
    return result;
  }

  // Every row, the trailing one included, white and light grey in turn.
  void expectAlternatingColours() const {
    std::vector<AutoTextCtrl*> all(page->getRows().begin(), page->getRows().end());
    all.push_back(page->getNewRow());
    for (size_t k = 0; k < all.size(); ++k) {
      // The trailing row continues the pattern: behind three rows it has k = 3 and is light grey,
      // on an empty page it has k = 0 and is white.
      const wxColour expected = k % 2 == 0 ? wxColour(255, 255, 255) : wxColour(232, 232, 232);
      EXPECT_EQ(expected, all[k]->getTextField()->GetBackgroundColour()) << "row " << k;
      EXPECT_EQ(expected, all[k]->getMnemonicField()->GetBackgroundColour()) << "row " << k;
    }
  }

  void focus(ZtTextCtrl* field) {
    // The focus belongs to the inner text control; comparing FindFocus() with the surrounding
    // ZtTextCtrl would not match.
    field->getTextField()->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field->getTextField(); }));
    pumpEvents(30);
  }

  void focusElsewhere() {
    other->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == other; }));
    // Gives the field that lost the focus time to confirm its value before the test looks at the
    // stores.
    pumpEvents(50);
  }

  void type(const std::string& text) {
    wxUIActionSimulator sim;
    // Goes byte by byte, so only ASCII can be typed; an umlaut in UTF-8 would be sent as two
    // separate keys.
    for (char c : text) {
      // The simulator sends key codes: capitals are the letter with Shift.
      if (c >= 'A' && c <= 'Z')
        sim.Char(c - 'A' + 'a', wxMOD_SHIFT);
      else
        sim.Char(c);
      // Pumping after each key matters in the trailing row, where the first letter creates a row
      // and moves the focus: the next key has to arrive in the new field.
      pumpEvents(20);
    }
    pumpEvents(50);
  }

  void movePointerTo(const wxPoint& screen) {
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    // The result is not checked here; a pointer that did not arrive shows up in the caller's own
    // expectation. The pumping afterwards delivers the enter and leave events.
    waitUntil([&] { return wxGetMousePosition() == screen; });
    pumpEvents(50);
  }

  static wxPoint centreOf(wxWindow* window) {
    return window->ClientToScreen(wxPoint(window->GetClientSize().x / 2,
                                          window->GetClientSize().y / 2));
  }

  wxString path(const std::string& name) const { return wxString::FromUTF8((dir / name).u8string()); }

  CatcherFilter catchers;
  RecordingQuestions questions;
  ChoosingFiles chooser;
  std::filesystem::path dir;
  wxFrame* frame = nullptr;
  wxTextCtrl* other = nullptr;
  AutoTextOptPanel* page = nullptr;
};

TEST_F(AutoTextPageTest, FreshPageIsEmptyWithAWhiteTrailingRow) {
  makePage({});
  EXPECT_TRUE(page->isEmpty());
  EXPECT_TRUE(page->getRows().empty());
  expectAlternatingColours();
  EXPECT_EQ("text of AUTOTEXT_NEW", page->getNewRow()->getTextField()->getInfoText());
  EXPECT_EQ("text of MNEMONIC", page->getNewRow()->getMnemonicField()->getInfoText());
}

TEST_F(AutoTextPageTest, TypingIntoTheTrailingRowMakesARowWhoseSameFieldKeepsTheFocus) {
  // One full round for each of the two fields, each with a newly built page.
  for (int fieldId : {AutoTextCtrl::TEXT_ID, AutoTextCtrl::MNEMONIC_ID}) {
    SCOPED_TRACE(fieldId);
    makePage({{"a", ""}, {"b", "bb"}, {"c", ""}});
    ASSERT_FALSE(page->isEmpty());
    auto field = [&](AutoTextCtrl* r) {
      return fieldId == AutoTextCtrl::TEXT_ID ? r->getTextField() : r->getMnemonicField();
    };
    focus(field(page->getNewRow()));
    type("q");
    ASSERT_TRUE(waitUntil([&] { return page->getRows().size() == 4; }));
    AutoTextCtrl* made = row(3);
    EXPECT_EQ(3, made->getIndex());
    // The text key exists as soon as the row is made, but empty: the typed letter is not stored
    // until the field is confirmed further down.
    EXPECT_TRUE(mainPrefs->keyExists("AUTOTEXT_3"));
    EXPECT_EQ("", mainPrefs->GetPref("AUTOTEXT_3"));
    // The focus has to have moved before typing goes on, or the next letters could land in the
    // trailing row.
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field(made)->getTextField(); }));
    // The caret stands behind the letter: typing goes on there; white space never enters
    // an abbreviation.
    type(fieldId == AutoTextCtrl::TEXT_ID ? "r s" : "r s");
    // "q" followed by "r s" gives "qr s" as a text, and "qrs" as an abbreviation because the blank
    // is dropped.
    const std::string expected = fieldId == AutoTextCtrl::TEXT_ID ? "qr s" : "qrs";
    EXPECT_EQ(expected, field(made)->GetValue().utf8_string());
    EXPECT_EQ("", page->getNewRow()->getText());
    EXPECT_EQ("", page->getNewRow()->getMnemonic());
    // Only the typed-in field was carried over.
    EXPECT_TRUE((fieldId == AutoTextCtrl::TEXT_ID ? made->getMnemonicField() : made->getTextField())
                    ->isEmpty());
    expectAlternatingColours();
    // The bottom of the trailing row is in view.
    wxWindow* newRow = page->getNewRow();
    // A row's position is relative to the content panel, which itself moves when the list scrolls.
    // Adding the panel's y turns the row's last pixel line into a coordinate of the visible area.
    const int bottom = newRow->GetPosition().y + newRow->GetSize().y - 1 +
                       page->getScrollPanel()->getContentPanel()->GetPosition().y;
    EXPECT_LE(bottom, page->getScrollPanel()->GetSize().y);

    focusElsewhere();
    if (fieldId == AutoTextCtrl::TEXT_ID) {
      EXPECT_EQ((std::vector<Row>{{"a", ""}, {"b", "bb"}, {"c", ""}, {"qr s", ""}}), stored());
    } else {
      // An abbreviation without a text still makes a row, stored with an empty text.
      EXPECT_EQ((std::vector<Row>{{"a", ""}, {"b", "bb"}, {"c", ""}, {"", "qrs"}}), stored());
    }
    EXPECT_EQ(4u, page->getRows().size());
    // TearDown() runs only after both rounds, so the first has to be cleared away here. The
    // pointer is reset so that the frame is not destroyed a second time.
    frame->Destroy();
    frame = nullptr;
    pumpEvents(30);
    Mnemonics::getInstance()->clear();
    // Four keys: the three stored at the start and the one made by typing.
    for (int i = 0; i < 4; ++i) mainPrefs->Remove(key(i));
  }
}

TEST_F(AutoTextPageTest, ConfirmingTheTrailingRowStoresNothing) {
  makePage({{"a", ""}});
  focus(page->getNewRow()->getTextField());
  focusElsewhere();
  focus(page->getNewRow()->getMnemonicField());
  focusElsewhere();
  EXPECT_EQ(1u, page->getRows().size());
  EXPECT_EQ((std::vector<Row>{{"a", ""}}), stored());
  // Not even an empty key may appear, in contrast to typing, which creates one at once.
  EXPECT_FALSE(mainPrefs->keyExists("AUTOTEXT_1"));
}

TEST_F(AutoTextPageTest, ConfirmingAnUnchangedTextNotifiesNobody) {
  makePage({{"same", ""}});
  struct Counter : PreferenceObserver {
    int changes = 0;
    // Counts events of whatever type, so the zero below means the observer heard nothing at all.
    void onPreferenceEvent(wxString, PreferenceEventType) override { ++changes; }
  } counter;
  mainPrefs->registerObserver(&counter, "AUTOTEXT_0");
  focus(row(0)->getTextField());
  focusElsewhere();
  EXPECT_EQ(0, counter.changes);
  EXPECT_EQ("same", row(0)->getTextField()->getTextField()->GetToolTipText());

  focus(row(0)->getTextField());
  // Puts the caret behind the last letter and drops a selection, so that "x" is appended and gives
  // "samex".
  row(0)->getTextField()->getTextField()->SetInsertionPointEnd();
  type("x");
  focusElsewhere();
  // Typing the letter and confirming the field together notify once.
  EXPECT_EQ(1, counter.changes);
  EXPECT_EQ("samex", mainPrefs->GetPref("AUTOTEXT_0"));
  EXPECT_EQ("samex", row(0)->getTextField()->getTextField()->GetToolTipText());
  mainPrefs->deregisterObserver(&counter);
}

TEST_F(AutoTextPageTest, DuplicateAbbreviationIsRefusedButOneDifferingInCaseIsTaken) {
  makePage({{"Mit freundlichen Grüßen", "mfg"}, {"other", "o"}});
  ZtTextCtrl* field = row(1)->getMnemonicField();
  focus(field);
  // With the old "o" selected, the typed letters replace it instead of being added to it.
  field->getTextField()->SelectAll();
  type("mfg");
  focusElsewhere();
  ASSERT_TRUE(waitUntil([&] { return questions.notices.size() == 1; }));
  EXPECT_EQ("text of MNEMONIC_ALREADY_ASSIGNED", questions.notices[0]);
  // The focus comes back to the refused field, now empty, so the next type() can go on without
  // another focus() call.
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field->getTextField(); }));
  EXPECT_TRUE(field->isEmpty());
  // Refused: the row keeps its abbreviation until the field is confirmed again.
  EXPECT_EQ("o", Mnemonics::getInstance()->getMnemonic(1));
  EXPECT_EQ("mfg", Mnemonics::getInstance()->getMnemonic(0));

  type("MfG");
  focusElsewhere();
  // Still the one notice from before: "MfG" and "mfg" are compared with their case and count as
  // different.
  EXPECT_EQ(1u, questions.notices.size());
  EXPECT_EQ("MfG", Mnemonics::getInstance()->getMnemonic(1));
  EXPECT_TRUE(Mnemonics::getInstance()->isMnemonic("MfG"));
  EXPECT_EQ("mfg", Mnemonics::getInstance()->getMnemonic(0));

  // The row's own abbreviation confirmed unchanged says nothing; emptied, it goes.
  focus(field);
  focusElsewhere();
  // The field's own row already holds "MfG", and the search for duplicates must not take that as a
  // clash.
  EXPECT_EQ(1u, questions.notices.size());
  focus(field);
  field->setValue("");
  focusElsewhere();
  EXPECT_EQ("", Mnemonics::getInstance()->getMnemonic(1));
  EXPECT_FALSE(Mnemonics::getInstance()->isMnemonic("MfG"));
}

TEST_F(AutoTextPageTest, BinRemovesTheHoveredRowAndClosesTheGap) {
  makePage({{"a", "x"}, {"b", ""}, {"c", "z"}, {"d", ""}});
  movePointerTo(centreOf(row(1)->getTextField()));
  ASSERT_TRUE(waitUntil([&] { return page->getRemovePopup()->IsShown(); }));
  EXPECT_EQ(row(1), page->getHoveredRow());
  // Beside the row, in the strip right of the list.
  const wxRect list(page->getScrollPanel()->GetScreenPosition(), page->getScrollPanel()->GetSize());
  const wxRect bin(page->getRemovePopup()->GetScreenPosition(), page->getRemovePopup()->GetSize());
  // GetRight() is the last column still inside the rectangle, so being greater means the bin does
  // not overlap the list.
  EXPECT_GT(bin.GetLeft(), list.GetRight());
  // The bin starts two pixels below the top of the row: a row at 100 gives 102.
  EXPECT_EQ(row(1)->GetScreenPosition().y + 2, bin.GetTop());

  // On its way to the bin the pointer leaves the row and the list. The bin has to stay visible
  // then, or it could never be clicked.
  movePointerTo(centreOf(page->getRemovePopup()));
  EXPECT_TRUE(page->getRemovePopup()->IsShown());
  wxUIActionSimulator sim;
  sim.MouseClick();
  ASSERT_TRUE(waitUntil([&] { return page->getRows().size() == 3; }));
  EXPECT_EQ((std::vector<Row>{{"a", "x"}, {"c", "z"}, {"d", ""}}), stored());
  EXPECT_EQ((std::vector<Row>{{"a", "x"}, {"c", "z"}, {"d", ""}}), shown());
  EXPECT_FALSE(mainPrefs->keyExists("AUTOTEXT_3"));
  EXPECT_FALSE(page->getRemovePopup()->IsShown());
  EXPECT_EQ(nullptr, page->getHoveredRow());
  // The removed row's control is put aside instead of being deleted.
  EXPECT_EQ(1u, page->getRetiredRows().size());
  expectAlternatingColours();
}

TEST_F(AutoTextPageTest, BinLeavesWithThePointerAndIgnoresAClickAwayFromIt) {
  makePage({{"a", ""}, {"b", ""}});
  movePointerTo(centreOf(row(0)->getTextField()));
  ASSERT_TRUE(waitUntil([&] { return page->getRemovePopup()->IsShown(); }));
  // A click on the bin command while the pointer is elsewhere removes nothing.
  wxCommandEvent click(wxEVT_BUTTON, AutoTextOptPanel::BIN_ID);
  page->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(2u, page->getRows().size());
  // Leaving the list hides it.
  movePointerTo(centreOf(other));
  ASSERT_TRUE(waitUntil([&] { return !page->getRemovePopup()->IsShown(); }));
  EXPECT_EQ(nullptr, page->getHoveredRow());
}

TEST_F(AutoTextPageTest, BinDoesNotAppearForARowPartlyOutOfView) {
  std::vector<Row> many;
  // Twenty rows do not fit into the frame, so there is something to scroll and a row is cut off at
  // the bottom.
  for (int i = 0; i < 20; ++i) many.push_back({"row " + std::to_string(i), ""});
  makePage(many, 330);
  ScrollPanel* list = page->getScrollPanel();
  const int rowHeight = row(0)->GetSize().y;
  list->scrollTo(rowHeight / 2, 1);
  list->refresh();
  pumpEvents(50);
  // Builds the enter event by hand and leaves the real pointer where it is, so exact rows can be
  // chosen. The event object is set because wxWidgets fills it in only for events it creates
  // itself.
  auto enter = [&](AutoTextCtrl* r) {
    wxMouseEvent event(wxEVT_ENTER_WINDOW);
    event.SetEventObject(r->getTextField()->getTextField());
    r->getTextField()->getTextField()->GetEventHandler()->ProcessEvent(event);
  };
  enter(row(0));  // its upper half is above the view
  EXPECT_FALSE(page->getRemovePopup()->IsShown());
  EXPECT_EQ(nullptr, page->getHoveredRow());
  // The last row reaching into the view from below.
  const int viewBottom = list->GetSize().y;
  const int contentY = list->getContentPanel()->GetPosition().y;
  AutoTextCtrl* cut = nullptr;
  for (AutoTextCtrl* r : page->getRows()) {
    const int top = r->GetPosition().y + contentY;
    // The row begins inside the view and its last pixel line lies below the edge: with a view 240
    // high, a row at 220 that is 40 high ends at 259 and counts as cut.
    if (top < viewBottom && top + r->GetSize().y - 1 > viewBottom) cut = r;
  }
  ASSERT_NE(nullptr, cut);
  enter(cut);
  EXPECT_FALSE(page->getRemovePopup()->IsShown());
  // Half a row has been scrolled away, so row 2 lies wholly in view and must get the bin, which
  // shows that the hand-made event does work.
  enter(row(2));
  EXPECT_TRUE(page->getRemovePopup()->IsShown());
  EXPECT_EQ(row(2), page->getHoveredRow());
}

TEST_F(AutoTextPageTest, RemovingFirstLastAndOnlyRow) {
  makePage({{"a", "x"}, {"b", "y"}, {"c", ""}});
  page->removeAutoTextCtrl(0);
  EXPECT_EQ((std::vector<Row>{{"b", "y"}, {"c", ""}}), shown());
  // After the first removal "c" has moved from index 2 to 1, so this removes the last row.
  page->removeAutoTextCtrl(1);
  EXPECT_EQ((std::vector<Row>{{"b", "y"}}), shown());
  EXPECT_EQ((std::vector<Row>{{"b", "y"}}), stored());
  expectAlternatingColours();
  page->removeAutoTextCtrl(0);
  EXPECT_TRUE(page->isEmpty());
  EXPECT_FALSE(mainPrefs->keyExists("AUTOTEXT_0"));
  EXPECT_FALSE(Mnemonics::getInstance()->isMnemonic("y"));
  expectAlternatingColours();
  // Retired rows come back for the next rows typed in.
  EXPECT_EQ(3u, page->getRetiredRows().size());
  page->addAutoTextCtrl(0, true, 4);
  // Three rows were put aside and one has been taken back, which leaves two.
  EXPECT_EQ(2u, page->getRetiredRows().size());
  // The row taken back must come up empty, without the text or abbreviation it showed before.
  EXPECT_EQ((std::vector<Row>{{"", ""}}), shown());
}

TEST_F(AutoTextPageTest, VanishedRecentPresetIsReportedAndStaysListed) {
  const wxString gone = path("gone.zSubstitutions");
  // Stored before the page is built, because the menu is expected to list it directly afterwards.
  mainPrefs->ChangePref("LAST_AUTOTEXT_1", gone);
  makePage({{"a", "x"}});
  ASSERT_EQ(1u, page->getPresetMenu()->getPaths().size());
  wxCommandEvent chosen(wxEVT_BUTTON, AutoTextOptPanel::PRESET_MENU_ID);
  // The chosen path travels in the command's string.
  chosen.SetString(gone);
  page->GetEventHandler()->ProcessEvent(chosen);
  ASSERT_EQ(1u, questions.notices.size());
  EXPECT_EQ("text of ERROR_FILE_NOT_EXISTS", questions.notices[0]);
  EXPECT_EQ((std::vector<Row>{{"a", "x"}}), stored());
  EXPECT_EQ(gone, page->getPresetMenu()->getPaths().at(0));
  // The folder of the chosen path is remembered even though the file itself is missing.
  EXPECT_EQ(wxString::FromUTF8(dir.u8string()), mainPrefs->GetPref("LAST_PATH_AUTOTEXT"));
}

TEST_F(AutoTextPageTest, FailedImportKeepsTheListAndTellsTheUser) {
  makePage({{"a", "x"}, {"b", ""}, {"c", "z"}});
  // An array cut off in mid-key, an object in place of an array, a file of zero bytes, and an old
  // preset without a text key. The capital extension of the second must still be recognised,
  // because an unknown one would be refused without the notice expected below.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"truncated.zSubstitutions", R"([{"text": "n"}, {"te)"},
      {"object.ZSUBSTITUTIONS", R"({"text": "n"})"},
      {"empty.zSubstitutions", ""},
      {"nothing.pre", "OTHER=1\n"},
  };
  for (const auto& [name, bytes] : bad) {
    zt::test::writeFileBytes(dir / name, bytes);
    questions.notices.clear();
    EXPECT_FALSE(page->importChosenFile(path(name))) << name;
    ASSERT_EQ(1u, questions.notices.size()) << name;
    EXPECT_EQ("text of ERROR_FILE_NOT_READABLE", questions.notices[0]);
    EXPECT_EQ((std::vector<Row>{{"a", "x"}, {"b", ""}, {"c", "z"}}), stored()) << name;
    EXPECT_EQ((std::vector<Row>{{"a", "x"}, {"b", ""}, {"c", "z"}}), shown()) << name;
    // Only a preset that could be read may enter the recent list.
    EXPECT_TRUE(page->getPresetMenu()->getPaths().empty()) << name;
  }
  questions.notices.clear();
  // A missing file is reported too, unlike the unknown extension tried next.
  EXPECT_FALSE(page->importChosenFile(path("missing.zSubstitutions")));
  EXPECT_EQ(1u, questions.notices.size());
  // An extension that is no preset's is refused without a word.
  zt::test::writeFileBytes(dir / "notes.json", R"([{"text": "n"}])");
  questions.notices.clear();
  EXPECT_FALSE(page->importChosenFile(path("notes.json")));
  EXPECT_TRUE(questions.notices.empty());
  EXPECT_EQ(3u, page->getRows().size());
}

TEST_F(AutoTextPageTest, ImportReplacesTheListRecyclingRows) {
  makePage({{"a", "x"}, {"b", ""}, {"c", "z"}, {"d", ""}});
  // The middle entry has a number as its text and is skipped, so three entries give two rows.
  zt::test::writeFileBytes(dir / "two.zSubstitutions",
                           u8R"([{"text": "Grüße", "mnemonic": "g"}, {"text": 3}, {"text": "n"}])");
  ASSERT_TRUE(page->importChosenFile(path("two.zSubstitutions")));
  EXPECT_EQ((std::vector<Row>{{"Grüße", "g"}, {"n", ""}}), stored());
  EXPECT_EQ((std::vector<Row>{{"Grüße", "g"}, {"n", ""}}), shown());
  EXPECT_FALSE(Mnemonics::getInstance()->isMnemonic("x"));
  // Four rows were shown and two are needed, so the other two are put aside.
  EXPECT_EQ(2u, page->getRetiredRows().size());
  expectAlternatingColours();
  EXPECT_EQ(path("two.zSubstitutions"), page->getPresetMenu()->getPaths().at(0));

  // Checks a capital extension and CRLF line ends at once; a carriage return left in a text would
  // make the comparison fail.
  zt::test::writeFileBytes(dir / "old.PRE", "AUTOTEXT_0=o1\r\nAUTOTEXT_1=o2\r\nAUTOTEXT_2=o3\r\n");
  ASSERT_TRUE(page->importChosenFile(path("old.PRE")));
  EXPECT_EQ((std::vector<Row>{{"o1", ""}, {"o2", ""}, {"o3", ""}}), stored());
  EXPECT_EQ((std::vector<Row>{{"o1", ""}, {"o2", ""}, {"o3", ""}}), shown());
  // Going from two rows to three takes one of the two that were put aside.
  EXPECT_EQ(1u, page->getRetiredRows().size());
  // The preset imported last stands at the front of the recent list.
  EXPECT_EQ(path("old.PRE"), page->getPresetMenu()->getPaths().at(0));
}

TEST_F(AutoTextPageTest, ImportThroughTheMenuUsesTheLastFolder) {
  makePage({{"a", ""}});
  // Set after the page was built, so the page has to read the folder when the command arrives.
  mainPrefs->ChangePref("LAST_PATH_AUTOTEXT", wxString::FromUTF8(dir.u8string()));
  zt::test::writeFileBytes(dir / "one.zSubstitutions", R"([{"text": "n"}])");
  chooser.answer.confirmed = true;
  chooser.answer.path = path("one.zSubstitutions");
  // Deliberately not the folder the file lies in: what is remembered afterwards must be the folder
  // the chooser reports, not one derived from the path.
  chooser.answer.folder = wxString::FromUTF8((dir / "elsewhere").u8string());
  wxCommandEvent importCommand(wxEVT_BUTTON, AutoTextOptPanel::IMPORT_ID);
  page->GetEventHandler()->ProcessEvent(importCommand);
  ASSERT_EQ(1u, chooser.requests.size());
  EXPECT_EQ(wxString::FromUTF8(dir.u8string()), chooser.requests[0].folder);
  EXPECT_EQ((std::vector<Row>{{"n", ""}}), stored());
  EXPECT_EQ(wxString::FromUTF8((dir / "elsewhere").u8string()),
            mainPrefs->GetPref("LAST_PATH_AUTOTEXT"));
}

TEST_F(AutoTextPageTest, ExportAppendsTheExtensionAsksBeforeOverwritingAndReadsBackTheSame) {
  makePage({{"Mit freundlichen Grüßen", "mfg"}, {"😀 emoji", ""}, {"", "leer"}});
  // An extension of another kind is kept and the preset's own is appended, so "notes.json" becomes
  // "notes.json.zSubstitutions".
  const std::string written = (dir / "notes.json.zSubstitutions").u8string();
  ASSERT_TRUE(page->exportChosenFile(path("notes.json")));
  EXPECT_TRUE(questions.questions.empty());
  // An empty abbreviation is left out of the entry, while an empty text is written, so that the
  // third row survives being read back.
  EXPECT_EQ(u8R"([{"text": "Mit freundlichen Grüßen", "mnemonic": "mfg"}, {"text": "😀 emoji"}, {"text": "", "mnemonic": "leer"}])",
            zt::test::readFileBytes(written));
  EXPECT_EQ(wxString::FromUTF8(written), page->getPresetMenu()->getPaths().at(0));

  // The name with its extension already exists: asked; no keeps the file.
  page->removeAutoTextCtrl(0);
  questions.answer = MESSAGE_ID_NO;
  EXPECT_FALSE(page->exportChosenFile(path("notes.json")));
  ASSERT_EQ(1u, questions.questions.size());
  EXPECT_EQ("text of OVERWRITE_FILE", questions.questions[0]);
  EXPECT_NE(std::string::npos, zt::test::readFileBytes(written).find("mfg"));

  // Back to three rows by importing what was written: the same rows again.
  ASSERT_TRUE(page->importChosenFile(wxString::FromUTF8(written)));
  EXPECT_EQ((std::vector<Row>{{"Mit freundlichen Grüßen", "mfg"}, {"😀 emoji", ""}, {"", "leer"}}),
            stored());
  EXPECT_EQ(stored(), shown());

  // A write that fails is reported and stays out of the recent list.
  questions.answer = MESSAGE_ID_YES;
  // The folder "missing" does not exist, so the write cannot succeed. The answer is back to yes,
  // so a declined question cannot be what makes the export return false.
  EXPECT_FALSE(page->exportChosenFile(path("missing/x")));
  // This is the first notice of the whole test; the exports and the import before it gave none.
  ASSERT_EQ(1u, questions.notices.size());
  EXPECT_EQ("text of SAVE_NO_SUCCESS", questions.notices[0]);
  for (const wxString& recent : page->getPresetMenu()->getPaths())
    EXPECT_FALSE(recent.Contains("missing"));
}

TEST_F(AutoTextPageTest, ExportOfAnEmptyPageWritesAnEmptyArray) {
  makePage({});
  // A name without an extension gets the preset's as well, and a page without rows still counts as
  // exported.
  ASSERT_TRUE(page->exportChosenFile(path("none")));
  EXPECT_EQ("[]", zt::test::readFileBytes(dir / "none.zSubstitutions"));
}

}  // namespace
