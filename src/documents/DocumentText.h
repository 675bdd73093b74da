// The plain text of a document, as the toolkit's GetText gives it (paragraphs joined by
// LF), built with one allocation: the toolkit's own grows the text paragraph by paragraph,
// which takes a large share of a long transcript's save.
#pragma once

#include <wx/richtext/richtextbuffer.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace DocumentText {
// `progress`, when given, hears the paragraphs read so far and their count every few
// paragraphs (a long save lets the windows paint meanwhile).
wxString of(const wxRichTextParagraphLayoutBox& document,
            const std::function<void(std::size_t read, std::size_t count)>& progress = {});
// The same text as the toolkit converts it to UTF-8, encoded run by run straight into one
// string.
std::string utf8Of(const wxRichTextParagraphLayoutBox& document);

// utf8Of read a slice of paragraphs at a time, so that a long transcript's copy can be
// taken between other events. The reader keeps no pointer into the document between
// calls, only how many paragraphs it has read: a caller that saw the document change
// meanwhile starts anew (restart) or gets a text made of both states.
class Utf8Reader {
 public:
  // Reads on from the next paragraph until the document's end, or until `budget` has
  // passed (at least one paragraph is read). True once the whole text is read.
  bool readOn(const wxRichTextParagraphLayoutBox& document,
              std::chrono::steady_clock::duration budget);
  // The text read, which the reader gives up: call once readOn returned true.
  std::string take();
  void restart();
  // The number of paragraphs read so far.
  std::size_t paragraphsRead() const { return read; }

 private:
  std::string text;
  std::size_t read = 0;
};
}  // namespace DocumentText
