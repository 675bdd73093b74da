// The reading loop of the RTF reader: bytes, groups, escapes and the plain control words.
#include "documents/RtfDocumentReader.h"

#include "documents/FontAttr.h"
#include "documents/RtfCodePage.h"
#include "documents/RtfReaderCall.h"
#include "documents/RtfTokenizer.h"
#include "timemodel/TimestampUtils.h"

#include <wx/log.h>

using RtfTokenizer::numberAfter;
using RtfTokenizer::sameWord;
using RtfTokenizer::startsWith;

namespace {
const wxUint32 LINE_BREAK = static_cast<wxUint32>(wxRichTextLineBreakChar);

wxString latin1(const std::string& bytes) {
  return wxString::From8BitData(bytes.data(), bytes.size());
}

// Whether the word is "u" followed by digits only (at least one), after an optional
// minus sign when negative is allowed.
bool isUnicodeWord(const std::string& word, bool& negative) {
  if (word.size() < 2 || word[0] != 'u') return false;
  size_t i = 1;
  negative = word[1] == '-';
  if (negative) ++i;
  if (i >= word.size()) return false;
  for (; i < word.size(); ++i)
    if (word[i] < '0' || word[i] > '9') return false;
  return true;
}

// Groups whose content is never text: ignorable destinations, the style sheet, list
// numbers (the reader numbers nothing), pictures and embedded objects, and field
// instructions written without the "\*" mark.
bool isSkippedGroupWord(const std::string& word) {
  return word == "*" || sameWord(word, "stylesheet") || sameWord(word, "listtext") ||
         sameWord(word, "pict") || sameWord(word, "object") || sameWord(word, "nonshppict") ||
         sameWord(word, "fldinst");
}

// Sets every font property of the style, so that each is marked set.
void applyFont(wxRichTextAttr& style, const RtfFont& font) {
  style.SetFontFaceName(font.face);
  style.SetFontSize(font.pointSize);
  style.SetFontWeight(font.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  style.SetFontStyle(font.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  style.SetFontUnderlined(font.underlined);
}
}  // namespace

RtfDocumentReader::RtfDocumentReader(RtfReaderHost& readerHost) : host(readerHost) {
  selectCodePage(1252);
}

RtfDocumentReader::~RtfDocumentReader() = default;

void RtfDocumentReader::selectCodePage(long number) {
  // Each code page builds its table once per load; unknown numbers all share 1252's.
  if (!RtfCodePage::isKnown(number)) number = 1252;
  auto found = codePages.find(number);
  if (found == codePages.end()) {
    auto page = std::make_unique<RtfCodePage>(number);
    const long used = page->number();
    found = codePages.find(used);
    if (found == codePages.end()) found = codePages.emplace(used, std::move(page)).first;
  }
  codePage = found->second.get();
}

bool RtfDocumentReader::readAll(wxInputStream& stream, std::string& bytes) {
  bytes.clear();
  if (!stream.IsOk()) return false;
  char chunk[65536];
  while (true) {
    stream.Read(chunk, sizeof chunk);
    const size_t got = stream.LastRead();
    bytes.append(chunk, got);
    if (stream.Eof() || stream.GetLastError() == wxSTREAM_EOF) return true;
    if (stream.GetLastError() != wxSTREAM_NO_ERROR) return false;
    if (got == 0) return true;
  }
}

void RtfDocumentReader::read(const std::string& bytes, wxRichTextBuffer& buffer) {
  RtfByteSource source(bytes.data(), bytes.size());
  BlockStack stack;
  readRTFStream(source, buffer, stack);
  if (!rejectedFormat.IsEmpty()) host.timestampFormatRejected(rejectedFormat);
}

void RtfDocumentReader::setTopFont(Call& call, const RtfFont& font) {
  applyFont(call.top().style, font);
  call.styleChanged();
}

void RtfDocumentReader::readRTFStream(RtfByteSource& source, wxRichTextBuffer& buffer,
                                      BlockStack& stack) {
  wxRichTextAttr base = buffer.GetBasicStyle();
  RtfFont font = host.fixedPageWidth() ? host.monoFont() : host.basicFont();
  if (!host.fixedPageWidth()) font.pointSize += host.fontSizeOffset();
  applyFont(base, font);
  base.SetTextColour(wxColour(0, 0, 0));
  buffer.SetBasicStyle(base);

  Call call(source, buffer, stack);
  stack.push_back(RTFBlock{1, buffer.GetBasicStyle()});
  newParagraph(call);

  while (!source.atEnd()) {
    // A lead byte of a double-byte code page pairs only with the escape right after it.
    const unsigned char lead = call.pendingLead;
    call.pendingLead = 0;
    const unsigned char byte = source.get();
    switch (byte) {
      case '\\':
        call.leadForEscape = lead;
        readBackslash(call);
        break;
      case '{':
        openGroup(call);
        break;
      case '}':
        closeGroup(call);
        break;
      case '#':
        if (!readSpecialContent(call)) appendChar(call, '#');
        break;
      default:
        if (byte >= 32) appendChar(call, byte);  // raw bytes are ISO-8859-1
        break;
    }
  }

  flush(call);
  closeRun(call);
  // A last paragraph without text is dropped, unless it is the only one: the editor
  // needs a paragraph to put its caret in.
  if (call.paragraph->GetChildCount() == 0 && buffer.GetChildCount() > 1)
    buffer.RemoveChild(call.paragraph, true);
  else
    finishParagraph(call);
}

void RtfDocumentReader::finishParagraph(Call& call) {
  wxRichTextAttr style(call.top().style);
  // A paragraph keeps the style that was in force when its end was read.
  call.paragraph->SetAttributes(style);
  // The toolkit's empty paragraph holds one empty run (as AddParagraph("") makes it);
  // without it, the paragraph counts as empty and a defragmenting copy drops it.
  if (call.paragraph->GetChildCount() == 0)
    call.paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, call.paragraph, &style));
}

