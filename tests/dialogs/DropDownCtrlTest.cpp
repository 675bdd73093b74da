// The drop-down list: order of the options, choosing by typing a prefix, by the arrow
// keys and by a click, confirming and aborting (the events the parent receives), the
// list's geometry and painting, free input, and the keyboard focus staying in the field
// while the list is open.
#include "controls/ControlTestSupport.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include "dialogs/DropDownCtrl.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtButton.h"
#include "controls/ZtTextCtrl.h"
#include "dialogs/PopupCtrl.h"
#include "dialogs/ZtDialog.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Decodes each literal as UTF-8 explicitly, so the result does not depend on the locale the tests
// run under.
wxArrayString list(std::initializer_list<const char*> items)
{
    wxArrayString result;
    for (const char* item : items)
        result.Add(wxString::FromUTF8(item));
    return result;
}

// Turns the options into plain strings, so that a whole list can be compared in one expectation
// and is printed readably when the order is wrong.
std::vector<std::string> texts(const wxArrayString& items)
{
    std::vector<std::string> result;
    for (const wxString& item : items)
        result.push_back(item.utf8_string());
    return result;
}

// Each test builds its control with make() and then drives it through field(), popup(), type() and
// key(). The members are destroyed in reverse order of declaration: the log goes first, while the
// panel it listens on still exists, then the window with the controls in it, and the routing last.
class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TestFrame>(wxSize(400, 300));
        window->show();
    }

    // May be called several times in one test. Each call points dropDown at a new control and
    // starts an empty log, while the earlier control stays a child of the panel. The log is
    // attached after construction, so whatever the constructor sends directly is not counted.
    DropDownCtrl* make(wxArrayString options, const wxString& value = wxString())
    {
        dropDown = new DropDownCtrl(window->panel, 42, value, options, wxPoint(10, 10),
                                    wxSize(200, 24));
        dropDown->SetSize(wxSize(200, 24));
        events = std::make_unique<EventLog>(window->panel,
                                            std::vector<wxEventType>{wxEVT_TEXT, ABORT_DD_SELECTION});
        pumpEvents(20);
        return dropDown;
    }

    wxTextCtrl* field() { return dropDown->getTextCtrl()->getTextField(); }
    PopupCtrl* popup() { return dropDown->getPopup(); }

    // Text typed as the user would: the field's text changes and announces it.
    void type(const wxString& text)
    {
        // The text goes to the end of the field wherever the insertion point is, so a test that
        // wants a fresh prefix has to empty the field first.
        field()->SetFocus();
        field()->AppendText(text);
        pumpEvents(10);
    }

    // Hands the key to the field itself, so the keyboard focus does not matter here. The pumping
    // afterwards lets postponed work finish before the test looks at the result.
    void key(int code)
    {
        sendKey(field(), code);
        pumpEvents(10);
    }

    CatcherRouting routing;
    std::unique_ptr<TestFrame> window;
    DropDownCtrl* dropDown = nullptr;
    std::unique_ptr<EventLog> events;
};

