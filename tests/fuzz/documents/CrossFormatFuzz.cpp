// A transcript read in one format and saved in another (plain text saved as RTF, RTF as
// XML, ...) reads back with the same text, paragraphs, memo and speakers, or the save is
// refused. The first byte chooses the two formats; the rest is the file.
#include "RoundTripFuzzSupport.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "documents/ZtRichTextXMLHandler.h"

#include <memory>

namespace {
std::unique_ptr<wxRichTextFileHandler> handlerFor(unsigned choice) {
  switch (choice % 3) {
    case 0: return std::make_unique<wxRichTextRTFHandler>();
    case 1: return std::make_unique<ZtRichTextPlainTextHandler>();
    default: return std::make_unique<ZtRichTextXMLHandler>();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  if (size == 0) return 0;
  const auto loader = handlerFor(data[0]);
  const auto saver = handlerFor(data[0] / 3);
  zt::fuzz::checkRoundTrip(*loader, *saver, data + 1, size - 1);
  return 0;
}