void RtfDocumentReader::openGroup(Call& call) {
  if (call.stack.size() - call.floor >= MAX_GROUP_DEPTH) {
    ++call.overflow;
    return;
  }
  call.stack.push_back(call.stack.back());
  call.styleChanged();
}

void RtfDocumentReader::closeGroup(Call& call) {
  if (call.overflow > 0) {
    --call.overflow;
    return;
  }
  // The entry this call started with is never popped; an unmatched brace is ignored.
  if (call.stack.size() <= call.floor + 1) return;
  flush(call);
  call.stack.pop_back();
  call.styleChanged();
}

void RtfDocumentReader::appendChar(Call& call, wxUint32 code) {
  // Line ends are never text inside a run, and the line break comes only from "\line".
  if (code == '\r' || code == '\n' || code == 0 || code == LINE_BREAK) return;
  call.pending += wxUniChar(code);
}

void RtfDocumentReader::flush(Call& call) {
  if (call.pending.empty()) return;
  if (skipChars > 0) {
    const size_t length = call.pending.length();
    if (static_cast<size_t>(skipChars) < length) {
      call.pending.erase(0, skipChars);
      skipChars = 0;
    } else {
      skipChars -= static_cast<int>(length);
      call.pending.clear();
      return;
    }
  }
  // Text read under the same style goes on in the same run; a run's text is set once,
  // when the run ends, so that reading stays linear however often the text is flushed.
  if (call.run && call.runVersion == call.styleVersion) {
    call.runText += call.pending;
  } else {
    closeRun(call);
    wxRichTextAttr style(call.top().style);
    call.run = new wxRichTextPlainText(wxEmptyString, call.paragraph, &style);
    call.paragraph->AppendChild(call.run);
    call.runText = call.pending;
    call.runVersion = call.styleVersion;
  }
  call.pending.clear();
}

void RtfDocumentReader::closeRun(Call& call) {
  if (!call.run) return;
  call.run->SetText(call.runText);
  call.run = nullptr;
  call.runText.clear();
}

void RtfDocumentReader::newParagraph(Call& call) {
  closeRun(call);
  if (call.paragraph) finishParagraph(call);
  wxRichTextAttr style(call.top().style);
  call.paragraph = new wxRichTextParagraph(&call.buffer, &style);
  call.buffer.AppendChild(call.paragraph);
}

void RtfDocumentReader::readBackslash(Call& call) {
  RtfByteSource& source = call.source;
  const int next = source.peek();
  if (next == '\\' || next == '{' || next == '}' || next == '\t') {
    appendChar(call, source.get());
    return;
  }
  if (next == '\n' || next == '\r') {
    source.get();
    const int pair = next == '\n' ? '\r' : '\n';
    if (source.peek() == pair) source.get();
    flush(call);
    newParagraph(call);
    return;
  }
  flush(call);
  const RtfToken token = RtfTokenizer::readTag(source);
  const unsigned char lead = call.leadForEscape;
  call.leadForEscape = 0;
  dispatch(call, token, lead);
}

