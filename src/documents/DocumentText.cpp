#include "documents/DocumentText.h"

#include <vector>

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
