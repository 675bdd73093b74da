// The font size a run shows: its own, else its paragraph's, else the basic style's.
#pragma once

#include <wx/richtext/richtextbuffer.h>

// 0 when none of them has a size.
inline int shownFontSize(const wxRichTextAttr& run, const wxRichTextParagraph* paragraph,
                         const wxRichTextAttr& basic) {
  if (run.HasFontSize()) return run.GetFontSize();
  if (paragraph && paragraph->GetAttributes().HasFontSize())
    return paragraph->GetAttributes().GetFontSize();
  return basic.HasFontSize() ? basic.GetFontSize() : 0;
}
