// Typing into the text run before the caret, and placing the caret, from the caret's
// paragraph. The toolkit inserts a typed character as a new run (merged into its
// neighbour at the next layout) and finds the paragraph, the line and the caret's place by
// walking every paragraph from the start of the text, several times per key: at the end
// of a long transcript that made a key cost a tenth of a second. When the toolkit would
// give the typed text the style of the run it lands in, it goes straight into that run
// here, with the same undo step, notices, layout, caret and repaint.
#include <algorithm>
#include <tuple>

#include <wx/intl.h>

#include "editor/ParagraphNodes.h"
#include "editor/TypedCharacters.h"
#include "editor/ZtRichTextCtrl.h"

bool ZtRichTextCtrl::caretRunTakesTyping(CaretRun& place) {
  wxRichTextBuffer& buffer = GetBuffer();
  if (HasSelection() || !IsEditable() || GetFocusObject() != &buffer || buffer.BatchingUndo() ||
      buffer.SuppressingUndo())
    return false;
  const wxRichTextAttr& style = buffer.GetDefaultStyle();
  if (style.HasParagraphStyleName() && buffer.GetStyleSheet()) return false;
  const long pos = GetCaretPosition() + 1;
  place.node = paragraphNodeAt(pos);
  place.paragraph = paragraphOf(place.node);
  // At a paragraph's start nothing of the paragraph lies before the caret.
  if (!place.paragraph || pos <= place.paragraph->GetRange().GetStart()) return false;
  place.run = nullptr;
  for (auto child = place.paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
    if (!child->GetData()->GetRange().Contains(pos - 1)) continue;
    if (child->GetData()->GetClassInfo() == wxCLASSINFO(wxRichTextPlainText))
      place.run = static_cast<wxRichTextPlainText*>(child->GetData());
    break;
  }
  if (!place.run || place.run->GetProperties().GetCount() != 0) return false;
  // The toolkit gives typed text the character part of the default style; the layout
  // merges it into the run before it when the two are equal.
  wxRichTextAttr paragraphPart;
  wxRichTextAttr characterPart;
  wxRichTextSplitParaCharStyles(style, paragraphPart, characterPart);
  return wxTextAttrEq(place.run->GetAttributes(), characterPart);
}

void ZtRichTextCtrl::insertIntoCaretRun(const CaretRun& place, const wxString& text) {
  wxRichTextBuffer& buffer = GetBuffer();
  const long pos = GetCaretPosition() + 1;
  const long length = static_cast<long>(text.length());
  const wxRichTextRange inserted(pos, pos + length - 1);

  // The undo step the toolkit's insertion stores; it is carried out below, not by it.
  auto* action = new wxRichTextAction(nullptr, wxGetTranslation("Insert Text"), wxRICHTEXT_INSERT,
                                      &buffer, &buffer, this, true);
  action->GetNewParagraphs().AddParagraphs(text);
  action->GetNewParagraphs().SetPartialParagraph(true);
  action->SetPosition(pos);
  action->SetRange(inserted);

  const wxRect before = place.paragraph->GetRect();
  wxString joined = place.run->GetText();
  joined.insert(static_cast<size_t>(pos - place.run->GetRange().GetStart()), text);
  place.run->SetText(joined);
  buffer.Modify(true);
  // Only this paragraph and the ones after it are numbered anew.
  long end = 0;
  place.paragraph->CalculateRange(place.paragraph->GetRange().GetStart(), end);
  for (auto next = place.node->GetNext(); next; next = next->GetNext())
    next->GetData()->CalculateRange(end + 1, end);
  buffer.SetOwnRange(wxRichTextRange(0, end));
  invalidateEdit(*place.paragraph, wxRichTextRange(std::max(0L, pos - 1), inserted.GetEnd()));

  BeginBatchUndo(action->GetName());
  buffer.SubmitAction(action);
  EndBatchUndo();

  // The layout may merge the run into the one before it.
  const wxRichTextAttr typedStyle = place.run->GetAttributes();
  SetCaretPosition(inserted.GetEnd());
  if (!IsFrozen()) {
    LayoutContent();
    refreshEditedParagraph(before, *place.paragraph);
    PositionCaret();
    wxTextCtrl::SendTextUpdatedEvent(this);
  }
  wxRichTextEvent insertedEvent(wxEVT_RICHTEXT_CONTENT_INSERTED, GetId());
  insertedEvent.SetEventObject(this);
  insertedEvent.SetRange(inserted);
  insertedEvent.SetPosition(pos);
  insertedEvent.SetContainer(&buffer);
  typingIntoRun = true;
  buffer.SendEvent(insertedEvent);
  typingIntoRun = false;
  // What the toolkit takes as the style for the next key: the typed character's own.
  SetDefaultStyle(typedStyle);
}

