// The transcript panel in a real frame on the test display: zoom with undo and the sizes
// written to RTF, loading with format detection and bad input, speakers in the text,
// Enter, Tab in fixed page width, and the margin painting.
#include "documents/RtfReaderTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "controls/ZtAutoToolTip.h"
#include "documents/RichTextRTFHandler.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include "MemoryPreferences.h"
#include "ShownTextPanel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/stdpaths.h>

namespace {

using Answers = zt::test::RecordingQuestions;

class TextPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    mainPrefs->ChangePref("SPEAKERMARK", "1");
    mainPrefs->ChangePref("SPEAKERCHANGE", "1");
    mainPrefs->ChangePref("TIMESTAMP_FONT", "!");
    mainPrefs->ChangePref("TIMESTAMP_COLOUR", "128,128,128");
    languagePrefs->ChangePref("TEXT_ZOOM", "Zoom %d");
    languagePrefs->ChangePref("TIMESTAMP_FORMAT_RECOGNIZED",
                              "The timestamp format %s was recognized. Should this be used?");
    languagePrefs->ChangePref("TIMESTAMP_FORMAT_RECOGNITION_ERROR", "No meaningful format");
    UserQuestions::install(&answers);
    SharedUndoHistory::getInstance().clear();

    panel = zt::test::showFreshTextPanel(frame, "panel", wxSize(700, 500));
    folder = wxFileName::CreateTempFileName("ztpanel");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
  }

  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    zt::test::pumpEvents(20);
    SpeakerManager::getInstance()->clearSpeakers();
    UserQuestions::install(nullptr);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    zt::test::removeMemoryPreferences();
  }

  wxString writeFile(const wxString& name, const std::string& bytes) {
    const wxString path = folder + "/" + name;
    std::ofstream(path.utf8_string(), std::ios::binary) << bytes;
    return path;
  }

  // Font size of the first run whose text contains part.
  int sizeOf(const wxString& part) {
    const long at = panel->GetValue().Find(part);
    wxRichTextAttr attr;
    panel->GetStyle(at + 1, attr);
    return attr.GetFontSize();
  }

  void setText(const wxString& text) {
    panel->Clear();
    panel->WriteText(text);
    panel->LayoutContent();
  }

  Answers answers;
  wxFrame* frame = nullptr;
  TextPanel* panel = nullptr;
  wxString folder;
};

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

TEST_F(TextPanelTest, FourZoomStepsAndFourUndosWithTheRtfKeptUnzoomed) {
  wxRichTextAttr twelve;
  twelve.SetFontSize(12);
  panel->WriteText("word");
  panel->SetStyle(0, 4, twelve);
  ASSERT_EQ(12, sizeOf("word"));

  for (int i = 0; i < 4; ++i) panel->increaseZoom();
  EXPECT_EQ(4, panel->getZoomLevel());
  EXPECT_EQ(28, sizeOf("word"));
  EXPECT_EQ("4", mainPrefs->GetPref("TEXTZOOMLEVEL"));
  EXPECT_EQ("Zoom 4", panel->getMessageTip()->getMessage());

  const wxString rtf = folder + "/zoomed.rtf";
  ASSERT_TRUE(panel->SaveFile(rtf, wxRICHTEXT_TYPE_ANY));
  std::ifstream in(rtf.utf8_string());
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, written.find("\\fs24")) << written;
  EXPECT_EQ(std::string::npos, written.find("\\fs56"));

  for (int i = 0; i < 4; ++i) panel->Undo();
  EXPECT_EQ(12, sizeOf("word"));
  EXPECT_EQ(0, panel->getZoomLevel());
  EXPECT_EQ("0", mainPrefs->GetPref("TEXTZOOMLEVEL"));
  EXPECT_EQ("Zoom 0", panel->getMessageTip()->getMessage());
  panel->Redo();
  EXPECT_EQ(16, sizeOf("word"));
}

