// Number field and spinner: display format, clamping while typing (real keys, under a
// window manager) and on leaving, reading the number, and the spinner's wrapping steps
// with their text-enter events.
#include "ControlTestSupport.h"
#include "controls/BitmapButton.h"
#include "controls/ZtNumberCtrl.h"
#include "controls/ZtSpinner.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Types real characters into a number field, or sends button events to the spinner bound to it,
// and reads the result back from the inner text field. A log on the parent panel counts the
// text-enter events, which separates changes that are announced from silent ones. The spinner
// fixture extends the field fixture and sets the range before creating the spinner, because the
// spinner takes a copy of the range when it is bound.
const int kNumberId = 44;

// The field starts at 7 with its default format. The second text control exists so that the focus
// has somewhere to go when a test leaves the number field.
class NumberFieldTest : public ::testing::Test {
protected:
    NumberFieldTest()
    {
        startWindowManager();
        number = new ZtNumberCtrl(f.panel, kNumberId, 7, wxSize(60, 24));
        number->SetPosition(wxPoint(10, 10));
        number->SetSize(60, 24);
        other = new wxTextCtrl(f.panel, 77, "", wxPoint(10, 60), wxSize(100, 28));
        // Text-enter events are command events and travel up from the field to its parent, so the
        // panel sees them.
        log = std::make_unique<EventLog>(f.panel, std::vector<wxEventType>{wxEVT_TEXT_ENTER});
        f.show();
        f.frame->Raise();
        waitUntil([&] { return f.frame->IsActive(); });
    }

    wxTextCtrl* text() { return number->getTextField(); }

    void focusOn(wxWindow* window)
    {
        window->SetFocus();
        ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == window; }));
        pumpEvents(30);
    }

    // Empties the field and types the characters one by one, as the user would.
    void typeFresh(const wxString& chars)
    {
        focusOn(text());
        // With everything selected, one backspace empties the field.
        text()->SelectAll();
        wxUIActionSimulator sim;
        sim.Char(WXK_BACK);
        pumpEvents(10);
        // Events are pumped after each character, so the field checks its limits at every
        // intermediate number, as it would for a person typing.
        for (wxUniChar c : chars) {
            sim.Char(static_cast<int>(c.GetValue()));
            pumpEvents(10);
        }
        pumpEvents(30);
    }

    CatcherRouting routing;
    TestFrame f{wxSize(300, 150)};
    ZtNumberCtrl* number = nullptr;
    wxTextCtrl* other = nullptr;
    std::unique_ptr<EventLog> log;
};

TEST_F(NumberFieldTest, ShowsTheNumberThroughItsFormatWithoutClampingAtFirst)
{
    // The default format pads to two digits, so 7 shows as 07.
    EXPECT_EQ(text()->GetValue(), "07");
    auto* big = new ZtNumberCtrl(f.panel, 3, 200, wxSize(60, 24));
    EXPECT_EQ(big->getTextField()->GetValue(), "200");
    // The 3 in the format is a minimum width: 200 is unchanged, while 7 becomes 007.
    big->setFormat("%03d");
    EXPECT_EQ(big->getTextField()->GetValue(), "200");
    number->setFormat("%03d");
    EXPECT_EQ(text()->GetValue(), "007");
    // Right-aligned text.
    EXPECT_FLOAT_EQ(gtk_entry_get_alignment(GTK_ENTRY(text()->GetHandle())), 1.0f);
}

TEST_F(NumberFieldTest, ReadsTheLeadingInteger)
{
    // Reading stops at the first character that cannot continue the number, so 12e3 gives 12, and
    // text without a leading number gives 0. Leading zeros do not mean octal: 0042 is 42, not 34.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"12e3", 12}, {"-4", -4}, {"x9", 0}, {"0042", 42}};
    for (const auto& c : cases) {
        text()->ChangeValue(c.first);
        EXPECT_EQ(number->getNumber(), c.second) << c.first;
    }
}

TEST_F(NumberFieldTest, PositiveMinimumWaitsForTheFocusToLeave)
{
    number->setNumberRange(5, 60);
    // 3 is below the minimum of 5 but may be the start of 30, so it is left alone while typing.
    typeFresh("3");
    EXPECT_EQ(text()->GetValue(), "3");
    // Clears what typing may have logged, so the count below belongs to leaving the field.
    log->clear();
    focusOn(other);
    // Leaving raises 3 to 5, shows it through the format as 05 and announces it once.
    EXPECT_EQ(text()->GetValue(), "05");
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 1u);
}

TEST_F(NumberFieldTest, MaximumHoldsAsSoonAsTheDigitIsTyped)
{
    number->setNumberRange(0, 59);
    typeFresh("7");
    EXPECT_EQ(text()->GetValue(), "7");
    // The 7 fits the range; adding the 5 makes 75, which is above 59 and is replaced at once,
    // without leaving the field.
    typeFresh("75");
    EXPECT_EQ(text()->GetValue(), "59");
}

TEST_F(NumberFieldTest, NegativeMinimumHoldsWhileTyping)
{
    number->setNumberRange(-10, 10);
    // -1 is inside the range, so typing can go on; the 5 makes -15, which becomes -10 at once. A
    // positive minimum would have waited for the focus to leave.
    typeFresh("-15");
    EXPECT_EQ(text()->GetValue(), "-10");
}

TEST_F(NumberFieldTest, NumberInsideTheRangeIsLeftAsTyped)
{
    number->setNumberRange(0, 100);
    typeFresh("7");
    focusOn(other);
    // Nothing had to be corrected, so the text is not reformatted to 07.
    EXPECT_EQ(text()->GetValue(), "7");
}

TEST_F(NumberFieldTest, LettersAreNotTaken)
{
    typeFresh("1a2");
    EXPECT_EQ(text()->GetValue(), "12");
}

