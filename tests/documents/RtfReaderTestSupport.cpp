/*
 * Backs the RTF reader tests with a document they fill from bytes and then read back. SetUp fixes
 * the basic font and routes the program's questions to the fixture's recorder before a load runs.
 * The reading methods walk the tree of doc from its direct children to the plain text runs in a
 * paragraph, where other objects add nothing.
 */
#include "RtfReaderTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

#include <wx/mstream.h>

namespace zt::test {

void RtfReaderTest::SetUp() {
  DocumentTest::SetUp();
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "DejaVu Sans:12:0:0:0");
  UserQuestions::install(&questions);
}

void RtfReaderTest::TearDown() {
  // The recorder is a member of the fixture, so its pointer is withdrawn before the fixture is
  // destroyed.
  UserQuestions::install(nullptr);
  DocumentTest::TearDown();
}

bool RtfReaderTest::load(const std::string& bytes) {
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return handler.LoadFile(&doc, stream);
}

bool RtfReaderTest::loadFixture(const std::string& name) { return load(fixture(name)); }

std::vector<wxString> RtfReaderTest::paragraphs() const {
  std::vector<wxString> texts;
  for (auto node = doc.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!paragraph) continue;
    wxString text;
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext())
      if (auto* run = wxDynamicCast(child->GetData(), wxRichTextPlainText)) text += run->GetText();
    texts.push_back(text);
  }
  return texts;
}

wxString RtfReaderTest::text() const {
  wxString joined;
  bool first = true;
  for (const wxString& paragraph : paragraphs()) {
    if (!first) joined += "\n";
    joined += paragraph;
    first = false;
  }
  return joined;
}

// The index counts the direct children of doc from 0, and the child it picks must be a paragraph;
// an index past the end gives an empty list. The pointers belong to doc, so use them before the
// next load replaces its content.
std::vector<wxRichTextPlainText*> RtfReaderTest::runs(size_t index) const {
  std::vector<wxRichTextPlainText*> found;
  size_t at = 0;
  for (auto node = doc.GetChildren().GetFirst(); node; node = node->GetNext(), ++at) {
    if (at != index) continue;
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext())
      if (auto* run = wxDynamicCast(child->GetData(), wxRichTextPlainText)) found.push_back(run);
  }
  return found;
}

wxRichTextAttr RtfReaderTest::styleOf(const wxString& part) const {
  for (auto node = doc.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!paragraph) continue;
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
      auto* run = wxDynamicCast(child->GetData(), wxRichTextPlainText);
      if (run && run->GetText().Contains(part)) return run->GetAttributes();
    }
  }
  // Fails the test without stopping it, so the caller still gets a default style.
  ADD_FAILURE() << "no run holds " << part.utf8_str();
  return wxRichTextAttr();
}

}  // namespace zt::test
