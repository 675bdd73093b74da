/*
 * Turns the speakers into a text block for an RTF file's document comment and reads them back.
 * build writes one line for each speaker, with the style as its difference from standardStyle, and
 * passes the lines through encodeBase64 and wrap; import goes back through findEncoded,
 * decodeBase64 and parseLine. The font and colour numbers in a line refer to the file's own
 * tables, so build must run before those are written out, and import needs the tables of the same
 * file. The only state kept between calls is the notice sink.
 */
#include "documents/SpeakerListing.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "core/TextConversions.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/RtfStyle.h"
#include "speakers/SpeakerManager.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <wx/log.h>

namespace SpeakerListing {

const char* const START_MARKER = "#SPEAKER_LIST_START#";
const char* const END_MARKER = "#SPEAKER_LIST_END#";
// Starts with END_MARKER itself, so findEncoded stops ahead of the escaped bytes.
const char* const END_LITERAL = "#SPEAKER_LIST_END#\\'0A \\'0D\n";

namespace {
// Other word processors keep 255 characters of a document comment; the two markers
// take 38 of them.
const size_t MAX_PREFIX_AND_TEXT = 217;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hexadecimal digits at pos, or -1.
int hexByte(const std::string& text, size_t pos) {
  if (pos + 2 > text.size()) return -1;
  int high = hexValue(text[pos]);
  int low = hexValue(text[pos + 1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}
}  // namespace

// The source pumps the whole input through while it is being constructed, so out is complete on
// return. Each filter owns the one attached to it, so nothing is deleted here; decodeBase64 works
// the same way.
std::string encodeBase64(const std::string& bytes) {
  std::string out;
  CryptoPP::StringSource source(
      bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(out), true, 72));
  return out;
}

std::string decodeBase64(const std::string& text) {
  std::string out;
  CryptoPP::StringSource source(text, true,
                                new CryptoPP::Base64Decoder(new CryptoPP::StringSink(out)));
  return out;
}

std::string wrap(const std::string& base64) { return START_MARKER + base64 + END_LITERAL; }

bool findEncoded(const std::string& text, std::string& encoded) {
  const std::string start(START_MARKER);
  size_t begin = text.find(start);
  size_t end = text.find(END_MARKER);
  if (begin == std::string::npos || end == std::string::npos) return false;
  begin += start.size();
  // An end marker before the start marker or directly after it is no listing. A listing of no
  // speakers still holds the LF that encodeBase64 writes, so it is found, and import then empties
  // the manager.
  if (end <= begin) return false;
  encoded = text.substr(begin, end - begin);
  return true;
}

// Takes over the font's properties when it is usable; otherwise leaves the style as it is.
void applyFont(wxRichTextAttr& style, const wxFont& font) {
  if (!font.IsOk()) return;
  style.SetFontFaceName(font.GetFaceName());
  style.SetFontSize(font.GetPointSize());
  style.SetFontWeight(font.GetWeight());
  style.SetFontStyle(font.GetStyle());
  style.SetFontUnderlined(font.GetUnderlined());
}

wxRichTextAttr standardStyle() {
  wxRichTextAttr style;
  applyFont(style, Fonts::SPEAKER_STANDARD_FONT);
  style.SetTextColour(*wxBLACK);
  return style;
}

wxRichTextAttr styleOf(const Speaker& speaker) {
  wxRichTextAttr style = standardStyle();
  // Laid over the standard style, so a speaker without a usable font keeps the standard one.
  applyFont(style, speaker.getFont());
  style.SetTextColour(speaker.getFontClr());
  return style;
}

bool parseLine(const std::string& line, Line& parsed) {
  // The last "=" splits, so a name may hold that character: "A=B=\b\fs28#ff8000" gives the name
  // "A=B", the words "\b\fs28" and the colour 255, 128, 0. The searches below start there, so a
  // "#" or backslash in the name is not taken for a colour or style.
  const size_t equals = line.rfind('=');
  if (equals == std::string::npos) return false;
  parsed = Line();
  parsed.name = line.substr(0, equals);
  const size_t hash = line.find('#', equals);
  const size_t backslash = line.find('\\', equals);
  if (backslash != std::string::npos && (hash == std::string::npos || backslash < hash))
    parsed.styleWords = line.substr(backslash, hash == std::string::npos
                                                   ? std::string::npos
                                                   : hash - backslash);
  if (hash != std::string::npos) {
    int red = hexByte(line, hash + 1);
    int green = hexByte(line, hash + 3);
    int blue = hexByte(line, hash + 5);
    // All or nothing: one unreadable pair leaves all three at 0.
    if (red >= 0 && green >= 0 && blue >= 0) {
      parsed.red = red;
      parsed.green = green;
      parsed.blue = blue;
    }
  }
  return true;
}

std::string encodeName(const std::string& name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '\n')
      c = NAME_LF;
    else if (c == '\r')
      c = NAME_CR;
  }
  return out;
}