TEST_F(NumberFieldTest, CheckBounderiesClampsWithoutAnEvent)
{
    number->setNumberRange(10, 20);
    // setNumber does not apply the range: 3 is shown as 03 until checkBounderies raises it to 10.
    // In the same way 99 stays until it is lowered to 20.
    number->setNumber(3);
    EXPECT_EQ(text()->GetValue(), "03");
    number->checkBounderies();
    EXPECT_EQ(text()->GetValue(), "10");
    number->setNumber(99);
    number->checkBounderies();
    EXPECT_EQ(text()->GetValue(), "20");
    // Gives a queued event the time to arrive, so the zero count means something.
    pumpEvents(20);
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 0u);
}

class SpinnerTest : public NumberFieldTest {
protected:
    SpinnerTest()
    {
        // Has to come before the spinner is made, which copies the range from the field.
        number->setNumberRange(0, 59);
        spinner = new ZtSpinner(f.panel, 9, number);
        spinner->SetPosition(wxPoint(80, 10));
        log->clear();
    }

    void press(int id)
    {
        // QueueEvent takes ownership of the event, so it is created on the heap and not deleted
        // here.
        auto* event = new wxCommandEvent(wxEVT_BUTTON, id);
        spinner->GetEventHandler()->QueueEvent(event);
        pumpEvents(20);
    }

    ZtSpinner* spinner = nullptr;
};

TEST_F(SpinnerTest, StepsWrapAtBothEndsAndAnnounceEachChange)
{
    number->setNumber(59);
    press(ZtSpinner::UP_ID);
    EXPECT_EQ(text()->GetValue(), "00");
    ASSERT_EQ(log->count(wxEVT_TEXT_ENTER), 1u);
    // The event carries the id of the number field, not of the spinner or its arrow.
    EXPECT_EQ(log->events.front().id, kNumberId);
    press(ZtSpinner::DOWN_ID);
    EXPECT_EQ(text()->GetValue(), "59");
    press(ZtSpinner::DOWN_ID);
    EXPECT_EQ(text()->GetValue(), "58");
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 3u);
    // A number below the range steps up to the top.
    number->setNumber(-5);
    // From -5 the step does not climb to -4 or 0; a result below the range wraps to 59.
    press(ZtSpinner::UP_ID);
    EXPECT_EQ(text()->GetValue(), "59");
}

TEST_F(SpinnerTest, ARealClickOnTheArrowSteps)
{
    number->setNumber(10);
    // The arrows are child windows of the spinner and are found by their ids.
    wxWindow* up = spinner->FindWindow(ZtSpinner::UP_ID);
    ASSERT_NE(up, nullptr);
    // The spinner came after the frame was shown.
    ASSERT_TRUE(waitForPaint(up));
    movePointerTo(screenCentre(up));
    wxUIActionSimulator sim;
    sim.MouseClick();
    EXPECT_TRUE(waitUntil([&] { return text()->GetValue() == "11"; }));
}

TEST_F(SpinnerTest, SingleNumberRangeReshowsAndStaysQuiet)
{
    // With one number in the range a step up from 4 wraps back to 4. The text is written again
    // through the format, but no event is sent because the number did not change.
    spinner->setRange(4, 4);
    number->setNumber(4);
    press(ZtSpinner::UP_ID);
    EXPECT_EQ(text()->GetValue(), "04");
    EXPECT_EQ(log->count(wxEVT_TEXT_ENTER), 0u);
}

TEST_F(SpinnerTest, KeepsTheCopiedRangeUntilTheFieldIsBoundAgain)
{
    // This changes the field's range but not the spinner's copy, which is still 0 to 59, so 10
    // steps to 11.
    number->setNumberRange(0, 10);
    number->setNumber(10);
    press(ZtSpinner::UP_ID);
    EXPECT_EQ(text()->GetValue(), "11");
    // Binding the field again copies 0 to 10; the next step from 11 is above it and wraps to 0.
    spinner->setInputCtrl(number);
    press(ZtSpinner::UP_ID);
    EXPECT_EQ(text()->GetValue(), "00");
}

TEST_F(SpinnerTest, ArrowsArePaintedAsTheirPixelTable)
{
    EXPECT_EQ(spinner->GetBestSize(), wxSize(14, 24));
    // The first argument chooses the up or down arrow, the second the highlighted look. The corner
    // pixel shows the difference: 71 normally, 141 highlighted.
    const wxImage upNormal = ZtSpinner::createArrowBitmap(true, false).ConvertToImage();
    EXPECT_EQ(pixel(upNormal, 0, 0), wxColour(71, 71, 71));
    EXPECT_EQ(pixel(upNormal, 6, 3), wxColour(160, 160, 160));
    EXPECT_EQ(pixel(upNormal, 9, 5), wxColour(166, 166, 166));
    EXPECT_EQ(pixel(upNormal, 4, 6), wxColour(255, 255, 255));
    EXPECT_EQ(pixel(upNormal, 10, 6), wxColour(168, 168, 168));
    EXPECT_EQ(pixel(upNormal, 6, 7), wxColour(71, 71, 71));
    const wxImage downHighlight = ZtSpinner::createArrowBitmap(false, true).ConvertToImage();
    EXPECT_EQ(pixel(downHighlight, 0, 0), wxColour(141, 141, 141));
    EXPECT_EQ(pixel(downHighlight, 3, 5), wxColour(200, 200, 200));
    EXPECT_EQ(pixel(downHighlight, 6, 8), wxColour(200, 200, 200));
    EXPECT_EQ(pixel(downHighlight, 6, 7), wxColour(255, 255, 255));
    EXPECT_EQ(pixel(downHighlight, 6, 3), wxColour(141, 141, 141));
}

}  // namespace
