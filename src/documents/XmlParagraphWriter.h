// Writes a transcript paragraph as the toolkit's XML export writes it, byte for byte, for
// what the editor's paragraphs hold: plain-text runs with their attributes. The toolkit
// converts and writes every fragment, entity and tag as a string of its own (seconds for
// a long transcript); this appends to one buffer. Anything else (images, fields, tables,
// properties, an attribute text that would not convert cleanly) is left to the toolkit.
#pragma once

#include <string>

class wxRichTextObject;

namespace XmlParagraphWriter {

// Appends `paragraph` at nesting `level` to `out`, or returns false and appends nothing
// when it holds more than plain-text runs.
bool append(std::string& out, wxRichTextObject* paragraph, int level);

}  // namespace XmlParagraphWriter
