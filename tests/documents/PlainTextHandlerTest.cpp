#include "DocumentTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/DocumentText.h"
#include "documents/ZtRichTextPlainTextHandler.h"

#include <wx/mstream.h>

using zt::test::DocumentTest;
using zt::test::fixture;
using zt::test::keepActual;

namespace {
bool loadBytes(wxRichTextFileHandler& handler, wxRichTextBuffer& buffer, const std::string& bytes) {
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return handler.LoadFile(&buffer, stream);
}

// The paragraphs of a document, one string each.
std::vector<wxString> paragraphsOf(wxRichTextBuffer& buffer) {
  std::vector<wxString> paragraphs;
  for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (paragraph) paragraphs.push_back(paragraph->GetTextForRange(paragraph->GetRange()));
  }
  return paragraphs;
}
}  // namespace

TEST_F(DocumentTest, PlainTextGoldenLayoutWithMemoBlockReadsBack) {
  fillText(memo, {"Memo first line", L"M\u00fcller #00:00:03-0# {x}"});
  wxRichTextBuffer transcript;
  const wxString lineBreak(wxRichTextLineBreakChar);
  fillText(transcript, {"Anna: #00:00:01-2# Hello", "", "Bernd: line" + lineBreak + L"break \u20ac"});
  ZtRichTextPlainTextHandler handler;
  bool ok = false;
  const std::string written = saveToBytes(handler, transcript, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(fixture("plain-with-memo.txt"), written)
      << "written to " << keepActual("plain-with-memo.txt", written);

  wxRichTextBuffer memoRead, transcriptRead;
  memo.Clear();
  ASSERT_TRUE(loadBytes(handler, transcriptRead, written));
  EXPECT_EQ(paragraphsOf(transcript), paragraphsOf(transcriptRead));
  EXPECT_EQ(std::vector<wxString>({"Memo first line", L"M\u00fcller #00:00:03-0# {x}"}),
            paragraphsOf(memo));
}

TEST_F(DocumentTest, PlainTextWithoutMemoAndWithoutStamps) {
  wxRichTextBuffer transcript;
  fillText(transcript, {"a", "b"});
  ZtRichTextPlainTextHandler handler;
  EXPECT_EQ("a\nb", saveToBytes(handler, transcript));

  fillText(transcript, {"x #00:01:02-3# y"});
  fillText(memo, {"m #00:00:01-0#"});
  handler.setWithTimeStamps(false);
  EXPECT_EQ("###comment_start###\nm \n###comment_end###\n\nx  y", saveToBytes(handler, transcript));
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "1");
  EXPECT_EQ("###comment_start###\nm " + std::string(12, ' ') + "\n###comment_end###\n\nx" +
                std::string(14, ' ') + "y",
            saveToBytes(handler, transcript));
  // The setting decides again once it changes.
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  EXPECT_TRUE(handler.isWithTimeStamps());
}

TEST_F(DocumentTest, PlainTextReadingRules) {
  ZtRichTextPlainTextHandler handler;
  wxRichTextBuffer transcript;
  fillText(memo, {"unchanged"});

  // No memo block: the memo stays; CR LF reads as LF, NUL bytes vanish.
  ASSERT_TRUE(loadBytes(handler, transcript, std::string("one\r\ntwo\0\r\nthree", 16)));
  EXPECT_EQ(std::vector<wxString>({"one", "two", "three"}), paragraphsOf(transcript));
  EXPECT_EQ(std::vector<wxString>({"unchanged"}), paragraphsOf(memo));

  // A damaged block (a single LF after the end marker) is ordinary text.
  const std::string damaged = "###comment_start###\nm\n###comment_end###\nrest";
  ASSERT_TRUE(loadBytes(handler, transcript, damaged));
  EXPECT_EQ(std::vector<wxString>({"###comment_start###", "m", "###comment_end###", "rest"}),
            paragraphsOf(transcript));
  EXPECT_EQ(std::vector<wxString>({"unchanged"}), paragraphsOf(memo));

  // The memo reaches up to the last end marker; text before the block joins the rest.
  const std::string greedy =
      "before ###comment_start###\nm1\n###comment_end###\n\nt1\n###comment_end###\n\nt2";
  ASSERT_TRUE(loadBytes(handler, transcript, greedy));
  EXPECT_EQ(std::vector<wxString>({"m1", "###comment_end###", "", "t1"}), paragraphsOf(memo));
  EXPECT_EQ(std::vector<wxString>({"before t2"}), paragraphsOf(transcript));

  // Bytes that are not UTF-8 keep their text as ISO-8859-1 characters.
  ASSERT_TRUE(loadBytes(handler, transcript, "Gr\xFC\xDF" "e \xE2\x82\xAC"));
  EXPECT_EQ(std::vector<wxString>({L"Gr\u00fc\u00df" L"e \u20ac"}), paragraphsOf(transcript));
}

