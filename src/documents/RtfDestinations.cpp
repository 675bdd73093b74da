// The groups and markers of an RTF file that the reader hands to readers of their own:
// the font table with the page-width check, the colour table, the document information
// (time-stamp format and speaker listing), fields (time stamps in HYPERLINK fields of
// other transcription programs) and the memo block.
#include "documents/RtfDocumentReader.h"

#include "core/MessageIds.h"
#include "documents/RtfCodePage.h"
#include "documents/RtfReaderCall.h"
#include "documents/RtfText.h"
#include "documents/RtfTokenizer.h"
#include "timemodel/TimestampUtils.h"

#include <climits>
#include <cstring>
#include <string_view>
#include <wx/log.h>

using RtfTokenizer::numberAfter;
using RtfTokenizer::sameWord;
using RtfTokenizer::startsWith;

namespace {
const char MEMO_START_REST[] = "##comment_start###";  // after the "#" already read
const char MEMO_END[] = "###comment_end###";
const char MEMO_SEPARATOR[] = "{\\sa430\\par  {\\*\\ignpara}}";

wxString latin1(const std::string& bytes) {
  return wxString::From8BitData(bytes.data(), bytes.size());
}

std::string latin1ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool isEscapedByte(int c) { return c == '\\' || c == '{' || c == '}'; }

bool isDigitAt(const std::string& word, size_t pos) {
  return pos < word.size() && word[pos] >= '0' && word[pos] <= '9';
}

// Matches one field of "h:m:s-t" at pos (two digits, or one when the rest then fails to
// match with two) and the fields after it; the numbers go to values.
bool matchTimeFrom(const std::string& word, size_t pos, int field, long values[4]) {
  static const char separators[] = {':', ':', '-'};
  size_t digits = 0;
  while (digits < 2 && isDigitAt(word, pos + digits)) ++digits;
  for (size_t length = digits; length > 0; --length) {
    const size_t end = pos + length;
    long number = 0;
    for (size_t i = pos; i < end; ++i) number = number * 10 + (word[i] - '0');
    values[field] = number;
    if (field == 3) return true;
    if (end < word.size() && word[end] == separators[field] &&
        matchTimeFrom(word, end + 1, field + 1, values))
      return true;
  }
  return false;
}

// The first place in the word that reads as a time of other transcription programs'
// HYPERLINK fields, "(([0-9]{1,2}):){2}([0-9]{1,2})-([0-9]{1,2})", in milliseconds (the
// last number counts tenths). The numbers come from the digits of the match, so quotes
// or other text around it change nothing.
bool timeInWord(const std::string& word, long& ms) {
  long values[4] = {0, 0, 0, 0};
  for (size_t start = 0; start < word.size(); ++start) {
    if (matchTimeFrom(word, start, 0, values)) {
      ms = values[0] * 3600000L + values[1] * 60000L + values[2] * 1000L + values[3] * 100L;
      return true;
    }
  }
  return false;
}
}  // namespace

bool RtfDocumentReader::isUsableTimestampFormat(const wxString& format) {
  static const wxString separators = ",.:;-_/(){}[]<>#";
  if (format.IsEmpty() || format.length() > 32) return false;
  bool token = false;
  for (wxUniChar c : format) {
    if (c == 'H' || c == 'M' || c == 'S' || c == 'm')
      token = true;
    else if (separators.Find(c) == wxNOT_FOUND)
      return false;
  }
  return token;
}

int RtfDocumentReader::ignoreCase(RtfByteSource& source) {
  long count = 0;
  while (!source.atEnd()) {
    const unsigned char byte = source.get();
    if (byte == '\\') {
      // A word is read whole, so that the data of "\binN" is passed over; any other
      // byte after the backslash is escaped: "\{" and "\}" are text, not group marks.
      const int next = source.peek();
      if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))
        RtfTokenizer::readTag(source);
      else if (next >= 0)
        source.get();
    } else if (byte == '{') {
      ++count;
    } else if (byte == '}') {
      if (--count == -1) return -1;
    }
  }
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

