/*
 * Picks the buffer that holds the memo: one given to setBuffer goes before the editor's, and with
 * neither there is none.
 */
#include "documents/TranscriptMemo.h"

wxWeakRef<wxRichTextCtrl> TranscriptMemo::editor;
wxRichTextBuffer* TranscriptMemo::handedIn = nullptr;
unsigned long TranscriptMemo::replacements = 0;

wxRichTextBuffer* TranscriptMemo::buffer() {
  if (handedIn) return handedIn;
  return editor ? &editor->GetBuffer() : nullptr;
}

bool TranscriptMemo::hasText() {
  wxRichTextBuffer* memo = buffer();
  return memo && !memo->GetText().IsEmpty();
}

// Counts the replacement even without an editor; only the editor's own buffer needs a new layout.
void TranscriptMemo::contentReplaced() {
  ++replacements;
  if (handedIn || !editor) return;
  editor->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  editor->LayoutContent();
  editor->Refresh();
}

void TranscriptMemo::setEditor(wxRichTextCtrl* memoEditor) { editor = memoEditor; }

void TranscriptMemo::setBuffer(wxRichTextBuffer* memo) { handedIn = memo; }