TEST_F(DocumentTest, PlainTextMemoHoldingMarkerTextComesBackWhole) {
  fillText(memo, {"### notes ###", "###comment_end###", "", "###comment_start###", "end"});
  wxRichTextBuffer transcript;
  fillText(transcript, {"text ##"});
  ZtRichTextPlainTextHandler handler;
  const std::string written = saveToBytes(handler, transcript);
  const std::vector<wxString> memoBefore = paragraphsOf(memo);
  memo.Clear();
  wxRichTextBuffer read;
  ASSERT_TRUE(loadBytes(handler, read, written));
  EXPECT_EQ(memoBefore, paragraphsOf(memo));
  EXPECT_EQ(std::vector<wxString>({"text ##"}), paragraphsOf(read));
}

// A transcript that begins with the end marker, with and without a memo block before it:
// save and load give back every paragraph of both, blank ones included.
TEST_F(DocumentTest, PlainTextTranscriptStartingWithTheEndMarkerComesBackWhole) {
  const wxString marker = "###comment_end###";
  const std::vector<std::vector<wxString>> transcripts = {
      {marker},
      {marker, ""},
      {marker, "", "Anna: hello"},
      {marker, "", "", "Anna: hello"},
      {marker, "", marker, "", "Anna: hello"},
      {marker, "", "", ""},
  };
  const std::vector<std::vector<wxString>> memos = {
      {},
      {"Memo line"},
      {"Memo line", ""},
      {"Memo", marker},
      {"###comment_start###", marker, "", "note"},
  };
  ZtRichTextPlainTextHandler handler;
  for (const auto& memoParagraphs : memos) {
    for (const auto& paragraphs : transcripts) {
      wxRichTextBuffer transcript;
      fillText(transcript, paragraphs);
      memo.Clear();
      if (!memoParagraphs.empty()) fillText(memo, memoParagraphs);
      const std::vector<wxString> memoBefore = paragraphsOf(memo);
      bool ok = false;
      const std::string written = saveToBytes(handler, transcript, &ok);
      ASSERT_TRUE(ok);

      memo.Clear();
      wxRichTextBuffer read;
      ASSERT_TRUE(loadBytes(handler, read, written));
      EXPECT_EQ(paragraphs, paragraphsOf(read)) << "file: " << written;
      EXPECT_EQ(memoBefore, paragraphsOf(memo)) << "file: " << written;

      // Saved again, the file is the same.
      EXPECT_EQ(written, saveToBytes(handler, read));
    }
  }
}

// Marker lines that a reader would take for another memo block: the save reports failure
// and writes nothing, instead of a file whose memo swallows transcript lines. Without a
// memo (or with the marker where the reader still finds the written block), it saves.
TEST_F(DocumentTest, PlainTextThatWouldReadBackAsAnotherMemoIsNotSaved) {
  const wxString start = "###comment_start###", end = "###comment_end###";
  struct Case {
    std::vector<wxString> memo, transcript;
    bool saved;
  };
  const std::vector<Case> cases = {
      {{"Memo"}, {"a", end, "", "b"}, false},
      {{"Memo"}, {"", end, ""}, false},
      {{"Memo"}, {"a", end}, true},         // one LF after the marker: no end
      {{"Memo"}, {end, "", "b"}, true},     // chained to the written end
      {{}, {"a", end, "", "b"}, true},      // no start marker before it
      {{}, {start, "m", end, "", "b"}, false},
      {{}, {"a", start, "m", end}, true},
  };
  ZtRichTextPlainTextHandler handler;
  for (const Case& c : cases) {
    wxRichTextBuffer transcript;
    fillText(transcript, c.transcript);
    memo.Clear();
    if (!c.memo.empty()) fillText(memo, c.memo);
    bool ok = !c.saved;
    const std::string written = saveToBytes(handler, transcript, &ok);
    ASSERT_EQ(c.saved, ok) << "transcript " << transcript.GetText();
    if (!ok) {
      EXPECT_EQ("", written);
      continue;
    }
    memo.Clear();
    wxRichTextBuffer read;
    ASSERT_TRUE(loadBytes(handler, read, written));
    EXPECT_EQ(c.transcript, paragraphsOf(read)) << "file: " << written;
    EXPECT_EQ(c.memo, c.memo.empty() ? std::vector<wxString>{} : paragraphsOf(memo));
  }
}

