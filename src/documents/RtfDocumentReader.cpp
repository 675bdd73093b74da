// The reading loop of the RTF reader: bytes, groups, escapes and the plain control words.
#include "documents/RtfDocumentReader.h"

#include "documents/FontAttr.h"
#include "documents/LoadProgress.h"
#include "documents/RtfCodePage.h"
#include "documents/RtfReaderCall.h"
#include "documents/RtfTokenizer.h"
#include "timemodel/TimestampUtils.h"

#include <wx/log.h>

using RtfTokenizer::numberAfter;
using RtfTokenizer::startsWith;

namespace {
const wxUint32 LINE_BREAK = static_cast<wxUint32>(wxRichTextLineBreakChar);

wxString latin1(std::string_view bytes) {
  return wxString::From8BitData(bytes.data(), bytes.size());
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

RtfDocumentReader::RtfDocumentReader(RtfReaderHost& readerHost) : host(readerHost) {}

RtfDocumentReader::~RtfDocumentReader() = default;

RtfCodePage& RtfDocumentReader::codePage(long number) {
  // Each code page builds its table once per load; unknown numbers all share 1252's.
  if (!RtfCodePage::isKnown(number)) number = 1252;
  auto found = codePages.find(number);
  if (found == codePages.end()) found = codePages.emplace(number, std::make_unique<RtfCodePage>(number)).first;
  return *found->second;
}

long RtfDocumentReader::fontCodePage(int font) const {
  auto found = fontCodePages.find(font);
  return found == fontCodePages.end() ? 0 : found->second;
}

RtfCodePage& RtfDocumentReader::codePageFor(const Call& call) {
  int font = call.stack.back().font;
  if (font < 0 && call.defaultFont >= 0) font = static_cast<int>(call.defaultFont);
  const long number = font >= 0 ? fontCodePage(font) : 0;
  return codePage(number != 0 ? number : documentCodePage);
}

void RtfDocumentReader::refreshStyleSettings() {
  styleSettings.fixedPageWidth = host.fixedPageWidth();
  const RtfFont mono = host.monoFont();
  styleSettings.monoFace = mono.face;
  styleSettings.monoPointSize = mono.pointSize;
  styleSettings.sizeOffset = host.fontSizeOffset();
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

void RtfDocumentReader::read(std::string_view bytes, wxRichTextBuffer& buffer) {
  totalBytes = bytes.size();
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

  refreshStyleSettings();
  Call call(source, buffer, stack);
  RTFBlock first;
  first.style = buffer.GetBasicStyle();
  stack.push_back(first);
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
        if (call.skip > 0 || !readSpecialContent(call)) appendText(call, '#');
        break;
      case '\t':
        // Writers that put a raw tab into the text mean one.
        call.skip = 0;
        appendChar(call, '\t');
        break;
      default:
        if (byte >= 32) appendText(call, byte);  // raw bytes are ISO-8859-1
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
  call.top().opensFootnote = false;
  call.styleChanged();
}

void RtfDocumentReader::closeGroup(Call& call) {
  if (call.overflow > 0) {
    --call.overflow;
    return;
  }
  // The entry this call started with is never popped; an unmatched brace is ignored.
  call.skip = 0;
  if (call.stack.size() <= call.floor + 1) return;
  if (call.top().opensFootnote) call.pending += ']';
  flush(call);
  call.stack.pop_back();
  call.styleChanged();
}

void RtfDocumentReader::appendChar(Call& call, wxUint32 code) {
  // Line ends are never text inside a run, and the line break comes only from "\line".
  if (code == '\r' || code == '\n' || code == 0 || code == LINE_BREAK) return;
  if (call.footnoteOpened) {
    // Writers indent a footnote's text after its number; in brackets that is no text.
    if (code == '\t' || code == ' ') return;
    call.footnoteOpened = false;
  }
  if (call.cellPending) {
    // Cells of a row are separated by tabs; the row's last cell gets none.
    call.cellPending = false;
    call.pending += '\t';
  }
  call.pending += wxUniChar(code);
}

void RtfDocumentReader::appendText(Call& call, wxUint32 code) {
  if (call.skip > 0) {
    --call.skip;
    return;
  }
  appendChar(call, code);
}

void RtfDocumentReader::flush(Call& call) {
  if (call.pending.empty()) return;
  // Text read under the same style goes on in the same run, also where a group or a
  // control word set the style anew to what it was (as word processors write it): the
  // toolkit lays out only paragraphs whose neighbouring runs differ in style (its own
  // layout merges them first, which a long text's layout skips). A run's text is set once,
  // when the run ends, so that reading stays linear however often the text is flushed.
  if (call.run && (call.runVersion == call.styleVersion ||
                   call.run->GetAttributes() == call.top().style)) {
    call.runText += call.pending;
    call.runVersion = call.styleVersion;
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
  call.skip = 0;
  call.cellPending = false;
  if (call.top().inFootnote) {
    // A footnote stays in its brackets at the place of its mark.
    call.pending += ' ';
    return;
  }
  flush(call);
  closeRun(call);
  if (call.paragraph) finishParagraph(call);
  LoadProgress::report(call.source.position(), totalBytes);
  wxRichTextAttr style(call.top().style);
  call.paragraph = new wxRichTextParagraph(&call.buffer, &style);
  call.buffer.AppendChild(call.paragraph);
}

void RtfDocumentReader::readBackslash(Call& call) {
  RtfByteSource& source = call.source;
  const int next = source.peek();
  if (next == '\\' || next == '{' || next == '}') {
    appendText(call, source.get());
    return;
  }
  if (next == '\t') {
    source.get();
    call.skip = 0;
    appendChar(call, '\t');
    return;
  }
  if (next == '\n' || next == '\r') {
    source.get();
    const int pair = next == '\n' ? '\r' : '\n';
    if (source.peek() == pair) source.get();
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
  RtfByteSource& source = call.source;
  switch (token.id) {
    case RtfWordId::DEFF:
      if (token.hasParam) call.defaultFont = token.param;
      break;
    case RtfWordId::FONTTBL:
      if (readFontTable(source)) closeGroup(call);
      checkPageWidth(source);
      if (call.defaultFont >= 0) {
        wxRichTextAttr& style = call.top().style;
        if (styleSettings.fixedPageWidth) {
          style.SetFontFaceName(styleSettings.monoFace);
        } else {
          auto found = fonts.find(static_cast<int>(call.defaultFont));
          style.SetFontFaceName(found != fonts.end() ? found->second : wxString());
        }
        markFontSet(style);
        call.styleChanged();
      }
      break;
    case RtfWordId::COLORTBL:
      if (readColourTable(source, call.buffer.GetBasicStyle().GetTextColour())) closeGroup(call);
      break;
    case RtfWordId::PAR:
      newParagraph(call);
      break;
    case RtfWordId::ROW:
      newParagraph(call);
      break;
    case RtfWordId::CELL:
      call.skip = 0;
      if (call.cellPending) call.pending += '\t';  // an empty cell before this one
      call.cellPending = true;
      break;
    case RtfWordId::PLAIN:
      applyPlain(call);
      break;
    case RtfWordId::TAB:
      call.skip = 0;
      appendChar(call, '\t');
      break;
    case RtfWordId::LINE:
      call.skip = 0;
      if (call.cellPending) {
        call.cellPending = false;
        call.pending += '\t';
      }
      // The only way into a run for the line break: appendChar keeps it out.
      call.pending += wxUniChar(LINE_BREAK);
      break;
    case RtfWordId::FIELD: {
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
      break;
    }
    case RtfWordId::ANSICPG:
      if (token.hasParam) documentCodePage = token.param;
      break;
    case RtfWordId::UC:
      if (token.hasParam) call.top().unicodeSkip = token.param < 0 ? 0 : static_cast<int>(token.param);
      break;
    case RtfWordId::UNICODE_CHAR:
      if (token.hasParam) {
        long code = token.param;
        // Writers that keep to 16 bits write codes above 32767 as negative numbers.
        if (code < 0) code = code >= -32768 ? code + 65536 : -1;
        applyUnicode(call, code, token.word);
      }
      break;
    case RtfWordId::SYMBOL:
      appendText(call, token.character);
      break;
    case RtfWordId::HEX_ESCAPE:
      applyEscape(call, token.word, lead);
      break;
    case RtfWordId::INFO:
      if (extractInfos(source)) closeGroup(call);
      break;
    case RtfWordId::IGNORABLE:
      readIgnorable(call);
      break;
    case RtfWordId::GENERATOR:
    case RtfWordId::STYLESHEET:
    case RtfWordId::PICT:
    case RtfWordId::OBJECT:
    case RtfWordId::NONSHPPICT:
    case RtfWordId::FLDINST:
    case RtfWordId::HEADER:
    case RtfWordId::ANNOTATION:
      // Never text of the transcript: pictures, embedded objects, field instructions
      // written without "\*", and headers, footers and annotations, which repeat per
      // page or comment on the text.
      skipGroup(call);
      break;
    case RtfWordId::BIN:
      // The tokeniser has passed over the data: pictures are not shown.
      break;
    case RtfWordId::FOOTNOTE:
      startFootnote(call);
      break;
    case RtfWordId::LISTTEXT:
      // Other writers spell out list numbers for readers without lists; ours are made
      // afresh at every save.
      if (ownFile) skipGroup(call);
      break;
    case RtfWordId::F:
      if (token.hasParam) call.top().font = static_cast<int>(token.param);
      if (RtfStyle::apply(call.top().style, token, styleSettings, fonts, colours, minHalfPoints))
        call.styleChanged();
      break;
    default:
      if (RtfStyle::apply(call.top().style, token, styleSettings, fonts, colours, minHalfPoints))
        call.styleChanged();
      // Any other word is ignored; text after it is read as text.
      break;
  }
}

void RtfDocumentReader::skipGroup(Call& call) {
  if (ignoreCase(call.source) < 0) closeGroup(call);
}

void RtfDocumentReader::readIgnorable(Call& call) {
  // "\*" marks a destination that readers who do not know it skip. The ones this reader
  // knows are read; the generator tells whether this program wrote the file.
  RtfByteSource& source = call.source;
  const size_t mark = source.position();
  while (source.peek() == '\r' || source.peek() == '\n' || source.peek() == ' ') source.get();
  if (source.peek() == '\\') {
    source.get();
    const RtfToken next = RtfTokenizer::readTag(source);
    if (next.id == RtfWordId::FOOTNOTE) {
      startFootnote(call);
      return;
    }
    if (next.id == RtfWordId::GENERATOR) {
      static const char OWN[] = "Zettora";
      ownFile = source.lookingAt(OWN, sizeof OWN - 1);
    }
  }
  source.seek(mark);
  skipGroup(call);
}

void RtfDocumentReader::startFootnote(Call& call) {
  // The footnote's text stays where its mark is, in brackets; its group's end closes them.
  RTFBlock& top = call.top();
  if (top.inFootnote) return;
  top.inFootnote = true;
  top.opensFootnote = call.stack.size() > call.floor + 1;
  call.pending += '[';
  call.footnoteOpened = true;
}

void RtfDocumentReader::applyPlain(Call& call) {
  RtfFont font = styleSettings.fixedPageWidth ? host.monoFont() : host.basicFont();
  // The zoom applies here as everywhere else in the read, so that a save writes back
  // the size the file had.
  if (!styleSettings.fixedPageWidth) font.pointSize += styleSettings.sizeOffset;
  setTopFont(call, font);
  call.top().style.SetTextColour(wxColour(0, 0, 0));
  call.top().font = -1;
}

void RtfDocumentReader::applyEscape(Call& call, std::string_view word, unsigned char lead) {
  if (call.skip > 0) {
    // A fallback byte of the \u before it.
    --call.skip;
    return;
  }
  // The foreign time mark: "\'a4<" milliseconds ">".
  if (startsWith(word, "'a4<")) {
    const size_t close = word.find('>', 4);
    if (close != std::string_view::npos) {
      long ms = 0;
      if (!numberAfter(word.substr(0, close), 4, ms)) ms = 0;
      call.pending += timeToString(ms, "(H:MM:SS.m)");
      call.pending += latin1(word.substr(close + 1));
      return;
    }
  }
  // A byte of the font's code page: the leading hexadecimal digits of the two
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
    RtfCodePage& page = codePageFor(call);
    if (lead != 0) {
      const wxUniChar pair = page.decodePair(lead, byte);
      if (pair.GetValue() != 0) appendChar(call, pair.GetValue());
    } else if (page.isLeadByte(byte)) {
      call.pendingLead = byte;
    } else {
      const wxUniChar decoded = page.decode(byte);
      if (decoded.GetValue() != 0) appendChar(call, decoded.GetValue());
    }
  }
  if (word.size() > 3) {
    call.pending += latin1(word.substr(3));
    call.pending += ' ';
  }
}

void RtfDocumentReader::applyUnicode(Call& call, long code, std::string_view word) {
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
  call.skip = 0;
  if (character != 0) appendChar(call, character);
  // The fallback that follows: its characters and escaped bytes, never a paragraph end,
  // a tab or a group end (those end it early).
  call.skip = call.top().unicodeSkip;
}
