// Shared set-up of the transcript-file and speaker tests: fresh preference stores with
// the settings the handlers read, the shared fonts, an empty speaker list, a memo
// document of the test's own, and small builders for rich-text documents.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/richtext/richtextbuffer.h>

class PreferenceManager;

namespace zt::test {

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A run of text with its own attributes (no attributes: the paragraph's style).
  struct Run {
    wxString text;
    wxRichTextAttr attr;
  };

  // The basic style used by the golden files: "Liberation Serif", 12 pt, black.
  static wxRichTextAttr basicStyle();
  // Character attributes on top of the basic style.
  static wxRichTextAttr bold();
  static wxRichTextAttr coloured(const wxColour& colour);
  static wxRichTextAttr sized(int points);
  static wxRichTextAttr face(const wxString& faceName);

  // Fills buffer with one paragraph per entry, each of the given runs.
  static void fill(wxRichTextBuffer& buffer, const std::vector<std::vector<Run>>& paragraphs);
  // One paragraph per line, each a single run without attributes of its own.
  static void fillText(wxRichTextBuffer& buffer, const std::vector<wxString>& paragraphs);

  // Runs the handler's stream save; returns the bytes, and whether it reported success.
  static std::string saveToBytes(wxRichTextFileHandler& handler, wxRichTextBuffer& buffer,
                                 bool* ok = nullptr);

  wxRichTextBuffer memo;
};

// A test's view of text it wrote: the bytes of a fixture in tests/data/documents.
std::string fixture(const std::string& name);

// Writes actual next to the build for a failing golden comparison, so the difference
// can be inspected; returns the path.
std::string keepActual(const std::string& name, const std::string& bytes);

}  // namespace zt::test
