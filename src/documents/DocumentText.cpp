#include "documents/DocumentText.h"

#include <algorithm>
#include <vector>

#include "core/TextConversionsUtf8.h"
#include "documents/RichTextObjectCast.h"

wxString DocumentText::of(const wxRichTextParagraphLayoutBox& document) {
  std::vector<wxString> parts;
  parts.reserve(document.GetChildCount());
  size_t length = 0;
  for (auto node = document.GetChildren().GetFirst(); node; node = node->GetNext()) {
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

std::string DocumentText::utf8Of(const wxRichTextParagraphLayoutBox& document) {
  std::string text;
  // A first guess at the size: most transcripts are mostly ASCII.
  text.reserve(static_cast<size_t>(std::max(0L, document.GetOwnRange().GetLength())));
  auto append = [&](const wxString& part) {
    if (utf8_encode_strict(part, text)) return;
    // A character without a UTF-8 form (a lone surrogate) takes the toolkit's form.
    const wxScopedCharBuffer bytes = part.utf8_str();
    text.append(bytes.data(), bytes.length());
  };
  for (auto node = document.GetChildren().GetFirst(); node; node = node->GetNext()) {
    if (node != document.GetChildren().GetFirst()) text += '\n';
    const wxRichTextObject* child = node->GetData();
    const auto* paragraph = richTextObjectAs<wxRichTextParagraph>(child);
    if (!paragraph) {
      append(child->GetTextForRange(child->GetRange()));
      continue;
    }
    for (auto runNode = paragraph->GetChildren().GetFirst(); runNode; runNode = runNode->GetNext()) {
      const wxRichTextObject* run = runNode->GetData();
      if (const auto* plain = richTextObjectAs<wxRichTextPlainText>(run))
        append(plain->GetText());
      else
        append(run->GetTextForRange(run->GetRange()));
    }
  }
  // Text beyond the guess doubled the reserve: a long transcript's copy outlives this call
  // (its paragraph times are worked out from it while the editor lays the text out).
  if (text.capacity() - text.size() > text.size() / 8) text.shrink_to_fit();
  return text;
}
