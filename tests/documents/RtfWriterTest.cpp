/*
 * Saves small transcripts through the RTF handler and compares the bytes, either whole against
 * golden files or in part, cut down to the page setup or the body. A test sets preferences, fills
 * a buffer with runs, and gets the written document back as a string from saveToBytes.
 * Preferences, memo, speakers and the zoom offset live outside the handler object, so they must be
 * set before the save that should see them. The last tests call the style comparison and the text
 * reader directly, without a save.
 */
#include "DocumentTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/SpeakerListing.h"
#include "speakers/SpeakerManager.h"

using zt::test::DocumentTest;
using zt::test::fixture;
using zt::test::keepActual;

namespace {
// Exposes the handler's per-load state that writeText consumes.
class TestableRtfHandler : public wxRichTextRTFHandler {
 public:
  // Number of characters that writeText still has to drop; what one call cannot use up stays here
  // for the next.
  void setSkipChars(int n) { skipChars = n; }
  int getSkipChars() const { return skipChars; }
  // A reference to the handler's own table, so it shows the fonts of the latest save and changes
  // with the next one.
  const fontMap& getFonts() const { return fonts; }
};

// Everything between the information group and the body.
std::string pageSetupOf(const std::string& rtf) {
  // The last two braces close the version group and then the information group, so the cut starts
  // right behind the whole group.
  const std::string infoEnd = "{\\comment Zettora}{\\vern7}}";
  size_t start = rtf.find(infoEnd);
  size_t end = rtf.find("\\jexpand");
  // An empty string is a valid result here, for a page format that writes no setup, so a missing
  // marker needs an answer of its own. The check must also come before the addition, which would
  // wrap npos round to a small offset.
  if (start == std::string::npos || end == std::string::npos) return "?";
  start += infoEnd.size();
  return rtf.substr(start, end - start);
}

// The body: everything after the head's "\jexpand" line.
std::string bodyOf(const std::string& rtf) {
  size_t start = rtf.find("\\jexpand\n");
  // 9 is the length of the marker: a backslash, seven letters and the newline.
  return start == std::string::npos ? std::string("?") : rtf.substr(start + 9);
}

class RtfWriterTest : public DocumentTest {
 protected:
  // The small transcript of the golden files: memo, time stamps, two speakers, an empty
  // paragraph and a paragraph that holds nothing but a time stamp.
  void buildInterview(wxRichTextBuffer& transcript) {
    // The umlaut and the braces make the golden files cover escaping in the memo as well as in the
    // transcript.
    fillText(memo, {L"Interview notes: M\u00fcller {draft}", "Check #00:00:07-5# again"});
    const wxRichTextAttr none;
    wxRichTextAttr small = sized(10);
    fill(transcript, {
                         {{"Anna: ", bold()}, {"#00:00:01-2# Hello, welcome.", none}},
                         {},
                         {{"Bernd: ", coloured(*wxRED)}, {"Thanks. #00:00:04-0#", none}},
                         {{"#00:00:06-5#", none}},
                         {{"Anna: ", bold()}, {"Bye ", none}, {"now", small}},
                     });
    // The two speakers differ in weight and colour, so their entries in the speaker listing cannot
    // share one style.
    wxRichTextAttr anna;
    anna.SetFont(Fonts::SPEAKER_STANDARD_FONT);
    anna.SetTextColour(*wxBLACK);
    SpeakerManager::getInstance()->createSpeaker("Anna", 10, 100, 200, anna);
    wxRichTextAttr bernd;
    bernd.SetFont(Fonts::SPEAKER_STANDARD_FONT.Bold());
    bernd.SetTextColour(*wxRED);
    SpeakerManager::getInstance()->createSpeaker("Bernd", 200, 50, 20, bernd);
  }

  void expectGolden(const std::string& name, const std::string& actual) {
    const std::string expected = fixture(name);
    // The streamed part is evaluated only when the comparison fails, so the actual bytes are kept
    // just for failing tests.
    EXPECT_EQ(expected, actual) << "written to " << keepActual(name, actual);
  }
};
}  // namespace

