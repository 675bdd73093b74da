// The paragraph numbering that the speaker assignments, the margin numbers and the
// paragraph-time estimates share: the transcript's text is cut at every CR and every LF
// (each one character, so CR LF leaves an empty piece) and the non-empty pieces are
// numbered from 1. Works on the UTF-8 form of the text and gives each paragraph both its
// byte range and its character position in the editor. Pure; any thread.
#pragma once

#include <string>
#include <vector>

struct NumberedParagraph {
  int number = 0;          // 1, 2, 3 ... among the non-empty paragraphs
  size_t byteStart = 0;    // in the UTF-8 text
  size_t byteLength = 0;   // without the line end
  long charStart = 0;      // character position of the first character in the editor
  long charLength = 0;     // characters, without the line end
};

// The non-empty paragraphs of the UTF-8 text, in text order.
std::vector<NumberedParagraph> numberParagraphs(const std::string& utf8Text);