std::string decodeName(const std::string& name) {
  std::string out(name);
  for (char& c : out) {
    if (c == NAME_LF)
      c = '\n';
    else if (c == NAME_CR)
      c = '\r';
  }
  return out;
}

bool tooLongForOtherProgrammes(const wxString& timestampPrefix, const std::string& base64) {
  // The limit is 255 less the 38 of the markers. A prefix of 10 passes it with 208 bytes of
  // Base64, line ends counted, but not with 207.
  return timestampPrefix.length() + base64.size() > MAX_PREFIX_AND_TEXT;
}

}  // namespace SpeakerListing

namespace {
// A static inside the function is made at the first call, so setNoticeSink works at whatever point
// of start-up it runs.
SpeakerListing::NoticeSink& noticeSink() {
  static SpeakerListing::NoticeSink sink;
  return sink;
}

}  // namespace

void SpeakerListing::setNoticeSink(NoticeSink sink) { noticeSink() = std::move(sink); }

std::string SpeakerListing::build(SpeakerManager& manager, fontMap& fonts,
                                  std::vector<wxColour>& colours, bool warn) {
  const wxRichTextAttr standard = SpeakerListing::standardStyle();
  std::string plain;
  {
    for (Speaker* speaker : manager.getKnownSpeakers()) {
      wxString diff = wxRichTextRTFHandler::getStyleDiff(SpeakerListing::styleOf(*speaker),
                                                         standard, fonts, colours);
      plain += SpeakerListing::encodeName(speaker->getName());
      plain += '=';
      plain += diff.utf8_str().data();
      // parseLine finds the colour by its "#", so the text added here has to begin with one.
      plain += speaker->getColor();
      plain += '\n';
    }
  }
  const std::string base64 = SpeakerListing::encodeBase64(plain);

  // The notice changes nothing in the result: a listing over the limit is still written whole.
  if (warn) {
    wxString prefix = "TS:" + (mainPrefs ? mainPrefs->GetPref("TIMESTAMP_FORMAT") : wxString());
    prefix += " ";
    if (SpeakerListing::tooLongForOtherProgrammes(prefix, base64)) {
      const wxString text = languagePrefs ? languagePrefs->GetPref("SPEAKERLIST_MAXLENGTH_WARN")
                                          : wxString();
      if (noticeSink())
        noticeSink()(text, "SPEAKERLIST_MAXLENGTH_WARN_HIDE");
      else
        wxLogMessage("Speaker listing longer than other word processors keep: %s", text);
    }
  }
  return SpeakerListing::wrap(base64);
}

void SpeakerListing::import(SpeakerManager& manager, const std::string& text, fontMap& fonts,
                            std::vector<wxColour>& colours) {
  std::string encoded;
  // Without a listing the manager keeps its speakers; past this point they are replaced, even when
  // no line can be read.
  if (!SpeakerListing::findEncoded(text, encoded)) return;
  const std::string plain = SpeakerListing::decodeBase64(encoded);
  manager.clearSpeakers();
  for (const std::string& line : splitNonEmptyLines(plain)) {
    SpeakerListing::Line parsed;
    if (!SpeakerListing::parseLine(line, parsed)) continue;
    // The stored words are relative to the style that build compared with, so a changed
    // standardStyle would alter the speakers read from existing files.
    wxRichTextAttr style = SpeakerListing::standardStyle();
    if (!parsed.styleWords.empty()) {
      // A speaker's sizes are stored as they are, never zoomed: the editor's zoom must not
      // reach them, or they would grow by it with every save and load.
      int smallest = -1;
      RtfStyle::applyWord(style, parsed.styleWords, RtfStyle::programSettings(0), fonts, colours,
                          smallest);
    }
    manager.createSpeaker(SpeakerListing::decodeName(parsed.name), parsed.red, parsed.green,
                          parsed.blue, style);
  }
}