TEST_F(RtfWriterTest, GoldenTranscriptWithStampsSpeakersMemoAndNumbering) {
  mainPrefs->ChangePref("SAVE_WITH_PARAGRAPH_NUMBERING", "1");
  wxRichTextBuffer transcript;
  buildInterview(transcript);
  wxRichTextRTFHandler handler;
  bool ok = false;
  expectGolden("interview-with-stamps.rtf", saveToBytes(handler, transcript, &ok));
  EXPECT_TRUE(ok);
}

TEST_F(RtfWriterTest, GoldenTranscriptWithoutStamps) {
  mainPrefs->ChangePref("SAVE_WITH_PARAGRAPH_NUMBERING", "1");
  // With stamps off, the paragraph that holds nothing but a stamp has no text left to write, which
  // this golden file covers together with the numbering.
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  wxRichTextBuffer transcript;
  buildInterview(transcript);
  wxRichTextRTFHandler handler;
  expectGolden("interview-without-stamps.rtf", saveToBytes(handler, transcript));
}

TEST_F(RtfWriterTest, GoldenEscapes) {
  // Braces and a backslash in the time-stamp format are escaped in the information
  // group, so that the group stays whole.
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "{HH:MM:SS\\m}");
  mainPrefs->ChangePref("PAGE_FORMAT", "none");
  wxRichTextBuffer transcript;
  // Made a wxString first, because adding the bare character to a string literal would move the
  // pointer instead of joining text.
  const wxString lineBreak(wxRichTextLineBreakChar);
  fill(transcript, {{{L"a{b}\\c \u00e9 \u20ac \U0001F600 tab\there form\ffeed", wxRichTextAttr()}},
                    {{"first line" + lineBreak + "second line", face(wxString::FromUTF8("Caf\xC3\xA9 {Sans}"))}},
                    {{"###comment_start### and ####comment_end### are text ##", wxRichTextAttr()}}});
  wxRichTextRTFHandler handler;
  expectGolden("escapes.rtf", saveToBytes(handler, transcript));
}

TEST_F(RtfWriterTest, PageSetUpFollowsFormatAndFixedWidth) {
  struct Case {
    const char* fixed;
    const char* format;
    const char* written;
  };
  // Sizes are in twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches. Fixed width changes
  // the right margin and leaves out the top and bottom ones. The comparison is exact, down to the
  // final newline, which the second row does not have. The names "a4" and "Letter" match no format
  // and give no setup at all.
  const Case cases[] = {
      {"1", "A4", "\\paperw11906\\paperh16838\\margl1417\\margr1445\n"},
      {"1", "USLetter", "\\paperw12240\\paperh15840\\margl1417\\margr1842"},
      {"0", "A4", "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134\n"},
      {"0", "USLetter", "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n"},
      {"0", "a4", ""},
      {"1", "Letter", ""},
  };
  wxRichTextBuffer transcript;
  fillText(transcript, {"x"});
  // One handler serves all the cases, so each save has to follow the preferences as they are at
  // that moment.
  wxRichTextRTFHandler handler;
  for (const Case& c : cases) {
    mainPrefs->ChangePref("STATIC_PAGE_WIDTH", c.fixed);
    mainPrefs->ChangePref("PAGE_FORMAT", c.format);
    EXPECT_EQ(c.written, pageSetupOf(saveToBytes(handler, transcript)))
        << c.fixed << " " << c.format;
  }
}

