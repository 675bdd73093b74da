// The groups and markers that the RTF reader hands to readers of their own: font and
// colour tables, the page-width question, the document information with the time-stamp
// format and the speaker listing, fields and the memo block.
#include "RtfReaderTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "documents/ProgramRtfReaderHost.h"
#include "documents/RtfDocumentReader.h"
#include "documents/SpeakerListing.h"
#include "speakers/SpeakerManager.h"
#include "documents/TranscriptMemo.h"

#include <map>

using zt::test::RtfReaderTest;

namespace {
// Feeds short handwritten RTF strings to the reader and checks what ends up outside the running
// text: faces, colours, time-stamp format, known speakers, memo and page-width preference. Most
// tests go through load() and then look at the handler, the documents and the recorded questions,
// while the table tests use readDirectly() to inspect a reader they own. Speakers, preferences and
// the font size offset are program-wide, so what one load or line sets is still there for the next
// load of the same test, and several tests build on that order.
SpeakerManager* speakers() { return SpeakerManager::getInstance(); }

// Keeps the manager's order, so comparing the result with a vector checks the order of the
// speakers too.
std::vector<std::string> speakerNames() {
  std::vector<std::string> names;
  for (Speaker* speaker : speakers()->getKnownSpeakers()) names.push_back(speaker->getName());
  return names;
}

// Builds an information group as the program's writer does. With the format "H" the comment starts
// "TS:H " and the wrapped listing follows; an empty format leaves out "TS:" altogether. An empty
// listing is still wrapped, which gives a listing without speakers rather than no listing.
std::string infoWithListing(const std::string& plainListing, const std::string& format) {
  std::string info = "{\\info{\\doccomm ";
  // The space ends the format; without it the wrapped listing would run straight on from it.
  if (!format.empty()) info += "TS:" + format + " ";
  info += SpeakerListing::wrap(SpeakerListing::encodeBase64(plainListing));
  info += "}{\\comment Zettora}{\\vern7}}";
  return info;
}

class RtfDestinationsTest : public RtfReaderTest {
 protected:
  // Reads the bytes with a reader of the test's own, to look at its tables.
  void readDirectly(const std::string& bytes) {
    // A new reader for each call, so fonts and colours of the case before cannot show up in this
    // one.
    reader = std::make_unique<RtfDocumentReader>(host);
    doc.Clear();
    reader->read(bytes, doc);
  }

  // Handed to the reader on construction. As it is declared before the reader, it is also
  // destroyed after it.
  ProgramRtfReaderHost host;
  std::unique_ptr<RtfDocumentReader> reader;
};
}  // namespace

TEST_F(RtfDestinationsTest, FontTablesGiveFaceNamesByNumber) {
  struct Case {
    std::string table;
    std::map<int, wxString> faces;
  };
  // Nested groups such as \panose and \falt add nothing to a name, and an entry without \f counts
  // as number 0. In the unended case the " text}" added below runs into the name and closes only
  // the inner group; no semicolon ever ends the entry, so no font is stored.
  const std::vector<Case> cases = {
      {"{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}",
       {{0, "Arial"}, {1, "Times New Roman"}}},
      {"{\\fonttbl{\\f0\\fswiss{\\*\\panose 020b0604020202020204}Arial;}}", {{0, "Arial"}}},
      {"{\\fonttbl{\\f0\\froman\\fprq2{\\*\\panose 02020603}Times{\\*\\falt T\\{x};}\r\n"
       "{\\f3\\fswiss\\fcharset204 Arial Cyr;}}",
       {{0, "Times"}, {3, "Arial Cyr"}}},
      {"{\\fonttbl{\\fnil NoNumber;}}", {{0, "NoNumber"}}},
      {"{\\fonttbl{\\f2 Caf\\'e9;}}", {{2, "Caf"}}},  // escapes in names are dropped
      // ... except the ones the program's writer makes of its own face names.
      {"{\\fonttbl{\\f0\\fnil Caf\xe9 \\{Sans\\}\\\\\\u8364\\'3f;}}",
       {{0, wxString(L"Caf\u00e9 {Sans}\\\u20ac")}}},
      {"{\\fonttbl{\\f0 Unended", {}},
  };
  for (const Case& c : cases) {
    readDirectly("{\\rtf1" + c.table + " text}");
    // Copied into a std::map so that the comparison depends neither on the reader's own container
    // nor on its order.
    std::map<int, wxString> faces(reader->getFonts().begin(), reader->getFonts().end());
    EXPECT_EQ(c.faces, faces) << c.table;
  }
  // The table's group ends with it: the text after it is read in the document's style.
  readDirectly("{\\rtf1{\\fonttbl{\\f0 A;}}after}");
  EXPECT_EQ("after", text());
}

