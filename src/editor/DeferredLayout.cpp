/*
 * Invalidates the changed range, lays out in full or delayed form by the length of the text, then
 * repaints.
 */
#include "editor/DeferredLayout.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/time.h>

void layoutChangedRange(wxRichTextCtrl& editor, const wxRichTextRange& range) {
  wxRichTextBuffer& buffer = editor.GetBuffer();
  buffer.Invalidate(range);
  if (buffer.GetOwnRange().GetEnd() > editor.GetDelayedLayoutThreshold()) {
    editor.SetFullLayoutRequired(true);
    editor.SetFullLayoutTime(wxGetLocalTimeMillis());
    // Taken before the layout, which can move the text.
    editor.SetFullLayoutSavedPosition(editor.GetFirstVisiblePosition());
    editor.LayoutContent(true);
  } else {
    editor.LayoutContent();
  }
  editor.Refresh(false);
}
