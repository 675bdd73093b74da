/*
 * Keeps one paint's facts in a file-wide state that the toolkit's drawing callbacks read for each
 * run. beginPaint fills it and endPaint empties it, after which runs get no virtual attributes.
 * setSelectionPass has to follow beginPaint, which resets its flag, and paints of two editors must
 * not overlap.
 */
#include "editor/HighlightDrawingHandler.h"

#include "editor/ZtRichTextCtrl.h"

namespace {
struct PaintState {
  ZtRichTextCtrl* editor = nullptr;
  wxRichTextBuffer* buffer = nullptr;
  wxRichTextRange caretParagraph = wxRICHTEXT_NONE;
  wxRichTextRange selection = wxRICHTEXT_NONE;  // widened to whole paragraphs
  bool selectionPass = false;
};
PaintState state;
}  // namespace

void HighlightDrawingHandler::install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  wxRichTextBuffer::AddDrawingHandler(new HighlightDrawingHandler());
}

void HighlightDrawingHandler::beginPaint(ZtRichTextCtrl* editor) {
  state = PaintState();
  // With neither colour set the editor stays null, so HasVirtualAttributes refuses every run and
  // the selection text colour has no effect either.
  if (!editor->getActiveParaClr().IsOk() && !editor->getInactiveParaClr().IsOk()) return;
  state.editor = editor;
  state.buffer = &editor->GetBuffer();
  // Not by the toolkit's own lookups, which walk every line or paragraph before the caret:
  // tens of milliseconds per paint at the end of a long text.
  state.caretParagraph = editor->caretParagraphRange();
  if (editor->HasSelection()) {
    const wxRichTextRange sel = editor->GetInternalSelectionRange();
    wxRichTextParagraph* first = editor->paragraphAt(sel.GetStart());
    wxRichTextParagraph* last = editor->paragraphAt(sel.GetEnd());
    if (first && last) {
      // With paragraphs 120 to 180 and 240 to 300, a selection from 150 to 260 widens to 120 to
      // 300, so a run starting at 200 counts as active.
      state.selection = wxRichTextRange(first->GetRange().GetStart(), last->GetRange().GetEnd());
    }
  }
}

void HighlightDrawingHandler::endPaint() { state = PaintState(); }

void HighlightDrawingHandler::setSelectionPass(bool on) { state.selectionPass = on; }

bool HighlightDrawingHandler::HasVirtualAttributes(wxRichTextObject* obj) const {
  return state.editor && obj && obj->GetBuffer() == state.buffer &&
         wxDynamicCast(obj, wxRichTextPlainText) != nullptr;
}

bool HighlightDrawingHandler::GetVirtualAttributes(wxRichTextAttr& attr,
                                                   wxRichTextObject* obj) const {
  if (!HasVirtualAttributes(obj)) return false;
  ZtRichTextCtrl* editor = state.editor;
  if (state.selectionPass) {
    if (editor->getSelectionTextClr().IsOk()) attr.SetTextColour(editor->getSelectionTextClr());
    return true;
  }
  // A run lies inside one paragraph and the widened selection covers whole paragraphs, so testing
  // the run's start is enough.
  const long first = obj->GetRange().GetStart();
  const bool active =
      editor->getActiveParaClr().IsOk() &&
      (state.caretParagraph.Contains(first) ||
       (state.selection != wxRICHTEXT_NONE && state.selection.Contains(first)));
  if (active) {
    attr.SetTextColour(editor->getActiveParaClr());
  } else if (editor->getInactiveParaClr().IsOk()) {
    attr.SetTextColour(editor->getInactiveParaClr());
  }
  return true;
}