// \deff picks the entry by its number, not by its position. Number 7 has no entry, and the face
// stays empty instead of falling back to font 0.
TEST_F(RtfDestinationsTest, DefaultFontNamesTheFaceOfTheText) {
  ASSERT_TRUE(load("{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 DejaVu Serif;}} text}"));
  EXPECT_EQ("DejaVu Serif", styleOf("text").GetFontFaceName());
  ASSERT_TRUE(load("{\\rtf1\\deff7{\\fonttbl{\\f0 A;}} text}"));
  EXPECT_EQ("", styleOf("text").GetFontFaceName());
}

TEST_F(RtfDestinationsTest, ColourTablesFillInOrderOfTheirEntries) {
  struct Case {
    std::string table;
    std::vector<wxColour> colours;
  };
  const wxColour black(0, 0, 0);
  const wxColour red(255, 0, 0);
  // A semicolon ends an entry, and \cf numbers count the stored ones. An empty first entry becomes
  // black, but a later empty one or one lacking a part, as \red1\green2; does, stores nothing and
  // the following colours move up. Parts wrap at 256: 300 - 256 = 44. An entry that never reaches
  // its semicolon is dropped.
  const std::vector<Case> cases = {
      {"{\\colortbl;\\red255\\green0\\blue0;}", {black, red}},
      {"{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}", {black, red}},
      {"{\\colortbl\\red300\\green0\\blue0;}", {wxColour(44, 0, 0)}},
      {"{\\colortbl\\red1\\green2;\\red3\\green4\\blue5;}", {wxColour(3, 4, 5)}},
      {"{\\colortbl\\red1\\green2\\blue3;;\\red4\\green5\\blue6;}",
       {wxColour(1, 2, 3), wxColour(4, 5, 6)}},
      {"{\\colortbl\\red1\\green2", {}},
  };
  for (const Case& c : cases) {
    readDirectly("{\\rtf1" + c.table + "}");
    EXPECT_EQ(c.colours, reader->getColours()) << c.table;
  }
}

TEST_F(RtfDestinationsTest, TimestampFormatComesFromTheDocumentComment) {
  ASSERT_TRUE(load("{\\rtf1" + infoWithListing("", "#HH:MM:SS-m#") + "x}"));
  EXPECT_EQ("#HH:MM:SS-m#", handler.getTimestampFormat());
  EXPECT_EQ("x", text());

  // Loaded after a file that did name a format, so this also shows that the earlier format does
  // not linger.
  ASSERT_TRUE(load("{\\rtf1{\\info{\\title t}}x}"));
  EXPECT_EQ("", handler.getTimestampFormat());

  // A title or subject that happens to hold "TS:" names no format; the comment does.
  ASSERT_TRUE(load("{\\rtf1{\\info{\\title Minutes TS:HH:MM}{\\subject TS:H}"
                   "{\\doccomm TS:[HH:MM:SS] more}{\\keywords TS:M}}x}"));
  EXPECT_EQ("[HH:MM:SS]", handler.getTimestampFormat());
  // \doccommx only begins like \doccomm; control words have to match whole, so its "TS:" counts
  // for nothing.
  ASSERT_TRUE(load("{\\rtf1{\\info{\\title TS:HH:MM}{\\doccommx TS:H}}x}"));
  EXPECT_EQ("", handler.getTimestampFormat());
  EXPECT_TRUE(questions.notices.empty());

  // Escaped braces stay inside the group, and the program's writer escapes them.
  ASSERT_TRUE(load("{\\rtf1{\\info{\\doccomm TS:\\{HH:MM:SS\\} \\} and \\{}}after}"));
  // The escapes are undone before the format is stored, and the space after the first \} ends it,
  // so the later braces are not part of it.
  EXPECT_EQ("{HH:MM:SS}", handler.getTimestampFormat());
  EXPECT_EQ("after", text());
  EXPECT_TRUE(questions.notices.empty());
}

