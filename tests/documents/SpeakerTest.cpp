/*
 * Checks single Speaker objects: how a name is recognised at the start of a paragraph, where
 * colours, fonts and hotkey ids come from, which events the setters send, and how the hasher
 * treats equal speakers. Most speakers here are local objects that the manager does not list;
 * their setters still reach a log registered with it.
 */
#include "DocumentTestSupport.h"
#include "SpeakerEventLog.h"

#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <cstdlib>

using zt::test::DocumentTest;
using zt::test::SpeakerEventLog;

namespace {
// The length counts the bytes of the name and of the separators behind it. It has a meaning only
// where starts is true.
struct NameCase {
  std::string name;
  std::string text;
  bool starts;
  int length;
};
}  // namespace

TEST_F(DocumentTest, NameRuleRecognisesTheSpeakerAtTheStartOfAParagraph) {
  const std::string anna = "Anna";
  const std::string umlaut = "J\xC3\xBCrgen";  // Jürgen: 7 bytes
  // For "Anna: Hello" the length is 4 + 1 + 1 = 6, with the blank included. A name that ends in a
  // separator itself, like "Dr.", needs none behind it and takes no blank either. Characters such
  // as "+" and "(" in a name stand for themselves, and case matters.
  const std::vector<NameCase> cases = {
      {anna, "Anna: Hello", true, 6},
      {anna, "Anna : so", true, 7},
      {anna, "Anna,;. x", true, 8},
      {anna, "Anna", false, 0},
      {anna, "Annabel: hi", false, 0},
      {anna, "anna: hi", false, 0},
      {"Dr.", "Dr.Smith", true, 3},
      {"Dr.", "Dr. Smith", true, 3},
      {"Anna:", "Anna: hi", true, 5},
      {"Anna:", "Anna hi", false, 0},
      {"A+B (2)", "A+B (2): yes", true, 9},
      {"A+B (2)", "AAB (2): yes", false, 0},
      {"", " ; x", true, 3},
      {"", "x: y", false, 0},
      {umlaut, umlaut + ": ja", true, 9},
      {anna, std::string("Anna\0: hidden", 13), false, 0},  // the text ends at its zero byte
  };
  for (const NameCase& c : cases) {
    Speaker speaker(c.name, 0, 0, 0);
    int length = -1;
    bool starts = speaker.stringStartsWith(c.text, length);
    EXPECT_EQ(c.starts, starts) << "name '" << c.name << "' text '" << c.text << "'";
    // For a text that does not match, nothing is asked of the length.
    if (c.starts) {
      EXPECT_EQ(c.length, length) << "name '" << c.name << "' text '" << c.text << "'";
    }
  }
}

TEST_F(DocumentTest, SpeakersCreatedByNameTakeSuccessiveRandomColoursAndTheStandardFont) {
  std::srand(1);  // the C library's start state: the program never seeds
  int expected[6];
  // Draws the first six values in advance: red, green and blue of the first speaker, then those of
  // the second.
  for (int& value : expected) value = std::rand() % 256;
  // The same seed again, so the constructors draw the same six values.
  std::srand(1);
  Speaker first("First");
  Speaker second("Second");
  EXPECT_EQ(expected[0], first.getRed());
  EXPECT_EQ(expected[1], first.getGreen());
  EXPECT_EQ(expected[2], first.getBlue());
  EXPECT_EQ(expected[3], second.getRed());
  EXPECT_EQ(expected[5], second.getBlue());
  EXPECT_TRUE(first.getFont().IsOk());
  EXPECT_EQ(*wxBLACK, first.getFontClr());
  Speaker given("Given", 1, 2, 3);
  // A speaker made with a given colour gets neither font nor font colour.
  EXPECT_FALSE(given.getFont().IsOk());
  EXPECT_FALSE(given.getFontClr().IsOk());
}

TEST_F(DocumentTest, HotkeyIdsCountCreationsAndStartAgainAfterClearing) {
  SpeakerManager* manager = SpeakerManager::getInstance();
  Speaker* a = manager->createSpeaker("A", 1, 1, 1, basicStyle());
  Speaker* b = manager->createSpeaker("B");
  EXPECT_EQ("SPEAKER_KEY_0", a->getHotkeyId());
  EXPECT_EQ("SPEAKER_KEY_1", b->getHotkeyId());
  manager->eraseSpeaker(a);  // erasing one does not reuse its number
  EXPECT_EQ("SPEAKER_KEY_2", manager->createSpeaker("C")->getHotkeyId());
  manager->clearSpeakers();
  // Clearing, unlike erasing, sets the counter back to 0.
  EXPECT_EQ("SPEAKER_KEY_0", manager->createSpeaker("D")->getHotkeyId());
}

TEST_F(DocumentTest, ColourTextAndChangeEvents) {
  Speaker speaker("Anna", 10, 171, 255);
  EXPECT_EQ("#0AABFF", speaker.getColor());
  EXPECT_EQ(wxColour(10, 171, 255), speaker.getColour());

  SpeakerEventLog log;
  speaker.setName("Anna");  // unchanged, still announced
  speaker.setName("Berta");
  speaker.setColor(1, 2, 3);
  speaker.setFont(wxFont(wxFontInfo(14).Bold()), *wxRED);
  // The log reads the name at the moment of each event, so SPEAKER_RENAMING shows the old name and
  // SPEAKER_RENAMED the new one.
  EXPECT_EQ(
      "SPEAKER_RENAMING Anna\nSPEAKER_RENAMED Anna\n"
      "SPEAKER_RENAMING Anna\nSPEAKER_RENAMED Berta\n"
      "SPEAKER_COLOUR_SET Berta\nSPEAKER_FONT_SET Berta\n",
      log.text());
  EXPECT_EQ("#010203", speaker.getColor());
  EXPECT_EQ(14, speaker.getFont().GetPointSize());
  EXPECT_EQ(*wxRED, speaker.getFontClr());
}

TEST_F(DocumentTest, HasherCombinesNameAndColour) {
  Speaker a("Anna", 1, 2, 3);
  Speaker b("Anna", 1, 2, 3);
  Speaker c("Anna", 1, 2, 4);
  Speaker::Hasher hash;
  // Two objects with equal content hash alike, so the address does not count; one step in blue is
  // enough to change the value.
  EXPECT_EQ(hash(&a), hash(&b));
  EXPECT_NE(hash(&a), hash(&c));
}
