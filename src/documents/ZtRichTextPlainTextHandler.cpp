#include "documents/ZtRichTextPlainTextHandler.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/DocumentText.h"
#include "documents/LoadProgress.h"
#include "documents/SafeFileSave.h"
#include "documents/TranscriptMemo.h"
#include "core/TextConversionsUtf8.h"
#include "timemodel/TimestampUtils.h"

#include <algorithm>

wxIMPLEMENT_CLASS(ZtRichTextPlainTextHandler, wxRichTextFileHandler);

namespace {
// Appends the text in UTF-8. The reader takes a final line feed as the end of the last
// line, so a text whose last paragraph is empty gets one more line feed; without it that
// paragraph would be lost on every save and load.
bool appendWithFinalLineKept(const wxString& text, std::string& out) {
  if (!utf8_encode_strict(text, out)) return false;
  if (text.EndsWith("\n")) out += '\n';
  return true;
}

const char* const WITH_TIMESTAMPS_KEY = "SAVE_WITH_TIMESTAMPS";
const std::string MEMO_START = "###comment_start###\n";
const std::string MEMO_END = "\n###comment_end###\n\n";

// Where the memo block that opens at `memoStart` ends: the last end marker, except that
// end markers chained by a shared line feed (each one's last line feed the next one's
// first, as when the transcript's first line is the end marker and a blank line follows)
// count as one end, closed by the first of them. A memo this handler writes never ends in
// a single line feed, so the chain's first marker is always the one it wrote.
size_t blockEnd(const std::string& bytes, size_t memoStart) {
  size_t end = bytes.rfind(MEMO_END);
  if (end == std::string::npos || end < memoStart) return std::string::npos;
  const size_t overlap = MEMO_END.size() - 1;
  while (end >= memoStart + overlap && bytes.compare(end - overlap, MEMO_END.size(), MEMO_END) == 0)
    end -= overlap;
  return end;
}

// Whether a reader finds in `bytes` exactly the block the writer put there: the memo
// block closing at `memoEnd`, or no block at all when memoEnd is npos. A transcript or
// memo holding the markers itself can make a reader see another block.
bool readsBackAsWritten(const std::string& bytes, size_t memoEnd) {
  const size_t start = bytes.find(MEMO_START);
  if (memoEnd == std::string::npos)
    return start == std::string::npos ||
           blockEnd(bytes, start + MEMO_START.size()) == std::string::npos;
  return start == 0 && blockEnd(bytes, MEMO_START.size()) == memoEnd;
}

}  // namespace

ZtRichTextPlainTextHandler::ZtRichTextPlainTextHandler(const wxString& name,
                                                       const wxString& extension, int type)
    : wxRichTextFileHandler(name, extension, type) {
  SetVisible(true);
  if (mainPrefs) {
    withTimeStamps = mainPrefs->GetPrefBool(WITH_TIMESTAMPS_KEY);
    mainPrefs->registerObserver(this, WITH_TIMESTAMPS_KEY, false);
  }
}

ZtRichTextPlainTextHandler::~ZtRichTextPlainTextHandler() {
  // The stores are gone (and null) before the toolkit's handler list at program end; a
  // handler destroyed earlier must not stay registered.
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

bool ZtRichTextPlainTextHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename) {
  return SafeFileSave::write(filename,
                             [&](wxOutputStream& stream) { return DoSaveFile(buffer, stream); });
}

void ZtRichTextPlainTextHandler::onPreferenceEvent(wxString key,
                                                   PreferenceObserver::PreferenceEventType type) {
  if (key == WITH_TIMESTAMPS_KEY && type == PreferenceObserver::PREF_CHANGED && mainPrefs)
    withTimeStamps = mainPrefs->GetPrefBool(WITH_TIMESTAMPS_KEY);
}

std::string ZtRichTextPlainTextHandler::composeFile(const wxString& transcript,
                                                    const wxString& memo, bool* ok) const {
  const wxString format = mainPrefs ? mainPrefs->GetPref("TIMESTAMP_FORMAT") : wxString();
  const bool blank = mainPrefs && mainPrefs->GetPrefBool("STATIC_PAGE_WIDTH");
  // The texts as they are when they keep their time stamps: a long transcript is copied
  // as little as possible.
  wxString stripped;
  const auto textToWrite = [&](const wxString& text) -> const wxString& {
    if (withTimeStamps) return text;
    stripped = removeTimeStamps(text, format, blank);
    return stripped;
  };
  std::string out;
  bool encoded = true;
  size_t memoEnd = std::string::npos;
  if (!memo.IsEmpty()) {
    out += MEMO_START;
    encoded = appendWithFinalLineKept(textToWrite(memo), out);
    memoEnd = out.size();
    out += MEMO_END;
  }
  if (encoded) {
    const wxString& text = textToWrite(transcript);
    LoadProgress::report(700, 1000);
    encoded = appendWithFinalLineKept(text, out);
    LoadProgress::report(800, 1000);
    encoded = encoded && readsBackAsWritten(out, memoEnd);
  }
  if (ok) *ok = encoded;
  return encoded ? out : std::string();
}