TEST_F(RtfDestinationsTest, UnusableTimestampFormatsAreRefusedAndReported) {
  // Among these are an unknown letter after the seconds, marks and a colon without any time part,
  // a format of 35 characters and one with a byte outside ASCII.
  const std::vector<std::string> refused = {
      "e", "HH:MM:SSx", "{HH:MM:SS\\\\m}", "##:##", std::string(30, '#') + "HH:MM", "HH\xe9MM"};
  for (const std::string& format : refused) {
    // Emptied for each format, so that the count below means exactly one notice per refused file.
    questions.notices.clear();
    ASSERT_TRUE(load("{\\rtf1{\\info{\\doccomm TS:" + format + " }}x}"));
    // A refused format does not fail the load; the file is read and the handler merely has no
    // format.
    EXPECT_EQ("", handler.getTimestampFormat()) << format;
    EXPECT_EQ(1u, questions.notices.size()) << format;
  }
  // Asks the static check directly, without a file. Hours alone are enough, and brackets may be
  // round, square or angled.
  for (const wxString format : {"H", "(H:MM:SS.m)", "[MM/SS_mmm]", "<H;M,S>"})
    EXPECT_TRUE(RtfDocumentReader::isUsableTimestampFormat(format)) << format;
}

TEST_F(RtfDestinationsTest, SpeakerListingReplacesSpeakersOnlyWhenPresent) {
  Speaker* old = speakers()->createSpeaker("Old");
  // The assignment is there to be lost: replacing the speakers must also drop what was assigned to
  // the old ones.
  speakers()->assignSpeaker(1, old);

  // A listing line holds the name, then formatting words, then the speaker's colour. For Bernd
  // \cf1 is entry 1 of this file's colour table, red, and \b makes his font bold.
  const std::string withListing =
      "{\\rtf1{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}" +
      infoWithListing("Anna=#0A64C8\nBernd=\\cf1\\b#C83214\n", "#HH:MM:SS-m#") + "text}";
  ASSERT_TRUE(load(withListing));
  EXPECT_EQ((std::vector<std::string>{"Anna", "Bernd"}), speakerNames());
  EXPECT_FALSE(speakers()->hasAssignments());
  Speaker* bernd = speakers()->getKnownSpeakers()[1];
  // Two separate colours: the one after # belongs to the speaker, the one from \cf1 to the font of
  // the name.
  EXPECT_EQ("#C83214", bernd->getColor());
  EXPECT_EQ(wxColour(255, 0, 0), bernd->getFontClr());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, bernd->getFont().GetWeight());

  // Assigned anew, because the listing cleared the assignments and the loads below must have
  // something to keep.
  speakers()->assignSpeaker(2, bernd);
  // One file has no information group at all, the other has a format but no listing. Neither may
  // touch the speakers.
  for (const std::string& without :
       {std::string("{\\rtf1 text}"), std::string("{\\rtf1{\\info{\\doccomm TS:H }}text}")}) {
    ASSERT_TRUE(load(without));
    EXPECT_EQ((std::vector<std::string>{"Anna", "Bernd"}), speakerNames()) << without;
    EXPECT_TRUE(speakers()->hasAssignments()) << without;
  }

  // A listing without speakers leaves none.
  ASSERT_TRUE(load("{\\rtf1" + infoWithListing("", "") + "text}"));
  EXPECT_TRUE(speakerNames().empty());
}