bool RtfDocumentReader::readFontTable(RtfByteSource& source) {
  fonts.clear();
  fontCodePages.clear();
  int number = 0;
  long depth = 0;
  wxString name;
  while (!source.atEnd()) {
    const unsigned char byte = source.get();
    if (byte == ';') {
      fonts[number] = name;
      name.clear();
    } else if (byte == '\\') {
      // The writer escapes backslashes and braces in face names.
      if (isEscapedByte(source.peek())) {
        name += wxUniChar(static_cast<wxUint32>(source.get()));
        continue;
      }
      const RtfToken token = RtfTokenizer::readTag(source);
      const long n = token.param;
      if (token.id == RtfWordId::F && token.hasParam) {
        number = static_cast<int>(n);
        name.clear();
      } else if (token.id == RtfWordId::IGNORABLE) {
        depth += ignoreCase(source);
      } else if (token.hasParam && token.name == "fcharset") {
        // The code page of the escaped bytes written in this font; a code page named
        // by \cpg wins over the character set.
        const long page = RtfCodePage::forCharset(n);
        if (page != 0 && !fontCodePages.count(number)) fontCodePages[number] = page;
      } else if (token.hasParam && token.name == "cpg") {
        if (RtfCodePage::isKnown(n)) fontCodePages[number] = n;
      } else if (token.id == RtfWordId::UNICODE_CHAR && token.hasParam && n >= 0) {
        // A face name character beyond ISO-8859-1; its one-byte fallback follows as
        // an escape, which this reader drops like every other escape here.
        if (n > 0 && n <= 0x10FFFF && (n < 0xD800 || n > 0xDFFF))
          name += wxUniChar(static_cast<wxUint32>(n));
      }
      if (depth < 0) return true;
    } else if (byte == '{') {
      ++depth;
    } else if (byte == '}') {
      --depth;
      name.clear();
      if (depth < 0) return true;
    } else if (byte >= 32) {
      name += wxUniChar(static_cast<wxUint32>(byte));  // ISO-8859-1
    }
  }
  return false;
}

void RtfDocumentReader::checkPageWidth(RtfByteSource& source) {
  // One question per load at most; the scan below reads the rest of the file.
  if (pageWidthChecked) return;
  pageWidthChecked = true;
  const bool fileFixed = isFixedWith(source);
  const bool settingFixed = host.fixedPageWidth();
  if (settingFixed && !fileFixed) {
    if (host.askPageWidth(RtfReaderHost::PageWidthQuestion::CONVERT_ON_OPEN) == MESSAGE_ID_NO)
      host.setFixedPageWidth(false);
  } else if (!settingFixed && fileFixed) {
    if (host.askPageWidth(RtfReaderHost::PageWidthQuestion::ENABLE_ON_OPEN) == MESSAGE_ID_YES)
      host.setFixedPageWidth(true);
  }
  // The rest of the file follows the answer.
  refreshStyleSettings();
}

bool RtfDocumentReader::isFixedWith(RtfByteSource& source) {
  if (fonts.size() != 1) return false;
  if (!host.isFixedPitch(fonts.begin()->second)) return false;
  const long mono = host.monoFont().pointSize;
  const size_t mark = source.position();
  bool fixed = true;
  while (!source.atEnd()) {
    if (source.get() != '\\') continue;
    if (isEscapedByte(source.peek())) {
      source.get();
      continue;
    }
    const RtfToken token = RtfTokenizer::readTag(source);
    if (token.id == RtfWordId::FS && token.hasParam && token.param / 2 != mono) {
      fixed = false;
      break;
    }
  }
  source.seek(mark);
  return fixed;
}

bool RtfDocumentReader::readColourTable(RtfByteSource& source, const wxColour& automatic) {
  colours.clear();
  long red = -1, green = -1, blue = -1;
  if (source.peek() == ';') {
    // A leading empty entry is RTF's automatic colour: the basic style's black.
    colours.push_back(automatic);
    source.get();
  }
  long depth = 0;
  while (!source.atEnd()) {
    const unsigned char byte = source.get();
    if (byte == '\\') {
      const RtfToken token = RtfTokenizer::readTag(source);
      if (token.hasParam) {
        if (token.name == "red")
          red = token.param;
        else if (token.name == "green")
          green = token.param;
        else if (token.name == "blue")
          blue = token.param;
      }
    } else if (byte == '{') {
      ++depth;
    } else if (byte == '}') {
      --depth;
    }
    if (red >= 0 && green >= 0 && blue >= 0) {
      colours.emplace_back(static_cast<unsigned char>(red % 256),
                           static_cast<unsigned char>(green % 256),
                           static_cast<unsigned char>(blue % 256));
      red = green = blue = -1;
    }
    if (depth == -1) return true;
  }
  return false;
}

