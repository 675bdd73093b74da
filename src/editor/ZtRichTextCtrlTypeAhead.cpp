// Characters typed faster than a long transcript can take them one by one: a burst of
// text with key presses already queued behind it goes into the text in one insertion (or
// one per abbreviation it ends), before any other event is handled.
#include "controls/WaitingKeyPress.h"
#include "editor/Mnemonics.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TypedCharacters.h"
#include "editor/ZtRichTextCtrl.h"
#include "timemodel/ZtStatComputer.h"

#include <wx/eventfilter.h>
#include <wx/intl.h>

namespace {

// Where the piece of the typed text that starts at `from` ends: after the first separator
// that ends an abbreviation, or that ends a word reaching back before the typed text
// (only the document can tell whether that one is an abbreviation); otherwise at the end.
size_t pieceEnd(const wxString& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (!TypedCharacters::isAsciiSeparator(static_cast<long>(text[i].GetValue()))) continue;
    size_t wordStart = i;
    while (wordStart > 0 && !TypedCharacters::isWordDelimiter(text[wordStart - 1])) --wordStart;
    if (wordStart == 0 ||
        (wordStart < i && Mnemonics::getInstance()->isMnemonic(text.Mid(wordStart, i - wordStart))))
      return i + 1;
  }
  return text.size();
}

// Puts the typed-ahead characters into the text before any event other than the keys that
// type them: a key that edits or moves, a click, a timer, a paint, a menu command.
class TypedAheadFilter : public wxEventFilter {
 public:
  void hold(ZtRichTextCtrl* editor) {
    if (!installed) {
      wxEvtHandler::AddFilter(this);
      installed = true;
    }
    if (holder && holder != editor) ZtRichTextCtrl::insertTypedAhead();
    holder = editor;
  }
  void release(ZtRichTextCtrl* editor) {
    if (holder == editor) holder = nullptr;
  }
  ZtRichTextCtrl* current() const { return holder; }

  int FilterEvent(wxEvent& event) override {
    if (!holder) return Event_Skip;
    const wxEventType type = event.GetEventType();
    const bool key = type == wxEVT_KEY_DOWN || type == wxEVT_CHAR_HOOK ||
                     type == wxEVT_KEY_UP || type == wxEVT_CHAR;
    // Shift going down or up between the keys of a capital changes nothing either.
    const bool typing = key && (TypedCharacters::isPlainTyping(static_cast<wxKeyEvent&>(event)) ||
                                static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_SHIFT);
    if (!typing) ZtRichTextCtrl::insertTypedAhead();
    return Event_Skip;
  }

 private:
  bool installed = false;
  ZtRichTextCtrl* holder = nullptr;
};

// Lives as long as the process: the toolkit keeps a pointer to an installed filter.
TypedAheadFilter& filter() {
  static TypedAheadFilter* instance = new TypedAheadFilter;
  return *instance;
}

}  // namespace

bool ZtRichTextCtrl::typeAhead(const wxKeyEvent& event) {
  const bool plain = TypedCharacters::isPlainTyping(event) && IsEditable() && !HasSelection() &&
                     !ifCurrentStyleToApply();
  if (!plain) {
    insertTypedAhead();
    return false;
  }
  // One key at a time, as it mostly comes, takes the usual path.
  const bool moreKeysWaiting = WaitingKeyPress::any();
  if (typedAhead.empty() && !moreKeysWaiting) return false;
  typedAhead += wxUniChar(event.GetUnicodeKey());
  if (ZtStatComputer* stats = ZtStatComputer::getInstance()) stats->onCharTyped();
  if (moreKeysWaiting)
    filter().hold(this);
  else
    insertOwnTypedAhead();
  return true;
}

void ZtRichTextCtrl::insertTypedAhead() {
  if (ZtRichTextCtrl* editor = filter().current()) editor->insertOwnTypedAhead();
}

void ZtRichTextCtrl::forgetTypedAhead() {
  filter().release(this);
  typedAhead.clear();
}

void ZtRichTextCtrl::insertOwnTypedAhead() {
  filter().release(this);
  if (typedAhead.empty()) return;
  wxString text;
  text.swap(typedAhead);
  // As the toolkit inserts one typed character: one undo step, the caret after the text,
  // the style there for what comes next, and the caret in view; and as each separator
  // typed alone, one that ends an abbreviation replaces it.
  for (size_t from = 0; from < text.size();) {
    const size_t to = pieceEnd(text, from);
    const wxString piece = text.Mid(from, to - from);
    CaretRun place;
    if (caretRunTakesTyping(place)) {
      insertIntoCaretRun(place, piece);
    } else {
      BeginBatchUndo(wxGetTranslation("Insert Text"));
      GetFocusObject()->InsertTextWithUndo(&GetBuffer(), GetCaretPosition() + 1, piece, this, 0);
      EndBatchUndo();
      takeTypingStyleAtCaret();
    }
    if (TypedCharacters::isAsciiSeparator(static_cast<long>(text[to - 1].GetValue())))
      checkAndReplaceMnemonics();
    from = to;
  }
  ScrollIntoView(GetCaretPosition(), WXK_RIGHT);
  Update();
  SharedUndoHistory::getInstance().sync();
  checkHighlightChange();
}
