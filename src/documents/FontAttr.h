// A style helper shared by the RTF reader and the character-formatting words: the
// toolkit only writes font properties that are marked set, so a style that changes one
// of them must state all of them.
#pragma once

#include <wx/richtext/richtextbuffer.h>

// Marks every font property of the style set, each with the value it has now.
inline void markFontSet(wxRichTextAttr& style) {
  style.SetFontFaceName(style.GetFontFaceName());
  style.SetFontSize(style.GetFontSize());
  style.SetFontWeight(style.GetFontWeight());
  style.SetFontStyle(style.GetFontStyle());
  style.SetFontUnderlined(style.GetFontUnderlined());
}