bool ZtRichTextCtrl::typeIntoCaretRun(const wxKeyEvent& key) {
  CaretRun place;
  if (!TypedCharacters::isPlainTyping(key) || !caretRunTakesTyping(place)) return false;
  // The toolkit's notices before and after a typed character.
  const int flags = key.ShiftDown() ? wxRICHTEXT_SHIFT_DOWN : 0;
  auto notice = [&](wxEventType type, long position) {
    wxRichTextEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetFlags(flags);
    event.SetCharacter(key.GetUnicodeKey());
    event.SetPosition(position);
    event.SetContainer(&GetBuffer());
    return event;
  };
  wxRichTextEvent consuming = notice(wxEVT_RICHTEXT_CONSUMING_CHARACTER, GetCaretPosition() + 1);
  if (GetEventHandler()->ProcessEvent(consuming) && !consuming.IsAllowed()) return true;
  insertIntoCaretRun(place, wxString(wxUniChar(key.GetUnicodeKey())));
  ScrollIntoView(GetCaretPosition(), WXK_RIGHT);
  wxRichTextEvent typed = notice(wxEVT_RICHTEXT_CHARACTER, GetCaretPosition());
  GetEventHandler()->ProcessEvent(typed);
  Update();
  return true;
}

void ZtRichTextCtrl::refreshEditedParagraph(const wxRect& before,
                                            const wxRichTextParagraph& paragraph) {
  // The paragraph's lines and, when it changed height, everything below it; as the
  // toolkit does, a little above it too.
  const wxSize client = GetUnscaledSize(GetClientSize());
  const wxPoint firstVisible = GetUnscaledPoint(GetFirstVisiblePoint());
  const wxRect after = paragraph.GetRect();
  const int top = std::max(firstVisible.y, std::min(before.y, after.y) - 4);
  const int bottom = before == after ? after.GetBottom() + 1 : firstVisible.y + client.y;
  if (bottom <= top) return;
  RefreshRect(wxRect(GetPhysicalPoint(GetScaledPoint(wxPoint(firstVisible.x, top))),
                     GetScaledSize(wxSize(client.x, bottom - top))));
}

// ---------------------------------------------------------------- the caret's place

wxRichTextObjectList::compatibility_iterator ZtRichTextCtrl::paragraphNodeAt(long position) {
  const wxRichTextObjectList& children = GetBuffer().GetChildren();
  const long end = GetBuffer().GetOwnRange().GetEnd();
  // No paragraph holds a place outside the text (no caret, no selection; the last
  // paragraph's range reaches one past the text's): a walk over every paragraph would
  // only find that out.
  if (position < 0 || position > end + 1) return wxRichTextObjectList::compatibility_iterator();
  const bool fromEnd = position > end / 2;
  for (auto node = fromEnd ? children.GetLast() : children.GetFirst(); node;
       node = fromEnd ? node->GetPrevious() : node->GetNext()) {
    const wxRichTextParagraph* paragraph = paragraphOf(node);
    if (paragraph && paragraph->GetRange().Contains(position)) return node;
  }
  return wxRichTextObjectList::compatibility_iterator();
}

wxRichTextLine* ZtRichTextCtrl::lineAtY(int y) {
  // The first line, in text order, that reaches down to y.
  auto firstLineReaching = [y](const wxRichTextParagraph& paragraph) -> wxRichTextLine* {
    for (wxRichTextLine* line : paragraph.GetLines())
      if (y <= line->GetRect().GetBottom()) return line;
    return nullptr;
  };
  const wxRichTextObjectList& children = GetBuffer().GetChildren();
  if (y > GetBuffer().GetCachedSize().y / 2) {
    const wxRichTextParagraph* reaching = nullptr;
    for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
      const wxRichTextParagraph* paragraph = paragraphOf(node);
      if (!paragraph || paragraph->GetLines().empty()) continue;
      if (paragraph->GetLines().back()->GetRect().GetBottom() < y) break;
      reaching = paragraph;
    }
    if (reaching) return firstLineReaching(*reaching);
  } else {
    for (auto node = children.GetFirst(); node; node = node->GetNext()) {
      const wxRichTextParagraph* paragraph = paragraphOf(node);
      if (wxRichTextLine* line = paragraph ? firstLineReaching(*paragraph) : nullptr) return line;
    }
  }
  // Below the text: its last line.
  for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
    const wxRichTextParagraph* paragraph = paragraphOf(node);
    if (paragraph && !paragraph->GetLines().empty()) return paragraph->GetLines().back();
  }
  return nullptr;
}

