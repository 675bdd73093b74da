// The time-stamp page on real windows, with an editor holding stamps and the questions
// answered by a fake: rejected formats, format changes with and without stamps, offset
// changes that are refused, asked and undone, and what the offset controls show.
#include "options/TimeStampOptPanel.h"

#include "options/AutoTimeStampOptPanel.h"
#include "options/FormatOptPanel.h"
#include "options/HidingBar.h"

#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/FocusGroup.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "controls/ZtNumberCtrl.h"
#include "controls/ZtSpinner.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "dialogs/DropDownCtrl.h"
#include "editor/SharedUndoHistory.h"
#include "editor/ZtRichTextCtrl.h"

using namespace zt::test;

namespace {

// Tests work in a fixed order: store an offset if one is wanted, build the page with makePage(),
// then fill the editor with writeText(). User actions are imitated by changing a control and
// handing the matching event to the page's own handler, so no real mouse or keyboard input is
// needed for them.
class TimeStampOptPanelTest : public ::testing::Test {
 protected:
  // The settings are stored before any page exists, because a page takes its first contents from
  // them. The panel for the page and the editor are siblings in one frame, so the focus can move
  // between them.
  void SetUp() override {
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
    mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "DejaVu Sans:12:0:0:0");
    mainPrefs->ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
    mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", false);
    mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", false);
    setStoredOffset(false, 0, false);
    frame = new wxFrame(nullptr, wxID_ANY, "stamps", wxDefaultPosition, wxSize(800, 600));
    panel = new wxPanel(frame);
    editor = new ZtRichTextCtrl(frame, 206, nullptr, nullptr);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(panel, 0, wxEXPAND);
    sizer->Add(editor, 1, wxEXPAND);
    frame->SetSizer(sizer);
    // The history is one object shared by the whole process. Steps left by an earlier test would
    // spoil the size checks, so it is emptied both here and in TearDown().
    SharedUndoHistory::getInstance().clear();
  }
  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    // A top-level window is only marked for deletion by Destroy(); the event loop has to run for
    // it to go before the next test opens its own.
    pumpEvents(20);
  }

  // The time is in milliseconds and carries no sign; the direction is stored apart. An offset of
  // minus ten seconds is therefore (true, 10000, true).
  static void setStoredOffset(bool on, long time, bool negative) {
    mainPrefs->ChangePref("OFFSET", on);
    mainPrefs->ChangePref("OFFSET_TIME", time);
    mainPrefs->ChangePref("OFFSET_NEG", negative);
  }

  // Call this after the stored settings are in place. The editor is registered with the page,
  // which is how a format or offset change finds the stamps to rewrite. It may be called again in
  // one test once the previous page is destroyed.
  TimeStampOptPanel* makePage() {
    page = new TimeStampOptPanel(panel, nullptr);
    page->addEditor(editor);
    // Setting a new sizer deletes the one from an earlier call, so repeated calls do not pile up
    // layouts.
    panel->SetSizerAndFit(new wxBoxSizer(wxVERTICAL));
    panel->GetSizer()->Add(page, 0, wxEXPAND);
    frame->Layout();
    showAndWait(frame);
    return page;
  }

  // Filling the editor may itself leave something to undo. Clearing afterwards means that later
  // size checks count only what the page's actions recorded.
  void writeText(const char* text) {
    editor->SetValue(wxString::FromUTF8(text));
    SharedUndoHistory::getInstance().clear();
  }

  // The user confirms a typed format with Enter.
  void enterFormat(const wxString& format) {
    // The text goes in first because the handler for Enter reads the field. The event is built by
    // hand with the field's id, since the page's handlers are chosen by id.
    page->getFormatField()->setValue(format);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, TimeStampOptPanel::FORMAT_FIELD_ID);
    page->GetEventHandler()->ProcessEvent(enter);
  }

  // A click on the offset box, as the box reports it.
  void clickOffsetBox() {
    ZtCheckBox* box = page->getOffsetBox();
    // The box is switched before the event is sent, as with a native check box, which has already
    // changed when it reports a click. The event carries the new state too.
    box->setChecked(!box->isChecked());
    wxCommandEvent click(wxEVT_CHECKBOX, TimeStampOptPanel::OFFSET_ID);
    click.SetInt(box->isChecked() ? 1 : 0);
    page->GetEventHandler()->ProcessEvent(click);
  }

  // Typed time fields, stored when the focus leaves their group.
  void typeOffset(int hours, int minutes, int seconds, int tenths) {
    // All four fields are filled before the single event, so the page sees one change and not
    // four. For example (0, 0, 1, 5) is stored as 1500 ms.
    page->getHoursField()->setNumber(hours);
    page->getMinutesField()->setNumber(minutes);
    page->getSecondsField()->setNumber(seconds);
    page->getTenthsField()->setNumber(tenths);
    wxCommandEvent left(FOCUSGROUP_LOST_FOCUS, TimeStampOptPanel::OFFSET_ID);
    page->GetEventHandler()->ProcessEvent(left);
  }

  // The numbers are not padded, so ten seconds read "0:0:10-0". The part after the hyphen is
  // tenths of a second.
  wxString shownTime() const {
    return wxString::Format("%d:%d:%d-%d", page->getHoursField()->getNumber(),
                            page->getMinutesField()->getNumber(),
                            page->getSecondsField()->getNumber(),
                            page->getTenthsField()->getNumber());
  }

  OptionStores stores;
  // Stands in for the message boxes: it keeps the texts of notices and questions in separate lists
  // and replies with the value in its answer member. Set that value before the action that asks,
  // because the reply is used while the event is handled.
  RecordingQuestions answers;
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  ZtRichTextCtrl* editor = nullptr;
  TimeStampOptPanel* page = nullptr;
};

