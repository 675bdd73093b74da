#include "editor/OwnRichTextData.h"

namespace {
// The data object the clipboard holds, while it is one of ours.
OwnRichTextData*& held() {
  static OwnRichTextData* data = nullptr;
  return data;
}
}  // namespace

OwnRichTextData::OwnRichTextData(wxRichTextBuffer* fragment)
    : wxRichTextBufferDataObject(fragment) {
  held() = this;
}

OwnRichTextData::~OwnRichTextData() {
  if (held() == this) held() = nullptr;
}

wxRichTextBuffer* OwnRichTextData::copyOfHeld() {
  const OwnRichTextData* data = held();
  return data && data->m_richTextBuffer ? new wxRichTextBuffer(*data->m_richTextBuffer) : nullptr;
}