// A run without a size of its own shows its paragraph's or the basic style's; a zoom step
// gives it that size, zoomed, as its own, and the undo keeps what it shows.
TEST_F(TextPanelTest, AZoomStepSizesRunsThatTookTheirSizeFromAbove) {
  panel->WriteText("fromParagraph\nfromBasic");
  wxRichTextBuffer& buffer = panel->GetBuffer();
  const int basic = panel->GetBasicStyle().GetFontSize();
  auto* first = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
  auto* second = wxDynamicCast(buffer.GetChildren().GetLast()->GetData(), wxRichTextParagraph);
  ASSERT_TRUE(first && second);
  first->GetAttributes().SetFontSize(basic + 6);
  for (wxRichTextParagraph* paragraph : {first, second}) {
    paragraph->GetChildren().GetFirst()->GetData()->GetAttributes().RemoveFlag(wxTEXT_ATTR_FONT_SIZE);
    ASSERT_FALSE(paragraph->GetChildren().GetFirst()->GetData()->GetAttributes().HasFontSize());
  }
  second->GetAttributes().RemoveFlag(wxTEXT_ATTR_FONT_SIZE);

  panel->increaseZoom();
  const int step = panel->getZoomLevel();
  ASSERT_EQ(1, step);
  const int delta = sizeOf("fromBasic") - basic;
  EXPECT_GT(delta, 0);
  for (const auto& [paragraph, size] : {std::pair{first, basic + 6}, std::pair{second, basic}}) {
    const wxRichTextAttr& run = paragraph->GetChildren().GetFirst()->GetData()->GetAttributes();
    ASSERT_TRUE(run.HasFontSize());
    EXPECT_EQ(size + delta, run.GetFontSize());
  }
  panel->Undo();
  EXPECT_EQ(basic + 6, sizeOf("fromParagraph"));
  EXPECT_EQ(basic, sizeOf("fromBasic"));
}

TEST_F(TextPanelTest, ZoomStopsAtTheEndsAndAStoredStepOutsideTheTableAppliesNone) {
  panel->setZoomLevel(5);
  EXPECT_EQ(20, panel->getFontSizeOffset());
  panel->increaseZoom();
  EXPECT_EQ(20, panel->getFontSizeOffset());
  panel->setZoomLevel(-2);
  panel->decreaseZoom();
  EXPECT_EQ(-2, panel->getFontSizeOffset());
  panel->setZoomLevel(7);
  EXPECT_EQ(0, panel->getFontSizeOffset());
  // A change of the stored step from elsewhere zooms through the history.
  mainPrefs->ChangePref("TEXTZOOMLEVEL", 2);
  EXPECT_EQ(8, panel->getFontSizeOffset());
  panel->Undo();
  EXPECT_EQ(0, panel->getFontSizeOffset());
}

TEST_F(TextPanelTest, DetectionOffersMinutesSecondsAtTenHitsAndComplainsAtNine) {
  answers.answer = MESSAGE_ID_NO;
  ASSERT_TRUE(panel->loadTranscript(writeFile("nine.txt", repeat("a 12:34 b\n", 9))));
  ASSERT_EQ(1u, answers.notices.size());
  EXPECT_EQ("No meaningful format", answers.notices[0]);
  EXPECT_TRUE(answers.questions.empty());

  answers.answer = MESSAGE_ID_YES;
  ASSERT_TRUE(panel->loadTranscript(writeFile("ten.txt", repeat("a 12:34 b\n", 10))));
  ASSERT_EQ(1u, answers.questions.size());
  EXPECT_EQ("The timestamp format MM:SS was recognized. Should this be used?", answers.questions[0]);
  EXPECT_EQ("MM:SS", mainPrefs->GetPref("TIMESTAMP_FORMAT"));
  EXPECT_EQ(1u, answers.notices.size());

  // The format now in force is not offered again.
  ASSERT_TRUE(panel->loadTranscript(writeFile("again.txt", repeat("a 12:34 b\n", 10))));
  EXPECT_EQ(1u, answers.questions.size());
  EXPECT_FALSE(panel->IsModified());
}