TEST_F(TimeStampOptPanelTest, UnusableFormatsAreRefusedAndTheStoredOneShownAgain) {
  makePage();
  writeText("a #00:00:01-0# b");
  // None of these holds an H, M, S or m to put a number in. The last two also contain characters
  // with a meaning in regular expressions, which must not upset the check.
  const char* bad[] = {"", "abc", "#::#", u8"äöü – ½", "(((", "[xx]*+?"};
  for (const char* format : bad) {
    SCOPED_TRACE(format);
    // Emptied in each round, so the count of one below belongs to this format alone.
    answers.notices.clear();
    enterFormat(wxString::FromUTF8(format));
    EXPECT_EQ(page->getFormatField()->GetValue(), "#HH:MM:SS-m#");
    EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_FORMAT"), "#HH:MM:SS-m#");
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_EQ(answers.notices[0], languagePrefs->GetPref("TIMESTAMP_FORMAT_MUST_BE_MEANINGFUL"));
  }
  // The editor holds a stamp, yet no question about converting it was put: the format is refused
  // before the stamps are considered.
  EXPECT_TRUE(answers.questions.empty());
  EXPECT_EQ(editor->GetValue(), "a #00:00:01-0# b");
}

TEST_F(TimeStampOptPanelTest, TheStoredFormatAgainOrTheDefaultButtonOnTheDefaultDoNothing) {
  makePage();
  writeText("a #00:00:01-0# b");
  enterFormat("#HH:MM:SS-m#");
  // The format stored in SetUp() is also the default one, so the button has nothing to change.
  wxCommandEvent click(wxEVT_BUTTON, TimeStampOptPanel::TO_STANDARD_ID);
  page->GetEventHandler()->ProcessEvent(click);
  pumpEvents(20);
  EXPECT_TRUE(answers.questions.empty());
  EXPECT_TRUE(answers.notices.empty());
  EXPECT_EQ(SharedUndoHistory::getInstance().size(), 0);
}

