// RTF reader: any bytes read into a rich-text buffer must end without a crash, a hang or
// memory beyond a small multiple of the input, and leave a buffer the editor can show
// (at least one paragraph). The host stands in for the program without a display: the
// first byte chooses fixed page width, the answer to the page-width question and whether
// a memo document exists.
#include "core/MessageIds.h"
#include "documents/RtfDocumentReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <wx/init.h>

namespace {
class FuzzHost : public RtfReaderHost {
 public:
  explicit FuzzHost(unsigned flags)
      : fixed(flags & 1), answer(flags & 2 ? MESSAGE_ID_YES : MESSAGE_ID_NO), withMemo(flags & 4) {}

  bool fixedPageWidth() override { return fixed; }
  void setFixedPageWidth(bool on) override { fixed = on; }
  int askPageWidth(PageWidthQuestion) override {
    if (++questions > 1) std::abort();  // one question per load at most
    return answer;
  }
  RtfFont monoFont() override { return RtfFont{"Mono", 12}; }
  RtfFont basicFont() override { return RtfFont{"Sans", 12}; }
  bool isFixedPitch(const wxString& face) override { return face.StartsWith("M"); }

  int fontSizeOffset() override { return offset; }
  void setFontSizeOffset(int value) override { offset = value; }

  void importSpeakers(const std::string& text, fontMap&, std::vector<wxColour>&) override {
    infoBytes += text.size();
  }
  wxRichTextBuffer* memo() override { return withMemo ? &memoDocument : nullptr; }
  void memoReplaced() override {}
  void timestampFormatRejected(const wxString& format) override {
    if (RtfDocumentReader::isUsableTimestampFormat(format)) std::abort();
  }

  size_t infoBytes = 0;

 private:
  bool fixed;
  int answer;
  bool withMemo;
  int questions = 0;
  int offset = 3;
  wxRichTextBuffer memoDocument;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FuzzHost host(size > 0 ? data[0] : 0);
  wxRichTextBuffer buffer;
  {
    RtfDocumentReader reader(host);
    reader.read(bytes, buffer);
    const wxString format = reader.getTimestampFormat();
    if (!format.IsEmpty() && !RtfDocumentReader::isUsableTimestampFormat(format)) std::abort();
  }
  if (buffer.GetChildCount() == 0) std::abort();
  // The memo read leaves the zoom as it found it.
  if (host.fontSizeOffset() != 3) std::abort();
  if (host.infoBytes > 2 * size + 16) std::abort();
  buffer.UpdateRanges();
  return 0;
}