wxRichTextParagraph* ZtRichTextCtrl::paragraphAt(long position) {
  return paragraphOf(paragraphNodeAt(position));
}

wxRichTextLine* ZtRichTextCtrl::caretLineAt(long caretPosition) {
  // As the toolkit's GetVisibleLineForCaretPosition: the line holding the character after
  // the caret, or the line before when the caret shows at the end of that one.
  const long pos = caretPosition + 1;
  wxRichTextParagraph* paragraph = paragraphAt(pos);
  if (!paragraph && caretPosition >= 0 && caretPosition >= GetLastPosition()) {
    // After the last character (or beyond it): the text's last line.
    paragraph = paragraphAt(GetLastPosition());
    return paragraph && !paragraph->GetLines().empty() ? paragraph->GetLines().back() : nullptr;
  }
  if (!paragraph) return nullptr;
  const wxRichTextRange range = paragraph->GetRange();
  auto lineAt = [&](long at) -> wxRichTextLine* {
    for (wxRichTextLine* line : paragraph->GetLines()) {
      const wxRichTextRange lineRange = line->GetAbsoluteRange();
      if (lineRange.Contains(at) ||
          (lineRange.GetEnd() == range.GetEnd() - 1 && at == range.GetEnd()))
        return line;
    }
    return nullptr;
  };
  wxRichTextLine* line = lineAt(pos);
  if (line && caretPosition == line->GetAbsoluteRange().GetStart() - 1 &&
      range.GetStart() != line->GetAbsoluteRange().GetStart() && !m_caretAtLineStart &&
      caretPosition == GetCaretPosition())
    line = lineAt(caretPosition);
  return line;
}

bool ZtRichTextCtrl::takeTypingStyleAtCaret() {
  if (GetFocusObject() != &GetBuffer()) return SetDefaultStyleToCursorStyle();
  long position = GetCaretPosition();
  const auto node = paragraphNodeAt(position);
  const wxRichTextParagraph* paragraph = paragraphOf(node);
  // At a paragraph's start (after the previous one's end, or before the text), the style
  // of its first character.
  const wxRichTextParagraph* next =
      paragraphOf(node ? node->GetNext() : GetBuffer().GetChildren().GetFirst());
  if (next && position + 1 == next->GetRange().GetStart()) {
    ++position;
    paragraph = next;
  }
  if (!paragraph || paragraph->GetChildren().empty()) return false;
  const wxRichTextObject* run = nullptr;
  for (const wxRichTextObject* child : paragraph->GetChildren()) {
    if (child->GetRange().Contains(position)) {
      run = child;
      break;
    }
  }
  if (!run && position == paragraph->GetRange().GetEnd()) run = paragraph->GetChildren().back();
  if (!run) return false;
  // Tables and boxes keep their own styles: the toolkit's rule for them holds.
  if (run->IsTopLevel()) return SetDefaultStyleToCursorStyle();
  wxRichTextAttr style = run->GetAttributes();
  SetAndShowDefaultStyle(style);
  return true;
}

wxRichTextRange ZtRichTextCtrl::caretParagraphRange() {
  // Kept as a range, a value: a paragraph kept by its address could have been deleted by a
  // replacement of the text that none of the counts here sees.
  const wxRichTextBuffer& buffer = GetBuffer();
  CaretParagraph now{GetCaretPosition(), m_caretAtLineStart, paragraphEdits, layoutGeneration,
                     buffer.GetChildCount(), buffer.GetOwnRange().GetEnd()};
  auto askedFor = [](const CaretParagraph& p) {
    return std::tie(p.caret, p.atLineStart, p.edits, p.generation, p.paragraphs, p.textEnd);
  };
  if (askedFor(now) == askedFor(caretParagraph)) return caretParagraph.range;
  wxRichTextLine* line = caretLineAt(now.caret);
  wxRichTextParagraph* paragraph = line ? line->GetParent() : nullptr;
  if (!paragraph) paragraph = paragraphAt(now.caret + 1);
  if (paragraph) now.range = paragraph->GetRange();
  caretParagraph = now;
  return now.range;
}