TEST_F(TimeStampOptPanelTest, FormatChangeWithStampsAnsweredNoKeepsTheStamps) {
  makePage();
  writeText("a #00:01:02-3# b");
  // Answering no declines only the conversion. The new format is stored all the same, and since
  // the text is untouched there is nothing to undo.
  answers.answer = MESSAGE_ID_NO;
  enterFormat("HH:MM:SS,mmm");
  ASSERT_EQ(answers.questions.size(), 1u);
  EXPECT_EQ(answers.questions[0], languagePrefs->GetPref("UPDATE_TIMESTAMPS"));
  EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_FORMAT"), "HH:MM:SS,mmm");
  EXPECT_EQ(editor->GetValue(), "a #00:01:02-3# b");
  EXPECT_EQ(SharedUndoHistory::getInstance().size(), 0);
}

TEST_F(TimeStampOptPanelTest, FormatChangeWithStampsAnsweredYesConvertsAsOneUndoStep) {
  // An offset of ten seconds is switched on to show that a change of format leaves times alone:
  // the stamp stays at 1 min 2.3 s and is not shifted to 1 min 12.3 s. Only its spelling changes,
  // from 3 tenths to 300 milliseconds.
  setStoredOffset(true, 10000, false);
  makePage();
  writeText("a #00:01:02-3# b");
  answers.answer = MESSAGE_ID_YES;
  enterFormat("HH:MM:SS,mmm");
  EXPECT_EQ(editor->GetValue(), "a 00:01:02,300 b");
  EXPECT_EQ(mainPrefs->GetPref("OFFSET"), "1");

  SharedUndoHistory& history = SharedUndoHistory::getInstance();
  // Text and stored format belong to the same step. If undo brought back only the text, the editor
  // would hold stamps that the current format no longer describes.
  ASSERT_EQ(history.size(), 1);
  ASSERT_TRUE(history.undo());
  EXPECT_EQ(editor->GetValue(), "a #00:01:02-3# b");
  EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_FORMAT"), "#HH:MM:SS-m#");
  // The field follows the stored format.
  EXPECT_EQ(page->getFormatField()->GetValue(), "#HH:MM:SS-m#");
  ASSERT_TRUE(history.redo());
  EXPECT_EQ(editor->GetValue(), "a 00:01:02,300 b");
  EXPECT_EQ(page->getFormatField()->GetValue(), "HH:MM:SS,mmm");
}

TEST_F(TimeStampOptPanelTest, OddButUsableFormatsConvertAndComeBack) {
  makePage();
  writeText("a #00:01:02-3# b #01:00:00-0#");
  answers.answer = MESSAGE_ID_YES;
  // Each of these has to be taken literally when stamps are searched for, apart from its time
  // letters. The last is 10,010 characters long.
  const wxString formats[] = {
      "(H)*[MM]+?.SS{m}$^|\\\\",                        // regular-expression characters
      wxString::FromUTF8(u8"Zeit→H′MM″SS·m"),            // non-ASCII
      wxString('x', 5000) + "HH:MM:SS-m" + wxString('y', 5000),  // very long
  };
  for (const wxString& format : formats) {
    // Only the first 40 characters go into the trace, or the long format would flood a failure
    // message.
    SCOPED_TRACE(format.Left(40));
    enterFormat(format);
    EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_FORMAT"), format);
    // The earliest stamp is read back through the new format: 1 min 2.3 s is 60000 + 2000 + 300 =
    // 62300 ms. This shows that the rewritten stamps are still recognised, which comparing the
    // text would not.
    EXPECT_EQ(editor->getMinTimeStamp(), 62300);
    // Undoing also puts the starting format back, so the next round converts from the same text
    // and format.
    ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
    EXPECT_EQ(editor->GetValue(), "a #00:01:02-3# b #01:00:00-0#");
    EXPECT_EQ(page->getFormatField()->GetValue(), "#HH:MM:SS-m#");
  }
}

TEST_F(TimeStampOptPanelTest, FormatChangeWithoutStampsIsStoredWithoutAQuestion) {
  makePage();
  // With no stamp in the editor there is nothing to convert, so the question would be pointless.
  writeText("nothing stamped");
  enterFormat("[H:MM:SS]");
  EXPECT_TRUE(answers.questions.empty());
  EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_FORMAT"), "[H:MM:SS]");
}

