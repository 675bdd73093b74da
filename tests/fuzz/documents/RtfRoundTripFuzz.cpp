// RTF transcripts: whatever the reader makes of any bytes, saved and read again, gives the
// same text, paragraphs, memo and speakers, or the save is refused.
#include "RoundTripFuzzSupport.h"
#include "documents/RichTextRTFHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  wxRichTextRTFHandler handler;
  zt::fuzz::checkRoundTrip(handler, data, size);
  return 0;
}
