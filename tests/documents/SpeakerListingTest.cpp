/*
 * Checks the text block that carries a document's speakers: each speaker becomes a line of name,
 * "=", style codes and "#RRGGBB", the lines are joined, Base64-encoded and set between a start and
 * an end marker. The tests fill the one shared SpeakerManager, call build(), and then look at the
 * decoded text or feed the block to import(), which replaces the manager's speakers. The font map
 * and colour vector filled by build() have to go into the matching import(), since style codes
 * such as \cf1 are indexes into them. Damaged, cut-off and over-long listings are covered too.
 */
#include "DocumentTestSupport.h"
#include "SpeakerEventLog.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/SpeakerListing.h"
#include "speakers/SpeakerManager.h"

using zt::test::DocumentTest;
using zt::test::SpeakerEventLog;

namespace {
SpeakerManager* manager() { return SpeakerManager::getInstance(); }

// The plain listing inside a listing block.
std::string plainOf(const std::string& listing) {
  // The encoded part comes back through the second argument. EXPECT_TRUE does not end the
  // function, so a missing block is recorded as a failure and decoding still runs on whatever the
  // string holds.
  std::string encoded;
  EXPECT_TRUE(SpeakerListing::findEncoded(listing, encoded));
  return SpeakerListing::decodeBase64(encoded);
}

// Sets font and text colour explicitly, so a test decides for each of the two whether it equals
// the standard and is left out of the listing or differs and is written.
wxRichTextAttr speakerStyle(const wxFont& font, const wxColour& colour) {
  wxRichTextAttr attr;
  attr.SetFont(font);
  attr.SetTextColour(colour);
  return attr;
}
}  // namespace

TEST_F(DocumentTest, EmptyListingIsTheMarkersAroundOneLineFeed) {
  fontMap fonts;
  std::vector<wxColour> colours;
  // Without speakers the encoded part is a lone line feed, which is why one stands between the two
  // markers.
  const std::string listing = SpeakerListing::build(*manager(), fonts, colours, true);
  EXPECT_EQ("#SPEAKER_LIST_START#\n#SPEAKER_LIST_END#\\'0A \\'0D\n", listing);
  // The 28 characters are 18 for the end marker, 4 for each of the two escapes, one blank and one
  // line feed.
  EXPECT_EQ(28u, std::string(SpeakerListing::END_LITERAL).size());

  // A complete but empty listing is still a listing: importing it removes the speaker that was
  // there before.
  manager()->createSpeaker("Old");
  SpeakerListing::import(*manager(), listing, fonts, colours);
  EXPECT_TRUE(manager()->getKnownSpeakers().empty());
}

TEST_F(DocumentTest, Base64LinesAreBrokenAfterSeventyTwoCharacters) {
  EXPECT_EQ("\n", SpeakerListing::encodeBase64(""));
  // 54 bytes are 18 groups of three and give exactly 72 characters. The one line feed after them
  // ends the text; no empty second line may follow.
  const std::string line54 = SpeakerListing::encodeBase64(std::string(54, 'a'));
  EXPECT_EQ(73u, line54.size());
  EXPECT_EQ('\n', line54.back());
  // The 55th byte starts a new group, so the text is 72 characters, a line feed, the padded group
  // of 4 and a last line feed, 78 in all.
  const std::string line55 = SpeakerListing::encodeBase64(std::string(55, 'a'));
  EXPECT_EQ(72u + 1 + 4 + 1, line55.size());
  EXPECT_EQ('\n', line55[72]);
  EXPECT_EQ("YQ==\n", line55.substr(73));
  // Anything outside the alphabet is skipped when decoding; a short tail is dropped.
  EXPECT_EQ(std::string(55, 'a'), SpeakerListing::decodeBase64(line55));
  // Without the blank, the line feed, the backslash and the asterisk this reads YWJj, which is
  // "abc".
  EXPECT_EQ("abc", SpeakerListing::decodeBase64("Y W\nJ\\j*"));
  // The fifth character carries six bits, too few for a byte, so it adds nothing.
  EXPECT_EQ("abc", SpeakerListing::decodeBase64("YWJjZ"));
}