TEST_F(TimeStampOptPanelTest, SwitchingOnAnOffsetOfZeroAsksNothing) {
  makePage();
  writeText("#00:00:05-0#");
  // The editor does hold a stamp here, but adding zero leaves it as it is. The setting is stored
  // and the time fields open up without any dialog.
  clickOffsetBox();
  EXPECT_EQ(mainPrefs->GetPref("OFFSET"), "1");
  EXPECT_TRUE(answers.questions.empty());
  EXPECT_TRUE(answers.notices.empty());
  EXPECT_TRUE(page->getHoursField()->IsEnabled());
}

TEST_F(TimeStampOptPanelTest, AnOffsetThatWouldMakeStampsNegativeIsRefusedAndTakenBack) {
  // Ten seconds to subtract, not yet switched on. Applied to the stamp at five seconds this would
  // give 5 - 10 = -5 s, which a stamp cannot express.
  setStoredOffset(false, 10000, true);
  makePage();
  writeText("#00:00:05-0# first");
  clickOffsetBox();
  // The user gets a notice and not a question, because there is no choice to offer.
  ASSERT_EQ(answers.notices.size(), 1u);
  EXPECT_EQ(answers.notices[0], languagePrefs->GetPref("CAN_NOT_UPDATE_OFFSET"));
  EXPECT_TRUE(answers.questions.empty());
  // The old offset is back in the settings and on the page, the stamps untouched.
  EXPECT_EQ(mainPrefs->GetPref("OFFSET"), "0");
  // The click had already ticked the box, so the page must untick it again to match the setting.
  EXPECT_FALSE(page->getOffsetBox()->isChecked());
  EXPECT_FALSE(page->getHoursField()->IsEnabled());
  EXPECT_EQ(editor->GetValue(), "#00:00:05-0# first");
  EXPECT_EQ(SharedUndoHistory::getInstance().size(), 0);
}

TEST_F(TimeStampOptPanelTest, OffsetChangeAnsweredYesRewritesAndUndoShowsTheOldOffset) {
  // With ten seconds subtracted, a stamp of 2 s belongs to media time 12 s. Switching the offset
  // off must therefore add the ten seconds back, which is the 00:00:12-0 expected below.
  setStoredOffset(true, 10000, true);
  makePage();
  ASSERT_EQ(page->getOffsetDirection()->GetValue(), languagePrefs->GetPref("SUBSTRACT"));
  writeText("#00:00:02-0# first");
  answers.answer = MESSAGE_ID_YES;
  clickOffsetBox();
  ASSERT_EQ(answers.questions.size(), 1u);
  EXPECT_EQ(answers.questions[0], languagePrefs->GetPref("UPDATE_OFFSET"));
  EXPECT_EQ(editor->GetValue(), "#00:00:12-0# first");
  EXPECT_EQ(mainPrefs->GetPref("OFFSET"), "0");

  // One undo returns the stamp and the offset together, and the page's controls follow the
  // restored setting.
  ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
  EXPECT_EQ(editor->GetValue(), "#00:00:02-0# first");
  EXPECT_EQ(mainPrefs->GetPref("OFFSET"), "1");
  EXPECT_TRUE(page->getOffsetBox()->isChecked());
  EXPECT_TRUE(page->getHoursField()->IsEnabled());
  EXPECT_EQ(shownTime(), "0:0:10-0");

  // A new time typed into the fields, answered no: stored, stamps kept.
  answers.answer = MESSAGE_ID_NO;
  typeOffset(0, 0, 1, 5);
  EXPECT_EQ(mainPrefs->GetPrefLong("OFFSET_TIME"), 1500);
  EXPECT_EQ(editor->GetValue(), "#00:00:02-0# first");
  // The list is not emptied in this test: one question came from the click on the box and the
  // second from the typed time. The undo in between asked nothing.
  EXPECT_EQ(answers.questions.size(), 2u);
  // A minute subtracted would take the earliest stamp (media time 12 s) below zero.
  typeOffset(0, 1, 0, 0);
  EXPECT_EQ(mainPrefs->GetPrefLong("OFFSET_TIME"), 1500);
  // The refusal brings back the last accepted time, 1.5 s, and not the ten seconds the test began
  // with.
  EXPECT_EQ(shownTime(), "0:0:1-5");
  EXPECT_EQ(answers.notices.size(), 1u);
}

