// The combo control with its list popup: the given order, the measured widths, opening
// with the arrow keys, stepping and wrapping in the open list, choosing with Enter or a
// click, Escape keeping the last choice, the empty value before any choice, and the key
// traces going to the debug log rather than to the standard output.
#include "controls/ControlTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "dialogs/ZtComboCtrl.h"
#include "dialogs/ZtListViewComboPopup.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/dcclient.h>
#include <wx/log.h>

using namespace zt::test;

namespace {

// Collects the debug messages logged while it is active.
class DebugLog : public wxLog {
public:
    // SetActiveTarget returns the target it replaces, which is kept so that the destructor can put
    // it back.
    DebugLog() : previous(wxLog::SetActiveTarget(this)) {}
    // Without this, wxLog would go on writing to an object that no longer exists.
    ~DebugLog() override { wxLog::SetActiveTarget(previous); }
    std::vector<std::string> lines;

protected:
    // Keeps debug messages only; other levels are dropped and not passed on to the previous
    // target.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Debug)
            lines.push_back(text.utf8_string());
    }

private:
    // Only borrowed, never deleted here.
    wxLog* previous;
};

wxArrayString options(std::initializer_list<const char*> items)
{
    wxArrayString result;
    for (const char* item : items)
        result.Add(item);
    return result;
}

class ZtComboCtrlTest : public ::testing::Test {
protected:
    ZtComboCtrlTest()
    {
        window = std::make_unique<TestFrame>(wxSize(400, 300));
        window->show();
    }

    // Points combo and list at the newest control. A second call in one test leaves the earlier
    // control on the panel but out of reach of the helpers. The width of -1 leaves the control to
    // work out its own.
    ZtComboCtrl* make(wxArrayString items, const wxString& value = wxString())
    {
        combo = new ZtComboCtrl(window->panel, 70, value, items, wxPoint(20, 20), wxSize(-1, 24));
        list = combo->getListPopup();
        pumpEvents(20);
        return combo;
    }

    // Calls the handlers directly, so the tests do not depend on keyboard focus. A key-down for
    // the combo goes to its OnKeyDown; everything else goes to the list's OnComboKeyEvent, as when
    // the list is open.
    void key(wxEvtHandler* target, wxEventType type, int code)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        if (type == wxEVT_KEY_DOWN && target == combo)
            combo->OnKeyDown(event);
        else
            list->OnComboKeyEvent(event);
        pumpEvents(20);
    }

    // Reads the rows back from the list itself, so their order is the one shown.
    std::vector<std::string> items()
    {
        std::vector<std::string> result;
        for (int i = 0; i < list->GetItemCount(); ++i)
            result.push_back(list->GetItemText(i).utf8_string());
        return result;
    }

    std::unique_ptr<TestFrame> window;
    ZtComboCtrl* combo = nullptr;
    ZtListViewComboPopup* list = nullptr;
};

TEST_F(ZtComboCtrlTest, KeepsTheGivenOrderAndSizesToTheWidestOption)
{
    make(options({"b", "a", "a much longer option"}));
    EXPECT_EQ(items(), (std::vector<std::string>{"b", "a", "a much longer option"}));
    wxClientDC dc(combo);
    // The expected width holds only if it is measured with the same font that the control uses for
    // its options.
    dc.SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    const int widest = dc.GetTextExtent("a much longer option").x;
    EXPECT_EQ(combo->getTextWidth(), std::max(widest, 25));
    EXPECT_EQ(combo->GetMinSize().x, combo->getTextWidth() + 20);
    // The list is as wide as the combo's minimum, that is the text width plus 20; its height is
    // 180 even for three short rows.
    EXPECT_EQ(list->GetSize(), wxSize(combo->getTextWidth() + 20, 180));
    EXPECT_EQ(list->GetColumnWidth(0), combo->getTextWidth());

    // A single narrow letter is below the minimum text width of 25, so the control ends up at 25 +
    // 20 = 45.
    ZtComboCtrl* narrow = make(options({"i"}));
    EXPECT_EQ(narrow->getTextWidth(), 25) << "the floor";
    EXPECT_EQ(narrow->GetMinSize().x, 45);
}