TEST_F(DocumentTest, ListingLinesHoldNameStyleDifferenceAndColour) {
  manager()->createSpeaker("Anna", 10, 171, 255,
                           speakerStyle(Fonts::SPEAKER_STANDARD_FONT, *wxBLACK));
  // Copies the standard font and changes size and weight, so that exactly these two differences
  // may show up as codes.
  wxFont bigBold = Fonts::SPEAKER_STANDARD_FONT;
  bigBold.SetPointSize(16);
  bigBold.SetWeight(wxFONTWEIGHT_BOLD);
  manager()->createSpeaker("Bernd", 200, 50, 20, speakerStyle(bigBold, *wxRED));
  fontMap fonts;
  std::vector<wxColour> colours{*wxBLUE};  // the body's colours come first
  const std::string listing = SpeakerListing::build(*manager(), fonts, colours, false);
  // Anna equals the standard in everything, so nothing stands between "=" and "#". For Bernd, red
  // goes behind the blue already in the vector and gets index 1, hence \cf1; sizes are in half
  // points, so 16 becomes \fs32; and 200, 50, 20 are C8, 32, 14 in hexadecimal.
  EXPECT_EQ("Anna=#0AABFF\nBernd=\\cf1\\b\\fs32#C83214\n", plainOf(listing));
  ASSERT_EQ(2u, colours.size());
  EXPECT_EQ(*wxRED, colours[1]);
  EXPECT_TRUE(fonts.empty());  // the standard face needs no entry
}

TEST_F(DocumentTest, ImportGivesBackWhatTheListingHeld) {
  // This name holds the very characters that give a listing line its structure: "=", "#" and the
  // backslash.
  const std::string equalsName = "a=b#c\\d";
  // Mixes UTF-8 sequences of two, three and four bytes, which have to come back byte for byte.
  const std::string scripts = "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 \xE5\xAE\x89 \xF0\x9F\x98\x80";
  const std::string braces = "{Dr. \\Who}";
  wxFont italicMono(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).Italic().Underlined());
  manager()->createSpeaker(equalsName, 1, 2, 3,
                           speakerStyle(Fonts::SPEAKER_STANDARD_FONT, *wxBLACK));
  manager()->createSpeaker(scripts, 250, 251, 252, speakerStyle(italicMono, wxColour(9, 8, 7)));
  manager()->createSpeaker(braces, 0, 0, 0, speakerStyle(Fonts::SPEAKER_STANDARD_FONT, *wxGREEN));
  // The same name a second time: import must make two speakers of it and not merge them.
  manager()->createSpeaker(braces, 5, 5, 5, speakerStyle(Fonts::SPEAKER_STANDARD_FONT, *wxBLACK));

  fontMap fonts;
  std::vector<wxColour> colours;
  const std::string listing = SpeakerListing::build(*manager(), fonts, colours, false);

  // Registered after the speakers were created, so the log starts with the events of the import.
  SpeakerEventLog log;
  // The listing sits between other document text here, so import has to find it by its markers.
  SpeakerListing::import(*manager(), "\\doccomm TS:#HH:MM:SS-m# " + listing + "\\comment Zettora",
                            fonts, colours);
  const std::vector<Speaker*> speakers = manager()->getKnownSpeakers();
  ASSERT_EQ(4u, speakers.size());
  EXPECT_EQ(equalsName, speakers[0]->getName());
  EXPECT_EQ(scripts, speakers[1]->getName());
  EXPECT_EQ(braces, speakers[2]->getName());
  EXPECT_EQ(braces, speakers[3]->getName());
  EXPECT_EQ("#010203", speakers[0]->getColor());
  EXPECT_EQ("#FAFBFC", speakers[1]->getColor());
  // Numbering starts again at 0 because import clears the old speakers before it creates the new
  // ones.
  EXPECT_EQ("SPEAKER_KEY_0", speakers[0]->getHotkeyId());

  // The standard face and black were left out of the listing, so import has to fill them in
  // itself.
  EXPECT_EQ(Fonts::SPEAKER_STANDARD_FONT.GetFaceName(), speakers[0]->getFont().GetFaceName());
  EXPECT_EQ(*wxBLACK, speakers[0]->getFontClr());
  const wxFont font = speakers[1]->getFont();
  EXPECT_EQ(italicMono.GetFaceName(), font.GetFaceName());
  EXPECT_EQ(10, font.GetPointSize());
  EXPECT_EQ(wxFONTSTYLE_ITALIC, font.GetStyle());
  EXPECT_TRUE(font.GetUnderlined());
  EXPECT_EQ(wxColour(9, 8, 7), speakers[1]->getFontClr());
  EXPECT_EQ(*wxGREEN, speakers[2]->getFontClr());

  // The old speakers went first (cleared), then each new one was created in order.
  EXPECT_EQ("SPEAKERS_CLEARED (none)", log.lines.at(0));
  // The first speaker removed bears the name of the two created last, not that of the first one.
  // at() throws if the log is too short, so a missing event fails the test.
  EXPECT_EQ("SPEAKER_REMOVED " + braces, log.lines.at(1));
}

