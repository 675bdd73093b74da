// Rewriting every stamp of the editors (format conversion, offset refresh) through the two
// undoable commands on the shared history: text, styles, settings and caret after Do, Undo
// and Redo, and the rewrite running without an event loop.
#include "core/AppGlobals.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "core/PreferenceObserver.h"
#include "editor/ConvertTimeStampCommand.h"
#include "editor/RefreshTimestampOffsetCommand.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "editor/TimeOffsetView.h"
#include "editor/ZtRichTextCtrl.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <vector>

using zt::test::pumpEvents;

namespace {

// Every change of "OFFSET", in order.
class OffsetWatch : public PreferenceObserver {
 public:
  // The value is read back from the preferences when the event arrives, so a setting that goes off
  // and on again leaves "0" and then "1" here. The kind of event is not recorded.
  void onPreferenceEvent(wxString key, PreferenceEventType) override {
    values.push_back(mainPrefs->GetPref(key));
  }
  std::vector<wxString> values;
};

// The options page as the offset command sees it: shows and stores.
class FakeOffsetPage : public TimeOffsetView {
 public:
  // Notes the request first and then stores the three settings, as the command leaves the storing
  // to the page when it has one. Times are in milliseconds: 10000 moves a stamp by ten seconds.
  void setOffset(bool on, long time, bool negative) override {
    calls.push_back({on, time, negative});
    mainPrefs->ChangePref("OFFSET_NEG", negative);
    mainPrefs->ChangePref("OFFSET", on);
    mainPrefs->ChangePref("OFFSET_TIME", time);
  }
  struct Call {
    bool on;
    long time;
    bool negative;
  };
  std::vector<Call> calls;
};

// Puts a store of its own behind the global mainPrefs, with the offset off and a known stamp
// format, and shows two editors in one frame, so that one command can rewrite both. TearDown
// undoes this in an order that matters: hooks and history first, then the window, then the
// preferences.
class TimeStampCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = mainPrefs;
    mainPrefs = &prefs;
    prefs.ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    prefs.ChangePref("TIMESTAMP_FONT", "!");
    prefs.ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    prefs.ChangePref("TEXTPANEL_BASIC_FONT", "DejaVu Sans:12:0:0:0");
    prefs.ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
    prefs.ChangePref("OFFSET", false);
    prefs.ChangePref("OFFSET_TIME", 0L);
    prefs.ChangePref("OFFSET_NEG", false);

    frame = new wxFrame(nullptr, wxID_ANY, "stamps", wxDefaultPosition, wxSize(700, 500));
    transcript = new TextPanel(frame, nullptr, nullptr);
    memo = new ZtRichTextCtrl(frame, 207, nullptr, nullptr);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(transcript, 1, wxEXPAND);
    sizer->Add(memo, 1, wxEXPAND);
    frame->SetSizer(sizer);
    zt::test::showAndWait(frame);
    // The history is shared by the whole process, so it is emptied here; otherwise the tests that
    // count its steps would count what building the editors or an earlier test left.
    SharedUndoHistory::getInstance().clear();
  }
  void TearDown() override {
    // Both hooks are static and may hold lambdas that refer to a finished test's local variables,
    // so they must be gone before anything can call them again.
    ZtRichTextCtrl::setFocusAwayHook(nullptr);
    ConvertTimeStampCommand::setFocusBackHook(nullptr);
    // The commands were given pointers to the editors, so they leave the history before the frame
    // takes the editors with it.
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    // Destroy() only schedules a top-level window for deletion. The loop runs here so that the
    // window goes while mainPrefs still points to this fixture's store.
    pumpEvents(20);
    // This runs for tests that never registered the watch as well. The watch is declared after
    // prefs and is therefore destroyed before it, so it must not stay registered.
    prefs.deregisterObserver(&watch);
    mainPrefs = saved;
  }

  // Writes the pieces in turn; a piece with `bold` set is written bold.
  struct Piece {
    const char* utf8;
    bool bold = false;
  };
  // Appends to what the editor holds, so a test that writes several texts has to clear the editor
  // in between. Emptying the history at the end makes the command under test its first step.
  static void write(ZtRichTextCtrl* editor, const std::vector<Piece>& pieces) {
    editor->SetInsertionPointEnd();
    for (const Piece& piece : pieces) {
      if (piece.bold) editor->BeginBold();
      editor->WriteText(wxString::FromUTF8(piece.utf8));
      if (piece.bold) editor->EndBold();
    }
    SharedUndoHistory::getInstance().clear();
  }
  // The position is that of a character, counted from 0 with a line end as one character, so it
  // equals the index into GetValue() for these texts.
  static bool boldAt(ZtRichTextCtrl* editor, long position) {
    wxRichTextAttr style;
    editor->GetStyle(position, style);
    return style.GetFontWeight() == wxFONTWEIGHT_BOLD;
  }
  static wxString u(const char* utf8) { return wxString::FromUTF8(utf8); }

  // Stores the new format before the command is built, as the command gets both formats as
  // arguments and does not depend on the stored one for the old. After submit() the history holds
  // the command, so the tests don't delete it.
  void submitConversion(const wxString& from, const wxString& to) {
    prefs.ChangePref("TIMESTAMP_FORMAT", to);
    auto* command = new ConvertTimeStampCommand(from, to);
    command->addEditor(transcript);
    command->addEditor(memo);
    EXPECT_TRUE(SharedUndoHistory::getInstance().submit(command, true));
  }

  PreferenceManager prefs{wxFileName()};
  PreferenceManager* saved = nullptr;
  OffsetWatch watch;
  wxFrame* frame = nullptr;
  TextPanel* transcript = nullptr;
  ZtRichTextCtrl* memo = nullptr;
};