TEST_F(TextPanelTest, AnRtfNamingItsFormatSetsItAndSkipsDetection) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}{\\info{\\doccomm TS:[MM:SS]}}"
      "\\f0\\fs24 hello 12:34 12:35\\par}";
  ASSERT_TRUE(panel->loadTranscript(writeFile("named.rtf", rtf)));
  EXPECT_TRUE(panel->isFormatFromFile());
  EXPECT_EQ("[MM:SS]", mainPrefs->GetPref("TIMESTAMP_FORMAT"));
  EXPECT_TRUE(answers.notices.empty());
  EXPECT_TRUE(answers.questions.empty());
  EXPECT_TRUE(panel->GetValue().StartsWith("hello"));
}

TEST_F(TextPanelTest, BadFilesLeaveTheOpenTranscriptAsItWasAndSayWhy) {
  panel->WriteText("my unsaved work");
  panel->increaseZoom();
  ASSERT_TRUE(panel->IsModified());
  wxMkdir(folder + "/folder.rtf");
  ASSERT_EQ(0, mkfifo((folder + "/pipe.txt").fn_str(), 0600));
  // Only a file that cannot be read is a matter of permissions; one read but not
  // understood is an unreadable transcript, and an XML file that does not parse is named
  // as such (with the parser's line in the text).
  const struct {
    wxString path;
    const char* notice;
  } cases[] = {
      {writeFile("notes.doc", "whatever"), "ERROR_NO_MEDIA_TRANSKRIPT"},  // no handler
      {writeFile("subs.srt", "1\n00:00:01,000 --> 00:00:02,000\nx\n"),
       "ERROR_NO_MEDIA_TRANSKRIPT"},                                      // no loader
      {folder + "/vanished.rtf", "ERROR_FILE_NOT_EXISTS"},                // gone since the dialog
      {writeFile("broken.xml", "<richtext><paragraph"),
       "ERROR_NOT_A_VALID_XML_TRANSCRIPT"},                               // does not parse
      {folder + "/folder.rtf", "ERROR_PATH_IS_FOLDER"},                   // no file at all
      {folder + "/pipe.txt", "ERROR_NOT_REGULAR_FILE"},                   // its read would block
  };
  for (const auto& c : cases) {
    answers.notices.clear();
    EXPECT_FALSE(panel->loadTranscript(c.path)) << c.path;
    EXPECT_EQ("my unsaved work", panel->GetValue().utf8_string()) << c.path;
    EXPECT_TRUE(panel->IsModified()) << c.path;
    EXPECT_EQ(4, panel->getFontSizeOffset()) << c.path;
    ASSERT_EQ(1u, answers.notices.size()) << c.path;
    // The texts are not loaded here: the key stands in for its text.
    EXPECT_EQ(wxString(c.notice) + "\n" + c.path, answers.notices[0]);
  }
  // The zoom step is still undoable: the history was kept.
  panel->Undo();
  EXPECT_EQ(0, panel->getFontSizeOffset());
}

TEST_F(TextPanelTest, FilesRefusedBeforeTheirHandlerReadsLeaveTheTranscriptAndSayWhy) {
  languagePrefs->ChangePref("ERROR_TRANSCRIPT_TOO_LARGE", "Too large; up to %limit% MB.");
  languagePrefs->ChangePref("ERROR_FILE_READ_FAILED", "Reading failed (%error%).");
  panel->WriteText("my unsaved work");
  const std::uint64_t megabyte = 1024 * 1024;
  // Sparse files: refused by their size, without a byte read.
  auto sized = [&](const wxString& name, std::uint64_t size) {
    const wxString path = writeFile(name, "");
    std::filesystem::resize_file(path.utf8_string(), size);
    return path;
  };
  // Reading this process's memory from address 0 fails with EIO, as a failing disk does.
  auto failing = [&](const wxString& name) {
    const wxString path = folder + "/" + name;
    std::filesystem::create_symlink("/proc/self/mem", path.utf8_string());
    return path;
  };
  auto tooLarge = [](int limitMb) { return wxString::Format("Too large; up to %d MB.", limitMb); };
  const wxString readFailed = "Reading failed (Input/output error).";
  const struct {
    wxString path;
    wxString notice;
  } cases[] = {
      {sized("huge.txt", TextPanel::MAX_OTHER_FILE_MB * megabyte + 1),
       tooLarge(TextPanel::MAX_OTHER_FILE_MB)},
      {sized("huge.xml", TextPanel::MAX_OTHER_FILE_MB * megabyte + 1),
       tooLarge(TextPanel::MAX_OTHER_FILE_MB)},
      {sized("huge.rtf", TextPanel::MAX_RTF_FILE_MB * megabyte + 1),
       tooLarge(TextPanel::MAX_RTF_FILE_MB)},
      {sized("zeros.rtf", std::uint64_t{2} << 30), tooLarge(TextPanel::MAX_RTF_FILE_MB)},
      {failing("failing.rtf"), readFailed},
      {failing("failing.txt"), readFailed},
      {failing("failing.xml"), readFailed},
  };
  for (const auto& c : cases) {
    answers.notices.clear();
    EXPECT_FALSE(panel->loadTranscript(c.path)) << c.path;
    EXPECT_EQ("my unsaved work", panel->GetValue().utf8_string()) << c.path;
    EXPECT_TRUE(panel->IsModified()) << c.path;
    ASSERT_EQ(1u, answers.notices.size()) << c.path;
    EXPECT_EQ(c.notice + "\n" + c.path, answers.notices[0]);
  }
}

