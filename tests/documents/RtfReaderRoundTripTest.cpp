// Reading what the program's writer wrote gives the transcript back: the golden files
// load with their text, formatting, stamps, format, speakers and memo and save again to
// the same bytes; and RTF of other word processors loads with the expected text.
#include "RtfReaderTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "speakers/SpeakerManager.h"
#include "support/TestPaths.h"

#include <filesystem>

using zt::test::fixture;
using zt::test::keepActual;
using zt::test::RtfReaderTest;

namespace {
// Loads golden files and freshly written bytes, then checks the resulting document and, for the
// program's own files, that saving it again yields identical bytes. Loading fills the document,
// the memo, the handler and the speakers, whereas saving also draws on program-wide preferences,
// so a test must set those the golden file was written with before it compares bytes. Files of
// other word processors are checked for text and styles only.
std::vector<std::string> speakerNames() {
  std::vector<std::string> names;
  for (Speaker* speaker : SpeakerManager::getInstance()->getKnownSpeakers())
    names.push_back(speaker->getName());
  return names;
}

class RtfRoundTripTest : public RtfReaderTest {
 protected:
  // Loads a golden file, saves the result with the same settings and compares.
  void expectSavedAgainAsItWas(const std::string& name) {
    // A failed ASSERT leaves only this helper, not the test that called it; the test carries on
    // with its next line.
    ASSERT_TRUE(loadFixture(name));
    // A new handler rather than the one that read the file, so nothing kept in the reading handler
    // can help the bytes match.
    wxRichTextRTFHandler writer;
    const std::string saved = saveToBytes(writer, doc);
    // What is streamed into a check is evaluated only when it fails, so the saved bytes are kept
    // on disk only after a mismatch.
    EXPECT_EQ(fixture(name), saved) << "written to " << keepActual("reread-" + name, saved);
  }
};
}  // namespace

TEST_F(RtfRoundTripTest, GoldenTranscriptComesBackWhole) {
  mainPrefs->ChangePref("SAVE_WITH_PARAGRAPH_NUMBERING", "1");
  // Differs from the format in the file on purpose: the stamps and the handler's format below must
  // come from the file, not from this preference.
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "(H:MM:SS)");
  ASSERT_TRUE(loadFixture("interview-with-stamps.rtf"));

  EXPECT_EQ((std::vector<wxString>{"Anna: #00:00:01-2# Hello, welcome.", "",
                                   "Bernd: Thanks. #00:00:04-0#", "#00:00:06-5#", "Anna: Bye now"}),
            paragraphs());
  EXPECT_EQ("#HH:MM:SS-m#", handler.getTimestampFormat());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleOf("Anna: ").GetFontWeight());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleOf("Hello").GetFontWeight());
  EXPECT_EQ(wxColour(255, 0, 0), styleOf("Bernd: ").GetTextColour());
  EXPECT_EQ(wxColour(0, 0, 0), styleOf("Thanks").GetTextColour());
  EXPECT_EQ(10, styleOf("now").GetFontSize());
  EXPECT_EQ(12, styleOf("Bye").GetFontSize());
  EXPECT_EQ("Liberation Serif", styleOf("Bye").GetFontFaceName());
  // The smallest size in the file, that of "now", and not the 12 points of the other text.
  EXPECT_EQ(10, wxRichTextRTFHandler::getMinFontSize());

  EXPECT_EQ(wxString(L"Interview notes: M\u00fcller {draft}\nCheck #00:00:07-5# again"),
            memo.GetText());

  ASSERT_EQ((std::vector<std::string>{"Anna", "Bernd"}), speakerNames());
  Speaker* anna = SpeakerManager::getInstance()->getKnownSpeakers()[0];
  Speaker* bernd = SpeakerManager::getInstance()->getKnownSpeakers()[1];
  // The speakers' own colours; Bernd's red further down is the colour of his font and is kept
  // apart from this.
  EXPECT_EQ("#0A64C8", anna->getColor());
  EXPECT_EQ("#C83214", bernd->getColor());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, anna->getFont().GetWeight());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, bernd->getFont().GetWeight());
  EXPECT_EQ(wxColour(255, 0, 0), bernd->getFontClr());
  EXPECT_EQ(Fonts::SPEAKER_STANDARD_FONT.GetPointSize(), bernd->getFont().GetPointSize());

  // A file of the program's own must load silently, without the page-width question or a notice.
  EXPECT_TRUE(questions.questions.empty());
  EXPECT_TRUE(questions.notices.empty());
}

TEST_F(RtfRoundTripTest, GoldenFilesSaveAgainToTheSameBytes) {
  mainPrefs->ChangePref("SAVE_WITH_PARAGRAPH_NUMBERING", "1");
  expectSavedAgainAsItWas("interview-with-stamps.rtf");

  // The first load filled the memo, and saving writes the memo out as well, so its text would end
  // up in the second file's bytes.
  memo.Clear();
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  expectSavedAgainAsItWas("interview-without-stamps.rtf");
  EXPECT_EQ("", handler.getTimestampFormat());
}

