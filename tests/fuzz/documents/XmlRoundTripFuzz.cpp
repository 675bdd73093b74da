// XML transcripts: whatever loads, saved and read again, gives the same text, paragraphs
// and memo, or the save is refused; a save never holds a character XML 1.0 cannot carry.
#include "RoundTripFuzzSupport.h"
#include "documents/ZtRichTextXMLHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  ZtRichTextXMLHandler handler;
  zt::fuzz::checkRoundTrip(handler, data, size);
  return 0;
}
