// The time typed into the go-to-time dialog: "[+|-]H:M:S", fields counted from the right
// (S, M:S, H:M:S; a bare number means minutes). A leading "+" or "-" asks for a jump
// forward or back from the current position; any other text is an absolute time in
// transcript time, which has the user's time offset taken out to become media time.
// No windows, no settings store: the dialog reads the offset and hands it in.
#pragma once

#include <wx/string.h>

// The highest distance or time a parse gives (about 596 hours). Any number of digits
// saturates here, so the media window's own arithmetic never overflows and clamps to the
// media's end.
constexpr long MAX_JUMP_MS = 2147483647L;

// The user's time offset as the three settings hold it.
struct JumpTimeOffset {
  bool enabled = false;   // "OFFSET" reads 1
  bool negative = false;  // "OFFSET_NEG" reads 1: transcript time = media time - ms
  long ms = 0;            // "OFFSET_TIME"
};

struct JumpRequest {
  enum Kind { ABSOLUTE, FORWARD, REWIND };
  Kind kind = ABSOLUTE;
  // FORWARD / REWIND: the distance (0 asks for the accelerating step). ABSOLUTE: the media
  // time, the offset taken out; it may be negative (the media window clamps it to 0).
  long ms = 0;
};

// Never fails: white space around the text is ignored, signs count only in front and are
// removed everywhere, a field is the value of its leading digits (none: 0), fields left
// of hours are ignored, and an empty field after a trailing ":" does not count.
JumpRequest parseJumpTime(const wxString& text, const JumpTimeOffset& offset);
