// A long save reports how far it has got while it writes, so that the window can paint
// between the reports: whatever the listener does, the file is the one a save that nobody
// listens to writes. And the paragraph-time worker's copy of the text, read a slice at a
// time, is the text read in one go.
#include "DocumentTestSupport.h"

#include "documents/DocumentText.h"
#include "documents/LoadProgress.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/RichTextSRTHandler.h"
#include "documents/SafeFileSave.h"
#include "documents/TranscriptMemo.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "documents/ZtRichTextXMLHandler.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using zt::test::DocumentTest;

namespace {
class SaveProgress : public DocumentTest {
 protected:
  static void fillTranscript(wxRichTextBuffer& buffer, int paragraphs) {
    fill(buffer, transcript(paragraphs));
  }
  // Speakers in bold, time stamps between the sentences, some text beyond ASCII.
  static std::vector<std::vector<Run>> transcript(int paragraphs) {
    std::vector<std::vector<Run>> runs;
    for (int i = 0; i < paragraphs; ++i) {
      const wxString speaker = i % 2 ? wxString("Anna: ") : wxString::FromUTF8("Bj\xc3\xb6rn: ");
      const wxString words = wxString::Format("words of paragraph %d #00:%02d:%02d-0# and more.",
                                              i, i / 60 % 60, i % 60);
      runs.push_back({Run{speaker, bold()}, Run{words, wxRichTextAttr()}});
    }
    return runs;
  }
};
}  // namespace

TEST_F(SaveProgress, ASaveHeardStepByStepWritesTheBytesOfOneWrittenInOneGo) {
  wxRichTextBuffer buffer;
  fillTranscript(buffer, 600);
  fillText(memo, {"A note", "on two lines"});
  std::vector<std::pair<const char*, std::unique_ptr<wxRichTextFileHandler>>> handlers;
  handlers.emplace_back("RTF", std::make_unique<wxRichTextRTFHandler>());
  handlers.emplace_back("text", std::make_unique<ZtRichTextPlainTextHandler>());
  handlers.emplace_back("XML", std::make_unique<ZtRichTextXMLHandler>());
  handlers.emplace_back("SubRip", std::make_unique<wxRichTextSRTHandler>());
  for (auto& [name, handler] : handlers) {
    SCOPED_TRACE(name);
    bool ok = false;
    const std::string oneGo = saveToBytes(*handler, buffer, &ok);
    ASSERT_TRUE(ok);
    std::vector<int> heard;
    std::string stepped;
    {
      // The listener changes what a paint would: the paragraphs' laid-out state.
      LoadProgress::Scope listening([&](int permille) {
        heard.push_back(permille);
        buffer.Invalidate(wxRICHTEXT_ALL);
      });
      stepped = saveToBytes(*handler, buffer, &ok);
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(oneGo, stepped);
    // Heard step by step, always further on.
    EXPECT_GE(heard.size(), 10u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  }
}

TEST_F(SaveProgress, TextReadSliceBySliceIsTheTextReadInOneGo) {
  wxRichTextBuffer buffer;
  fillTranscript(buffer, 100);
  DocumentText::Utf8Reader reader;
  // Without time to spare each call reads a few paragraphs, and always at least one.
  int calls = 1;
  while (!reader.readOn(buffer, std::chrono::steady_clock::duration::zero())) ++calls;
  EXPECT_GT(calls, 2);
  EXPECT_EQ(buffer.GetChildCount(), reader.paragraphsRead());
  EXPECT_EQ(DocumentText::utf8Of(buffer), reader.take());

  // Begun anew on a changed text, it reads only the new one.
  ASSERT_FALSE(reader.readOn(buffer, std::chrono::steady_clock::duration::zero()));
  fillText(buffer, {"x", "y"});
  reader.restart();
  EXPECT_TRUE(reader.readOn(buffer, std::chrono::steady_clock::duration::zero()));
  EXPECT_EQ("x\ny", reader.take());
}

// The XML writer checks a long document a piece at a time: a character XML cannot carry
// (a control character in a font's name) far into it still refuses the save.
TEST_F(SaveProgress, AnXmlSaveRefusesACharacterFarIntoALongDocument) {
  std::vector<std::vector<Run>> runs = transcript(12000);
  runs.push_back({Run{"last", face(wxString::FromUTF8("Odd\x01" "Face"))}});
  wxRichTextBuffer whole;
  fill(whole, runs);
  ZtRichTextXMLHandler handler;
  SafeFileSave::FailureWatch watch;
  bool ok = true;
  const std::string bytes = saveToBytes(handler, whole, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ("ERROR_SAVE_XML_CHARACTER", watch.refusalKey());
  EXPECT_EQ(1u, watch.refusedCharacter());
}
