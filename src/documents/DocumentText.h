// The plain text of a document, as the toolkit's GetText gives it (paragraphs joined by
// LF), built with one allocation: the toolkit's own grows the text paragraph by paragraph,
// which takes a large share of a long transcript's save.
#pragma once

#include <wx/richtext/richtextbuffer.h>

#include <string>

namespace DocumentText {
wxString of(const wxRichTextParagraphLayoutBox& document);
// The same text as the toolkit converts it to UTF-8, encoded run by run straight into one
// string.
std::string utf8Of(const wxRichTextParagraphLayoutBox& document);
}  // namespace DocumentText