TEST_F(DropDownTest, OptionsAreSortedByCharacterCodeOrByLeadingNumber)
{
    // Capitals have lower codes than small letters ('A' 65, 'B' 66, 'a' 97), so "alpha" comes last
    // although a dictionary would put it first.
    make(list({"Beta", "alpha", "Arial"}));
    EXPECT_EQ(texts(dropDown->getOptions()), (std::vector<std::string>{"Arial", "Beta", "alpha"}));

    // As text "12" stands before "8" because '1' is below '8'. Switching to numeric sorts the
    // options already present again, and a later Append puts its option in the numeric place, here
    // 9 between 8 and 10.
    DropDownCtrl* numbers = make(list({"12", "8", "10"}));
    EXPECT_EQ(texts(numbers->getOptions()), (std::vector<std::string>{"10", "12", "8"}));
    numbers->setNumeric(true);
    EXPECT_EQ(texts(numbers->getOptions()), (std::vector<std::string>{"8", "10", "12"}));
    numbers->Append("9");
    EXPECT_EQ(texts(numbers->getOptions()), (std::vector<std::string>{"8", "9", "10", "12"}));

    // Only the leading number counts: " 12pt" reads as 12 despite the blank and the unit, and
    // "abc" without a number equals 0. 99999999999 does not fit in 32 bits and must still come out
    // greater than 5.
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"8", "10", -1}, {" 12pt", "12", 0}, {"-3", "2", -1}, {"abc", "0", 0},
                 {"+7", "6", 1},  {"99999999999", "5", 1}};
    for (const Case& c : cases) {
        const int r = DropDownCtrl::compareNumeric(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only the sign is of interest: for -2 this gives
        // 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST_F(DropDownTest, TypingAPrefixOpensTheListAndMarksTheFirstMatchIgnoringCase)
{
    make(list({"Beta", "alpha", "Arial"}));
    // The sorted order is Arial, Beta, alpha. With case ignored both Arial and alpha begin with
    // "a", and the earlier row wins.
    type("a");
    EXPECT_TRUE(popup()->IsShown());
    EXPECT_EQ(dropDown->getSelectedOption(), "Arial");
    EXPECT_EQ(field()->GetValue(), "a") << "the field keeps the typed text";
    EXPECT_EQ(events->events.size(), 0u) << "typing tells the parent nothing";

    // The field now holds "al", which rules out Arial. The "x" after it makes "alx", which no
    // option begins with.
    type("l");
    EXPECT_EQ(dropDown->getSelectedOption(), "alpha");
    type("x");
    EXPECT_EQ(dropDown->getSelectedOption(), "alpha") << "no match keeps the last one";

    // Confirming replaces the typed "alx" by the marked option. The event carries no text, so a
    // parent learns the choice by asking the control for its value.
    key(WXK_RETURN);
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(field()->GetValue(), "alpha");
    EXPECT_EQ(dropDown->GetValue(), "alpha");
    ASSERT_EQ(events->events.size(), 1u);
    EXPECT_EQ(events->events[0].type, wxEVT_TEXT);
    EXPECT_EQ(events->events[0].id, 42);
    EXPECT_TRUE(events->events[0].text.empty());
}

TEST_F(DropDownTest, ArrowKeysStepAndWrapAndKeypadEnterConfirms)
{
    // These options are already in sorted order, so the selection moves three, two, one, two,
    // three. Each step writes the option into the field at once, but the parent hears of it only
    // on confirmation.
    make(list({"one", "three", "two"}), "three");
    key(WXK_DOWN);
    EXPECT_TRUE(popup()->IsShown());
    EXPECT_EQ(dropDown->getSelectedOption(), "two");
    EXPECT_EQ(field()->GetValue(), "two");
    key(WXK_DOWN);
    EXPECT_EQ(dropDown->getSelectedOption(), "one") << "wraps to the first";
    key(WXK_UP);
    EXPECT_EQ(dropDown->getSelectedOption(), "two") << "wraps to the last";
    key(WXK_UP);
    EXPECT_EQ(dropDown->getSelectedOption(), "three");
    EXPECT_EQ(events->events.size(), 0u);

    key(WXK_NUMPAD_ENTER);
    EXPECT_FALSE(popup()->IsShown());
    ASSERT_EQ(events->count(wxEVT_TEXT), 1u);
    EXPECT_EQ(dropDown->GetValue(), "three");
    EXPECT_EQ(field()->GetInsertionPoint(), 0);
}

TEST_F(DropDownTest, ArrowsFromNoOptionAndOnAnEmptyList)
{
    // "zzz" is no option, so no row is selected at the start: Down then enters the list at the top
    // and Up at the bottom. The second control is needed because the first one has a selection
    // after its key.
    make(list({"a", "b", "c"}), "zzz");
    key(WXK_DOWN);
    EXPECT_EQ(dropDown->getSelectedOption(), "a");
    make(list({"a", "b", "c"}), "zzz");
    key(WXK_UP);
    EXPECT_EQ(dropDown->getSelectedOption(), "c");

    // With no row to go to, the arrow key still acts: the selection becomes empty and the field
    // loses its "kept".
    make(wxArrayString(), "kept");
    key(WXK_DOWN);
    EXPECT_EQ(dropDown->getSelectedOption(), "");
    EXPECT_EQ(field()->GetValue(), "");
}

TEST_F(DropDownTest, EscapeAbortsKeepingTheLastPrefixMatch)
{
    make(list({"Beta", "alpha", "Arial"}), "Beta");
    // ChangeValue sends no wxEVT_TEXT, so emptying the field does not count as typing. Without
    // this step the appended letters would make "Betaal", which matches nothing.
    field()->ChangeValue("");
    type("al");
    ASSERT_EQ(dropDown->getSelectedOption(), "alpha");
    // The prefix has already moved the selection from Beta to alpha, and Escape does not bring
    // Beta back. It completes the field to the marked option, and the parent gets the abort event
    // alone, without a wxEVT_TEXT.
    key(WXK_ESCAPE);
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(dropDown->getSelectedOption(), "alpha");
    EXPECT_EQ(field()->GetValue(), "alpha");
    ASSERT_EQ(events->events.size(), 1u);
    EXPECT_EQ(events->events[0].type, ABORT_DD_SELECTION);
    EXPECT_EQ(events->events[0].id, 42);
}

TEST_F(DropDownTest, FreeInputKeepsTheTypedText)
{
    // The typed 7 lands behind the initial value and gives "127". No option begins with that, so
    // the selected option remains "12" while the control's value is the text in the field.
    make(list({"10", "12", "8"}), "12");
    dropDown->setAllowFreeInput(true);
    type("7");
    EXPECT_EQ(dropDown->GetValue(), "127");
    key(WXK_ESCAPE);
    EXPECT_EQ(field()->GetValue(), "127");
    EXPECT_EQ(dropDown->getSelectedOption(), "12");

    dropDown->SetSelection(wxString("33"));
    EXPECT_EQ(field()->GetValue(), "33") << "free input shows a text that is no option";

    // Field and value part here: without free input the value is the selected option, "12", even
    // though the field still shows the "33" set before.
    dropDown->setAllowFreeInput(false);
    dropDown->SetSelection(wxString("44"));
    EXPECT_EQ(field()->GetValue(), "33") << "without free input nothing changes";
    EXPECT_EQ(dropDown->GetValue(), "12");
}

TEST_F(DropDownTest, SelectionByTextIgnoresCaseButFindStringDoesNot)
{
    make(list({"Arial", "Beta"}));
    EXPECT_EQ(dropDown->FindString("arial"), -1);
    EXPECT_EQ(dropDown->FindString("Arial"), 0);
    dropDown->SetSelection(wxString("arial"));
    EXPECT_EQ(dropDown->getSelectedOption(), "Arial");
    EXPECT_EQ(field()->GetValue(), "Arial");

    // An index past the end (there are two options) is accepted and removes the selection, which
    // empties the field as well.
    dropDown->SetSelection(7);
    EXPECT_EQ(dropDown->getSelectedOption(), "");
    EXPECT_EQ(field()->GetValue(), "");
    EXPECT_EQ(events->events.size(), 0u) << "selecting by code tells nobody";
}

// Under X11 selected text becomes the desktop's primary selection (the middle-click
// text), so a choice made by code is selected only in the field the user is in.
TEST_F(DropDownTest, AChoiceMadeByCodeIsSelectedOnlyInTheFieldTheUserIsIn)
{
    make(list({"Arial", "Beta"}));
    long from = -1, to = -1;
    // The field does not have the focus yet. Equal ends of the selection mean that no text is
    // selected.
    dropDown->SetSelection(0);
    EXPECT_EQ(field()->GetValue(), "Arial");
    field()->GetSelection(&from, &to);
    EXPECT_EQ(from, to);

    field()->SetFocus();
    // The focus change is confirmed by the display server only later, so the test waits for it;
    // otherwise the next selection might still be treated as one in a field the user is not in.
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field(); }));
    dropDown->SetSelection(wxString("beta"));
    EXPECT_EQ(field()->GetValue(), "Beta");
    field()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 4);
}

