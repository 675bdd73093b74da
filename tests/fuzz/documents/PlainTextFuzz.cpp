// Plain-text transcripts: any bytes load or are refused whole; a save that reports success
// wrote the whole text and memo, which load back unchanged.
#include "documents/TranscriptMemo.h"
#include "documents/ZtRichTextPlainTextHandler.h"

#include <cstdint>
#include <cstdlib>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {
// The stream reads the caller's bytes in place without copying them. Callers register a memo
// buffer with TranscriptMemo first, since the handler gets only the text buffer here.
bool load(ZtRichTextPlainTextHandler& handler, wxRichTextBuffer& buffer, const void* data,
          std::size_t size) {
  wxMemoryInputStream in(data, size);
  return handler.LoadFile(&buffer, in);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool quiet = (wxLog::EnableLogging(false), true);
  (void)quiet;
  ZtRichTextPlainTextHandler handler;
  wxRichTextBuffer memo, buffer;
  TranscriptMemo::setBuffer(&memo);
  if (!load(handler, buffer, data, size)) {
    // The registered memo is a local of this call, so the pointer is cleared before returning.
    TranscriptMemo::setBuffer(nullptr);
    return 0;
  }
  const wxString text = buffer.GetText();
  const wxString memoText = memo.GetText();

  wxMemoryOutputStream out;
  // A save that returns false passes; only a reported success is checked.
  if (handler.SaveFile(&buffer, out)) {
    const std::size_t written = out.GetLength();
    if (!text.empty() && written == 0) std::abort();
    std::string bytes(written, '\0');
    out.CopyTo(bytes.data(), written);
    wxRichTextBuffer memoAgain, again;
    // A fresh memo buffer makes the comparison below see what the saved bytes brought back, not
    // what the first load left.
    TranscriptMemo::setBuffer(&memoAgain);
    if (!load(handler, again, bytes.data(), bytes.size())) std::abort();
    if (again.GetText() != text || memoAgain.GetText() != memoText) std::abort();
  }
  TranscriptMemo::setBuffer(nullptr);
  return 0;
}