TEST_F(TimeStampCommandsTest, ConversionIsOneUndoStepThatKeepsStylesAndSettings) {
  // The first stamp fills positions 5 to 16 and is bold throughout. The second starts at 25 with a
  // plain "#" written as a piece of its own, and its bold part follows from 26, so its first
  // character differs in style from the rest.
  write(transcript, {{"Ann: "},
                     {"#00:01:02-3#", true},
                     {u8" grüßt. "},
                     {"#"},
                     {"00:00:07-0#", true},
                     {"\n"},
                     {"#01:00:00-0#"},
                     {u8" Ende – "}});
  write(memo, {{"memo #00:00:01-5# end"}});
  // The caret goes behind all three stamps. Each of them becomes one character shorter, so a caret
  // that merely kept its number would end up three characters too far.
  transcript->SetInsertionPoint(transcript->GetValue().Find("Ende"));
  // The offset is switched on before the watch is registered, so the watch sees just the changes
  // made during the conversion.
  prefs.ChangePref("OFFSET", true);
  prefs.ChangePref("OFFSET_TIME", 10000L);
  prefs.registerObserver(&watch, "OFFSET");
  // Cleared here so that finding it set after the conversion shows that the rewriting asked for
  // the recalculation.
  transcript->setParTimeRecalc(false);

  const wxString before = transcript->GetValue();
  const wxString memoBefore = memo->GetValue();
  // While an editor rewrites, the main window's input is locked; afterwards the focus goes
  // back once per command.
  std::vector<bool> lockedWhileRewriting;
  int focusBacks = 0;
  ZtRichTextCtrl::setFocusAwayHook([&] { lockedWhileRewriting.push_back(InputLock::isLocked()); });
  ConvertTimeStampCommand::setFocusBackHook([&] { ++focusBacks; });
  // The old form has one digit of tenths and the new one three of milliseconds, so "-3" turns into
  // ",300". Had the offset of ten seconds been taken out, the first stamp would read 0:00:52,300.
  submitConversion("#HH:MM:SS-m#", "H:MM:SS,mmm");
  // One entry for each of the two editors: the lock was held both times the focus was sent away.
  EXPECT_EQ(lockedWhileRewriting, (std::vector<bool>{true, true}));
  EXPECT_EQ(focusBacks, 1);

  // Each stamp shows the time it showed, in the new form, the offset left out of it.
  EXPECT_EQ(transcript->GetValue(),
            u(u8"Ann: 0:01:02,300 grüßt. 0:00:07,000\n1:00:00,000 Ende – "));
  EXPECT_EQ(memo->GetValue(), "memo 0:00:01,500 end");
  // A stamp keeps the style of its first character: the bold one stays bold, the one whose
  // "#" was plain is plain now throughout.
  EXPECT_TRUE(boldAt(transcript, 5));
  // The new stamps are 11 characters long: the first covers 5 to 15 and the second 24 to 34, so
  // these checks look at both ends of each.
  EXPECT_TRUE(boldAt(transcript, 15));
  EXPECT_FALSE(boldAt(transcript, 24));
  EXPECT_FALSE(boldAt(transcript, 34));
  // A caret position names the character before the caret, one less than the insertion point,
  // hence the 1 added to compare it with an index into the text.
  EXPECT_EQ(transcript->GetCaretPosition() + 1, transcript->GetValue().Find("Ende"));
  // The offset went off around the rewriting and came back.
  EXPECT_EQ(watch.values, (std::vector<wxString>{"0", "1"}));
  EXPECT_EQ(prefs.GetPref("TIMESTAMP_FORMAT"), "H:MM:SS,mmm");
  EXPECT_TRUE(transcript->isParTimeRecalcRequired());
  EXPECT_FALSE(InputLock::isLocked());
  EXPECT_FALSE(transcript->IsFrozen());

  SharedUndoHistory& history = SharedUndoHistory::getInstance();
  EXPECT_EQ(history.size(), 1);
  EXPECT_EQ(history.getUndoName(), "CONVERT_TIME_STAMP");
  const wxString converted = transcript->GetValue();
  ASSERT_TRUE(history.undo());
  EXPECT_EQ(transcript->GetValue(), before);
  EXPECT_EQ(memo->GetValue(), memoBefore);
  EXPECT_EQ(prefs.GetPref("TIMESTAMP_FORMAT"), "#HH:MM:SS-m#");
  EXPECT_TRUE(boldAt(transcript, 5));
  // Position 25 is the plain "#" of the second stamp in the old text. Undo brings back the mixed
  // styles inside a stamp, which could not be worked out from the converted text.
  EXPECT_FALSE(boldAt(transcript, 25));
  EXPECT_EQ(prefs.GetPref("OFFSET"), "1");
  ASSERT_TRUE(history.redo());
  EXPECT_EQ(transcript->GetValue(), converted);
  EXPECT_EQ(prefs.GetPref("TIMESTAMP_FORMAT"), "H:MM:SS,mmm");
  EXPECT_EQ(history.size(), 1);
  // One return of the focus each for Do, Undo and Redo.
  EXPECT_EQ(focusBacks, 3);
}