TEST_F(DropDownTest, ClearKeepsFieldAndSelection)
{
    // Only the options go. The selected option is kept as a text of its own, so it survives
    // although the list no longer contains it.
    make(list({"Arial", "Beta"}), "Beta");
    dropDown->Clear();
    EXPECT_TRUE(dropDown->getOptions().IsEmpty());
    EXPECT_EQ(dropDown->getSelectedOption(), "Beta");
    EXPECT_EQ(field()->GetValue(), "Beta");
}

TEST_F(DropDownTest, DeletingNeverOpensTheListNorChangesTheSelection)
{
    // At the start of the field there is nothing for Backspace to remove, and at the end nothing
    // for Delete, so both leave "Beta" as it is.
    make(list({"Arial", "Beta"}), "Beta");
    field()->SetInsertionPoint(0);
    key(WXK_BACK);
    EXPECT_EQ(field()->GetValue(), "Beta");
    field()->SetInsertionPointEnd();
    key(WXK_DELETE);
    EXPECT_EQ(field()->GetValue(), "Beta");

    // With the insertion point behind the B, Delete takes the "e" and leaves "Bta", then Backspace
    // takes the "B" and leaves "ta". With both letters selected, one Delete removes them together.
    // The selected option stays Beta throughout, even with an empty field.
    field()->SetInsertionPoint(1);
    key(WXK_DELETE);
    EXPECT_EQ(field()->GetValue(), "Bta");
    key(WXK_BACK);
    EXPECT_EQ(field()->GetValue(), "ta");
    field()->SetSelection(0, 2);
    key(WXK_DELETE);
    EXPECT_EQ(field()->GetValue(), "");
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(dropDown->getSelectedOption(), "Beta");
}

