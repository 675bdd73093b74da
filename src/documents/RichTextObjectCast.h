// The rich-text object as a given kind when it is one, else null. The toolkit's
// wxDynamicCast casts down before it checks the kind, which is undefined for an object of
// another kind (a run or a picture among the paragraphs of a document read from a file).
#pragma once

#include <wx/object.h>

template <class Kind>
Kind* richTextObjectAs(wxObject* object) {
  return object && object->IsKindOf(wxCLASSINFO(Kind)) ? static_cast<Kind*>(object) : nullptr;
}

template <class Kind>
const Kind* richTextObjectAs(const wxObject* object) {
  return object && object->IsKindOf(wxCLASSINFO(Kind)) ? static_cast<const Kind*>(object)
                                                        : nullptr;
}