TEST_F(DocumentTest, NamesWithLineBreaksSurviveTheListing) {
  // Covers a line feed, a carriage return with line feed, and breaks at the very start and end of
  // a name. A raw break would end the listing line too early.
  for (const std::string name : {"Dr. Anna\nM\u00fcller", "A\r\nB", "\nC\r", "plain"}) {
    // Each round starts from an empty manager; otherwise the count of two below would not hold.
    manager()->clearSpeakers();
    manager()->createSpeaker(name, 1, 2, 3, speakerStyle(Fonts::SPEAKER_STANDARD_FONT, *wxBLACK));
    // The second speaker shows that a break in the first name does not spill into the following
    // line.
    manager()->createSpeaker("next", 4, 5, 6, speakerStyle(Fonts::SPEAKER_STANDARD_FONT, *wxBLACK));
    fontMap fonts;
    std::vector<wxColour> colours;
    const std::string listing = SpeakerListing::build(*manager(), fonts, colours, false);
    SpeakerListing::import(*manager(), listing, fonts, colours);
    const std::vector<Speaker*> speakers = manager()->getKnownSpeakers();
    ASSERT_EQ(2u, speakers.size()) << name;
    EXPECT_EQ(name, speakers[0]->getName());
    EXPECT_EQ("#010203", speakers[0]->getColor()) << name;
    EXPECT_EQ("next", speakers[1]->getName());
  }
  // A listing of names without line ends is the same as ever.
  EXPECT_EQ("plain", SpeakerListing::encodeName("plain"));
}

TEST_F(DocumentTest, ZoomNeverReachesTheSpeakersSizes) {
  wxFont big(wxFontInfo(17).FaceName(Fonts::SPEAKER_STANDARD_FONT.GetFaceName()).Bold());
  manager()->createSpeaker("Anna", 1, 2, 3, speakerStyle(big, *wxBLACK));
  // The size offset belongs to the handler class, not to one object. 17 points must still be
  // written as \fs34; an offset that got in would give \fs42 or \fs26.
  wxRichTextRTFHandler::setFontSizeOffset(4);
  // Three rounds of build and import, so an error of a few points per round would add up and show.
  for (int cycle = 0; cycle < 3; ++cycle) {
    fontMap fonts;
    std::vector<wxColour> colours;
    const std::string listing = SpeakerListing::build(*manager(), fonts, colours, false);
    EXPECT_NE(std::string::npos, plainOf(listing).find("\\fs34")) << cycle;
    SpeakerListing::import(*manager(), listing, fonts, colours);
    ASSERT_EQ(1u, manager()->getKnownSpeakers().size());
    EXPECT_EQ(17, manager()->getKnownSpeakers()[0]->getFont().GetPointSize()) << cycle;
  }
  // Puts the shared offset back, since it would otherwise outlive this test.
  wxRichTextRTFHandler::setFontSizeOffset(0);
}

TEST_F(DocumentTest, IncompleteListingsLeaveTheSpeakersAlone) {
  fontMap fonts;
  std::vector<wxColour> colours;
  manager()->createSpeaker("Keep");
  // A valid line on its own, so if one of the texts below were accepted, "New" would take the
  // place of "Keep".
  const std::string body = SpeakerListing::encodeBase64("New=#010203\n");
  // No markers, start only, end only, the two in the wrong order, and nothing at all between them.
  // The last differs from the listing of an empty manager, which has a line feed there and does
  // clear the speakers. The elements must all be std::string, because the loop deduces one type
  // for the whole list.
  for (const std::string& text :
       {std::string("no listing at all"), "#SPEAKER_LIST_START#" + body,
        body + "#SPEAKER_LIST_END#",
        "#SPEAKER_LIST_END#" + body + "#SPEAKER_LIST_START#",
        std::string("#SPEAKER_LIST_START##SPEAKER_LIST_END#")}) {
    SpeakerListing::import(*manager(), text, fonts, colours);
    ASSERT_EQ(1u, manager()->getKnownSpeakers().size()) << text;
    EXPECT_EQ("Keep", manager()->getKnownSpeakers()[0]->getName());
  }
}

