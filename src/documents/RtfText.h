// How text is written into the program's RTF dialect, shared by the writer and the
// reader so that what one escapes the other can take back.
#pragma once

#include <string>
#include <wx/string.h>

namespace RtfText {

// Whether the reader takes the character back from a run's text: every Unicode scalar
// value except NUL, CR and LF (paragraph ends are the writer's own).
bool canCarry(wxUint32 code);

// Appends the text of a run, escaped for the body of the file, so that the reader takes
// every character back as itself: tab as "\tab ", the toolkit's line break (29) as
// "\line " and LF, "\", "{" and "}" behind a backslash, printable ASCII as it is,
// 160-255 as "\'hh" (code page 1252 agrees with Latin-1 there), anything else (control
// characters, 128-159, above 255) as "\u<code>\'3f" (full code, one "?" fallback byte).
// A "#" that begins the text of a memo marker ("###comment_...") is written as "\'23", so
// that text never reads back as the memo block's start or end. Returns 0, or the first
// character that cannot be carried (see canCarry), in which case `out` holds a part.
wxUint32 appendEscapedRunText(std::string& out, const wxString& text);

// Text that stands unescaped in the head of the file (a face name in the font table,
// the time-stamp format in the document information) written as bytes: ISO-8859-1
// characters as they are, except "\", "{" and "}", which would break the group
// structure and so go behind a backslash; control characters, DEL, ";" (which ends a
// face name) and characters above 255 as "\u<code>\'3f".
std::string escapeHeadText(const wxString& text);

// The inverse of escapeHeadText for text taken from the head of a file: "\\", "\{"
// and "\}" give the character, "\u<code>" gives that character and drops one fallback
// ("\'3f" or a single byte); any other backslash stays as it is.
wxString unescapeHeadText(const wxString& text);

}  // namespace RtfText
