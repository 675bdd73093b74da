// The paragraph a node of the buffer's child list holds.
#pragma once

#include <wx/richtext/richtextbuffer.h>

// Null for an empty node or a child that is no paragraph. The walks over a long
// text ask this of every paragraph: the exact class is checked first, which the
// toolkit's cast walks the class hierarchy for.
inline wxRichTextParagraph *
paragraphOf(wxRichTextObjectList::compatibility_iterator node) {
  if (!node)
    return nullptr;
  wxRichTextObject *object = node->GetData();
  if (object->GetClassInfo() == wxCLASSINFO(wxRichTextParagraph))
    return static_cast<wxRichTextParagraph *>(object);
  return wxDynamicCast(object, wxRichTextParagraph);
}