TEST_F(DropDownTest, ClickOnARowConfirmsIt)
{
    make(list({"a", "b", "c"}), "a");
    dropDown->showPopup();
    pumpEvents(20);
    wxWindow* content = popup()->getContentPanel();
    // Rows are 18 pixels high, so y = 2 * 18 + 5 = 41 lies in the third row (36 to 53), which is
    // "c". The release of the button is what chooses.
    sendMouse(content, wxEVT_LEFT_UP, wxPoint(20, 2 * 18 + 5));
    pumpEvents(10);
    EXPECT_EQ(dropDown->getSelectedOption(), "c");
    EXPECT_EQ(field()->GetValue(), "c");
    EXPECT_EQ(field()->GetInsertionPoint(), 0);
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(events->count(wxEVT_TEXT), 1u);
}

TEST_F(DropDownTest, ListHeightFollowsTheNumberOfOptions)
{
    make(list({"a", "b", "c"}));
    dropDown->showPopup();
    pumpEvents(30);
    // Three rows of 18 pixels make 54, and the width is that of the control. The list starts 24
    // pixels, the control's height, below the top of the field.
    EXPECT_EQ(popup()->GetSize(), wxSize(200, 54));
    EXPECT_FALSE(popup()->getScrollPanel()->getScrollBar()->IsShown());
    const wxPoint below = dropDown->getTextCtrl()->GetScreenPosition() + wxPoint(0, 24);
    EXPECT_EQ(popup()->GetScreenPosition(), below);
    dropDown->Hide();

    // 25 rows would need 450 pixels, but the list stops at 180, which is ten rows, and shows its
    // scroll bar. The two-digit numbers make the order by character code agree with the counting
    // order, so "option 20" is row 20 and Down moves to row 21.
    wxArrayString many;
    for (int i = 0; i < 25; ++i)
        many.Add(wxString::Format("option %02d", i));
    make(many, "option 20");
    key(WXK_DOWN);
    pumpEvents(30);
    EXPECT_EQ(popup()->GetSize(), wxSize(200, 180));
    EXPECT_TRUE(popup()->getScrollPanel()->getScrollBar()->IsShown());
    const int position = popup()->getScrollPanel()->getScrollBar()->getScrollPosition();
    // Row 21 reaches from 21 * 18 = 378 to 396. It is wholly visible when the view starts at 378
    // or above and its 178 pixels reach at least 396, so any position from 218 to 378 passes.
    EXPECT_LE(position, 21 * 18);
    EXPECT_GE(position + 178, 22 * 18) << "the selected row is in view";
}

TEST_F(DropDownTest, SelectedRowIsOrangeAndHoveredRowGrey)
{
    make(list({"a", "b", "c"}), "b");
    dropDown->showPopup();
    pumpEvents(30);
    wxWindow* content = popup()->getContentPanel();
    sendMouse(content, wxEVT_MOTION, wxPoint(30, 2 * 18 + 3));
    EXPECT_EQ(dropDown->getHoveredOption(), "c");
    // y = 90 is below the last row, which ends at 54. Such a point names no option, and the row
    // hovered before it is kept.
    sendMouse(content, wxEVT_MOTION, wxPoint(30, 5 * 18));
    EXPECT_EQ(dropDown->getHoveredOption(), "c") << "below the rows the hover stays";
    pumpEvents(20);
    const wxImage image = renderWindow(content);
    // The three samples lie in rows 0, 1 and 2 (y = 3, 27 and 45): a plain row, the selected "b"
    // and the hovered "c".
    EXPECT_TRUE(near(pixel(image, 150, 3), wxColour(255, 255, 255)));
    EXPECT_TRUE(near(pixel(image, 150, 18 + 9), wxColour(250, 122, 32)));
    EXPECT_TRUE(near(pixel(image, 150, 36 + 9), wxColour(232, 232, 232)));

    sendMouse(content, wxEVT_LEAVE_WINDOW, wxPoint(30, 60));
    EXPECT_EQ(dropDown->getHoveredOption(), "");
}

