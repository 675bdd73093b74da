#include "documents/RichTextRTFHandler.h"

#include "documents/ProgramRtfReaderHost.h"
#include "documents/RtfDocumentReader.h"
#include "documents/RtfTextAmount.h"

#include <string>
#include <string_view>
#include <wx/mstream.h>

// The reading side lives in RtfDocumentReader; this is its entry from the toolkit's load.
// A stream that cannot be read leaves the buffer alone; anything readable loads.
bool wxRichTextRTFHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) {
  if (!buffer) return false;
  // Bytes already in memory (the editor reads a file whole first) are read where they
  // are: a copy would cost the time and memory of the file once more.
  std::string copy;
  std::string_view bytes;
  auto* memory = dynamic_cast<wxMemoryInputStream*>(&stream);
  if (wxStreamBuffer* held = memory ? memory->GetInputStreamBuffer() : nullptr) {
    bytes = std::string_view(static_cast<const char*>(held->GetBufferPos()),
                             held->GetBytesLeft());
  } else {
    if (!RtfDocumentReader::readAll(stream, copy)) return false;
    bytes = copy;
  }
  limitPassed = textLimit > 0 && rtfTextAmount(bytes, textLimit) > textLimit;
  if (limitPassed) return false;
  timestampFormat.clear();
  minFontSize = -1;
  skipChars = 0;
  buffer->ResetAndClearCommands();
  buffer->Clear();
  ProgramRtfReaderHost host;
  RtfDocumentReader reader(host);
  reader.read(bytes, *buffer);
  timestampFormat = reader.getTimestampFormat();
  minFontSize = reader.getMinHalfPoints();
  fonts.clear();
  colours.clear();
  buffer->UpdateRanges();
  return true;
}