TEST_F(TextPanelTest, AnnAndAnnaGetTheirOwnParagraphs) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  Speaker* ann = speakers->createSpeaker("Ann", 10, 20, 30, wxRichTextAttr());
  Speaker* anna = speakers->createSpeaker("Anna", 40, 50, 60, wxRichTextAttr());
  setText("Anna: one\nAnn, two\n\ncarried on\nAnnabel: nobody\nAnna. three");
  panel->assignSpeakers();
  EXPECT_EQ(anna, speakers->getSpeaker(1));
  EXPECT_EQ(ann, speakers->getSpeaker(2));
  EXPECT_EQ(ann, speakers->getSpeaker(3));  // no name: Ann goes on
  EXPECT_EQ(ann, speakers->getSpeaker(4));  // Annabel is nobody's
  EXPECT_EQ(anna, speakers->getSpeaker(5));
  const std::list<int> annas = speakers->getParagraphsForSpeaker(anna);
  EXPECT_EQ((std::list<int>{1, 5}), annas);
}

// Names and text beyond ASCII take more than one byte each: the paragraphs found in the
// text must still be the editor's own.
TEST_F(TextPanelTest, SpeakersBeyondAsciiAreFoundInTheirParagraphs) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  Speaker* zoe = speakers->createSpeaker("Zo\u00eb", 10, 20, 30, wxRichTextAttr());
  Speaker* juergen = speakers->createSpeaker("J\u00fcrgen", 40, 50, 60, wxRichTextAttr());
  setText(wxString::FromUTF8("Zo\u00eb: gr\u00fc\u00dfe \u2014 \u65e5\u672c\n\nJ\u00fcrgen: \u00e7a\nZo\u00eb, fin"));
  panel->assignSpeakers();
  EXPECT_EQ(zoe, speakers->getSpeaker(1));
  EXPECT_EQ(juergen, speakers->getSpeaker(2));
  EXPECT_EQ(zoe, speakers->getSpeaker(3));
  EXPECT_EQ((std::list<int>{1, 3}), speakers->getParagraphsForSpeaker(zoe));
}