TEST_F(TimeStampOptPanelTest, StoredOffsetTimesAreShownWithinTheFieldsRanges) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  // A time too long for the hours field shows the greatest time the fields can hold, with all four
  // at their top. Cutting 500 hours to its last two digits would show 0 instead. Negative times
  // and text that is no number show as zero.
  const Case cases[] = {
      {"270000000", "75:0:0-0"},      // 75 hours
      {"3723400", "1:2:3-4"},         // 1:02:03.4
      {"1800000000", "99:59:59-9"},   // 500 hours: beyond the hours field
      {"-5000", "0:0:0-0"},
      {"ten", "0:0:0-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The value is stored as text, which is the only way to put in something like "ten".
    mainPrefs->ChangePref("OFFSET_TIME", c.stored);
    makePage();
    EXPECT_EQ(shownTime(), c.shown);
    // Each case needs a fresh page, since this test is about what a page shows when it is built.
    page->Destroy();
  }
  makePage();
  // The opposite way: a time set through the page must reach both fields and settings. 75 hours
  // are 75 * 3600000 = 270000000 ms.
  page->setOffset(true, 75L * 3600000, false);
  EXPECT_EQ(shownTime(), "75:0:0-0");
  EXPECT_EQ(mainPrefs->GetPref("OFFSET_TIME"), "270000000");
  EXPECT_EQ(mainPrefs->GetPref("OFFSET"), "1");
}

TEST_F(TimeStampOptPanelTest, FieldsOutOfRangeAndLettersCountAsTheirLimitsAndZero) {
  makePage();
  // The offset is off in SetUp() and its fields are disabled then, so it is switched on before
  // anything is typed.
  clickOffsetBox();
  // Written as text, because this is how input reaches the field before any range is applied. 75
  // minutes count as 59 and the letter in the seconds as 0, giving 7200000 + 3540000 + 300 =
  // 10740300 ms.
  page->getMinutesField()->setValue("75");
  page->getSecondsField()->setValue("x");
  page->getHoursField()->setNumber(2);
  page->getTenthsField()->setNumber(3);
  wxCommandEvent left(FOCUSGROUP_LOST_FOCUS, TimeStampOptPanel::OFFSET_ID);
  page->GetEventHandler()->ProcessEvent(left);
  EXPECT_EQ(mainPrefs->GetPrefLong("OFFSET_TIME"), 2 * 3600000L + 59 * 60000L + 300);
}

TEST_F(TimeStampOptPanelTest, UncheckedOffsetDisablesItsControlsAndGreysTheSeparators) {
  // Switched on with a time of zero, so the controls begin enabled and the separators white; the
  // click then has something to change.
  setStoredOffset(true, 0, false);
  makePage();
  EXPECT_EQ(page->getSeparatorPanel(0)->GetBackgroundColour(), wxColour(255, 255, 255));
  clickOffsetBox();
  for (ZtNumberCtrl* field : {page->getHoursField(), page->getMinutesField(),
                              page->getSecondsField(), page->getTenthsField()})
    EXPECT_FALSE(field->IsEnabled());
  EXPECT_FALSE(page->getSpinner()->IsEnabled());
  EXPECT_FALSE(page->getOffsetDirection()->IsEnabled());
  // Three separators stand between the four fields. They are plain panels with labels, so their
  // disabled look is a matter of colours and is checked as such.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(page->getSeparatorPanel(i)->GetBackgroundColour(), wxColour(200, 200, 200));
    EXPECT_EQ(page->getSeparatorLabel(i)->GetForegroundColour(), wxColour(29, 29, 29));
  }
  EXPECT_EQ(page->getSeparatorLabel(0)->GetLabel(), ":");
  EXPECT_EQ(page->getSeparatorLabel(2)->GetLabel(), "-");
}

