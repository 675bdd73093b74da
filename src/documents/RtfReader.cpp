#include "documents/RichTextRTFHandler.h"

#include "documents/ProgramRtfReaderHost.h"
#include "documents/RtfDocumentReader.h"
#include "documents/RtfTextAmount.h"

// The reading side lives in RtfDocumentReader; this is its entry from the toolkit's load.
// A stream that cannot be read leaves the buffer alone; anything readable loads.
bool wxRichTextRTFHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) {
  std::string bytes;
  if (!buffer || !RtfDocumentReader::readAll(stream, bytes)) return false;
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