TEST_F(TextPanelTest, RenameChangesTextAndModelTogetherThroughUndoAndRedo) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  wxRichTextAttr plain;
  Speaker* anna = speakers->createSpeaker("Anna", 40, 50, 60, plain);
  speakers->createSpeaker("Bob", 1, 2, 3, plain);
  setText("Anna: one\nBob: two\nAnna: three\nAnna is here");
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  panel->SetStyle(0, 4, bold);
  panel->assignSpeakers();

  ASSERT_TRUE(panel->renameSpeaker(anna, "Annette"));
  EXPECT_EQ("Annette", anna->getName());
  // The fourth paragraph begins with her name and a blank: hers as well.
  EXPECT_EQ("Annette: one\nBob: two\nAnnette: three\nAnnette is here", panel->GetValue().utf8_string());
  wxRichTextAttr style;
  panel->GetStyle(3, style);
  EXPECT_EQ(wxFONTWEIGHT_BOLD, style.GetFontWeight());

  panel->Undo();
  EXPECT_EQ("Anna", anna->getName());
  EXPECT_EQ("Anna: one\nBob: two\nAnna: three\nAnna is here", panel->GetValue().utf8_string());
  panel->Redo();
  EXPECT_EQ("Annette", anna->getName());
  EXPECT_EQ("Annette: one\nBob: two\nAnnette: three\nAnnette is here", panel->GetValue().utf8_string());
  panel->Undo();
  EXPECT_EQ("Anna: one\nBob: two\nAnna: three\nAnna is here", panel->GetValue().utf8_string());

  // A speaker removed meanwhile is left alone; the text still follows the history.
  panel->Redo();
  speakers->eraseSpeaker(anna);
  panel->Undo();
  EXPECT_EQ("Anna: one\nBob: two\nAnna: three\nAnna is here", panel->GetValue().utf8_string());
}

TEST_F(TextPanelTest, EnterWithAllParagraphSettingsIsOneUndoStep) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  wxRichTextAttr plain;
  speakers->createSpeaker("A", 1, 1, 1, plain);
  speakers->createSpeaker("B", 2, 2, 2, plain);
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "1");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "1");
  mainPrefs->ChangePref("NEWLINE_ON_PARAEND", "1");
  panel->setCurTime(62300);
  panel->WriteText("A: hello");
  SharedUndoHistory::getInstance().sync();

  panel->newParagraph(false);
  EXPECT_EQ("A: hello #00:01:02-3#\n\nB #00:01:02-3# ", panel->GetValue().utf8_string());
  EXPECT_TRUE(panel->isParTimeRecalcRequired());
  EXPECT_EQ(speakers->getKnownSpeakers()[1], speakers->getSpeaker(2));
  panel->Undo();
  EXPECT_EQ("A: hello", panel->GetValue().utf8_string());

  // Alt+Enter: only the paragraph break.
  panel->SetInsertionPointEnd();
  panel->newParagraph(true);
  EXPECT_EQ("A: hello\n", panel->GetValue().utf8_string());
}

TEST_F(TextPanelTest, EnterKeyGoesThroughTheKeyHandler) {
  mainPrefs->ChangePref("TIMESTAMP_ON_PARAEND", "0");
  mainPrefs->ChangePref("TIMESTAMP_ON_PARASTART", "0");
  mainPrefs->ChangePref("NEWLINE_ON_PARAEND", "1");
  panel->WriteText("x");
  panel->SetFocus();
  zt::test::sendKeyEvent(wxEVT_KEY_DOWN, panel, WXK_RETURN);
  EXPECT_EQ("x\n\n", panel->GetValue().utf8_string());
}

TEST_F(TextPanelTest, TabInFixedPageWidthFillsToTheNextStop) {
  panel->setStaticWidthMode(true);
  ASSERT_TRUE(panel->isStaticWidthMode());
  // (characters on the line, spaces written) with 62 characters per line.
  const std::pair<int, int> cases[] = {{10, 2}, {12, 4}, {60, 2}, {62, 4}};
  for (const auto& [length, spaces] : cases) {
    setText(wxString('x', length));
    panel->SetInsertionPoint(length);
    panel->LayoutContent();
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    panel->onKey(tab);
    EXPECT_EQ((wxString('x', length) + wxString(' ', spaces)).utf8_string(), panel->GetValue().utf8_string()) << length;
  }
}

TEST_F(TextPanelTest, FixedPageWidthExpandsTabsPerLineAndRestoresTheZoom) {
  panel->setZoomLevel(2);
  setText("abcde\tx\nyz\tq");
  panel->setStaticWidthMode(true);
  EXPECT_EQ("abcde   x\nyz  q", panel->GetValue().utf8_string());
  panel->setStaticWidthMode(false);
  EXPECT_EQ(8, panel->getFontSizeOffset());
  EXPECT_EQ("2", mainPrefs->GetPref("TEXTZOOMLEVEL"));
}

