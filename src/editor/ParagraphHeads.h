// The numbered paragraphs of an editor's text (the numbering of numberParagraphs) with only
// the first bytes of each, read straight from the buffer's runs. Deciding which speaker a
// paragraph belongs to needs a name's length and one byte more; a UTF-8 copy of a long
// transcript's whole text and its numbering took tens of milliseconds each time a speaker
// was renamed or restyled. Free function; user-interface thread only.
#pragma once

#include "editor/ParagraphNumbering.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class wxRichTextParagraphLayoutBox;

struct ParagraphHeads {
  // The heads one after another.
  std::string text;
  // As numberParagraphs numbers the box's text as UTF-8 (DocumentText::utf8Of), except
  // that byteStart and byteLength give each paragraph's head in `text`: its first
  // `headBytes` bytes, or all of it when shorter (a character may be cut in two there).
  std::vector<NumberedParagraph> paragraphs;
};

// `passed`, when given, hears every few paragraphs how many of how many are read (it may
// let the windows paint: the buffer is only read).
ParagraphHeads readParagraphHeads(
    const wxRichTextParagraphLayoutBox& box, size_t headBytes,
    const std::function<void(size_t done, size_t count)>& passed = {});