TEST_F(TimeStampCommandsTest, ConversionWithTheOffsetOffLeavesItsObserversAlone) {
  write(transcript, {{"a #00:00:01-0# b"}});
  // SetUp left the offset off, so the command has nothing to switch off and back on; even storing
  // the same value again could reach the observers.
  prefs.registerObserver(&watch, "OFFSET");
  submitConversion("#HH:MM:SS-m#", "[HH:MM:SS]");
  EXPECT_EQ(transcript->GetValue(), "a [00:00:01] b");
  EXPECT_TRUE(watch.values.empty());
}

TEST_F(TimeStampCommandsTest, AConversionWhoseOldFormatMatchesNothingChangesOnlyTheSettings) {
  write(transcript, {{"no stamps here, only 12:30 and (1.5)"}});
  const wxString before = transcript->GetValue();
  submitConversion("[HH:MM:SS]", "#H:MM#");
  EXPECT_EQ(transcript->GetValue(), before);
  EXPECT_EQ(prefs.GetPref("TIMESTAMP_FORMAT"), "#H:MM#");
  ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
  // Undo stores the old format that the command was given, not the one SetUp had stored before.
  EXPECT_EQ(prefs.GetPref("TIMESTAMP_FORMAT"), "[HH:MM:SS]");
  EXPECT_EQ(transcript->GetValue(), before);
}

// A format read from a file may hold a line end, so its stamps span two paragraphs; they
// are rewritten through the control's own editing, and back again.
TEST_F(TimeStampCommandsTest, StampsAcrossParagraphsAreRewrittenToo) {
  write(transcript, {{"a #00\n05# b #01\n00# c"}});
  // WriteText() starts a new paragraph at each line end, so the two stamps spread the text over
  // three. Both line ends lie inside stamps, which is why one paragraph remains after the
  // conversion.
  ASSERT_EQ(transcript->GetBuffer().GetChildCount(), 3u);
  submitConversion("#HH\nMM#", "[HH:MM]");
  EXPECT_EQ(transcript->GetValue(), "a [00:05] b [01:00] c");
  EXPECT_EQ(transcript->GetBuffer().GetChildCount(), 1u);
  ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
  EXPECT_EQ(transcript->GetValue(), "a #00\n05# b #01\n00# c");
  EXPECT_EQ(transcript->GetBuffer().GetChildCount(), 3u);
}