TEST_F(TextPanelTest, OnlyARealSwitchOfThePageWidthMovesTheZoom) {
  panel->setZoomLevel(3);
  // Off while off, as every start applies the setting after the stored zoom.
  panel->setStaticWidthMode(false);
  EXPECT_EQ(12, panel->getFontSizeOffset());
  EXPECT_EQ("3", mainPrefs->GetPref("TEXTZOOMLEVEL"));
  // On twice: switching off still returns to the zoom from before the first.
  panel->setStaticWidthMode(true);
  panel->setStaticWidthMode(true);
  panel->setStaticWidthMode(false);
  EXPECT_EQ(12, panel->getFontSizeOffset());
  EXPECT_EQ("3", mainPrefs->GetPref("TEXTZOOMLEVEL"));
}

// Every digit of a paragraph number shows in the number bar, up to six, clear of the
// speaker's mark (the bar's first 5 pixels, painted after the numbers): the numbers keep
// the 10-point font while it fits and get a smaller one for more digits.
TEST(TextPanelNumbers, NumbersOfUpToSixDigitsFitTheNumberBarWhole) {
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  for (const int number : {7, 42, 9938, 19938, 88888, 199999, 888888}) {
    const wxString label = wxString::Format("%d", number);
    const wxFont font = TextPanel::numberFont(dc, int(label.length()));
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(label, &width, &height, nullptr, nullptr, &font);
    EXPECT_LE(width, 38 - 5 - 2) << number << " at " << font.GetPointSize() << " points";
    if (label.length() <= 3) {
      EXPECT_EQ(10, font.GetPointSize()) << number;
    }
  }
}

TEST_F(TextPanelTest, NumbersSkipEmptyParagraphsAndMarksShowTheSpeakersColour) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  speakers->createSpeaker("Ann", 200, 30, 40, wxRichTextAttr());
  setText("Ann: one\n\nsecond\n\n\nthird\nlast");
  panel->assignSpeakers();
  panel->LayoutContent();

  std::vector<int> numbers;
  std::vector<int> tops;
  int lineHeight = 0;
  panel->forEachVisibleNumberedParagraph([&](int number, wxRichTextParagraph* paragraph, bool) {
    numbers.push_back(number);
    tops.push_back(paragraph->GetPosition().y);
    lineHeight = paragraph->GetCachedSize().y;
  });
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), numbers);

  const wxSize size = panel->GetClientSize();
  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  panel->PaintBackground(dc);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  auto colourAt = [&](int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  // Paragraph 1 and the carried-on ones are Ann's; the buffer's last gets no mark.
  EXPECT_EQ(wxColour(200, 30, 40), colourAt(2, tops[0] + 2));
  EXPECT_EQ(wxColour(200, 30, 40), colourAt(2, tops[2] + 2));
  EXPECT_EQ(wxColour(237, 237, 237), colourAt(2, tops[3] + 2));
  // The number bar beside the marks, the text area right of it.
  EXPECT_EQ(wxColour(237, 237, 237), colourAt(20, 1));
  EXPECT_EQ(wxColour(255, 255, 255), colourAt(200, tops[0] + 2));
  EXPECT_EQ(panel->GetSize().GetWidth() - size.GetWidth(), panel->getRightBarWidth());
  // Each number stands beside its paragraph's first line, and nothing beside the empty
  // paragraph between the second and the third.
  auto numberInkBetween = [&](int top, int bottom) {
    for (int y = std::max(0, top); y < std::min(bottom, size.y); ++y)
      for (int x = 8; x < 38; ++x)
        if (image.GetRed(x, y) < 200) return true;
    return false;
  };
  for (const int top : tops) EXPECT_TRUE(numberInkBetween(top, top + lineHeight)) << top;
  EXPECT_FALSE(numberInkBetween(tops[1] + lineHeight + 2, tops[2] - 2));

  mainPrefs->ChangePref("SPEAKERMARK", "0");
  wxMemoryDC plainDc(bitmap);
  panel->PaintBackground(plainDc);
  plainDc.SelectObject(wxNullBitmap);
  const wxImage plain = bitmap.ConvertToImage();
  EXPECT_EQ(237, plain.GetRed(2, tops[0] + 2));
}

