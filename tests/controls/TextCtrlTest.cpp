// Text field: real typing and the character filters (under a window manager, so the
// field really has the keyboard focus), Alt + keypad entry, the hint, the text-enter
// event on leaving and on Enter, the no-break-space hotkey and the disabled state, and a
// hint too wide for its field.
#include "ControlTestSupport.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "controls/ZtTextCtrl.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <algorithm>
#include <string>
#include <vector>
#include <wx/utils.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

const int kFieldId = 31;

// Puts the field under test beside a second, plain text field, so that tests can move the focus in
// and out. The log listens on their common parent, and the text and key helpers work on the native
// field inside the control.
class TextFieldTest : public ::testing::Test {
protected:
    TextFieldTest()
    {
        // Runs before the frame is shown, because raising and activating the frame below depend on
        // a window manager.
        startWindowManager();
        field = new ZtTextCtrl(f.panel, kFieldId, "", wxSize(200, 24), wxColour(255, 255, 255));
        field->SetPosition(wxPoint(10, 10));
        field->SetSize(200, 24);
        other = new wxTextCtrl(f.panel, 77, "", wxPoint(10, 60), wxSize(200, 28));
        // Created after both fields, so nothing raised while they were built is recorded.
        log = std::make_unique<EventLog>(f.panel, std::vector<wxEventType>{wxEVT_TEXT, wxEVT_TEXT_ENTER});
        f.show();
        f.frame->Raise();
        waitUntil([&] { return f.frame->IsActive(); });
    }

    ~TextFieldTest() override
    {
        // The focus target is static and outlives the test. One test sets a lambda that captures
        // this fixture, so it has to go before the fixture does.
        ZtTextCtrl::setEnterFocusTarget(nullptr);
        // The preferences are global too. Deleting null is harmless for tests that never set them,
        // and resetting the pointer keeps the next test from using a deleted object.
        delete hotKeyPrefs;
        hotKeyPrefs = nullptr;
    }

    wxTextCtrl* text() { return field->getTextField(); }

    void focusField()
    {
        // An ASSERT in a helper returns from the helper alone: the test is marked as failed but
        // carries on.
        ASSERT_TRUE(takeKeyboardFocus(text()));
        pumpEvents(30);
    }

    void focusOther()
    {
        ASSERT_TRUE(takeKeyboardFocus(other));
        pumpEvents(30);
    }

    void type(const wxString& chars)
    {
        // Simulated keys go to whatever has the keyboard focus, so a test calls focusField()
        // first. Events are pumped after each character to have it handled before the next.
        wxUIActionSimulator sim;
        for (wxUniChar c : chars) {
            sim.Char(static_cast<int>(c.GetValue()));
            pumpEvents(5);
        }
        pumpEvents(30);
    }

    void key(int code, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(code, modifiers);
        pumpEvents(30);
    }

    // Drives the field's own key handlers as GTK would deliver Alt + keypad presses.
    // True when a handler took the key (it was not passed on).
    bool keyEvent(wxEventType type, int code, int modifiers)
    {
        wxKeyEvent event(type);
        event.SetEventObject(text());
        event.SetId(text()->GetId());
        event.m_keyCode = code;
        event.SetAltDown(modifiers & wxMOD_ALT);
        event.SetControlDown(modifiers & wxMOD_CONTROL);
        event.SetRawControlDown(modifiers & wxMOD_CONTROL);
        event.SetShiftDown(modifiers & wxMOD_SHIFT);
        return text()->GetEventHandler()->ProcessEvent(event);
    }

    // Returns whether the Alt release was taken.
    bool altKeypad(const std::vector<int>& digits)
    {
        // The keypad codes are consecutive, so digit 5 becomes WXK_NUMPAD5. The release of Alt is
        // sent without the modifier, as the key is up by then, and it is what turns the collected
        // digits into a character.
        for (int digit : digits)
            keyEvent(wxEVT_KEY_DOWN, WXK_NUMPAD0 + digit, wxMOD_ALT);
        const bool taken = keyEvent(wxEVT_KEY_UP, WXK_ALT, wxMOD_NONE);
        pumpEvents(10);
        return taken;
    }

    CatcherRouting routing;
    TestFrame f{wxSize(400, 200)};
    ZtTextCtrl* field = nullptr;
    wxTextCtrl* other = nullptr;
    std::unique_ptr<EventLog> log;
};