TEST_F(ZtComboCtrlTest, ArrowsOpenThenStepWrappingAndEnterChooses)
{
    make(options({"one", "two", "three"}), "two");
    EXPECT_EQ(list->GetStringValue(), "") << "created with a value, nothing chosen yet";
    EXPECT_EQ(list->GetFirstSelected(), -1) << "the list was empty when the value came";

    // Started only now, so that traces from building the control do not disturb the exact count
    // below.
    DebugLog log;
    key(combo, wxEVT_KEY_DOWN, WXK_DOWN);
    // The popup may open some time after the key, and the steps that follow need the open list.
    ASSERT_TRUE(waitUntil([&] { return combo->IsPopupShown(); }));
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "ZtComboCtrl::OnKeyDown"), 1);

    EXPECT_EQ(list->GetFirstSelected(), 1) << "opening marks the field's text";
    // With three rows the mark goes from 1 to 2, wraps to 0, goes back up to 2 and then to 1,
    // which is where Enter chooses.
    key(list, wxEVT_KEY_DOWN, WXK_DOWN);
    EXPECT_EQ(list->GetFirstSelected(), 2);
    // The event type is a release, while WXK_DOWN is the arrow; stepping on both would move two
    // rows for each key stroke.
    key(list, wxEVT_KEY_UP, WXK_DOWN);
    EXPECT_EQ(list->GetFirstSelected(), 2) << "releases do not step";
    key(list, wxEVT_KEY_DOWN, WXK_DOWN);
    EXPECT_EQ(list->GetFirstSelected(), 0) << "wrapped to the first";
    key(list, wxEVT_KEY_DOWN, WXK_UP);
    EXPECT_EQ(list->GetFirstSelected(), 2) << "wrapped to the last";
    EXPECT_EQ(list->GetStringValue(), "") << "stepping chooses nothing";
    key(list, wxEVT_KEY_DOWN, WXK_UP);

    // Only Enter turns the marked row into the choice; until then the list's string value has
    // stayed empty.
    key(list, wxEVT_KEY_DOWN, WXK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return !combo->IsPopupShown(); }));
    EXPECT_EQ(list->getSelectedIndex(), 1);
    EXPECT_EQ(combo->GetValue(), "two");
}

TEST_F(ZtComboCtrlTest, EscapeKeepsTheLastChoice)
{
    make(options({"one", "two", "three"}), "three");
    combo->ShowPopup();
    ASSERT_TRUE(waitUntil([&] { return combo->IsPopupShown(); }));
    key(list, wxEVT_KEY_DOWN, WXK_DOWN);
    // Escape puts back the last choice made in the list. None has been made, so the field turns
    // empty even though it was created with "three".
    key(list, wxEVT_KEY_DOWN, WXK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !combo->IsPopupShown(); }));
    EXPECT_EQ(combo->GetValue(), "") << "nothing was chosen yet, whatever the first value";

    combo->ShowPopup();
    ASSERT_TRUE(waitUntil([&] { return combo->IsPopupShown(); }));
    // Marks the row without choosing it; the release sent below then takes the marked row as the
    // choice.
    list->Select(2);
    // The toolkit's combo counts a release only after the pointer has been inside.
    wxMouseEvent inside(wxEVT_MOTION);
    inside.SetPosition(wxPoint(5, 5));
    list->GetEventHandler()->ProcessEvent(inside);
    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetPosition(wxPoint(5, 5));
    list->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(waitUntil([&] { return !combo->IsPopupShown(); }));
    EXPECT_EQ(combo->GetValue(), "three");

    combo->ShowPopup();
    ASSERT_TRUE(waitUntil([&] { return combo->IsPopupShown(); }));
    // Moves the mark away from "three" first, so that the value after Escape is the kept choice
    // and not just the row that was marked.
    key(list, wxEVT_KEY_DOWN, WXK_UP);
    key(list, wxEVT_KEY_DOWN, WXK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !combo->IsPopupShown(); }));
    EXPECT_EQ(combo->GetValue(), "three");
}

TEST_F(ZtComboCtrlTest, MarkingByTextDoesNotChoose)
{
    make(options({"one", "two"}));
    list->SetStringValue("two");
    EXPECT_EQ(list->GetFirstSelected(), 1);
    EXPECT_EQ(list->GetStringValue(), "");
    // A text that is not in the list leaves the mark where it was, on row 1, instead of clearing
    // it.
    list->SetStringValue("none");
    EXPECT_EQ(list->GetFirstSelected(), 1);
}

TEST_F(ZtComboCtrlTest, TypedCharactersLeaveOnlyADebugTrace)
{
    make(options({"one", "two"}));
    DebugLog log;
    // Capturing begins after the control is built, so only output from the two handlers can make
    // the check fail.
    testing::internal::CaptureStdout();
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = 'q';
    typed.m_uniChar = 'q';
    // The trace names the character by its code, and 'q' is 113, hence the number in the expected
    // line.
    list->OnChar(typed);
    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = 'q';
    // A key without a meaning of its own for the combo ends in the default branch, which leaves a
    // trace as well.
    combo->OnKeyDown(other);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "ZtListViewComboPopup::OnChar -> 113"),
              log.lines.end());
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "ZtComboCtrl::OnKeyDown:default"),
              log.lines.end());
}

}  // namespace