bool RtfDocumentReader::extractInfos(RtfByteSource& source) {
  static const char DOCCOMM[] = "\\doccomm";
  const size_t doccommLength = sizeof DOCCOMM - 1;
  std::string text;
  long depth = 0;
  bool consumed = false;
  // The document comment's part of the text: the time-stamp format is read there only,
  // never from a title or subject that happens to hold "TS:".
  long commentDepth = -1;
  size_t commentBegin = std::string::npos;
  size_t commentEnd = std::string::npos;
  while (!source.atEnd()) {
    const unsigned char byte = source.get();
    if (byte == '\\') {
      if (source.lookingAt("bin", 3)) {
        const size_t word = source.position();
        if (RtfTokenizer::readTag(source).id == RtfWordId::BIN) continue;  // data, no text
        source.seek(word);
      }
      // A backslash escapes the next byte, which stays in the text with it.
      text += '\\';
      if (!source.atEnd()) text += static_cast<char>(source.get());
    } else if (byte == '{') {
      ++depth;
      if (commentBegin == std::string::npos && source.lookingAt(DOCCOMM, doccommLength)) {
        const size_t after = source.position() + doccommLength;
        const int next = after < source.endPosition() ? source.data()[after] : -1;
        if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) {
          text.append(DOCCOMM, doccommLength);
          source.skip(doccommLength);
          if (source.peek() == ' ') {
            source.get();
            text += ' ';
          }
          commentDepth = depth;
          commentBegin = text.size();
        }
      }
    } else if (byte == '}') {
      if (depth == commentDepth && commentEnd == std::string::npos) commentEnd = text.size();
      if (depth == 0) {
        consumed = true;
        break;
      }
      --depth;
    } else {
      text += static_cast<char>(byte);
    }
  }

  const std::string comment =
      commentBegin == std::string::npos
          ? std::string()
          : text.substr(commentBegin, commentEnd == std::string::npos ? std::string::npos
                                                                       : commentEnd - commentBegin);
  const size_t marker = comment.find("TS:");
  if (marker != std::string::npos) {
    const size_t start = marker + 3;
    const size_t blank = comment.find(' ', start);
    const std::string raw =
        comment.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    const wxString format = RtfText::unescapeHeadText(latin1(raw));
    if (isUsableTimestampFormat(format)) {
      timestampFormat = format;
    } else if (!format.IsEmpty()) {
      // A format like "e" would make every letter e a time stamp, and a save without
      // stamps would then delete them all: the current format stays.
      wxLogWarning("Time-stamp format of the file not used: %s", format);
      rejectedFormat = format;
    }
  }
  host.importSpeakers(latin1ToUtf8(text), fonts, colours);
  return consumed;
}

bool RtfDocumentReader::readField(RtfByteSource& source, wxString& result) {
  bool hyperlink = false;
  long depth = 0;
  std::string word;
  while (!source.atEnd()) {
    const unsigned char byte = source.get();
    if (byte == '\\') {
      if (isEscapedByte(source.peek())) {
        word += static_cast<char>(source.get());
        continue;
      }
      RtfTokenizer::readTag(source);
      word.clear();
    } else if (byte == '{') {
      ++depth;
      word.clear();
    } else if (byte == ' ' || byte == '}') {
      long ms = 0;
      if (sameWord(word, "hyperlink")) {
        hyperlink = true;
      } else if (hyperlink && timeInWord(word, ms)) {
        result += timeToString(ms, "#HH:MM:SS-m#");
        wxLogVerbose("HYPERLINK FOUND - CONVERT %s TO %s", latin1(word), result);
      }
      if (byte == '}') --depth;
      word.clear();
      if (depth == -1) return true;
    } else {
      word += static_cast<char>(byte);
    }
  }
  return false;
}

void RtfDocumentReader::filterEmptyParagraphAfterCommentEnd(RtfByteSource& source) {
  const size_t length = sizeof MEMO_SEPARATOR - 1;
  if (source.lookingAt(MEMO_SEPARATOR, length)) source.skip(length);
}

bool RtfDocumentReader::readSpecialContent(Call& call) {
  // Memo blocks do not nest: a marker inside the memo is text.
  if (readingMemo) return false;
  RtfByteSource& source = call.source;
  if (!source.lookingAt(MEMO_START_REST, sizeof MEMO_START_REST - 1)) return false;
  source.skip(sizeof MEMO_START_REST - 1);

  const size_t begin = source.position();
  const size_t end = source.endPosition();
  const std::string_view rest(source.data() + begin, end - begin);
  const size_t found = rest.find(MEMO_END);
  const size_t memoEnd = found == std::string_view::npos ? end : begin + found;
  if (found == std::string_view::npos) {
    source.seek(end);
  } else {
    source.seek(memoEnd + sizeof MEMO_END - 1);
    filterEmptyParagraphAfterCommentEnd(source);
  }

  // The memo is read without the editor's zoom, into a document of its own, on the
  // transcript's stack; its first entry stays there for the transcript that follows.
  wxRichTextBuffer document;
  const int offset = host.fontSizeOffset();
  host.setFontSizeOffset(0);
  const size_t memoFloor = call.stack.size();
  RtfByteSource memoSource(source.data(), begin, memoEnd);
  readingMemo = true;
  readRTFStream(memoSource, document, call.stack);
  readingMemo = false;
  host.setFontSizeOffset(offset);
  refreshStyleSettings();

  call.stack.erase(call.stack.begin() + static_cast<std::ptrdiff_t>(memoFloor) + 1,
                   call.stack.end());
  wxRichTextAttr& style = call.top().style;
  if (style.HasFontSize()) style.SetFontSize(style.GetFontSize() + offset);
  call.styleChanged();

  document.UpdateRanges();
  if (wxRichTextBuffer* memo = host.memo()) {
    memo->Copy(document);
    host.memoReplaced();
  }
  return true;
}