TEST_F(TextFieldTest, TypedTextReachesTheFieldAndEachChangeIsAnnounced)
{
    focusField();
    type("abc");
    EXPECT_EQ(field->GetValue(), "abc");
    // One event for each character. They carry the control's id, 31, although the typing went to
    // the native field inside it.
    EXPECT_EQ(log->count(wxEVT_TEXT), 3u);
    for (const RecordedEvent& e : log->events)
        EXPECT_EQ(e.id, kFieldId);
}

// One run of the filter test. The name becomes part of the test name, so it may hold only letters,
// digits and underscores, and it must be unique in the suite.
struct FilterCase {
    const char* name;
    bool allowWhiteSpace;
    bool allowPunct;
    std::vector<std::pair<int, int>> keys;  // key code, modifiers
    const char* expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// messages instead of the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextFieldFilterTest : public TextFieldTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TextFieldFilterTest, FiltersActOnTheTypedCharacter)
{
    const FilterCase& c = GetParam();
    field->setAllowWhiteSpace(c.allowWhiteSpace);
    field->setAllowPunct(c.allowPunct);
    focusField();
    for (const auto& k : c.keys) {
        wxUIActionSimulator sim;
        sim.Char(k.first, k.second);
        pumpEvents(5);
    }
    pumpEvents(30);
    EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.expected));
}