void RtfDocumentReader::dispatch(Call& call, const RtfToken& token, unsigned char lead) {
  const std::string& word = token.word;
  RtfByteSource& source = call.source;
  long number = 0;

  if (startsWith(word, "deff")) {
    if (numberAfter(word, 4, number)) call.defaultFont = number;
  } else if (sameWord(word, "fonttbl")) {
    if (readFontTable(source)) closeGroup(call);
    checkPageWidth(source);
    if (call.defaultFont >= 0) {
      wxRichTextAttr& style = call.top().style;
      if (host.fixedPageWidth()) {
        style.SetFontFaceName(host.monoFont().face);
      } else {
        auto found = fonts.find(static_cast<int>(call.defaultFont));
        style.SetFontFaceName(found != fonts.end() ? found->second : wxString());
      }
      markFontSet(style);
      call.styleChanged();
    }
  } else if (sameWord(word, "colortbl")) {
    if (readColourTable(source, call.buffer.GetBasicStyle().GetTextColour())) closeGroup(call);
  } else if (sameWord(word, "par")) {
    newParagraph(call);
  } else if (sameWord(word, "plain")) {
    RtfFont font = host.fixedPageWidth() ? host.monoFont() : host.basicFont();
    // The zoom applies here as everywhere else in the read, so that a save writes back
    // the size the file had.
    if (!host.fixedPageWidth()) font.pointSize += host.fontSizeOffset();
    setTopFont(call, font);
    call.top().style.SetTextColour(wxColour(0, 0, 0));
  } else if (sameWord(word, "tab")) {
    appendChar(call, '\t');
  } else if (sameWord(word, "field")) {
    wxString result;
    const size_t start = source.position();
    if (start < plainFieldsUntil) return;  // inside a field already read as text
    const bool consumed = readField(source, result);
    if (result.IsEmpty()) {
      // A field without time stamps keeps its visible result: read it as ordinary text.
      plainFieldsUntil = source.position();
      source.seek(start);
      return;
    }
    call.pending += result;
    if (consumed) closeGroup(call);
  } else if (startsWith(word, "ansicpg")) {
    if (numberAfter(word, 7, number)) selectCodePage(number);
  } else if (isSkippedGroupWord(word)) {
    if (ignoreCase(source) < 0) closeGroup(call);
  } else if (host.readStyle(call.top().style, latin1(word), fonts, colours)) {
    call.styleChanged();
  } else if (!word.empty() && word[0] == '\'') {
    applyEscape(call, word, lead);
  } else if (startsWith(word, "uc")) {
    if (numberAfter(word, 2, number))
      call.top().unicodeSkip = number < 0 ? 0 : static_cast<int>(number);
  } else if (bool negative = false; isUnicodeWord(word, negative)) {
    if (numberAfter(word, 1, number)) {
      // Writers that keep to 16 bits write codes above 32767 as negative numbers.
      if (negative) number = number >= -32768 ? number + 65536 : -1;
      applyUnicode(call, number, token.fromSymbol, word);
    }
  } else if (sameWord(word, "line")) {
    // The only way into a run for the line break: appendChar keeps it out.
    call.pending += wxUniChar(LINE_BREAK);
  } else if (sameWord(word, "rquote")) {
    appendChar(call, '\'');
  } else if (sameWord(word, "info")) {
    if (extractInfos(source)) closeGroup(call);
  }
  // Any other word is ignored; text after it is read as text.
}

bool RtfDocumentReader::applyEscape(Call& call, const std::string& word, unsigned char lead) {
  // The foreign time mark: "\'a4<" milliseconds ">".
  if (startsWith(word, "'a4<")) {
    const size_t close = word.find('>', 4);
    if (close != std::string::npos) {
      long ms = 0;
      if (!numberAfter(word.substr(0, close), 4, ms)) ms = 0;
      call.pending += timeToString(ms, "(H:MM:SS.m)");
      call.pending += latin1(word.substr(close + 1));
      return true;
    }
  }
  // A byte of the current code page: the leading hexadecimal digits of the two
  // characters after the apostrophe.
  unsigned value = 0;
  size_t digits = 0;
  for (size_t i = 1; i < word.size() && i < 3; ++i) {
    const char c = word[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    value = value * 16 + digit;
    ++digits;
  }
  if (digits > 0 && value > 0) {
    const auto byte = static_cast<unsigned char>(value);
    if (lead != 0) {
      const wxUniChar pair = codePage->decodePair(lead, byte);
      if (pair.GetValue() != 0) appendChar(call, pair.GetValue());
    } else if (codePage->isLeadByte(byte)) {
      call.pendingLead = byte;
    } else {
      const wxUniChar decoded = codePage->decode(byte);
      if (decoded.GetValue() != 0) appendChar(call, decoded.GetValue());
    }
  }
  if (word.size() > 3) {
    call.pending += latin1(word.substr(3));
    call.pending += ' ';
  }
  return true;
}

void RtfDocumentReader::applyUnicode(Call& call, long code, bool fromSymbol,
                                     const std::string& word) {
  // Verbose only: a transcript in a non-Latin script has one of these per character.
  wxLogVerbose("UNICODE_CHAR: %ld => %s", code, latin1(word));
  wxUint32 character = 0;
  if (code >= 0xD800 && code <= 0xDBFF) {
    // The first half of a surrogate pair waits for the second.
    call.highSurrogate = static_cast<wxUint32>(code);
  } else if (code >= 0xDC00 && code <= 0xDFFF) {
    if (call.highSurrogate != 0)
      character = 0x10000 + ((call.highSurrogate - 0xD800) << 10) + (code - 0xDC00);
    call.highSurrogate = 0;
  } else {
    call.highSurrogate = 0;
    if (code > 0 && code <= 0x10FFFF) character = static_cast<wxUint32>(code);
  }
  if (character != 0) appendChar(call, character);
  flush(call);
  if (!fromSymbol) skipChars = call.top().unicodeSkip;
}