TEST_F(TimeStampCommandsTest, ParagraphStylesAroundTheRewrittenStretchStay) {
  transcript->SetInsertionPointEnd();
  transcript->WriteText("#00:00:01-0# first");
  transcript->Newline();
  transcript->WriteText("middle");
  transcript->Newline();
  wxRichTextAttr centred;
  centred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
  // The start of the third paragraph, taken before its text is written, so that the centring below
  // reaches that paragraph alone.
  const long lastStart = transcript->GetInsertionPoint();
  transcript->WriteText("last #00:00:09-0# tail");
  transcript->SetStyle(wxRichTextRange(lastStart, transcript->GetLastPosition()), centred);
  // This text was not written through write(), so its editing steps are taken out of the history
  // by hand.
  SharedUndoHistory::getInstance().clear();

  submitConversion("#HH:MM:SS-m#", "HH:MM:SS");
  EXPECT_EQ(transcript->GetValue(), "00:00:01 first\nmiddle\nlast 00:00:09 tail");
  ASSERT_EQ(transcript->GetBuffer().GetChildCount(), 3u);
  wxRichTextAttr style;
  // The first and the last paragraph both hold a stamp. A rewrite that spread one paragraph's
  // attributes over the whole stretch would show up in one of these two checks.
  transcript->GetStyle(transcript->GetLastPosition() - 2, style);
  EXPECT_EQ(style.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
  transcript->GetStyle(2, style);
  EXPECT_NE(style.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
}

TEST_F(TimeStampCommandsTest, NoEventLoopRunsWhileStampsAreRewritten) {
  write(transcript, {{"#00:00:01-0# one #00:00:02-0# two #00:00:03-0# three"}});
  // An event queued before the conversion (a timer's, a click's) must find the text either
  // untouched or fully rewritten, never half way.
  wxString seen;
  transcript->CallAfter([&] { seen = transcript->GetValue(); });
  submitConversion("#HH:MM:SS-m#", "<HH:MM:SS>");
  // Still empty means that submit() returned without dispatching the queued call. The call then
  // runs in pumpEvents() and finds all three stamps converted.
  EXPECT_TRUE(seen.empty());
  pumpEvents(20);
  EXPECT_EQ(seen, "<00:00:01> one <00:00:02> two <00:00:03> three");
}

TEST_F(TimeStampCommandsTest, OffsetRefreshThroughDoUndoRedo) {
  write(transcript, {{"#00:00:05-0# start, "}, {"#00:01:00-0#", true}, {" later"}});
  write(memo, {{"#00:00:15-0#"}});
  FakeOffsetPage page;
  // The first three values are the old offset (on, time, negative) and the next three the new one.
  // The old one is off, so ten seconds are added to each stamp: 00:00:05 becomes 00:00:15.
  auto* command = new RefreshTimestampOffsetCommand(false, 0, false, true, 10000, false, &page);
  command->addEditor(transcript);
  command->addEditor(memo);
  ASSERT_TRUE(SharedUndoHistory::getInstance().submit(command, true));
  EXPECT_EQ(transcript->GetValue(), "#00:00:15-0# start, #00:01:10-0# later");
  EXPECT_EQ(memo->GetValue(), "#00:00:25-0#");
  // The second stamp starts at 20, after 12 characters of stamp and 8 of " start, ", so 22 lies
  // inside it. It has to keep its bold through the rewriting.
  EXPECT_TRUE(boldAt(transcript, 22));
  EXPECT_EQ(prefs.GetPref("OFFSET"), "1");
  EXPECT_EQ(prefs.GetPref("OFFSET_TIME"), "10000");
  EXPECT_EQ(SharedUndoHistory::getInstance().getUndoName(), "REFRESH_OFFSET");

  ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
  EXPECT_EQ(transcript->GetValue(), "#00:00:05-0# start, #00:01:00-0# later");
  EXPECT_EQ(memo->GetValue(), "#00:00:15-0#");
  EXPECT_EQ(prefs.GetPref("OFFSET"), "0");
  // One call for Do and one for Undo; the second carries the old settings.
  ASSERT_EQ(page.calls.size(), 2u);
  EXPECT_FALSE(page.calls[1].on);
  EXPECT_TRUE(boldAt(transcript, 22));

  ASSERT_TRUE(SharedUndoHistory::getInstance().redo());
  EXPECT_EQ(transcript->GetValue(), "#00:00:15-0# start, #00:01:10-0# later");
  EXPECT_EQ(prefs.GetPref("OFFSET"), "1");
}

// Stamps rewritten from one offset to another; the page is left out (the command stores
// the settings itself).
TEST_F(TimeStampCommandsTest, OffsetRefreshTable) {
  struct Case {
    const char* name;
    bool oldOn;
    long oldTime;
    bool oldNegative;
    bool newOn;
    long newTime;
    bool newNegative;
    const char* before;
    const char* after;
  };
  // The old offset is taken out of the stamp and the new one put in. "#00:00:25-0#" with 10 s
  // added stands for 15 s of media time, and with 10 s subtracted it is written as 5 s. Just the
  // written result is held at zero.
  const Case cases[] = {
      {"subtracted offset switched off", true, 10000, true, false, 10000, true, "#00:00:02-0#",
       "#00:00:12-0#"},
      {"added offset becomes subtracted", true, 10000, false, true, 10000, true, "#00:00:25-0#",
       "#00:00:05-0#"},
      {"offset grows", true, 10000, false, true, 3600000, false, "x #00:00:10-0# y",
       "x #01:00:00-0# y"},
      // The media time before the stamp (-5 s) is kept through the change, not clamped.
      {"a stamp before its offset", true, 10000, false, true, 20000, false, "#00:00:05-0#",
       "#00:00:15-0#"},
      {"below zero is written as zero", false, 0, false, true, 10000, true, "#00:00:04-0#",
       "#00:00:00-0#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // write() appends, so without this the stamps of the case before would be rewritten and
    // compared too.
    transcript->Clear();
    write(transcript, {{c.before}});
    prefs.ChangePref("OFFSET", c.oldOn);
    prefs.ChangePref("OFFSET_TIME", c.oldTime);
    prefs.ChangePref("OFFSET_NEG", c.oldNegative);
    auto* command = new RefreshTimestampOffsetCommand(c.oldOn, c.oldTime, c.oldNegative, c.newOn,
                                                      c.newTime, c.newNegative, nullptr);
    command->addEditor(transcript);
    SharedUndoHistory::getInstance().submit(command, true);
    EXPECT_EQ(transcript->GetValue(), c.after);
    // All three settings are checked, also where the new offset is off: its time and sign are
    // stored all the same.
    EXPECT_EQ(prefs.GetPrefBool("OFFSET"), c.newOn);
    EXPECT_EQ(prefs.GetPrefLong("OFFSET_TIME"), c.newTime);
    EXPECT_EQ(prefs.GetPrefBool("OFFSET_NEG"), c.newNegative);
  }
}

TEST_F(TimeStampCommandsTest, EarliestStampAndExistenceFollowTheCurrentFormat) {
  struct Case {
    const char* format;
    const char* text;
    long earliest;
  };
  // Times are in milliseconds, and -1 stands for a text without a stamp. The earliest is the
  // smallest time, not the first in the text: in the first case the second stamp wins with 2000.
  // In the last case "(0.07)" is 7 s, while "0x07" must not match.
  const Case cases[] = {
      {"#HH:MM:SS-m#", "#00:00:05-0# a #00:00:02-0# b #00:00:09-0#", 2000},
      {"#HH:MM:SS-m#", "no stamp 00:00:02", -1},
      {"#HH:MM:SS-m#", "", -1},
      {"[H:MM:SS]", u8"ö [1:00:00] ü [0:59:59]", 3599000},
      // Regular-expression characters of the format are literal.
      {"(M.SS)", "(1.05) (0.07) 0x07", 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + std::string(" / ") + c.text);
    // The format is changed under a living editor, so the lookup has to follow the stored setting
    // and not one taken when the editor was made.
    prefs.ChangePref("TIMESTAMP_FORMAT", c.format);
    transcript->Clear();
    write(transcript, {{c.text}});
    EXPECT_EQ(transcript->getMinTimeStamp(), c.earliest);
    EXPECT_EQ(transcript->existsTimeStamp(), c.earliest >= 0);
  }
}

}  // namespace