TEST_F(DropDownTest, ArrowButtonTogglesTheList)
{
    make(list({"a", "b"}), "a");
    // The click is delivered to the control as a command event with its button's id, so no pointer
    // is needed. The same event opens a closed list and closes an open one, without telling the
    // parent.
    wxCommandEvent click(wxEVT_BUTTON, DropDownCtrl::BUTTON_ID);
    dropDown->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(popup()->IsShown());
    dropDown->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(events->events.size(), 0u);
}

TEST_F(DropDownTest, HideHidesListAndControlAndHidingRestoresTheField)
{
    make(list({"Arial", "Beta"}), "Beta");
    field()->ChangeValue("");
    type("ar");
    ASSERT_TRUE(popup()->IsShown());
    // Hides the popup directly, with no key or click involved, which shows that putting the
    // selection back hangs on the hiding itself and not on the way it came about.
    popup()->Hide();
    EXPECT_EQ(field()->GetValue(), "Arial") << "any hiding puts the selection back";

    dropDown->showPopup();
    dropDown->Hide();
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_FALSE(dropDown->IsShown());
}

TEST_F(DropDownTest, KeysReachingThePopupActLikeKeysInTheField)
{
    make(list({"Beta", "alpha", "Arial"}), "Beta");
    dropDown->showPopup();
    field()->SetInsertionPointEnd();

    // The events are built by hand and need both codes set: the key code and the Unicode character
    // the key produces.
    wxKeyEvent letter(wxEVT_CHAR);
    letter.m_keyCode = 'a';
    letter.m_uniChar = 'a';
    popup()->onChar(letter);
    pumpEvents(10);
    EXPECT_EQ(field()->GetValue(), "Betaa");

    // A character outside Latin-1 comes with key code 0 and only its Unicode key.
    dropDown->Clear();
    // In sorted order "да" comes first, as д (U+0434) has a lower code than н (U+043D). The н
    // typed below therefore marks the last row, from which the Down key at the end wraps round.
    dropDown->Append(wxString::FromUTF8("да"));
    dropDown->Append(wxString::FromUTF8("нет"));
    field()->ChangeValue("");
    wxKeyEvent cyrillic(wxEVT_CHAR);
    cyrillic.m_keyCode = WXK_NONE;
    cyrillic.m_uniChar = 0x043D;  // н
    popup()->onChar(cyrillic);
    pumpEvents(10);
    EXPECT_EQ(field()->GetValue(), wxString::FromUTF8("н"));
    EXPECT_EQ(dropDown->getSelectedOption(), wxString::FromUTF8("нет"));

    // Control keys carry their code as a Unicode character too, so having a character is not
    // enough for a key to be typed as text.
    for (int code : {WXK_BACK, WXK_TAB, WXK_RETURN, WXK_ESCAPE, WXK_DELETE}) {
        wxKeyEvent control(wxEVT_CHAR);
        control.m_keyCode = code;
        control.m_uniChar = code;
        popup()->onChar(control);
    }
    // These keys have a key code but no character. Their codes lie above the Latin-1 range and
    // must not be mistaken for letters.
    for (int code : {WXK_LEFT, WXK_F5, WXK_NUMPAD5, WXK_SHIFT}) {
        wxKeyEvent named(wxEVT_CHAR);
        named.m_keyCode = code;
        named.m_uniChar = WXK_NONE;
        popup()->onChar(named);
    }
    pumpEvents(10);
    EXPECT_EQ(field()->GetValue(), wxString::FromUTF8("н")) << "control and named keys type nothing";

    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    popup()->onKey(down);
    EXPECT_EQ(dropDown->getSelectedOption(), wxString::FromUTF8("да")) << "wrapped to the first";
}