TEST_F(DocumentTest, DamagedListingLinesDoNotStopTheImport) {
  fontMap fonts;
  std::vector<wxColour> colours;
  // Of these seven lines the one without "=" and the empty one give no speaker; the other five do,
  // in their order. The first ends in a carriage return and line feed.
  const std::string plain =
      "First=#0A0B0C\r\n"
      "no equals sign here\n"
      "\n"
      "BadColour=#XYZ\n"
      "Short=#0A\n"
      "Styled=\\b\\nonsense\\fs40#FFFFFF\n"
      "Last=#010101\n";
  SpeakerListing::import(*manager(), SpeakerListing::wrap(SpeakerListing::encodeBase64(plain)), fonts,
                            colours);
  const std::vector<Speaker*> speakers = manager()->getKnownSpeakers();
  ASSERT_EQ(5u, speakers.size());
  EXPECT_EQ("First", speakers[0]->getName());
  EXPECT_EQ("BadColour", speakers[1]->getName());
  // An unreadable or short colour costs only the colour, which becomes black; the speaker is kept.
  EXPECT_EQ("#000000", speakers[1]->getColor());
  EXPECT_EQ("#000000", speakers[2]->getColor());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, speakers[3]->getFont().GetWeight());
  // The unknown code between \b and \fs40 is passed over, and 40 half points are 20 points.
  EXPECT_EQ(20, speakers[3]->getFont().GetPointSize());
  EXPECT_EQ("Last", speakers[4]->getName());
}

TEST_F(DocumentTest, LengthWarningComesPastTheDocumentCommentLimit) {
  // "TS:#HH:MM:SS-m# " has 16 characters; 16 + 201 still fits, 16 + 202 does not.
  const wxString prefix = "TS:#HH:MM:SS-m# ";
  EXPECT_FALSE(SpeakerListing::tooLongForOtherProgrammes(prefix, std::string(201, 'A')));
  EXPECT_TRUE(SpeakerListing::tooLongForOtherProgrammes(prefix, std::string(202, 'A')));

  // Collects each notice as a pair of text and key, so that the test can count them and compare
  // both.
  std::vector<std::pair<wxString, wxString>> notices;
  SpeakerListing::setNoticeSink(
      [&](const wxString& text, const wxString& key) { notices.emplace_back(text, key); });
  fontMap fonts;
  std::vector<wxColour> colours;
  manager()->createSpeaker("Anna");
  SpeakerListing::build(*manager(), fonts, colours, true);
  EXPECT_TRUE(notices.empty());

  // Eight names of 16 characters, each with "=", a colour of 7 and a line feed, make at least 200
  // bytes, which is far more than 201 characters once encoded.
  for (int i = 0; i < 8; ++i) manager()->createSpeaker("Speaker number " + std::to_string(i));
  // The last argument decides whether build() may give notice; with false even an over-long
  // listing stays silent.
  const std::string quiet = SpeakerListing::build(*manager(), fonts, colours, false);
  EXPECT_TRUE(notices.empty());
  const std::string warned = SpeakerListing::build(*manager(), fonts, colours, true);
  ASSERT_EQ(1u, notices.size());
  EXPECT_EQ(languagePrefs->GetPref("SPEAKERLIST_MAXLENGTH_WARN"), notices[0].first);
  EXPECT_EQ("SPEAKERLIST_MAXLENGTH_WARN_HIDE", notices[0].second);
  EXPECT_EQ(quiet, warned);  // the whole listing is written either way
}

TEST_F(DocumentTest, ExtractSpeakersTakesShortNamesBeforeAColon) {
  // "Anna" appears twice and gives one speaker. The line that starts with a colon gives a speaker
  // with an empty name. A colon after 29 characters still counts, one after 30 does not.
  manager()->extractSpeakers(
      "Anna: hello\r\nAnna: again\nno colon here\n: empty name\n" + std::string(30, 'x') +
      ": too far\n" + std::string(29, 'y') + ": just fits\n");
  const std::vector<Speaker*> speakers = manager()->getKnownSpeakers();
  ASSERT_EQ(3u, speakers.size());
  EXPECT_EQ("Anna", speakers[0]->getName());
  EXPECT_EQ("", speakers[1]->getName());
  EXPECT_EQ(std::string(29, 'y'), speakers[2]->getName());
}
