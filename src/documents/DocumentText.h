// The plain text of a document, as the toolkit's GetText gives it (paragraphs joined by
// LF), built with one allocation: the toolkit's own grows the text paragraph by paragraph,
// which takes a large share of a long transcript's save.
#pragma once

#include <wx/richtext/richtextbuffer.h>

namespace DocumentText {
wxString of(const wxRichTextParagraphLayoutBox& document);
}  // namespace DocumentText