bool ZtRichTextCtrl::caretRectAt(long position, wxRect& rect) {
  // As the toolkit's GetCaretPositionForIndex, asking only the paragraph that holds the
  // position.
  if (GetFocusObject() != &GetBuffer()) return false;
  const auto node = paragraphNodeAt(position);
  wxRichTextParagraph* paragraph = paragraphOf(node);
  if (!paragraph) return false;
  wxClientDC dc(this);
  PrepareDC(dc);
  dc.SetUserScale(GetScale(), GetScale());
  dc.SetFont(GetFont());
  wxPoint at;
  int height = 0;
  if (position == paragraph->GetRange().GetEnd()) {
    // After a paragraph's end the caret stands at the start of the next one; after the
    // text's end, at the start of its last line (the toolkit walks the whole text to find
    // no line there, and falls back to that one).
    const wxRichTextParagraph* next = paragraphOf(node->GetNext());
    const wxRichTextParagraph* holder = next ? next : paragraph;
    if (holder->GetLines().empty()) return false;
    const wxRichTextLine* line = next ? next->GetLines().front() : paragraph->GetLines().back();
    at = line->GetAbsolutePosition();
    height = line->GetSize().y;
  } else {
    wxRichTextDrawingContext context(&GetBuffer());
    if (!paragraph->FindPosition(dc, context, position, at, &height, m_caretAtLineStart))
      return false;
  }
  if (height == 0) height = dc.GetCharHeight();
  rect = wxRect(at, wxSize(wxRICHTEXT_DEFAULT_CARET_WIDTH, height));
  return true;
}

void ZtRichTextCtrl::PositionCaret(wxRichTextParagraphLayoutBox* container) {
  layOutEstimatedAt(GetCaretPosition() + 1);
  wxRect caretRect;
  if (!GetCaret() || (container && container != &GetBuffer()) ||
      !caretRectAt(GetCaretPosition(), caretRect)) {
    wxRichTextCtrl::PositionCaret(container);
    return;
  }
  // The rest as the toolkit places its own caret: hidden in the top and bottom margins,
  // cut where it reaches into them.
  const int topMargin = static_cast<int>(0.5 + GetScale() * GetBuffer().GetTopMargin());
  const int bottomMargin = static_cast<int>(0.5 + GetScale() * GetBuffer().GetBottomMargin());
  wxSize size = caretRect.GetSize();
  wxPoint pt = GetPhysicalPoint(caretRect.GetPosition());
  if (GetCaret()->GetPosition() == pt && GetCaret()->GetSize() == size) return;
  GetCaret()->Hide();
  if (GetCaret()->GetSize() != size) GetCaret()->SetSize(size);
  const int bottomLimit = GetClientSize().y - bottomMargin;
  if (pt.y + size.y <= topMargin || pt.y >= bottomLimit) {
    pt = wxPoint(-200, -200);
  } else if (pt.y < topMargin && pt.y + size.y > topMargin) {
    size.y -= topMargin - pt.y;
    if (size.y > 0) {
      pt.y = topMargin;
      GetCaret()->SetSize(size);
    }
  } else if (pt.y < bottomLimit && pt.y + size.y > bottomLimit) {
    size.y = bottomLimit - pt.y;
    GetCaret()->SetSize(size);
  }
  GetCaret()->Move(pt);
  GetCaret()->Show();
}

bool ZtRichTextCtrl::ScrollIntoView(long position, int keyCode) {
  layOutEstimatedAt(position);
  // A caret whose line lies wholly inside the view, clear of the margins, needs no scroll
  // in any direction; only the toolkit's search for that line is spared.
  wxRichTextLine* line = (GetWindowStyle() & wxRE_CENTRE_CARET) || GetFocusObject() != &GetBuffer()
                             ? nullptr
                             : caretLineAt(position);
  if (!line) return wxRichTextCtrl::ScrollIntoView(position, keyCode);
  int ppuX = 0;
  int ppuY = 0;
  GetScrollPixelsPerUnit(&ppuX, &ppuY);
  int startXUnits = 0;
  int startYUnits = 0;
  GetViewStart(&startXUnits, &startYUnits);
  const int startY = startYUnits * ppuY;
  const wxRect rect = GetScaledRect(line->GetRect());
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  {
    wxClientDC dc(this);
    wxRichTextObject::GetTotalMargin(dc, &GetBuffer(), GetBuffer().GetAttributes(), left, right,
                                     top, bottom);
  }
  const int viewBottom = startY + GetClientSize().y - static_cast<int>(0.5 + bottom * GetScale());
  const int edgeMargin = std::max(GetBuffer().GetTopMargin(), GetBuffer().GetBottomMargin());
  const int viewTop = startY + static_cast<int>(0.5 + edgeMargin * GetScale());
  if (rect.y < viewTop || rect.GetBottom() + 1 > viewBottom)
    return wxRichTextCtrl::ScrollIntoView(position, keyCode);
  PositionCaret();
  return false;
}