TEST_F(RtfWriterTest, ZoomIsTakenOutOfTheTranscriptButNotTheMemo) {
  wxRichTextBuffer transcript;
  fill(transcript, {{{"zoomed", sized(16)}}});
  fill(memo, {{{"memo", sized(16)}}});
  // The offset is static and applies to all handlers. RTF counts font sizes in half points, so the
  // transcript's 16 becomes (16 - 4) * 2 = 24, while the memo's 16 stays 16 * 2 = 32.
  wxRichTextRTFHandler::setFontSizeOffset(4);
  wxRichTextRTFHandler handler;
  const std::string rtf = saveToBytes(handler, transcript);
  EXPECT_NE(std::string::npos, rtf.find("{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 zoomed}"));
  EXPECT_NE(std::string::npos, rtf.find("{\\f0 \\fs32 \\ul0 \\b0 \\i0 \\cf0 memo}"));
  // Writing the memo without the offset must not leave the offset changed for later saves.
  EXPECT_EQ(4, wxRichTextRTFHandler::getFontSizeOffset());
}

TEST_F(RtfWriterTest, AutosaveKeepsStampsAndShowsNoWarning) {
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  // Ten long names make the speaker listing big enough for an ordinary save to give a notice;
  // without them the zero count for the autosave would prove nothing.
  for (int i = 0; i < 10; ++i)
    SpeakerManager::getInstance()->createSpeaker("A rather long speaker name " +
                                                 std::to_string(i));
  int notices = 0;
  SpeakerListing::setNoticeSink([&](const wxString&, const wxString&) { ++notices; });
  wxRichTextBuffer transcript;
  fillText(transcript, {"x #00:00:01-0# y"});
  wxRichTextRTFHandler handler;

  // The main window's autosave sequence.
  handler.setAutosave(true);
  // Overrides the stored "0" for this handler only; the preference itself is untouched.
  handler.setWithTimeStamps(true);
  const std::string autosaved = saveToBytes(handler, transcript);
  // Puts the stored setting back. A value set by hand holds until the preference changes, so
  // without this step the later save would still write stamps.
  handler.setWithTimeStamps(mainPrefs->GetPrefBool("SAVE_WITH_TIMESTAMPS"));
  handler.setAutosave(false);
  EXPECT_NE(std::string::npos, autosaved.find("{\\doccomm TS:#HH:MM:SS-m# #SPEAKER_LIST_START#"));
  EXPECT_NE(std::string::npos, autosaved.find("x #00:00:01-0# y"));
  EXPECT_EQ(0, notices);

  // The same handler and text, now as an ordinary save: the stamp and the format entry in the head
  // go, both blanks around the stamp stay, and the one notice appears.
  const std::string saved = saveToBytes(handler, transcript);
  EXPECT_EQ(std::string::npos, saved.find("TS:"));
  EXPECT_NE(std::string::npos, saved.find("{\\doccomm #SPEAKER_LIST_START#"));
  EXPECT_NE(std::string::npos, saved.find("x  y"));
  EXPECT_EQ(1, notices);
}

TEST_F(RtfWriterTest, StampsFollowTheSettingOnlyWhenItChanges) {
  wxRichTextRTFHandler handler;
  EXPECT_TRUE(handler.isWithTimeStamps());
  // Neither a change to another key nor the removal of the key itself may switch the stamps off.
  mainPrefs->ChangePref("OTHER_KEY", "0");
  mainPrefs->Remove("SAVE_WITH_TIMESTAMPS");
  EXPECT_TRUE(handler.isWithTimeStamps());
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  EXPECT_FALSE(handler.isWithTimeStamps());
  handler.setWithTimeStamps(true);
  EXPECT_TRUE(handler.isWithTimeStamps());
  // The stored value is already "0", so the detour through "1" makes the last call a real change,
  // which then replaces the value set by hand.
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  EXPECT_FALSE(handler.isWithTimeStamps());
}

TEST_F(RtfWriterTest, StampsRemovedOrBlankedUnderFixedPageWidth) {
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  wxRichTextBuffer transcript;
  // Each stamp is 12 characters long. Without fixed width the first run becomes "a  b" and the
  // bold run, being only a stamp, disappears. With fixed width each stamp turns into 12 blanks: 14
  // between a and b, counting the two already there, and a bold run of 12.
  fill(transcript, {{{"a #00:01:02-3# b", wxRichTextAttr()}, {"#00:00:09-9#", bold()}}});
  wxRichTextRTFHandler handler;
  EXPECT_EQ("{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 {\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 a  b}\\par}\n\n}",
            bodyOf(saveToBytes(handler, transcript)));
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "1");
  EXPECT_EQ("{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 {\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 a" +
                std::string(14, ' ') + "b}{\\f0 \\fs24 \\ul0 \\b \\i0 \\cf0 " +
                std::string(12, ' ') + "}\\par}\n\n}",
            bodyOf(saveToBytes(handler, transcript)));
}