TEST_F(RtfRoundTripTest, EscapesComeBackAndAnUnusableFormatIsReported) {
  // The writer takes the format from this preference. The bytes can therefore match even though
  // the reader refuses the same format when it meets it in the file.
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "{HH:MM:SS\\m}");
  mainPrefs->ChangePref("PAGE_FORMAT", "none");
  expectSavedAgainAsItWas("escapes.rtf");

  const wxString lineBreak(wxRichTextLineBreakChar);
  EXPECT_EQ(wxString(L"a{b}\\c \u00e9 \u20ac \U0001F600 tab\there form\ffeed"), paragraphs()[0]);
  // A line break stays inside its paragraph; read as a paragraph end it would shift the indexes
  // that follow.
  EXPECT_EQ("first line" + lineBreak + "second line", paragraphs()[1]);
  EXPECT_EQ(wxString::FromUTF8("Caf\xC3\xA9 {Sans}"), styleOf("first line").GetFontFaceName());
  // Text that merely looks like the memo markers has to stay in the transcript and must not open a
  // memo block.
  EXPECT_EQ("###comment_start### and ####comment_end### are text ##", paragraphs()[2]);

  // The file's format holds a backslash, which no time-stamp format may: it is refused.
  EXPECT_EQ("", handler.getTimestampFormat());
  EXPECT_EQ(1u, questions.notices.size());
}

TEST_F(RtfRoundTripTest, WrittenFormattingReadsBackUnderZoom) {
  // Sizes in the document include the zoom, those in the file do not. The 20 points of " big" are
  // thus saved as 18, which is \fs36, and read back as 18 + 2.
  wxRichTextRTFHandler::setFontSizeOffset(2);
  wxRichTextBuffer original;
  wxRichTextAttr underlined;
  underlined.SetFontUnderlined(true);
  wxRichTextAttr italicBlue;
  italicBlue.SetFontStyle(wxFONTSTYLE_ITALIC);
  italicBlue.SetTextColour(wxColour(0, 0, 200));
  const wxString lineBreak(wxRichTextLineBreakChar);
  // The empty braces make an empty paragraph, which must survive both ways.
  fill(original,
       {{{"plain ", wxRichTextAttr()}, {"under", underlined}, {" big", sized(20)}},
        {{L"t\u00e4b\tend", italicBlue}, {"mono", face("DejaVu Sans Mono")}},
        {},
        {{"two" + lineBreak + "lines", bold()}, {L" \u0416\U0001F600", coloured(*wxRED)}}});
  wxRichTextRTFHandler writer;
  const std::string first = saveToBytes(writer, original);

  ASSERT_TRUE(load(first));
  EXPECT_EQ(original.GetText(), doc.GetText());
  EXPECT_EQ(20, styleOf(" big").GetFontSize());
  EXPECT_TRUE(styleOf("under").GetFontUnderlined());
  EXPECT_EQ(wxFONTSTYLE_ITALIC, styleOf(L"t\u00e4b").GetFontStyle());
  EXPECT_EQ(wxColour(0, 0, 200), styleOf(L"t\u00e4b").GetTextColour());
  EXPECT_EQ("DejaVu Sans Mono", styleOf("mono").GetFontFaceName());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleOf("two").GetFontWeight());
  EXPECT_EQ(wxColour(255, 0, 0), styleOf(L"\u0416").GetTextColour());

  // Comparing two saves also catches lost attributes that the single checks above do not name.
  const std::string second = saveToBytes(writer, doc);
  EXPECT_EQ(first, second) << "written to " << keepActual("reread-zoomed.rtf", second);
}

TEST_F(RtfRoundTripTest, ForeignFilesLoadWithTheExpectedText) {
  const std::filesystem::path folder = zt::test::dataDir() / "documents" / "reader";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".rtf") continue;
    const std::string name = entry.path().filename().string();
    std::filesystem::path expectedPath = entry.path();
    // Each .rtf file needs a .txt file of the same name beside it. Its bytes are compared as they
    // stand, so a line feed at its end would count as text.
    expectedPath.replace_extension(".txt");
    const wxString expected = wxString::FromUTF8(zt::test::readFileBytes(expectedPath));
    // Emptied for each file, so that a question or notice is blamed on the file that raised it.
    questions.questions.clear();
    questions.notices.clear();
    ASSERT_TRUE(load(zt::test::readFileBytes(entry.path()))) << name;
    EXPECT_EQ(expected, text()) << name;
    EXPECT_TRUE(questions.questions.empty()) << name;
    EXPECT_TRUE(questions.notices.empty()) << name;
    ++checked;
  }
  // A floor on the count, since an empty folder would otherwise pass without a single check.
  EXPECT_GE(checked, 8);
}

TEST_F(RtfRoundTripTest, ForeignFormattingSurvives) {
  ASSERT_TRUE(loadFixture("reader/word-fonts.rtf"));
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleOf("Interviewer:").GetFontWeight());
  // \plain goes back to the editor's basic font, not to the file's default font.
  EXPECT_EQ("DejaVu Sans", styleOf("Interviewer:").GetFontFaceName());
  EXPECT_EQ(12, styleOf("Interviewer:").GetFontSize());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleOf("Guten Tag").GetFontWeight());
  EXPECT_EQ("Arial", styleOf(L"M\u00fcller:").GetFontFaceName());
  EXPECT_EQ(wxColour(255, 0, 0), styleOf(L"M\u00fcller:").GetTextColour());

  ASSERT_TRUE(loadFixture("reader/nested-groups.rtf"));
  EXPECT_EQ(11, styleOf("Outer").GetFontSize());
  // Formatting of nested groups adds up, so the innermost text carries all three styles.
  const wxRichTextAttr allThree = styleOf("all three");
  EXPECT_EQ(wxFONTWEIGHT_BOLD, allThree.GetFontWeight());
  EXPECT_EQ(wxFONTSTYLE_ITALIC, allThree.GetFontStyle());
  EXPECT_TRUE(allThree.GetFontUnderlined());
  // Closing a group takes back only what that group set: italic ends here while the outer bold
  // group is still open.
  EXPECT_EQ(wxFONTSTYLE_NORMAL, styleOf(" back to bold").GetFontStyle());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleOf(" plain again").GetFontWeight());
}
