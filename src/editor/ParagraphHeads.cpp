/*
 * Walks the box's children and their runs and feeds the text to a HeadReader, which cuts it at
 * line ends, numbers the non-empty pieces and encodes just their first bytes. Characters past the
 * head are still counted, so the positions hold for the whole text. A paragraph stays open across
 * runs until a line end or finish() closes it.
 */
#include "editor/ParagraphHeads.h"

#include "core/TextConversionsUtf8.h"
#include "documents/RichTextObjectCast.h"

#include <wx/richtext/richtextbuffer.h>

#include <algorithm>
#include <cstdint>

namespace {

// Cuts the text into numbered pieces at every CR and LF as the pieces of text arrive.
class HeadReader {
 public:
  explicit HeadReader(size_t headBytes) : headBytes(headBytes) {}

  // A piece need not end where a paragraph does: what follows its last line end stays open for the
  // next piece.
  void add(const wxString& piece) {
    const wchar_t* at = piece.wc_str();
    const wchar_t* const end = at + piece.length();
    while (true) {
      const wchar_t* const cut =
          std::find_if(at, end, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
      addLine(at, cut);
      if (cut == end) break;
      lineEnd();
      at = cut + 1;
    }
  }

  void lineEnd() {
    // Closing comes before the line end is counted, which keeps it out of charLength. A second
    // line end in a row finds nothing open and adds no paragraph.
    close();
    ++chars;
  }

  ParagraphHeads finish() {
    close();
    return std::move(heads);
  }

 private:
  // Characters without a line end: only the head is encoded, the rest is counted.
  void addLine(const wchar_t* from, const wchar_t* to) {
    // Without this, an empty run would open a paragraph and use up a number.
    if (from == to) return;
    if (!open) {
      open = true;
      current = NumberedParagraph();
      current.byteStart = heads.text.size();
      current.charStart = chars;
    }
    chars += to - from;
    for (const wchar_t* at = from; at < to && current.byteLength < headBytes; ++at) {
      const auto value = static_cast<uint32_t>(*at);
      const std::string bytes =
          value < 0x80 ? std::string(1, char(value)) : encode_utf8(static_cast<int32_t>(value));
      // With headBytes 5, "Grüße" gives 1 + 1 + 2 bytes and then only the first of the two for
      // "ß".
      const size_t take = std::min(bytes.size(), headBytes - current.byteLength);
      heads.text.append(bytes, 0, take);
      current.byteLength += take;
    }
  }

  void close() {
    if (!open) return;
    open = false;
    current.number = static_cast<int>(heads.paragraphs.size()) + 1;
    current.charLength = chars - current.charStart;
    heads.paragraphs.push_back(current);
  }

  const size_t headBytes;
  ParagraphHeads heads;
  NumberedParagraph current;
  bool open = false;
  long chars = 0;
};

}  // namespace

ParagraphHeads readParagraphHeads(const wxRichTextParagraphLayoutBox& box, size_t headBytes,
                                  const std::function<void(size_t, size_t)>& passed) {
  HeadReader reader(headBytes);
  const size_t count = box.GetChildCount();
  size_t done = 0;
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext(), ++done) {
    if (passed && done % 256 == 255) passed(done, count);
    // The line end goes between children, not after the last: "a" and "b" start at characters 0
    // and 2.
    if (node != box.GetChildren().GetFirst()) reader.lineEnd();
    const wxRichTextObject* child = node->GetData();
    const auto* paragraph = richTextObjectAs<wxRichTextParagraph>(child);
    if (!paragraph) {
      reader.add(child->GetTextForRange(child->GetRange()));
      continue;
    }
    for (auto runNode = paragraph->GetChildren().GetFirst(); runNode; runNode = runNode->GetNext()) {
      const wxRichTextObject* run = runNode->GetData();
      if (const auto* plain = richTextObjectAs<wxRichTextPlainText>(run))
        reader.add(plain->GetText());
      else
        reader.add(run->GetTextForRange(run->GetRange()));
    }
  }
  return reader.finish();
}