wxUint32 ZtRichTextPlainTextHandler::characterNotReadBack(const wxString& text,
                                                         const wxRichTextBuffer* document) {
  if (!document || text.empty()) return 0;
  size_t lineFeeds = 0;
  for (wxUniChar c : text) {
    if (c == '\r' || c == '\0') return c.GetValue();
    if (c == '\n') ++lineFeeds;
  }
  // One line feed between each two paragraphs; any other is a line feed inside a
  // paragraph (from an XML file), which would read back as a paragraph end.
  return lineFeeds + 1 == document->GetChildCount() ? 0 : '\n';
}

void ZtRichTextPlainTextHandler::noteRefusal(const wxString& transcript, const wxString& memo) {
  for (const wxString* text : {&memo, &transcript})
    for (wxUniChar c : *text)
      if (c.GetValue() > 0x10FFFF || (c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF)) {
        SafeFileSave::FailureWatch::noteRefusal("ERROR_SAVE_CHARACTER", c.GetValue());
        return;
      }
  // Every character has a UTF-8 form: the text's own marker lines were the obstacle.
  SafeFileSave::FailureWatch::noteRefusal("ERROR_SAVE_MEMO_MARKER");
}

bool ZtRichTextPlainTextHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  if (!buffer || !stream.IsOk()) return false;
  wxRichTextBuffer* memo = TranscriptMemo::buffer();
  bool encoded = false;
  // Reading the paragraphs is half the work; each pass over the whole text after it
  // reports its end, so that a long save lets the windows paint in between.
  const wxString transcript = DocumentText::of(
      *buffer, [](size_t read, size_t count) { LoadProgress::report(read, 2 * count); });
  const wxString memoText = memo ? memo->GetText() : wxString();
  const std::pair<const wxString*, const wxRichTextBuffer*> documents[] = {
      {&memoText, memo}, {&transcript, buffer}};
  for (const auto& [text, document] : documents)
    if (const wxUint32 lost = characterNotReadBack(*text, document)) {
      SafeFileSave::FailureWatch::noteRefusal("ERROR_SAVE_CHARACTER", lost);
      return false;
    }
  LoadProgress::report(600, 1000);
  const std::string bytes = composeFile(transcript, memoText, &encoded);
  if (!encoded) {
    noteRefusal(transcript, memoText);
    return false;
  }
  return LoadProgress::writeReported(stream, bytes, 900);
}

void ZtRichTextPlainTextHandler::splitFile(std::string bytes, std::string& transcript,
                                           std::string& memo, bool& hasMemo) {
  bytes.erase(std::remove_if(bytes.begin(), bytes.end(),
                             [](char c) { return c == '\r' || c == '\0'; }),
              bytes.end());
  hasMemo = false;
  memo.clear();
  // The first start marker with an end marker anywhere after it opens the block, and
  // the memo reaches up to the last end marker (the greedy reading of the format).
  const size_t start = bytes.find(MEMO_START);
  if (start != std::string::npos) {
    const size_t end = blockEnd(bytes, start + MEMO_START.size());
    if (end != std::string::npos) {
      hasMemo = true;
      memo = bytes.substr(start + MEMO_START.size(), end - start - MEMO_START.size());
      bytes.erase(start, end + MEMO_END.size() - start);
    }
  }
  transcript = std::move(bytes);
}

wxString ZtRichTextPlainTextHandler::decodeText(const std::string& bytes) {
  return utf8_decode_or_windows1252(bytes);
}

bool ZtRichTextPlainTextHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) {
  if (!buffer || !stream.IsOk()) return false;
  std::string bytes;
  char chunk[65536];
  while (true) {
    stream.Read(chunk, sizeof chunk);
    const size_t n = stream.LastRead();
    if (n == 0) break;
    bytes.append(chunk, n);
  }
  if (stream.GetLastError() != wxSTREAM_NO_ERROR && stream.GetLastError() != wxSTREAM_EOF)
    return false;

  std::string transcript, memoText;
  bool hasMemo = false;
  splitFile(std::move(bytes), transcript, memoText, hasMemo);

  if (hasMemo) {
    if (wxRichTextBuffer* memo = TranscriptMemo::buffer()) {
      memo->ResetAndClearCommands();
      memo->Clear();
      memo->AddParagraphs(decodeText(memoText));
      memo->UpdateRanges();
      TranscriptMemo::contentReplaced();
    }
  }
  buffer->ResetAndClearCommands();
  buffer->Clear();
  addLines(*buffer, transcript);
  buffer->UpdateRanges();
  return true;
}

void ZtRichTextPlainTextHandler::addLines(wxRichTextBuffer& buffer, const std::string& bytes) {
  // The first line goes through the toolkit's own reading, which gives its paragraph the
  // styles of a new paragraph; every further line is a copy of that paragraph with its
  // own text.
  wxRichTextParagraph* model = nullptr;
  size_t start = 0;
  while (true) {
    size_t end = bytes.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes.size();
    // A final line feed ends the last line; it does not open another.
    if (last && start == end && model) break;
    const wxString line = decodeText(bytes.substr(start, end - start));
    if (!model) {
      buffer.AddParagraphs(line);
      model = wxDynamicCast(buffer.GetChildren().GetLast()->GetData(), wxRichTextParagraph);
      if (!model) return;
    } else {
      auto* paragraph = new wxRichTextParagraph(*model);
      if (auto* run = wxDynamicCast(paragraph->GetChildren().GetFirst()->GetData(),
                                    wxRichTextPlainText))
        run->SetText(line);
      buffer.AppendChild(paragraph);
    }
    if (last) break;
    start = end + 1;
    LoadProgress::report(start, bytes.size());
  }
}