// The real road: keys typed on the keyboard under a window manager. The list opens
// without taking the focus, so the second letter lands in the field too.
TEST_F(DropDownTest, FocusStaysInTheFieldWhileTheListIsOpen)
{
    ASSERT_TRUE(startWindowManager());
    // The manager takes over the windows that exist already, and settles the focus, a
    // moment after it announces itself.
    pumpEvents(300);
    make(list({"Beta", "alpha", "Arial", "Bravo"}), "alpha");
    window->frame->Raise();
    ASSERT_TRUE(waitUntil([&] { return window->frame->IsActive(); }));
    field()->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field(); }));
    // The field selects its text a moment after it takes the focus; let that pass.
    pumpEvents(50);
    // Removes "alpha" without a text event, so that the "b" typed next is the whole prefix and the
    // list is still closed.
    field()->ChangeValue("");

    wxUIActionSimulator sim;
    sim.Char('b');
    ASSERT_TRUE(waitUntil([&] { return popup()->IsShownOnScreen(); }));
    // That something does not happen cannot be waited for, so the window manager gets a fixed time
    // in which it could have activated the list.
    pumpEvents(150);
    EXPECT_TRUE(window->frame->IsActive()) << "the list did not activate itself";
    EXPECT_EQ(wxWindow::FindFocus(), field());
    EXPECT_EQ(dropDown->getSelectedOption(), "Beta");

    // The sorted rows are Arial, Beta, Bravo, alpha: "b" marks Beta, "br" marks Bravo, and Up goes
    // back to Beta.
    sim.Char('r');
    ASSERT_TRUE(waitUntil([&] { return field()->GetValue() == "br"; }));
    EXPECT_EQ(dropDown->getSelectedOption(), "Bravo");
    sim.Char(WXK_UP);
    ASSERT_TRUE(waitUntil([&] { return dropDown->getSelectedOption() == "Beta"; }));
    EXPECT_TRUE(popup()->IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), field());

    sim.Char(WXK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return events->count(wxEVT_TEXT) == 1; }));
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_EQ(dropDown->GetValue(), "Beta");
    EXPECT_EQ(wxWindow::FindFocus(), field());

    // Opened with the mouse and chosen with a click: the field keeps the focus, so
    // typing goes on there.
    movePointerTo(screenCentre(dropDown->getButton()));
    sim.MouseClick();
    ASSERT_TRUE(waitUntil([&] { return popup()->IsShownOnScreen(); }));
    pumpEvents(100);
    EXPECT_TRUE(window->frame->IsActive());
    // The third row is Bravo. The log has been running since the choice by keyboard, so this
    // confirmation is the second wxEVT_TEXT.
    movePointerTo(screenPoint(popup()->getContentPanel(), wxPoint(20, 2 * 18 + 5)));
    sim.MouseClick();
    ASSERT_TRUE(waitUntil([&] { return events->count(wxEVT_TEXT) == 2; }));
    EXPECT_EQ(dropDown->GetValue(), "Bravo");
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_TRUE(window->frame->IsActive());
    EXPECT_EQ(wxWindow::FindFocus(), field());
    // With the whole text selected, the typed letter replaces "Bravo" instead of being added to
    // it.
    field()->SelectAll();
    sim.Char('a');
    EXPECT_TRUE(waitUntil([&] { return field()->GetValue() == "a"; }));
}

// Inside a dialog, Escape first closes the open list (the dialog stays), then the dialog.
TEST_F(DropDownTest, EscapeInADialogClosesTheListBeforeTheDialog)
{
    // The control needs the dialog as its parent, so make() is not used. Storing it in the
    // fixture's dropDown lets field(), popup(), type() and key() work on it, while the fixture's
    // own log stays unset and the dialog gets a separate one.
    auto* dialog = new ZtDialog(window->frame, wxDefaultPosition, wxSize(260, 120));
    dropDown = new DropDownCtrl(dialog, 43, "Beta", list({"Beta", "alpha", "Arial"}), wxPoint(10, 10),
                                wxSize(200, 24));
    auto aborts = std::make_unique<EventLog>(dialog, std::vector<wxEventType>{ABORT_DD_SELECTION});
    dialog->Show(true);
    pumpEvents(30);
    field()->ChangeValue("");
    type("ar");
    ASSERT_TRUE(popup()->IsShown());
    key(WXK_ESCAPE);
    EXPECT_FALSE(popup()->IsShown());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(aborts->count(ABORT_DD_SELECTION), 1u);
    EXPECT_EQ(field()->GetValue(), "Arial");
    // With the list closed, the same key sent to the same field now reaches the dialog, which ends
    // as cancelled.
    key(WXK_ESCAPE);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResult(), wxID_CANCEL);
    // The log listens on the dialog and has to go before it. The control is destroyed together
    // with its dialog, so the fixture must not keep the pointer.
    aborts.reset();
    dropDown = nullptr;
    dialog->Destroy();
    pumpEvents(20);
}

