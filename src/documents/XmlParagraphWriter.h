// Writes a transcript paragraph as the toolkit's XML export writes it, byte for byte, for
// what the editor's paragraphs hold: plain-text runs with their attributes. The toolkit
// converts and writes every fragment, entity and tag as a string of its own (seconds for
// a long transcript); this appends to one buffer, and builds the toolkit's attribute text
// once for each of the few styles a transcript repeats. Anything else (images, fields,
// tables, properties, an attribute text that would not convert cleanly) is left to the
// toolkit. One writer per document.
#pragma once

#include <string>
#include <utility>
#include <vector>
#include <wx/richtext/richtextbuffer.h>

class XmlParagraphWriter {
 public:
  // Appends `paragraph` at nesting `level` to `out`, or returns false and appends nothing
  // when it holds more than plain-text runs.
  bool append(std::string& out, wxRichTextObject* paragraph, int level);

 private:
  // The toolkit's attribute text of `object` as UTF-8, valid until the next call; null
  // when the conversion could lose something (an unpaired surrogate or a NUL), which the
  // toolkit handles its way.
  const std::string* attributeText(wxRichTextObject* object, bool isParagraph);

  using StyleText = std::pair<wxRichTextAttr, std::string>;
  std::vector<StyleText> paragraphStyles;
  std::vector<StyleText> runStyles;
};
