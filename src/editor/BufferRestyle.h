// Changes spread over many paragraphs of an editor's buffer (a speaker's name rewritten or
// restyled wherever it begins a paragraph), made in one walk over the paragraphs and
// straight in their runs. The toolkit's own Remove, WriteText and SetStyle each look
// their paragraph up from the start of the text and renumber every paragraph behind it:
// over the thousands of places of a long transcript that grew with the square of its
// length. Nothing here records undo or lays out: callers keep their own undo step and lay
// out the changed range afterwards. Free functions; user-interface thread only.
#pragma once

#include <vector>

#include <wx/richtext/richtextbuffer.h>

namespace BufferRestyle {

// The paragraph holding each of the text positions (ascending), found in one walk; null
// for a position past the text.
std::vector<wxRichTextParagraph*> paragraphsAt(wxRichTextParagraphLayoutBox& box,
                                               const std::vector<long>& positions);

// Replaces `length` characters at each position (ascending, each replaced part inside one
// paragraph, none overlapping) by `text`, which takes the character style of the first
// character it replaces (or of the one before, with nothing replaced). Renumbers the text
// once at the end. Returns the range the changed paragraphs now cover (wxRICHTEXT_NONE
// when nothing changed); `changed`, when given, receives those paragraphs in text order.
wxRichTextRange replaceAt(wxRichTextParagraphLayoutBox& box, const std::vector<long>& positions,
                          long length, const wxString& text,
                          std::vector<wxRichTextParagraph*>* changed = nullptr);

// Applies a character style to each range (ascending, each inside one paragraph, the end
// included as in the toolkit's ranges), merged into each run as the toolkit's SetStyle
// merges it. Returns the range the changed paragraphs cover (wxRICHTEXT_NONE: none);
// `changed`, when given, receives those paragraphs in text order.
wxRichTextRange styleRanges(wxRichTextParagraphLayoutBox& box,
                            const std::vector<wxRichTextRange>& ranges,
                            const wxRichTextAttr& style,
                            std::vector<wxRichTextParagraph*>* changed = nullptr);

}  // namespace BufferRestyle