TEST_F(RtfWriterTest, NumberingCountsOnlyParagraphsWithWrittenRuns) {
  mainPrefs->ChangePref("SAVE_WITH_PARAGRAPH_NUMBERING", "1");
  wxRichTextBuffer transcript;
  // The three runs of the first paragraph share one number, written before the first of them. The
  // empty paragraph gets its \par but no number, so the last paragraph is 2 and not 3.
  fill(transcript, {{{"one", bold()}, {"two", wxRichTextAttr()}, {"three", bold()}},
                    {},
                    {{"next", wxRichTextAttr()}}});
  wxRichTextRTFHandler handler;
  const std::string body = bodyOf(saveToBytes(handler, transcript));
  EXPECT_EQ(
      "{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 {\\listtext 1.\\tab}\\ls1{\\f0 \\fs24 \\ul0 \\b \\i0 "
      "\\cf0 one}{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 two}{\\f0 \\fs24 \\ul0 \\b \\i0 \\cf0 three}"
      "\\par}\n"
      "{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 \\par}\n"
      "{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 {\\listtext 2.\\tab}\\ls1{\\f0 \\fs24 \\ul0 \\b0 \\i0 "
      "\\cf0 next}\\par}\n\n}",
      body);
}

TEST_F(RtfWriterTest, NeighbouringRunsOfOneStyleAreWrittenAsOneAndTheDocumentKeepsItsRuns) {
  wxRichTextBuffer transcript;
  // Five runs become two groups: the empty one is dropped, the two bold ones join, and so do the
  // two plain ones.
  fill(transcript, {{{"", wxRichTextAttr()}, {"one ", bold()}, {"two", bold()},
                     {" three", wxRichTextAttr()}, {" four", wxRichTextAttr()}}});
  wxRichTextRTFHandler handler;
  const std::string body = bodyOf(saveToBytes(handler, transcript));
  EXPECT_EQ(
      "{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0 {\\f0 \\fs24 \\ul0 \\b \\i0 \\cf0 one two}"
      "{\\f0 \\fs24 \\ul0 \\b0 \\i0 \\cf0  three four}\\par}\n\n}",
      body);
  auto* paragraph = wxDynamicCast(transcript.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
  ASSERT_NE(nullptr, paragraph);
  // Joining is for the output only: the buffer must still hold all five runs, the empty one
  // included.
  EXPECT_EQ(5u, paragraph->GetChildren().GetCount());
}

TEST_F(RtfWriterTest, EmptyDocumentGivesOnlyTheClosingLines) {
  wxRichTextBuffer transcript;
  // Leaves the buffer without even an empty paragraph, so the body has no \par line.
  transcript.Clear();
  wxRichTextRTFHandler handler;
  const std::string rtf = saveToBytes(handler, transcript);
  EXPECT_EQ("\n}", bodyOf(rtf));
  // Comparing with 0 ties the text to the very start of the document: both tables are written even
  // when they have no entries.
  EXPECT_EQ(0u, rtf.find("{\\rtf1\\ansi{\\fonttbl}\n{\\colortbl}\n{\\*\\generator Zettora 7.0}"));
}

TEST_F(RtfWriterTest, TablesStartAfreshForEverySave) {
  wxRichTextBuffer first, second;
  fill(first, {{{"x", face("Only First")}, {"y", wxRichTextAttr()}}});
  fill(second, {{{"z", wxRichTextAttr()}}});
  // Reused for both saves on purpose, as a table left over from the first would show in the
  // second. "Only First" has index 1 although its run comes first, because the base face holds
  // index 0.
  TestableRtfHandler handler;
  const std::string one = saveToBytes(handler, first);
  EXPECT_NE(std::string::npos, one.find("{\\fonttbl{\\f0\\fnil Liberation Serif;}{\\f1\\fnil Only First;}}"));
  const std::string two = saveToBytes(handler, second);
  EXPECT_NE(std::string::npos, two.find("{\\fonttbl{\\f0\\fnil Liberation Serif;}}\n{\\colortbl\\red0\\green0\\blue0;}\n"));
}

TEST_F(RtfWriterTest, SpeakerFacesAndUnsetColoursGetTableEntriesOfTheirOwn) {
  wxRichTextBuffer transcript;
  fill(transcript, {{{"plain", wxRichTextAttr()}}});
  wxRichTextAttr speakerFont;
  wxFont mono(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
  speakerFont.SetFont(mono);
  speakerFont.SetTextColour(wxColour());  // unset font colour
  SpeakerManager::getInstance()->createSpeaker("Mono", 1, 2, 3, speakerFont);
  TestableRtfHandler handler;
  const std::string rtf = saveToBytes(handler, transcript);
  // Stops the test here if the size is wrong, since the lookups below need both entries to exist.
  ASSERT_EQ(2u, handler.getFonts().size());
  EXPECT_EQ("Liberation Serif", handler.getFonts().at(0));
  // The face behind the teletype family depends on the system, so the expected name is asked of
  // the font itself.
  EXPECT_EQ(mono.GetFaceName(), handler.getFonts().at(1));
  // Black from the body, then the speaker's unset colour, written as 0 0 0 once more.
  EXPECT_NE(std::string::npos,
            rtf.find("{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue0;}\n"));
}

TEST_F(RtfWriterTest, CapitalsEffectUpperCasesTheRun) {
  wxRichTextAttr capitals, smallCapitals;
  // The effects give the values and the flags say which of them count, so both must be set for an
  // effect to apply.
  capitals.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
  capitals.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
  smallCapitals.SetTextEffects(wxTEXT_ATTR_EFFECT_SMALL_CAPITALS);
  smallCapitals.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SMALL_CAPITALS);
  wxRichTextBuffer transcript;
  fill(transcript, {{{"loud", capitals}, {" quiet", smallCapitals}}});
  wxRichTextRTFHandler handler;
  const std::string rtf = saveToBytes(handler, transcript);
  EXPECT_NE(std::string::npos, rtf.find(" LOUD}"));
  // Small capitals leave the letters as they are; only full capitals change the text.
  EXPECT_NE(std::string::npos, rtf.find(" quiet}"));
}

TEST_F(RtfWriterTest, HandlerIdentityAndFileNames) {
  wxRichTextRTFHandler handler("RTF", "rtf", 4);
  EXPECT_EQ("RTF", handler.GetName());
  EXPECT_EQ(4, handler.GetType());
  EXPECT_TRUE(handler.IsVisible());
  EXPECT_EQ(0, handler.GetFlags());
  EXPECT_TRUE(handler.CanSave());
  // The extension is matched without regard to case, and only the one at the end of the file name
  // counts, not one in a folder name or before a further suffix.
  EXPECT_TRUE(handler.CanHandle("Talk.RTF"));
  EXPECT_TRUE(handler.CanHandle("/home/u/dir.txt/talk.rtf"));
  EXPECT_FALSE(handler.CanHandle("talk.rtf.bak"));
  EXPECT_FALSE(handler.CanHandle("talk"));
  EXPECT_FALSE(handler.CanHandle("/home/u/dir.rtf/talk"));
  EXPECT_EQ(0, wxRichTextRTFHandler::getMinFontSize());
  EXPECT_EQ("", handler.getTimestampFormat());

  // Creation by class name goes through the default constructor, which must give the same name,
  // extension and type as the explicit arguments above. The smart pointer owns the object; the
  // cast pointer only borrows it.
  std::unique_ptr<wxObject> created(wxCreateDynamicObject("wxRichTextRTFHandler"));
  auto* dynamic = wxDynamicCast(created.get(), wxRichTextRTFHandler);
  ASSERT_NE(nullptr, dynamic);
  EXPECT_EQ("RTF", dynamic->GetName());
  EXPECT_EQ("rtf", dynamic->GetExtension());
  EXPECT_EQ(4, dynamic->GetType());
}

TEST_F(RtfWriterTest, StyleDifferenceForTheSpeakerListing) {
  // Both tables start empty and are filled by the calls below as a face or colour is first needed.
  // The size-only and the equal comparison add nothing, so "Other" and red get index 0, and the
  // base face and colour get index 1 when the comparison is turned round.
  fontMap fonts;
  std::vector<wxColour> colours;
  wxRichTextAttr base = basicStyle();
  wxRichTextAttr larger = base;
  larger.SetFontSize(14);
  EXPECT_EQ("\\fs28", wxRichTextRTFHandler::getStyleDiff(larger, base, fonts, colours));
  EXPECT_EQ("", wxRichTextRTFHandler::getStyleDiff(base, base, fonts, colours));
  wxRichTextAttr all = base;
  all.SetFontFaceName("Other");
  all.SetTextColour(*wxRED);
  all.SetFontUnderlined(true);
  all.SetFontWeight(wxFONTWEIGHT_BOLD);
  all.SetFontStyle(wxFONTSTYLE_ITALIC);
  EXPECT_EQ("\\f0\\cf0\\ul\\b\\i", wxRichTextRTFHandler::getStyleDiff(all, base, fonts, colours));
  EXPECT_EQ("\\f1\\cf1\\ul0\\b0\\i0", wxRichTextRTFHandler::getStyleDiff(base, all, fonts, colours));
  // If the offset counted, the result would be (14 - 4) * 2 = 20 instead of 28.
  wxRichTextRTFHandler::setFontSizeOffset(4);  // the zoom plays no part here
  EXPECT_EQ("\\fs28", wxRichTextRTFHandler::getStyleDiff(larger, base, fonts, colours));
}

TEST_F(RtfWriterTest, WriteTextDropsFallbacksAndBuildsRuns) {
  TestableRtfHandler handler;
  wxRichTextBuffer buffer;
  buffer.Clear();
  // The buffer takes ownership of the paragraph once it is appended, so the test does not delete
  // it.
  auto* paragraph = new wxRichTextParagraph(&buffer);
  buffer.AppendChild(paragraph);

  // One character is to be dropped, so "?abc" gives the run "abc". The text is passed by reference
  // and comes back empty.
  handler.setSkipChars(1);
  wxString text = "?abc";
  handler.writeText(paragraph, &buffer, text, bold());
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(0, handler.getSkipChars());

  // Five to drop but only three characters: all go, two remain to be dropped, and no run is added,
  // which the count of two children below confirms.
  handler.setSkipChars(5);
  text = "abc";
  handler.writeText(paragraph, &buffer, text, bold());
  EXPECT_EQ(2, handler.getSkipChars());

  handler.setSkipChars(0);
  // \line becomes the toolkit's line break character and the blank after it stays, while the
  // carriage return and the newline vanish, leaving the single blank before "three".
  text = "one\\line two\r\n three";
  handler.writeText(paragraph, &buffer, text, wxRichTextAttr());
  buffer.UpdateRanges();
  ASSERT_EQ(2u, paragraph->GetChildren().GetCount());
  auto* first = wxDynamicCast(paragraph->GetChildren().GetFirst()->GetData(), wxRichTextPlainText);
  auto* second = wxDynamicCast(paragraph->GetChildren().GetLast()->GetData(), wxRichTextPlainText);
  ASSERT_TRUE(first && second);
  EXPECT_EQ("abc", first->GetText());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, first->GetAttributes().GetFontWeight());
  EXPECT_EQ("one" + wxString(wxRichTextLineBreakChar) + " two three", second->GetText());
}