TEST_F(TimeStampOptPanelTest, TheSpinnerStepsTheFieldWithTheFocusAndWraps) {
  setStoredOffset(true, 59L * 60000, false);
  makePage();
  page->getMinutesField()->getTextField()->SetFocus();
  // The spinner learns its target from the focus change, which arrives as an event. Stepping
  // before that would act on another field.
  ASSERT_TRUE(waitUntil([&] { return page->getSpinner()->getInputCtrl() == page->getMinutesField(); }));
  wxCommandEvent up(wxEVT_BUTTON, ZtSpinner::UP_ID);
  page->getSpinner()->GetEventHandler()->ProcessEvent(up);
  // One step up from 59 wraps to 0. The tenths are checked as well, to see that only the focused
  // field moved.
  EXPECT_EQ(page->getMinutesField()->getNumber(), 0);
  EXPECT_EQ(page->getTenthsField()->getNumber(), 0);

  // With the focus outside the fields the tenths take it and are stepped.
  editor->SetFocus();
  // The wait makes sure the focus has really left the minutes; otherwise the second step could
  // still go there.
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == editor; }));
  page->getSpinner()->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(page->getTenthsField()->getNumber(), 1);
  EXPECT_EQ(page->getMinutesField()->getNumber(), 0);
}

TEST_F(TimeStampOptPanelTest, SettingsStoredElsewhereShowOnThePage) {
  makePage();
  // The page is already open, so this passes only if it listens to changes of the settings and
  // does not just read them once.
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "[HH:MM]");
  EXPECT_EQ(page->getFormatField()->GetValue(), "[HH:MM]");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", true);
  EXPECT_TRUE(page->getParaEndBox()->isChecked());
  EXPECT_FALSE(page->getParaStartBox()->isChecked());

  // A click on a paragraph box stores it.
  page->getParaStartBox()->setChecked(true);
  // The event carries no state of its own, so its number is 0. That "1" is stored shows the
  // handler asks the box itself.
  wxCommandEvent click(wxEVT_CHECKBOX, TimeStampOptPanel::PARA_START_ID);
  page->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(mainPrefs->GetPref("TIMESTAMP_ON_PARASTART"), "1");
}

TEST_F(TimeStampOptPanelTest, TheSideBarPlacesThePageAndHandsItTheEditors) {
  // The bar builds the page here, so makePage() is not used. The page is put into the fixture's
  // member because enterFormat() works through it.
  auto* bar = new HidingBar(panel, wxDefaultPosition, wxSize(320, 500), nullptr, frame);
  panel->SetSizer(new wxBoxSizer(wxVERTICAL));
  panel->GetSizer()->Add(bar, 1, wxEXPAND);
  showAndWait(frame);
  page = bar->getTimeStampPanel();
  ASSERT_NE(page, nullptr);
  // Between the format page and the automatic time-stamp page.
  const auto& pages = bar->getPages();
  // Gives a page's position in the list. A page that is absent gets the position just past the
  // end.
  const auto at = [&](OptionPanel* wanted) {
    return std::find(pages.begin(), pages.end(), wanted) - pages.begin();
  };
  EXPECT_EQ(at(page), at(bar->getFormatPanel()) + 1);
  EXPECT_EQ(at(bar->getAutoTimeStampPanel()), at(page) + 1);

  // The editor is given to the bar alone. The question and the converted stamp below appear only
  // if the bar passes it on to the page.
  bar->addEditor(editor);
  writeText("#00:00:01-0#");
  answers.answer = MESSAGE_ID_YES;
  enterFormat("<HH:MM:SS>");
  EXPECT_EQ(answers.questions.size(), 1u);
  EXPECT_EQ(editor->GetValue(), "<00:00:01>");
}

}  // namespace
