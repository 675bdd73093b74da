// The speaker listing that RTF transcripts carry in their document information: every
// speaker's name, style (as RTF control words relative to the standard speaker style,
// numbered against the file's own font and colour tables) and colour, one line each,
// Base64-encoded between "#SPEAKER_LIST_START#" and "#SPEAKER_LIST_END#".
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <wx/richtext/richtextbuffer.h>

#include "documents/RtfTables.h"

class Speaker;
class SpeakerManager;

namespace SpeakerListing {

// The listing of the manager's current speakers for an RTF file whose tables are fonts and
// colours (faces and colours the speakers use are entered into them). With warn set, a
// listing too long for other word processors shows a notice.
std::string build(SpeakerManager& manager, fontMap& fonts, std::vector<wxColour>& colours,
                  bool warn);
// When text holds a speaker listing, replaces all of the manager's speakers with the
// listed ones.
void import(SpeakerManager& manager, const std::string& text, fontMap& fonts,
            std::vector<wxColour>& colours);

// Where the listing-length notice goes: (text, hide key). Start-up connects the program's
// notification dialog; without a sink the notice is only logged.
using NoticeSink = std::function<void(const wxString& text, const wxString& hideKey)>;
void setNoticeSink(NoticeSink sink);

extern const char* const START_MARKER;  // "#SPEAKER_LIST_START#"
extern const char* const END_MARKER;    // "#SPEAKER_LIST_END#"
// What follows the Base64 text: the end marker, two escaped line-end bytes and an LF.
extern const char* const END_LITERAL;

// Standard Base64 with "=" padding, an LF after every 72 characters when more follow
// and an LF at the end ("\n" alone for empty input).
std::string encodeBase64(const std::string& bytes);
// Decodes Base64, skipping every byte outside the alphabet; a trailing group too short
// for a whole byte is dropped.
std::string decodeBase64(const std::string& text);

// The whole listing block around an encoded plain listing.
std::string wrap(const std::string& base64);

// The text between the markers, when text holds a listing with at least one byte
// between them; false otherwise.
bool findEncoded(const std::string& text, std::string& encoded);

// The style a speaker is compared against: SPEAKER_STANDARD_FONT in black.
wxRichTextAttr standardStyle();
// A speaker's font and font colour as a style of the same kind.
wxRichTextAttr styleOf(const Speaker& speaker);

// One line of a decoded listing.
struct Line {
  std::string name;
  std::string styleWords;  // from the first backslash after the last "=" up to "#"
  int red = 0;
  int green = 0;
  int blue = 0;
};
// Splits a listing line at its last "=": false for a line without "=". A colour part
// that is missing or not hexadecimal reads as black.
bool parseLine(const std::string& line, Line& parsed);

// Line ends inside a speaker's name, which would end the name's line of the listing,
// stand as two control characters that no name is typed with; decodeName takes them
// back. Listings of names without line ends are unchanged.
constexpr char NAME_LF = '\x1e';
constexpr char NAME_CR = '\x1f';
std::string encodeName(const std::string& name);
std::string decodeName(const std::string& name);

// Whether the prefix and the Base64 text together pass the length that other word
// processors keep of a document comment.
bool tooLongForOtherProgrammes(const wxString& timestampPrefix, const std::string& base64);

}  // namespace SpeakerListing