TEST_F(DropDownTest, CreatingTheControlLeavesTheFocusWhereItWas)
{
    auto* other = new wxTextCtrl(window->panel, wxID_ANY, "", wxPoint(10, 100), wxSize(100, 26));
    other->SetFocus();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == other; }));
    pumpEvents(30);
    make(list({"a", "b"}));
    EXPECT_EQ(wxWindow::FindFocus(), other);
    // Opening and hiding follow each other without any event handling between them, so a late
    // focus change would show up during the pumping. The focus may then be anywhere or nowhere,
    // except inside the list.
    dropDown->showPopup();
    dropDown->Hide();
    pumpEvents(30);
    EXPECT_NE(wxGetTopLevelParent(wxWindow::FindFocus()), popup());
}

TEST_F(DropDownTest, ArrowImagesShowAWhiteTriangleWithGreyEdges)
{
    // Each entry gives a position and the grey level expected there in the normal and the hovered
    // image; 141 and 190 are the backgrounds. In row 10 the white reaches from x = 5 to 10, with
    // blended edges at 4 and 11. The triangle narrows downwards to the two blended pixels of row
    // 13 and is gone in row 14.
    struct Pixel {
        int x, y;
        int normal, hovered;
    } pixels[] = {{0, 0, 141, 190},    {3, 10, 141, 190},  {4, 10, 202, 225}, {5, 10, 255, 255},
                  {10, 10, 255, 255},  {11, 10, 201, 224}, {12, 10, 141, 190}, {5, 11, 200, 224},
                  {10, 11, 200, 224},  {6, 12, 198, 223},  {7, 12, 255, 255}, {9, 12, 198, 223},
                  {7, 13, 196, 222},   {8, 13, 196, 222},  {7, 14, 141, 190}, {7, 9, 141, 190},
                  {15, 23, 141, 190}};
    const wxImage normal = DropDownCtrl::createArrowBitmap(false).ConvertToImage();
    const wxImage hovered = DropDownCtrl::createArrowBitmap(true).ConvertToImage();
    ASSERT_EQ(normal.GetSize(), wxSize(16, 24));
    EXPECT_FALSE(normal.HasMask() || normal.HasAlpha()) << "opaque";
    for (const Pixel& p : pixels) {
        EXPECT_EQ(pixel(normal, p.x, p.y), wxColour(p.normal, p.normal, p.normal)) << p.x << "," << p.y;
        EXPECT_EQ(pixel(hovered, p.x, p.y), wxColour(p.hovered, p.hovered, p.hovered)) << p.x << "," << p.y;
    }
}

TEST_F(DropDownTest, DisablingReachesTheField)
{
    make(list({"a"}));
    dropDown->Enable(false);
    EXPECT_FALSE(dropDown->getTextCtrl()->IsEnabled());
    // IsThisEnabled looks at the control's own state, leaving out that of its parents, so it shows
    // that the control itself was disabled along with its field.
    EXPECT_FALSE(dropDown->IsThisEnabled());
    dropDown->Enable(true);
    EXPECT_TRUE(dropDown->getTextCtrl()->IsEnabled());
}

TEST_F(DropDownTest, DestroyingTheControlWithItsListOpenIsSafe)
{
    make(list({"a", "b"}));
    dropDown->showPopup();
    pumpEvents(20);
    dropDown->Destroy();
    // Runs what was still queued when the control went away. An event that still reached the
    // destroyed control or its list would show here, so arriving at the end is the whole result of
    // this test.
    pumpEvents(30);
    dropDown = nullptr;
    SUCCEED();
}

}  // namespace
