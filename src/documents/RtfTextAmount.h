// How much text an RTF file holds, counted in one quick pass over its bytes before it is
// read: each character of text (a plain byte, an escape, a Unicode character with its
// fallback skipped) and each paragraph or line end counts one; control words, groups that
// hold no text (font, colour and style tables, document information, pictures, every
// "\*" group) and binary data count nothing. The count is close to the characters the
// reader would make, and costs no memory, so a file with too much text can be refused
// before anything is built from it.
#pragma once

#include <cstddef>
#include <string_view>

// The characters of text in `rtf`; counting stops once it passes `stopAfter`.
std::size_t rtfTextAmount(std::string_view rtf, std::size_t stopAfter);
