// The state of one call of the RTF reading loop (private to RtfDocumentReader): the bytes
// it reads, the buffer it fills, the group stack it shares with a nested memo read, the
// pending text and the run and paragraph it is filling.
#pragma once

#include "documents/RtfDocumentReader.h"
#include "documents/RtfTokenizer.h"

struct RtfDocumentReader::Call {
  Call(RtfByteSource& bytes, wxRichTextBuffer& target, BlockStack& blocks)
      : source(bytes), buffer(target), stack(blocks), floor(blocks.size()) {}

  RTFBlock& top() { return stack.back(); }
  // The top's style may differ from the one the open run was made with.
  void styleChanged() { ++styleVersion; }

  RtfByteSource& source;
  wxRichTextBuffer& buffer;
  BlockStack& stack;
  size_t floor;  // entries below this belong to an enclosing call

  wxString pending;  // characters read since the last flush
  long defaultFont = -1;
  wxRichTextParagraph* paragraph = nullptr;

  // The run being filled, its text so far and the style version it was made with.
  wxRichTextPlainText* run = nullptr;
  wxString runText;
  unsigned long runVersion = 0;
  unsigned long styleVersion = 1;

  int skip = 0;               // fallback characters still due after a \u
  bool cellPending = false;   // a table cell ended: a tab goes before the next text
  bool footnoteOpened = false;  // "[" just written: blanks and tabs before the note's text go
  size_t overflow = 0;              // groups opened beyond MAX_GROUP_DEPTH
  unsigned char pendingLead = 0;    // lead byte of a double-byte character
  unsigned char leadForEscape = 0;  // the lead byte handed to the escape just read
  wxUint32 highSurrogate = 0;       // first half of a pair written as two \u words
};
