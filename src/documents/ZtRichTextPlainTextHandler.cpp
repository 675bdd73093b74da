#include "documents/ZtRichTextPlainTextHandler.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/SafeFileSave.h"
#include "documents/TranscriptMemo.h"
#include "timemodel/TimestampUtils.h"

#include <algorithm>

wxIMPLEMENT_CLASS(ZtRichTextPlainTextHandler, wxRichTextFileHandler);

namespace {
const char* const WITH_TIMESTAMPS_KEY = "SAVE_WITH_TIMESTAMPS";
const std::string MEMO_START = "###comment_start###\n";
const std::string MEMO_END = "\n###comment_end###\n\n";

void appendUtf8(std::string& out, const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  out.append(utf8.data(), utf8.length());
}

// Length of the valid UTF-8 sequence at pos, or 0.
size_t utf8SequenceLength(const std::string& bytes, size_t pos) {
  const unsigned char lead = static_cast<unsigned char>(bytes[pos]);
  size_t length;
  unsigned long code;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (pos + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(bytes[pos + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
      (code >= 0xD800 && code <= 0xDFFF))
    return 0;
  return length;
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
                                                    const wxString& memo) const {
  const wxString format = mainPrefs ? mainPrefs->GetPref("TIMESTAMP_FORMAT") : wxString();
  const bool blank = mainPrefs && mainPrefs->GetPrefBool("STATIC_PAGE_WIDTH");
  std::string out;
  if (!memo.IsEmpty()) {
    out += MEMO_START;
    appendUtf8(out, withTimeStamps ? memo : removeTimeStamps(memo, format, blank));
    out += MEMO_END;
  }
  appendUtf8(out, withTimeStamps ? transcript : removeTimeStamps(transcript, format, blank));
  return out;
}

bool ZtRichTextPlainTextHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  if (!buffer || !stream.IsOk()) return false;
  wxRichTextBuffer* memo = TranscriptMemo::buffer();
  const std::string bytes = composeFile(buffer->GetText(), memo ? memo->GetText() : wxString());
  if (!bytes.empty()) stream.Write(bytes.data(), bytes.size());
  return stream.LastWrite() == bytes.size() && stream.IsOk();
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
    const size_t end = bytes.rfind(MEMO_END);
    if (end != std::string::npos && end >= start + MEMO_START.size()) {
      hasMemo = true;
      memo = bytes.substr(start + MEMO_START.size(), end - start - MEMO_START.size());
      bytes.erase(start, end + MEMO_END.size() - start);
    }
  }
  transcript = std::move(bytes);
}

wxString ZtRichTextPlainTextHandler::decodeText(const std::string& bytes) {
  if (bytes.empty()) return wxString();
  wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  if (!text.IsEmpty()) return text;
  text.reserve(bytes.size());
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t length = utf8SequenceLength(bytes, pos);
    if (length == 0) {
      text += wxUniChar(static_cast<wxUint32>(static_cast<unsigned char>(bytes[pos])));
      ++pos;
    } else {
      text += wxString::FromUTF8(bytes.data() + pos, length);
      pos += length;
    }
  }
  return text;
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
  buffer->AddParagraphs(decodeText(transcript));
  buffer->UpdateRanges();
  return true;
}
