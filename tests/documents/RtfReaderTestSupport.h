// Shared set-up of the RTF reader tests: loads bytes through the program's RTF handler
// into a document of the test's own, answers the page-width question and records the
// questions and notices the load shows, and reads back paragraphs and runs.
#pragma once

#include "DocumentTestSupport.h"

#include "core/UserQuestions.h"
#include "documents/RichTextRTFHandler.h"

#include <string>
#include <vector>
#include <wx/richtext/richtextbuffer.h>

namespace zt::test {

// Answers every yes/no question with a fixed answer and records what was asked.
class RecordingQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString& text) override {
    questions.push_back(text);
    return answer;
  }
  int notify(wxWindow*, const wxString& text) override {
    notices.push_back(text);
    return MESSAGE_ID_OK;
  }

  int answer = MESSAGE_ID_YES;
  std::vector<wxString> questions;
  std::vector<wxString> notices;
};

class RtfReaderTest : public DocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the bytes through the handler into doc; the handler's result.
  bool load(const std::string& bytes);
  bool loadFixture(const std::string& name);

  // The text of each paragraph of doc (line breaks as the toolkit's character 29).
  std::vector<wxString> paragraphs() const;
  // The whole text of doc, paragraphs joined by "\n".
  wxString text() const;
  // The text runs of one paragraph of doc.
  std::vector<wxRichTextPlainText*> runs(size_t paragraph) const;
  // The attributes of the first run whose text contains part.
  wxRichTextAttr styleOf(const wxString& part) const;

  wxRichTextRTFHandler handler;
  wxRichTextBuffer doc;
  RecordingQuestions questions;
};

}  // namespace zt::test