// In the caret case "ac" is typed, Left goes back before the c and b makes it "abc"; End and
// Backspace then remove the c. Blocking punctuation must therefore leave the editing keys alone,
// and the keypad minus passes as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldFilterTest,
    ::testing::Values(
        FilterCase{"NothingBlocked", true, true, {{'a', 0}, {' ', 0}, {'.', 0}, {'1', wxMOD_SHIFT}}, "a .!"},
        FilterCase{"SpaceBlocked", false, true, {{'a', 0}, {' ', 0}, {'b', 0}}, "ab"},
        // "!" is Shift+1: a key-down filter would see the digit key and let it through.
        FilterCase{"PunctuationBlocked", true, false,
                   {{'a', 0}, {'.', 0}, {'-', 0}, {'1', wxMOD_SHIFT}, {'b', 0}, {'1', 0}}, "ab1"},
        FilterCase{"KeypadPassesPunctuationFilter", true, false,
                   {{'a', 0}, {WXK_NUMPAD_SUBTRACT, 0}, {'b', 0}}, "a-b"},
        FilterCase{"CaretKeysStillWork", true, false,
                   {{'a', 0}, {'c', 0}, {WXK_LEFT, 0}, {'b', 0}, {WXK_END, 0}, {WXK_BACK, 0}}, "ab"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(TextFieldTest, BlockedWhiteSpaceSwallowsEnterButPasteAndSetValueKeepIt)
{
    field->setAllowWhiteSpace(false);
    field->setAllowPunct(false);
    focusField();
    type("a");
    // Drops the event from typing "a", so that the count below is about Enter alone. Enter counts
    // as white space here and must not be announced.
    log->clear();
    key(WXK_RETURN);
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 0u);

    // The filters look at typed characters, so text set or written by the program keeps its spaces
    // and punctuation.
    field->setValue("x y.z");
    EXPECT_EQ(field->GetValue(), "x y.z");
    text()->SetInsertionPointEnd();
    text()->WriteText(" !");  // what a paste does: no typed characters
    EXPECT_EQ(field->GetValue(), "x y.z !");
}

struct NumpadCase {
    const char* name;
    std::vector<int> digits;
    const wchar_t* expected;
};

void PrintTo(const NumpadCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextFieldNumpadTest : public TextFieldTest, public ::testing::WithParamInterface<NumpadCase> {};

TEST_P(TextFieldNumpadTest, AltAndKeypadDigitsInsertTheCodePoint)
{
    const NumpadCase& c = GetParam();
    focusField();
    altKeypad(c.digits);
    EXPECT_EQ(field->GetValue(), wxString(c.expected));
    // The digits must be used up even when the number gives no character, or they would become the
    // start of the next one.
    EXPECT_TRUE(field->getNumpadKeys().empty());
}

// The digits are read as a decimal code point: 228 is U+00E4, with or without the leading zero.
// 55296 is 0xD800, the first surrogate, and 1114112 is 0x110000, one past the last code point.
// Eleven nines do not fit into 32 bits. The zero case has two digits because a single digit is
// carried over instead of being used.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldNumpadTest,
    ::testing::Values(NumpadCase{"LeadingZeroIsUnicodeNotCodePage", {0, 2, 2, 8}, L"\u00e4"},
                      NumpadCase{"WithoutLeadingZero", {2, 2, 8}, L"\u00e4"},
                      NumpadCase{"EAcute", {2, 3, 3}, L"\u00e9"},
                      NumpadCase{"BeyondTheBasicPlane", {1, 2, 8, 5, 1, 2}, L"\U0001F600"},
                      NumpadCase{"ZeroInsertsNothing", {0, 0}, L""},
                      NumpadCase{"SurrogateInsertsNothing", {5, 5, 2, 9, 6}, L""},
                      NumpadCase{"BeyondUnicodeInsertsNothing", {1, 1, 1, 4, 1, 1, 2}, L""},
                      NumpadCase{"OverflowInsertsNothing", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, L""}),
    [](const ::testing::TestParamInfo<NumpadCase>& info) { return std::string(info.param.name); });

TEST_F(TextFieldTest, AltNumpadInsertsAtTheCaretAndSwallowsTheAltRelease)
{
    focusField();
    field->setValue("ab");
    text()->SetInsertionPoint(1);
    EXPECT_TRUE(altKeypad({2, 2, 8}));
    EXPECT_EQ(field->GetValue(), wxString(L"a\u00e4b"));
    // Without collected digits the release goes on.
    EXPECT_FALSE(keyEvent(wxEVT_KEY_UP, WXK_ALT, wxMOD_NONE));
}

TEST_F(TextFieldTest, SingleKeypadDigitStaysCollectedForTheNextAltPress)
{
    focusField();
    // One digit is too few to make a character: the release is not taken and the 5 stays. The next
    // group adds 6 and 5, which makes 565, or U+0235.
    EXPECT_FALSE(altKeypad({5}));
    EXPECT_EQ(field->GetValue(), "");
    EXPECT_EQ(field->getNumpadKeys().size(), 1u);
    altKeypad({6, 5});
    EXPECT_EQ(field->GetValue(), wxString(L"\u0235"));
}

// The same carry-over typed on the (virtual) keyboard: the toolkit delivers the Alt press
// itself as a key-down with the Alt modifier, once for each group of digits.
TEST_F(TextFieldTest, AltKeypadCarryOverTypedWithRealKeys)
{
    focusField();
    wxUIActionSimulator sim;
    // Keypad keys give digits only with Num Lock on.
    if (!wxGetKeyState(WXK_NUMLOCK)) {
        sim.Char(WXK_NUMLOCK);
        pumpEvents(50);
    }
    ASSERT_TRUE(wxGetKeyState(WXK_NUMLOCK));
    std::vector<int> seenDown;
    // Skip() passes the key on to the field's own handlers. The lambda has a name because Unbind()
    // below must be given the same object.
    auto record = [&](wxKeyEvent& e) {
        seenDown.push_back(e.GetKeyCode());
        e.Skip();
    };
    text()->Bind(wxEVT_KEY_DOWN, record);
    auto altWithDigits = [&](const std::vector<int>& codes) {
        sim.KeyDown(WXK_ALT);
        pumpEvents(20);
        for (int code : codes) {
            sim.KeyDown(code);
            pumpEvents(10);
            sim.KeyUp(code);
            pumpEvents(10);
        }
        sim.KeyUp(WXK_ALT);
        pumpEvents(40);
    };
    altWithDigits({WXK_NUMPAD5});
    EXPECT_EQ(field->GetValue(), "");
    // The second Alt press must not clear the 5 from the first group, as another key with Alt
    // would. If it did, 6 and 5 alone would make 65, the letter A.
    altWithDigits({WXK_NUMPAD6, WXK_NUMPAD5});
    text()->Unbind(wxEVT_KEY_DOWN, record);
    // The Alt presses did reach the field as keys of their own.
    EXPECT_EQ(std::count(seenDown.begin(), seenDown.end(), WXK_ALT), 2);
    EXPECT_EQ(field->GetValue(), wxString(L"\u0235"));
    EXPECT_TRUE(field->getNumpadKeys().empty());
}

TEST_F(TextFieldTest, OtherKeysWithAltClearTheDigitsButCtrlAltDoesNot)
{
    focusField();
    keyEvent(wxEVT_KEY_DOWN, WXK_NUMPAD6, wxMOD_ALT);
    keyEvent(wxEVT_KEY_DOWN, 'A', wxMOD_ALT);
    EXPECT_TRUE(field->getNumpadKeys().empty());

    keyEvent(wxEVT_KEY_DOWN, WXK_NUMPAD6, wxMOD_ALT);
    // Ctrl+Alt with a keypad digit neither adds the digit nor clears the list. The list holds key
    // codes, not digit values.
    keyEvent(wxEVT_KEY_DOWN, WXK_NUMPAD5, wxMOD_ALT | wxMOD_CONTROL);
    EXPECT_EQ(field->getNumpadKeys(), std::list<int>{WXK_NUMPAD6});
}

TEST_F(TextFieldTest, HintShowsWhileEmptyAndUnfocusedAndIsNeverTheValue)
{
    // The hint appears only without the focus, so the focus is moved away first.
    focusOther();
    field->setInfoText("Search");
    pumpEvents(50);
    // The native field really contains the hint as its text. The control's own GetValue() and
    // isEmpty() have to hide that, and putting the hint in must not send a text event.
    EXPECT_EQ(text()->GetValue(), "Search");
    EXPECT_EQ(text()->GetForegroundColour(), wxColour(150, 150, 150));
    EXPECT_TRUE(field->isHintShown());
    EXPECT_EQ(field->GetValue(), "");
    EXPECT_TRUE(field->isEmpty());
    EXPECT_EQ(log->count(wxEVT_TEXT), 0u);

    focusField();
    EXPECT_EQ(text()->GetValue(), "");
    EXPECT_EQ(text()->GetForegroundColour(), wxColour(29, 29, 29));
    type("sea");
    focusOther();
    EXPECT_EQ(field->GetValue(), "sea");
    EXPECT_FALSE(field->isEmpty());
    EXPECT_EQ(text()->GetForegroundColour(), wxColour(29, 29, 29));

    // Emptying the field while the focus is elsewhere brings the hint back without a focus change.
    field->setValue("");
    pumpEvents(50);
    EXPECT_TRUE(field->isHintShown());
    EXPECT_EQ(field->GetValue(), "");
}

// Where the native field draws its text.
int textAreaWidth(wxTextCtrl* native)
{
    // GTK reports the inner area without the borders, which is what the text has to fit into. The
    // cast needs a single-line field, whose native handle is a GtkEntry.
    GdkRectangle area{};
    gtk_entry_get_text_area(GTK_ENTRY(native->GetHandle()), &area);
    return area.width;
}

int textWidth(wxTextCtrl* native, const wxString& text, const wxFont& font)
{
    int width = 0, height = 0;
    native->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    return width;
}

// Measures in the font the field has at the moment, which may be the reduced one of a hint.
int textWidth(wxTextCtrl* native, const wxString& text)
{
    return textWidth(native, text, native->GetFont());
}

TEST_F(TextFieldTest, AHintTooWideForItsFieldShowsWholeInASmallerSizeAndTypingKeepsTheFieldsFont)
{
    const wxString hint = "Abbreviation";
    auto* narrow = new ZtTextCtrl(f.panel, 32, "", wxSize(72, 29), wxColour(255, 255, 255));
    narrow->SetPosition(wxPoint(220, 10));
    wxTextCtrl* native = narrow->getTextField();
    // Taken before the hint is set, since showing a hint that is too wide changes the native
    // field's font.
    const wxFont fieldFont = native->GetFont();

    narrow->setInfoText(hint);
    focusOther();
    ASSERT_TRUE(waitUntil([&] { return narrow->isHintShown(); }));
    EXPECT_EQ(native->GetValue(), hint);
    // As in the trailing autotext row: in the field's font the hint is wider than the field.
    ASSERT_GT(textAreaWidth(native), 0);
    // Checks the premise: if the hint fitted in the normal font, the checks for a smaller one
    // would prove nothing.
    ASSERT_GT(textWidth(native, hint, fieldFont), textAreaWidth(native));
    EXPECT_LE(textWidth(native, hint), textAreaWidth(native));
    EXPECT_LT(native->GetFont().GetFractionalPointSize(), fieldFont.GetFractionalPointSize());
    EXPECT_EQ(native->GetFont().GetFaceName(), fieldFont.GetFaceName());

    // Widened, the field shows the hint in a size that uses the room.
    narrow->SetSize(200, 29);
    pumpEvents(50);
    EXPECT_EQ(native->GetFont(), fieldFont);
    narrow->SetSize(72, 29);
    pumpEvents(50);
    EXPECT_LE(textWidth(native, hint), textAreaWidth(native));

    // The user's text is in the field's own font, whether typed or set.
    ASSERT_TRUE(takeKeyboardFocus(native));
    pumpEvents(30);
    EXPECT_EQ(native->GetFont(), fieldFont);
    type("ab");
    EXPECT_EQ(narrow->GetValue(), "ab");
    EXPECT_EQ(native->GetFont(), fieldFont);

    narrow->setValue("");
    focusOther();
    ASSERT_TRUE(waitUntil([&] { return narrow->isHintShown(); }));
    EXPECT_LE(textWidth(native, hint), textAreaWidth(native));
    // Setting text while the reduced hint is showing must replace the hint and restore the font,
    // without the field getting the focus.
    narrow->setValue("cd");
    EXPECT_EQ(native->GetFont(), fieldFont);

    // A hint that fits keeps the field's font.
    EXPECT_TRUE(field->getTextField()->IsEmpty());
    field->setInfoText("Search");
    ASSERT_TRUE(waitUntil([&] { return field->isHintShown(); }));
    EXPECT_EQ(text()->GetFont(), fieldFont);
}

TEST_F(TextFieldTest, TextEqualToTheHintIsTheUsersAndSurvivesRefocusing)
{
    // With the hint and the text alike, comparing strings cannot tell them apart. The control has
    // to remember whether the hint is showing, or it would drop the user's word on the next focus
    // change.
    field->setInfoText("search");
    focusField();
    type("search");
    focusOther();
    EXPECT_EQ(field->GetValue(), "search");
    EXPECT_FALSE(field->isHintShown());
    focusField();
    EXPECT_EQ(field->GetValue(), "search");
}

TEST_F(TextFieldTest, LeavingAfterAnEditQueuesExactlyOneTextEnter)
{
    focusField();
    type("x");
    log->clear();
    focusOther();
    pumpEvents(30);
    ASSERT_EQ(log->count(wxEVT_TEXT_ENTER), 1u);
    EXPECT_EQ(log->events.front().id, kFieldId);

    log->clear();
    // A visit without an edit announces nothing, unless setForceEnterOnFocusLost() asks for it as
    // below.
    focusField();
    focusOther();
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 0u);

    field->setForceEnterOnFocusLost(true);
    focusField();
    focusOther();
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 1u);
}

