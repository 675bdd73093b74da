// The page and text-end moves (PageUp, PageDown, Ctrl+Home, Ctrl+End) as the toolkit's,
// with the editor's own lookups: the toolkit's find the caret's line, the line a page
// away, that line's paragraph and, twice, the typing style each by a walk over every
// paragraph from the text's start, tens of milliseconds apiece in a long transcript.
#include "editor/ZtRichTextCtrl.h"

namespace {
bool isPageKey(int keyCode) {
  return keyCode == WXK_PAGEUP || keyCode == WXK_NUMPAD_PAGEUP || keyCode == WXK_PAGEDOWN ||
         keyCode == WXK_NUMPAD_PAGEDOWN;
}
bool isHomeOrEnd(int keyCode) {
  return keyCode == WXK_HOME || keyCode == WXK_NUMPAD_HOME || keyCode == WXK_END ||
         keyCode == WXK_NUMPAD_END;
}
}  // namespace

bool ZtRichTextCtrl::KeyboardNavigate(int keyCode, int flags) {
  const bool textEnd = isHomeOrEnd(keyCode) && (flags & wxRICHTEXT_CTRL_DOWN);
  if (GetFocusObject() != &GetBuffer() || !(isPageKey(keyCode) || textEnd))
    return wxRichTextCtrl::KeyboardNavigate(keyCode, flags);
  bool moved = false;
  if (keyCode == WXK_PAGEUP || keyCode == WXK_NUMPAD_PAGEUP)
    moved = PageUp(1, flags);
  else if (isPageKey(keyCode))
    moved = PageDown(1, flags);
  else if (keyCode == WXK_HOME || keyCode == WXK_NUMPAD_HOME)
    moved = MoveHome(flags);
  else
    moved = MoveEnd(flags);
  if (moved) {
    ScrollIntoView(m_caretPosition, keyCode);
    takeTypingStyleAtCaret();
  }
  return moved;
}

bool ZtRichTextCtrl::PageUp(int noPages, int flags) { return PageDown(-noPages, flags); }

bool ZtRichTextCtrl::PageDown(int noPages, int flags) {
  if (GetFocusObject() != &GetBuffer()) return wxRichTextCtrl::PageDown(noPages, flags);
  const wxRichTextLine* line = caretLineAt(m_caretPosition);
  if (!line) return false;
  // A page is the view without the text's top and bottom margins, unscaled.
  const int margins = GetBuffer().GetTopMargin() + GetBuffer().GetBottomMargin();
  const int page = static_cast<int>(0.5 + (GetClientSize().y - margins) / GetScale());
  wxRichTextLine* target = lineAtY(line->GetAbsolutePosition().y + noPages * page);
  if (!target) return false;
  const wxRichTextRange range = target->GetAbsoluteRange();
  const long position = range.GetStart() - 1;
  if (position == m_caretPosition) return false;
  const wxRichTextParagraph* paragraph = target->GetParent();
  if (!ExtendSelection(m_caretPosition, position, flags)) SelectNone();
  SetCaretPosition(position, paragraph->GetRange().GetStart() != range.GetStart());
  PositionCaret();
  takeTypingStyleAtCaret();
  return true;
}

bool ZtRichTextCtrl::MoveHome(int flags) {
  if (GetFocusObject() != &GetBuffer()) return wxRichTextCtrl::MoveHome(flags);
  return moveCaretTo(-1, flags);
}

bool ZtRichTextCtrl::MoveEnd(int flags) {
  if (GetFocusObject() != &GetBuffer()) return wxRichTextCtrl::MoveEnd(flags);
  return moveCaretTo(GetBuffer().GetOwnRange().GetEnd() - 1, flags);
}

bool ZtRichTextCtrl::moveCaretTo(long position, int flags) {
  if (m_caretPosition == position) return false;
  if (!ExtendSelection(m_caretPosition, position, flags)) SelectNone();
  SetCaretPosition(position);
  PositionCaret();
  takeTypingStyleAtCaret();
  return true;
}
