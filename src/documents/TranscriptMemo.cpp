#include "documents/TranscriptMemo.h"

#include "mainwindow/MainFrame.h"

#include <wx/richtext/richtextctrl.h>

wxRichTextBuffer* TranscriptMemo::handedIn = nullptr;

wxRichTextBuffer* TranscriptMemo::buffer() {
  if (handedIn) return handedIn;
  return MainFrame::memoCtrl ? &MainFrame::memoCtrl->GetBuffer() : nullptr;
}

bool TranscriptMemo::hasText() {
  wxRichTextBuffer* memo = buffer();
  return memo && !memo->GetText().IsEmpty();
}

void TranscriptMemo::contentReplaced() {
  if (handedIn || !MainFrame::memoCtrl) return;
  MainFrame::memoCtrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  MainFrame::memoCtrl->LayoutContent();
  MainFrame::memoCtrl->Refresh();
}

void TranscriptMemo::setBuffer(wxRichTextBuffer* memo) { handedIn = memo; }