TEST_F(TextFieldTest, EnterReturnsTheFocusToTheLastEditorAndAnnouncesOnce)
{
    ZtTextCtrl::setEnterFocusTarget([this]() -> wxWindow* { return other; });
    focusField();
    type("q");
    log->clear();
    key(WXK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == other; }));
    pumpEvents(30);
    // Enter announces the edit and also moves the focus away, which by itself would announce a
    // pending edit. The edited mark must be cleared in between, so that one event results.
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 1u);
    EXPECT_FALSE(field->isEdited());
}

TEST_F(TextFieldTest, NoBreakSpaceHotkeyAppendsAtTheEnd)
{
    hotKeyPrefs = new PreferenceManager(wxFileName());
    // 32 is the key code of the space bar, matching the WXK_SPACE sent below.
    hotKeyPrefs->Add(KEY_NO_BREAK_SPACE, "CTRL+SHIFT+32", false);
    focusField();
    field->setValue("ab");
    // The caret stands between a and b, so the result shows that the hotkey appends instead of
    // inserting at the caret.
    text()->SetInsertionPoint(1);
    keyEvent(wxEVT_KEY_DOWN, WXK_SPACE, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(field->GetValue(), wxString(L"ab\u00a0"));

    // With white space blocked the hotkey's own key is blocked first.
    field->setAllowWhiteSpace(false);
    keyEvent(wxEVT_KEY_DOWN, WXK_SPACE, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(field->GetValue(), wxString(L"ab\u00a0"));
}

TEST_F(TextFieldTest, DisabledFieldIsReadOnlyGreyAndSilent)
{
    focusField();
    type("e");
    log->clear();
    EXPECT_TRUE(field->Enable(false));
    pumpEvents(20);
    // The pending edit still announced itself.
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 1u);
    EXPECT_FALSE(field->IsEnabled());
    // The cast selects the base class's IsEnabled(). The window itself stays enabled: the control
    // reports itself as disabled and makes the native field read-only.
    EXPECT_TRUE(static_cast<wxWindow*>(field)->IsEnabled());
    EXPECT_FALSE(text()->IsEditable());
    EXPECT_EQ(text()->GetBackgroundColour(), wxColour(200, 200, 200));

    log->clear();
    // The program may still change a disabled field, but the change is not announced as a text
    // event.
    field->setValue("changed");
    pumpEvents(20);
    EXPECT_EQ(field->GetValue(), "changed");
    EXPECT_EQ(log->count(wxEVT_TEXT), 0u);

    type("z");
    EXPECT_EQ(field->GetValue(), "changed");
    // Alt with keypad digits is handled by the control's own key handlers, so it needs checking
    // apart from normal typing.
    altKeypad({2, 2, 8});
    EXPECT_EQ(field->GetValue(), "changed");

    // A colour set while disabled is stored and shown after enabling; until then the field stays
    // grey. The second call returns false because the colour is already set.
    EXPECT_TRUE(field->SetBackgroundColour(wxColour(10, 20, 30)));
    EXPECT_EQ(text()->GetBackgroundColour(), wxColour(200, 200, 200));
    EXPECT_FALSE(field->SetBackgroundColour(wxColour(10, 20, 30)));
    field->Enable(true);
    EXPECT_EQ(text()->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_TRUE(text()->IsEditable());
}

TEST_F(TextFieldTest, FixedHeightCentresTheFieldWithEqualSpacers)
{
    auto* tall = new ZtTextCtrl(f.panel, 5, "x", wxSize(100, 40), wxNullColour);
    const int best = tall->getTextField()->GetBestSize().y;
    const int expected = (40 - best) / 2;
    // Item 0 is the spacer above, 1 the field and 2 the spacer below. The cast picks the index
    // overload, as a plain 0 could also be a null pointer.
    wxSizerItem* top = tall->GetSizer()->GetItem(static_cast<size_t>(0));
    wxSizerItem* bottom = tall->GetSizer()->GetItem(static_cast<size_t>(2));
    EXPECT_EQ(top->GetMinSize().y, expected);
    EXPECT_EQ(bottom->GetMinSize().y, expected);

    // A control lower than its field gets no negative gap.
    auto* flat = new ZtTextCtrl(f.panel, 6, "x", wxSize(100, 4), wxNullColour);
    EXPECT_EQ(flat->GetSizer()->GetItem(static_cast<size_t>(0))->GetMinSize().y, 0);
}

TEST_F(TextFieldTest, ClickIntoAnUnfocusedFieldSelectsEverything)
{
    field->setValue("select me");
    focusOther();
    wxUIActionSimulator sim;
    sim.MouseMove(screenCentre(text()));
    pumpEvents(20);
    sim.MouseClick();
    ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == text(); }));
    // The text has 9 characters, so 0 to 9 is all of it. The selection may come after the focus,
    // hence the second wait.
    EXPECT_TRUE(waitUntil([&] {
        long from = 0, to = 0;
        text()->GetSelection(&from, &to);
        return from == 0 && to == 9;
    }));
}

// Focus selects the field's text a moment later, once the toolkit has placed its caret;
// letters typed before that moment are the user's and stay, caret after them.
TEST_F(TextFieldTest, LettersTypedBeforeTheFocusSelectionAreKept)
{
    focusOther();
    text()->SetFocus();
    ASSERT_EQ(wxWindow::FindFocus(), text()) << "the focus arrives without pumping events";
    // No events are pumped in this loop, so the delayed selection is still waiting. The key-down
    // tells the field that the user is typing, and AppendText() adds the letter as the toolkit
    // would.
    for (char c : std::string("kept")) {
        keyEvent(wxEVT_KEY_DOWN, c, wxMOD_NONE);
        text()->AppendText(wxString(c));
    }
    pumpEvents(30);
    EXPECT_EQ(field->GetValue(), "kept");
    long from = 0, to = 0;
    text()->GetSelection(&from, &to);
    // Equal ends mean that nothing is selected. With a selection, the next letter typed would
    // replace the whole word.
    EXPECT_EQ(from, to);
}

}  // namespace
