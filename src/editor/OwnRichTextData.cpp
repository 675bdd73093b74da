#include "editor/OwnRichTextData.h"

#include <algorithm>
#include <vector>

#include "editor/ZtRichTextCtrl.h"

namespace {
// The data object the clipboard holds, while it is one of ours.
OwnRichTextData*& held() {
  static OwnRichTextData* data = nullptr;
  return data;
}
}  // namespace

OwnRichTextData::OwnRichTextData(wxRichTextBuffer* fragment, ZtRichTextCtrl* copiedFrom)
    : wxRichTextBufferDataObject(fragment), copiedFrom(copiedFrom) {
  held() = this;
}

OwnRichTextData::~OwnRichTextData() {
  if (held() == this) held() = nullptr;
  const auto& editors = ZtRichTextCtrl::allEditors();
  if (!m_richTextBuffer || std::find(editors.begin(), editors.end(), copiedFrom) == editors.end())
    return;
  // The paragraphs leave the fragment, which the base class deletes without them.
  wxRichTextObjectList& children = m_richTextBuffer->GetChildren();
  std::vector<wxRichTextParagraph*> paragraphs;
  paragraphs.reserve(children.GetCount());
  for (auto node = children.GetFirst(); node;) {
    auto next = node->GetNext();
    if (auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph)) {
      paragraph->SetParent(nullptr);
      paragraphs.push_back(paragraph);
      children.Erase(node);
    }
    node = next;
  }
  copiedFrom->freeWhenIdle(std::move(paragraphs));
}

wxRichTextBuffer* OwnRichTextData::copyOfHeld(
    const std::function<void(int permille)>& progress,
    const std::function<void(wxRichTextParagraph&)>& eachCopied) {
  const OwnRichTextData* data = held();
  if (!data || !data->m_richTextBuffer) return nullptr;
  // The buffer's own copy takes all its paragraphs in one go: it copies the buffer
  // without them here, and they follow one at a time.
  wxRichTextObjectList& paragraphs = data->m_richTextBuffer->GetChildren();
  std::vector<wxRichTextObject*> aside;
  aside.reserve(paragraphs.GetCount());
  for (auto node = paragraphs.GetFirst(); node; node = node->GetNext()) aside.push_back(node->GetData());
  paragraphs.Clear();
  auto* copy = new wxRichTextBuffer(*data->m_richTextBuffer);
  for (wxRichTextObject* paragraph : aside) paragraphs.Append(paragraph);
  constexpr size_t STEP = 256;
  for (size_t done = 0; done < aside.size(); ++done) {
    if (progress && done % STEP == STEP - 1) {
      progress(static_cast<int>(done * 1000 / aside.size()));
      if (held() != data) {
        // The clipboard gave its data up while the windows were painted.
        delete copy;
        return nullptr;
      }
    }
    wxRichTextObject* paragraph = aside[done]->Clone();
    copy->AppendChild(paragraph);
    if (eachCopied)
      if (auto* copied = wxDynamicCast(paragraph, wxRichTextParagraph)) eachCopied(*copied);
  }
  return copy;
}

long OwnRichTextData::heldLength() {
  const OwnRichTextData* data = held();
  return data && data->m_richTextBuffer ? data->m_richTextBuffer->GetOwnRange().GetEnd() : 0;
}