// The text a save writes is the toolkit's own text of the document, whatever its shape.
TEST_F(DocumentTest, DocumentTextIsTheToolkitsText) {
  const wxString lineBreak(wxRichTextLineBreakChar);
  const std::vector<std::vector<wxString>> documents = {
      {""}, {"a"}, {"a", ""}, {"", ""}, {"", "a", ""}, {"Anna: x", "b" + lineBreak + "c", "d"},
  };
  for (const auto& paragraphs : documents) {
    wxRichTextBuffer buffer;
    fillText(buffer, paragraphs);
    EXPECT_EQ(buffer.GetText(), DocumentText::of(buffer));
    EXPECT_EQ(std::string(buffer.GetText().utf8_str()), DocumentText::utf8Of(buffer));
  }
  wxRichTextBuffer styled;
  fill(styled, {{Run{"Anna: ", bold()}, Run{"hello", wxRichTextAttr()}}, {Run{"x", bold()}}});
  EXPECT_EQ(styled.GetText(), DocumentText::of(styled));
  EXPECT_EQ("Anna: hello\nx", DocumentText::utf8Of(styled));
  wxRichTextBuffer fresh;
  EXPECT_EQ(fresh.GetText(), DocumentText::of(fresh));
  EXPECT_EQ("", DocumentText::utf8Of(fresh));
  // Non-ASCII text, and a lone surrogate, which the toolkit's conversion writes as it
  // would a character.
  wxRichTextBuffer international;
  fillText(international, {wxString::FromUTF8("Bj\xc3\xb6rn: \xd0\x9e\xd0\xbb"), "x"});
  EXPECT_EQ("Bj\xc3\xb6rn: \xd0\x9e\xd0\xbb\nx", DocumentText::utf8Of(international));
  wxRichTextBuffer unencodable;
  fillText(unencodable, {"a", wxString(wxUniChar(0xD800))});
  EXPECT_EQ(std::string(unencodable.GetText().utf8_str()), DocumentText::utf8Of(unencodable));
}

TEST_F(DocumentTest, PlainTextHandlerIdentity) {
  ZtRichTextPlainTextHandler handler("Text", "txt", 1);
  EXPECT_TRUE(handler.CanHandle("notes.TXT"));
  EXPECT_FALSE(handler.CanHandle("notes.rtf"));
  EXPECT_TRUE(handler.CanLoad());
  EXPECT_TRUE(handler.CanSave());
  EXPECT_TRUE(handler.IsVisible());
  EXPECT_EQ(1, handler.GetType());
  EXPECT_EQ(wxString("ZtRichTextPlainTextHandler"), handler.GetClassInfo()->GetClassName());
}

// Reading line by line gives the buffer the toolkit's AddParagraphs gives for the whole
// decoded text: the same paragraphs, texts and styles of paragraphs and runs, for line
// ends at every place, empty lines, non-ASCII text and bytes that are no UTF-8.
TEST_F(DocumentTest, PlainTextLinesReadAsTheToolkitReadsTheWholeText) {
  const std::string cases[] = {"",
                               "one line",
                               "one line\n",
                               "first\nsecond",
                               "first\nsecond\n",
                               "first\n\n\nafter two empty lines\n\n",
                               "\n",
                               "\n\n",
                               "Bj\xc3\xb6rn: \xd0\x9e\xd0\xbb\xd1\x8c\xd0\xb3\xd0\xb0 #00:00:01-2#\nZo\xc3\xab",
                               "Latin-1 M\xfcller\nbroken \xe2\x82 sequence\xe2\nend\xc3"};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    wxRichTextBuffer expected, read;
    expected.AddParagraphs(ZtRichTextPlainTextHandler::decodeText(bytes));
    expected.UpdateRanges();
    ZtRichTextPlainTextHandler::addLines(read, bytes);
    read.UpdateRanges();

    EXPECT_EQ(paragraphsOf(read), paragraphsOf(expected));
    EXPECT_EQ(read.GetOwnRange(), expected.GetOwnRange());
    auto want = expected.GetChildren().GetFirst();
    for (auto got = read.GetChildren().GetFirst(); got && want;
         got = got->GetNext(), want = want->GetNext()) {
      auto* gotParagraph = wxDynamicCast(got->GetData(), wxRichTextParagraph);
      auto* wantParagraph = wxDynamicCast(want->GetData(), wxRichTextParagraph);
      ASSERT_TRUE(gotParagraph && wantParagraph);
      EXPECT_TRUE(gotParagraph->GetAttributes() == wantParagraph->GetAttributes());
      ASSERT_EQ(gotParagraph->GetChildCount(), wantParagraph->GetChildCount());
      for (size_t i = 0; i < gotParagraph->GetChildCount(); ++i) {
        EXPECT_TRUE(gotParagraph->GetChild(i)->GetAttributes() ==
                    wantParagraph->GetChild(i)->GetAttributes());
        EXPECT_EQ(gotParagraph->GetChild(i)->GetRange(), wantParagraph->GetChild(i)->GetRange());
      }
    }
  }
}