TEST_F(RtfDestinationsTest, HyperlinkFieldsGiveTimeStamps) {
  struct Case {
    std::string input;
    const char* text;
  };
  // A time in the instruction becomes a stamp, padded to two digits (1:2:3-4 gives #01:02:03-4#),
  // and replaces visible text such as "x". A visible text that is itself a time gives a second
  // stamp. A quoted target before the time is skipped, and a field cut off by the end of the file
  // still gives its stamp.
  const std::vector<Case> cases = {
      {"{\\field{\\*\\fldinst HYPERLINK 01:02:03-4}{\\fldrslt x}} next", "#01:02:03-4# next"},
      {"{\\field{\\*\\fldinst hyperlink 1:2:3-4}{\\fldrslt 1:2:3-4}}", "#01:02:03-4##01:02:03-4#"},
      {"{\\field{\\*\\fldinst HYPERLINK \"12:34:56-7\"}{\\fldrslt x}}", "#12:34:56-7#"},
      {"{\\field{\\*\\fldinst HYPERLINK \"a\\{b\" 00:00:05-0}{\\fldrslt \\{y}} z",
       "#00:00:05-0# z"},
      {"{\\field{\\*\\fldinst HYPERLINK 00:00:05-0", "#00:00:05-0#"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(load("{\\rtf1 " + c.input + "}"));
    EXPECT_EQ(c.text, text()) << c.input;
  }
}

TEST_F(RtfDestinationsTest, FieldsWithoutTimeStampsKeepTheirVisibleText) {
  struct Case {
    std::string input;
    const char* text;
  };
  // The instruction never shows, with or without \*, and a field nested in the visible text is
  // resolved in the same way, so only the innermost 7 remains.
  const std::vector<Case> cases = {
      {"{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} of", "3 of"},
      {"see {\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt {\\ul our site}}}.",
       "see our site."},
      {"{\\field{\\fldinst HYPERLINK \"x\"}{\\fldrslt text}}", "text"},
      {"{\\field{\\*\\fldinst PAGE}{\\fldrslt {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 7}}}}",
       "7"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(load("{\\rtf1 " + c.input + "}"));
    EXPECT_EQ(c.text, text()) << c.input;
  }
  // Formatting inside the visible text applies to it and ends with its group, so the text after
  // the field is not underlined.
  ASSERT_TRUE(
      load("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt {\\ul site}}} x}"));
  EXPECT_TRUE(styleOf("site").GetFontUnderlined());
  EXPECT_FALSE(styleOf(" x").GetFontUnderlined());
}

TEST_F(RtfDestinationsTest, MemoBlockGoesToTheMemoDocument) {
  // Old content that the block has to replace; a single child below proves it was not appended to.
  memo.AddParagraph("old memo");
  ASSERT_TRUE(
      load("{\\rtf1 ###comment_start###{\\b memo\\par}###comment_end###"
           "{\\sa430\\par  {\\*\\ignpara}}{x\\par}}"));
  // The empty paragraph and the \ignpara group that follow the end marker separate memo and
  // transcript and must not become a paragraph of their own.
  EXPECT_EQ((std::vector<wxString>{"x"}), paragraphs());
  ASSERT_EQ(1u, memo.GetChildCount());
  EXPECT_EQ("memo", memo.GetText());
  // wxDynamicCast gives null for an object of another class, hence the assertion before the
  // pointer is used.
  auto* paragraph = wxDynamicCast(memo.GetChild(0), wxRichTextParagraph);
  ASSERT_TRUE(paragraph);
  auto* run = wxDynamicCast(paragraph->GetChild(0), wxRichTextPlainText);
  ASSERT_TRUE(run);
  EXPECT_EQ(wxFONTWEIGHT_BOLD, run->GetAttributes().GetFontWeight());

  // A file without a memo block leaves the memo as it was.
  ASSERT_TRUE(load("{\\rtf1 only text}"));
  EXPECT_EQ("memo", memo.GetText());
}

TEST_F(RtfDestinationsTest, MemoBlockEdges) {
  struct Case {
    std::string input;
    const char* transcript;
    const char* memoText;
  };
  // Without an end marker the rest of the file is memo and the transcript stays empty. A second
  // start marker inside the memo is ordinary text, and so is one with too few # signs, which
  // leaves the memo alone.
  const std::vector<Case> cases = {
      {"{\\rtf1 ###comment_start###{rest of file\\par more}}", "", "rest of file\nmore"},
      {"{\\rtf1 ###comment_start###m###comment_end###t}", "t", "m"},
      {"{\\rtf1 ###comment_start###a ###comment_start### b###comment_end###t}", "t",
       "a ###comment_start### b"},
      {"{\\rtf1 a#comment_start###b}", "a#comment_start###b", "unchanged"},
  };
  for (const Case& c : cases) {
    memo.Clear();
    // Filler that tells a memo left alone from one that was emptied.
    memo.AddParagraph("unchanged");
    ASSERT_TRUE(load(c.input));
    EXPECT_EQ(c.transcript, text()) << c.input;
    EXPECT_EQ(c.memoText, memo.GetText()) << c.input;
  }

  // Without a memo document the memo is dropped and the transcript read on.
  TranscriptMemo::setBuffer(nullptr);
  ASSERT_TRUE(load("{\\rtf1 ###comment_start###m###comment_end###t}"));
  EXPECT_EQ("t", text());
}

TEST_F(RtfDestinationsTest, MemoIsReadWithoutTheZoom) {
  wxRichTextRTFHandler::setFontSizeOffset(4);
  ASSERT_TRUE(load("{\\rtf1 ###comment_start###{\\fs20 m}###comment_end###plain{\\fs20 t}}"));
  // The memo is read without the offset, yet the offset must be back in force for the transcript
  // and after the load.
  EXPECT_EQ(4, wxRichTextRTFHandler::getFontSizeOffset());
  auto* paragraph = wxDynamicCast(memo.GetChild(0), wxRichTextParagraph);
  ASSERT_TRUE(paragraph);
  // \fs counts half points, so \fs20 is 10 points: 10 in the memo, 10 + 4 in the transcript. Text
  // without a size takes the default of 12, plus 4.
  EXPECT_EQ(
      10,
      wxDynamicCast(paragraph->GetChild(0), wxRichTextPlainText)->GetAttributes().GetFontSize());
  EXPECT_EQ(10 + 4, styleOf("t").GetFontSize());
  EXPECT_EQ(12 + 4, styleOf("plain").GetFontSize());
  // The smallest size is recorded without the zoom, so it is 10 and not 14.
  EXPECT_EQ(10, wxRichTextRTFHandler::getMinFontSize());
}

TEST_F(RtfDestinationsTest, PageWidthQuestionFiresOnlyOnAMismatch) {
  // Matches fixed page width in full: the standard mono face is its only font, and \fs24 is 12
  // points.
  const std::string mono =
      "{\\rtf1{\\fonttbl{\\f0\\fmodern DejaVu Sans Mono;}}"
      "{\\f0\\fs24 a}{\\fs24 b}}";
  const std::string monoOtherSize = "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans Mono;}}{\\fs20 a}}";
  const std::string proportional = "{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}{\\f0\\fs30 a}}";
  const std::string twoFonts = "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans Mono;}{\\f1 X;}}a}";
  // The cases rest on this size; with another one the first file would no longer match.
  ASSERT_EQ(12, Fonts::STANDARD_MONO_FONT.GetPointSize());

  struct Case {
    const char* setting;
    std::string file;
    bool asked;
  };
  // With the setting off, only the file with the mono face alone and at its standard size raises
  // the question. With it on, each of the others does: another size, another face or a second
  // font.
  const std::vector<Case> cases = {
      {"0", mono, true},          {"0", monoOtherSize, false}, {"0", proportional, false},
      {"0", twoFonts, false},     {"1", mono, false},          {"1", proportional, true},
      {"1", monoOtherSize, true}, {"1", twoFonts, true},
  };
  questions.answer = MESSAGE_ID_CANCEL;  // closing the dialog changes nothing
  for (const Case& c : cases) {
    mainPrefs->ChangePref("STATIC_PAGE_WIDTH", c.setting);
    questions.questions.clear();
    ASSERT_TRUE(load(c.file));
    EXPECT_EQ(c.asked ? 1u : 0u, questions.questions.size()) << c.setting << " " << c.file;
    EXPECT_EQ(c.setting, mainPrefs->GetPref("STATIC_PAGE_WIDTH"));
  }

  // Two tables in one file still ask once.
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "1");
  questions.questions.clear();
  ASSERT_TRUE(load("{\\rtf1{\\fonttbl{\\f0 A;}}{\\fonttbl{\\f0 B;}}x}"));
  EXPECT_EQ(1u, questions.questions.size());
}

TEST_F(RtfDestinationsTest, PageWidthAnswersChangeTheSettingMidLoad) {
  // The two halves depend on their order: the answer here turns the setting on, and the second
  // half starts from that.
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "0");
  questions.answer = MESSAGE_ID_YES;
  ASSERT_TRUE(load("{\\rtf1{\\fonttbl{\\f0 DejaVu Sans Mono;}}{\\f0\\fs24 a}}"));
  EXPECT_EQ("1", mainPrefs->GetPref("STATIC_PAGE_WIDTH"));
  ASSERT_EQ(1u, questions.questions.size());
  EXPECT_TRUE(questions.questions[0].Contains("probably uses fixed page width"));
  // The answer takes effect during the same load, so text after the font table already gets the
  // mono face.
  EXPECT_EQ(Fonts::STANDARD_MONO_FONT.GetFaceName(), styleOf("a").GetFontFaceName());

  // Fixed page width on, a proportional file, the answer "no, disable fixed width": the
  // rest of the file keeps its own faces and sizes.
  questions.questions.clear();
  // The meaning of the answer depends on the question: yes turned the setting on above, no turns
  // it off here.
  questions.answer = MESSAGE_ID_NO;
  ASSERT_TRUE(load("{\\rtf1{\\fonttbl{\\f0 DejaVu Serif;}}{\\f0\\fs30 a}}"));
  EXPECT_EQ("0", mainPrefs->GetPref("STATIC_PAGE_WIDTH"));
  ASSERT_EQ(1u, questions.questions.size());
  EXPECT_TRUE(questions.questions[0].Contains("not in fixed width"));
  EXPECT_EQ("DejaVu Serif", styleOf("a").GetFontFaceName());
  EXPECT_EQ(15, styleOf("a").GetFontSize());
}
