#include "documents/DocumentText.h"

#include <algorithm>
#include <vector>

#include "core/TextConversionsUtf8.h"
#include "documents/RichTextObjectCast.h"

wxString DocumentText::of(const wxRichTextParagraphLayoutBox& document,
                          const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<wxString> parts;
  const size_t count = document.GetChildCount();
  parts.reserve(count);
  size_t length = 0;
  for (auto node = document.GetChildren().GetFirst(); node; node = node->GetNext()) {
    if (progress && parts.size() % 64 == 0) progress(parts.size(), count);
    const wxRichTextObject* child = node->GetData();
    parts.push_back(child->GetTextForRange(child->GetRange()));
    length += parts.back().length() + 1;
  }
  wxString text;
  text.reserve(length);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '\n';
    text += parts[i];
  }
  return text;
}

namespace {
void appendUtf8(const wxString& part, std::string& text) {
  if (utf8_encode_strict(part, text)) return;
  // A character without a UTF-8 form (a lone surrogate) takes the toolkit's form.
  const wxScopedCharBuffer bytes = part.utf8_str();
  text.append(bytes.data(), bytes.length());
}

void appendParagraphUtf8(const wxRichTextObject& child, std::string& text) {
  const auto* paragraph = richTextObjectAs<wxRichTextParagraph>(&child);
  if (!paragraph) {
    appendUtf8(child.GetTextForRange(child.GetRange()), text);
    return;
  }
  for (auto runNode = paragraph->GetChildren().GetFirst(); runNode; runNode = runNode->GetNext()) {
    const wxRichTextObject* run = runNode->GetData();
    if (const auto* plain = richTextObjectAs<wxRichTextPlainText>(run))
      appendUtf8(plain->GetText(), text);
    else
      appendUtf8(run->GetTextForRange(run->GetRange()), text);
  }
}

// Text beyond the first guess doubled the reserve: a long transcript's copy outlives the
// read (its paragraph times are worked out from it while the editor lays the text out).
void trimReserve(std::string& text) {
  if (text.capacity() - text.size() > text.size() / 8) text.shrink_to_fit();
}
}  // namespace

std::string DocumentText::utf8Of(const wxRichTextParagraphLayoutBox& document) {
  Utf8Reader reader;
  reader.readOn(document, std::chrono::steady_clock::duration::max());
  return reader.take();
}

bool DocumentText::Utf8Reader::readOn(const wxRichTextParagraphLayoutBox& document,
                                      std::chrono::steady_clock::duration budget) {
  using Clock = std::chrono::steady_clock;
  // The clock is read every few paragraphs: a paragraph takes microseconds.
  constexpr std::size_t CLOCK_EVERY = 32;
  const bool unbounded = budget == Clock::duration::max();
  const wxRichTextObjectList& children = document.GetChildren();
  if (read == 0) {
    // A first guess at the size: most transcripts are mostly ASCII.
    text.clear();
    text.reserve(static_cast<size_t>(std::max(0L, document.GetOwnRange().GetLength())));
  }
  const std::size_t count = children.GetCount();
  if (read >= count) return true;
  // The list's nodes are not kept between calls, so the next one is found again, from
  // the nearer end. Each hop is a cache miss: on a long transcript the walk takes
  // milliseconds, and the budget counts from its end, or every slice would spend its
  // budget walking and read a few paragraphs (seconds of main-thread time per read).
  auto node = children.GetLast();
  if (read < count / 2) {
    node = children.GetFirst();
    for (std::size_t i = 0; i < read; ++i) node = node->GetNext();
  } else {
    for (std::size_t i = count - 1; i > read; --i) node = node->GetPrevious();
  }
  const Clock::time_point end = unbounded ? Clock::time_point::max() : Clock::now() + budget;
  for (std::size_t since = 0; node; node = node->GetNext(), ++since) {
    if (!unbounded && since > 0 && since % CLOCK_EVERY == 0 && Clock::now() >= end) return false;
    if (read > 0) text += '\n';
    appendParagraphUtf8(*node->GetData(), text);
    ++read;
  }
  return true;
}

std::string DocumentText::Utf8Reader::take() {
  trimReserve(text);
  read = 0;
  return std::move(text);
}

void DocumentText::Utf8Reader::restart() {
  text.clear();
  read = 0;
}
