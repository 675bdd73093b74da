// Keyboard, mouse and autotext expansion of ZtRichTextCtrl.
#include <algorithm>

#include "controls/GuiUtils.h"
#include "controls/ScrollBar.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "editor/BufferOperations.h"
#include "editor/EditorEvents.h"
#include "editor/Mnemonics.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextCtrls.h"
#include "editor/TypedCharacters.h"
#include "editor/ZtRichTextCtrl.h"
#include "input/KeyUtils.h"
#include "timemodel/ZtStatComputer.h"

namespace {

using TypedCharacters::isAsciiSeparator;
using TypedCharacters::isWordDelimiter;

// English stands in when languagePrefs is null or holds an empty entry, so an undo label has text
// either way.
wxString translated(const wxString& key, const wxString& english) {
  const wxString text = languagePrefs ? languagePrefs->GetPref(key) : wxString();
  return text.empty() ? english : text;
}

wxString hotkey(const wxString& key) { return hotKeyPrefs ? hotKeyPrefs->GetPref(key) : wxString(); }

bool matches(const wxString& key, const wxKeyEvent& event) {
  const wxString binding = hotkey(key);
  // An action without a key gives an empty binding, and key code 0 stands for no key; neither may
  // match.
  if (binding.empty() || event.GetKeyCode() == 0) return false;
  return KeyUtils::isKeyCodeEQString(binding, event);
}

// A change-style action that changes nothing and records a caret position: undoing or
// redoing the batch that holds it puts the caret back there.
void submitCaretMarker(ZtRichTextCtrl* editor) {
  auto* action = new wxRichTextAction(nullptr,
                                      translated("ACTION_SET_CARET", "Position caret"),
                                      wxRICHTEXT_CHANGE_STYLE, &editor->GetBuffer(),
                                      &editor->GetBuffer(), editor);
  // A caret position names the character the caret follows, -1 at the very start of the text. The
  // action keeps that -1 as its position, while its range is raised to 0.
  const long caret = editor->GetCaretPosition();
  action->SetPosition(caret);
  // No paragraphs to apply: nothing is restyled.
  action->SetRange(wxRichTextRange(std::max(0L, caret), std::max(0L, caret)));
  // The buffer takes ownership of the action. Within an open batch it joins that step; without one
  // it would become an undo step of its own.
  editor->GetBuffer().SubmitAction(action);
}

}  // namespace

void ZtRichTextCtrl::clearNumpadKeyList() { numpadKeys.clear(); }

// A branch that returns without Skip() consumes the key: no character event follows, so onChar
// never sees it. Keys that should still type or move the caret must reach Skip().
void ZtRichTextCtrl::onKey(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const bool navigation = (code >= WXK_LEFT && code <= WXK_DOWN) || code == WXK_PAGEUP ||
                          code == WXK_PAGEDOWN;
  // The scroll bar stays hidden from here until onKeyUp allows it again.
  if (!navigation && scrollBar) scrollBar->setAllwaysHide(true);

  // AltGr types characters; it never triggers a binding.
  const bool altGr = KeyUtils::isAltGrText(KeyUtils::fromEvent(event));
  if (!altGr) {
    // The editor's own bindings, first match wins.
    using Action = void (*)(ZtRichTextCtrl&);
    // Only the preference names are fixed here; matches() looks up the key bound to each one at
    // every key press.
    static const std::pair<const char*, Action> EDITOR_KEYS[] = {
        {"BOLD_KEY", [](ZtRichTextCtrl& e) { if (e.textCtrls) e.textCtrls->toggleBold(); }},
        {"ITALIC_KEY", [](ZtRichTextCtrl& e) { if (e.textCtrls) e.textCtrls->toggleItalic(); }},
        {"UNDERLINE_KEY",
         [](ZtRichTextCtrl& e) { if (e.textCtrls) e.textCtrls->toggleUnderline(); }},
        {"KEY_UNDO2", [](ZtRichTextCtrl& e) { e.Undo(); }},
        {"KEY_REDO2", [](ZtRichTextCtrl& e) { e.Redo(); }},
        {"KEY_COPY2", [](ZtRichTextCtrl& e) { e.Copy(); }},
        {"KEY_PASTE2", [](ZtRichTextCtrl& e) { e.Paste(); }},
        {"KEY_CUT2", [](ZtRichTextCtrl& e) { e.Cut(); }},
    };
    for (const auto& [key, action] : EDITOR_KEYS) {
      if (matches(key, event)) {
        action(*this);
        return;
      }
    }
    if (matches("KEY_NO_BREAK_SPACE", event)) {
      // addText turns trailing white space into plain spaces, but its isWhiteSpace does not count
      // U+00A0, so the character arrives unchanged.
      addText(wxString(wxUniChar(0x00A0)), wxNullFont, wxNullColour, false);
      return;
    }
  }

  // The toolkit's accelerators know Ctrl+Y as redo; Ctrl+Shift+Z is the other common one.
  if (code == 'Z' && event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
    Redo();
    return;
  }

  // Digits typed with Alt alone are collected for onKeyUp, which types the character when Alt is
  // released. Another key pressed with Alt breaks the sequence off.
  if (event.GetModifiers() == wxMOD_ALT) {
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) {
      numpadKeys.push_back(code);
      return;
    }
    numpadKeys.clear();
    event.Skip();
    return;
  }

  switch (code) {
    case WXK_TAB:
      if (staticWidthMode) {
        wxRichTextLine* line = GetVisibleLineForCaretPosition(GetCaretPosition());
        if (line) {
          const wxRichTextRange range = line->GetAbsoluteRange();
          const long length = range.GetEnd() - range.GetStart() + 1;
          // Between one and four spaces, reckoned from the length of the whole visible line: 5
          // gives 3, 8 gives 4.
          addText(wxString(' ', 4 - (length % 4)), wxNullFont, wxNullColour, false);
        }
        return;
      }
      event.Skip();
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // This has to run before the line is broken: afterwards the caret stands in a new paragraph,
      // and the check reads only the caret's own paragraph.
      checkAndReplaceMnemonics();
      event.Skip();
      return;
    case WXK_WINDOWS_RIGHT:
      return;
    default:
      event.Skip();
  }
}

void ZtRichTextCtrl::onKeyUp(wxKeyEvent& event) {
  if (scrollBar) scrollBar->setAllwaysHide(false);
  const int code = event.GetKeyCode();
  if (code == WXK_ALT && numpadKeys.size() > 1) {
    // Only a valid code point is typed: not beyond U+10FFFF and no surrogate half.
    const int codePoint = GuiUtils::getKeyCodeOfNumpadCombination(numpadKeys);
    const bool valid = codePoint > 0 && codePoint <= 0x10FFFF &&
                       !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
    // An invalid code becomes empty text, for which addText only scrolls the caret into view.
    const wxString text = valid ? GuiUtils::getUnicodeChar(numpadKeys) : wxString();
    numpadKeys.clear();
    addText(text, wxNullFont, wxNullColour, false);
    checkHighlightChange();
    return;
  }
  // The codes from End to Down also take in Home and the other arrows. They can move the caret
  // into differently styled text, so the font controls follow.
  if (code >= WXK_END && code <= WXK_DOWN) updateFontCtrls();
  checkHighlightChange();
  event.Skip();
}

void ZtRichTextCtrl::onChar(wxKeyEvent& event) {
  if (typeAhead(event)) return;
  if (deletesWholeLongText(event)) {
    // The toolkit's deletion copies every paragraph for its undo (and its undo inserts
    // them all again); the paragraphs themselves go into the step instead.
    BufferOperations::deleteAll(*this, "Delete");
    checkHighlightChange();
    return;
  }
  if (ifCurrentStyleToApply()) {
    // The batch makes the typed character and its styling one undo step.
    BeginBatchUndo("ZtRichTextCtrl::onChar with current style");
    const long before = GetCaretPosition();
    wxRichTextCtrl::OnChar(event);
    const long pos = GetCaretPosition();
    // The style goes on only if the caret moved forward, so Backspace restyles nothing. Typing
    // with the caret at 4 moves it to 5, and the range 5 to 6 is the new character.
    if (pos > before) applyStyleRange(pos, pos + 1, pendingStyle);
    wxRichTextAttr here;
    if (GetStyle(pos, here)) SetDefaultStyle(here);
    EndBatchUndo();
    updateFontCtrls();
    ShowPosition(GetCaretPosition());
  } else if (!typeIntoCaretRun(event)) {
    wxRichTextCtrl::OnChar(event);
  }
  SharedUndoHistory::getInstance().sync();
  if (ZtStatComputer* stats = ZtStatComputer::getInstance()) stats->onCharTyped();
  // The separator is already in the text here, so the check finds it as the last character before
  // the caret.
  if (isAsciiSeparator(event.GetKeyCode())) checkAndReplaceMnemonics();
  checkHighlightChange();
}

// True only for a plain Delete or Backspace in a long text whose selection covers everything;
// other deletions stay with the toolkit.
bool ZtRichTextCtrl::deletesWholeLongText(const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if ((code != WXK_DELETE && code != WXK_BACK) || event.HasAnyModifiers() || !isLongText())
    return false;
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  return HasSelection() && from <= 0 && to >= GetLastPosition();
}

void ZtRichTextCtrl::checkAndReplaceMnemonics() {
  const long c = GetCaretPosition();
  if (c < 0) return;
  // Only the paragraph's text before the caret is read, never the whole document.
  wxRichTextParagraph* para = paragraphAt(c);
  if (!para) return;
  const long paraStart = para->GetRange().GetStart();
  if (c < paraStart) return;
  const wxString before = para->GetTextForRange(wxRichTextRange(paraStart, c));
  if (before.empty()) return;
  const wxUniChar last = before.Last();
  const bool separator = last.IsAscii() && isAsciiSeparator(static_cast<long>(last.GetValue()));
  const size_t wordEnd = separator ? before.length() - 1 : before.length();
  size_t wordStart = wordEnd;
  while (wordStart > 0 && !isWordDelimiter(before[wordStart - 1])) --wordStart;
  // Nothing stands between two delimiters, for example after a second separator in a row.
  if (wordStart == wordEnd) return;
  const wxString word = before.Mid(wordStart, wordEnd - wordStart);
  Mnemonics* store = Mnemonics::getInstance();
  if (!store->isMnemonic(word)) return;

  const wxString replacement = removeComment(store->getText(word));
  // With a paragraph starting at 100 and "see mfg" plus a separator before the caret, wordStart is
  // 4 and wordEnd 7. That gives 104 and 107, and Remove leaves out its end, so the separator
  // stays.
  const long from = paraStart + static_cast<long>(wordStart);
  const long to = paraStart + static_cast<long>(wordEnd);
  BeginBatchUndo(translated("ACTION_REPLACE_MNEMONIC", "Replace abbreviation with text element"));
  ++batchDepth;
  // Frozen, the four actions below are laid out and repainted once, when it thaws.
  Freeze();
  // Undo runs the actions backwards and ends at this marker, with the caret where it was before
  // the replacement; redo ends at the second one.
  submitCaretMarker(this);
  // addText deletes any selection first, so none may be left over.
  SelectNone();
  Remove(from, to);
  SetCaretPosition(from - 1);
  addText(replacement, wxNullFont, wxNullColour, false);
  // The caret stands after the replacement, in front of the kept separator, and steps over it so
  // that typing goes on behind it.
  if (separator) SetCaretPosition(GetCaretPosition() + 1);
  submitCaretMarker(this);
  Thaw();
  // addText left this out because the control was still frozen; it needs the layout made by the
  // thaw.
  showInsertion(from);
  --batchDepth;
  EndBatchUndo();
  SharedUndoHistory::getInstance().sync();
}

// Cuts at the first "<--" and takes one space before it along: "Regards <-- formal" becomes
// "Regards". addText passes its text through here too.
wxString ZtRichTextCtrl::removeComment(wxString text) {
  const int at = text.Find("<--");
  if (at == wxNOT_FOUND) return text;
  text.Truncate(static_cast<size_t>(at));
  if (!text.empty() && text.Last() == ' ') text.RemoveLast();
  return text;
}

void ZtRichTextCtrl::onLeftDown(wxMouseEvent& event) { event.Skip(); }

void ZtRichTextCtrl::onLeftUp(wxMouseEvent& event) {
  const long ms = testForTimestamp(event);
  // Zero is a valid time; -1 means that no stamp was hit.
  if (ms >= 0 && GetParent()) {
    wxCommandEvent play(CHANGE_POS_AND_PLAY, TRANSCRIPT_EDITOR_ID);
    play.SetExtraLong(ms);
    play.SetEventObject(this);
    wxPostEvent(GetParent()->GetEventHandler(), play);
  }
  updateFontCtrls();
  event.Skip();
  // Deferred until the toolkit has handled the skipped event, which may still change the caret or
  // selection.
  CallAfter([this] { checkHighlightChange(); });
}

void ZtRichTextCtrl::onDoubleLeft(wxMouseEvent& event) {
  const long ms = testForTimestamp(event);
  if (ms >= 0 && GetParent()) {
    wxCommandEvent play(CHANGE_POS_AND_PLAY, TRANSCRIPT_EDITOR_ID);
    play.SetExtraLong(ms);
    play.SetEventObject(this);
    wxPostEvent(GetParent()->GetEventHandler(), play);
    // Without Skip() the toolkit does not select a word of the stamp.
    return;
  }
  event.Skip();
}

void ZtRichTextCtrl::onWheel(wxMouseEvent& event) {
  if (event.AltDown()) {
    const int rotation = event.GetWheelRotation();
    if (rotation != 0 && waveformZoom()) waveformZoom()(rotation > 0);
    // Alt with the wheel is consumed even when no zoom callback is set, so the text does not
    // scroll.
    return;
  }
  event.Skip();
}

void ZtRichTextCtrl::onContextMenu(wxContextMenuEvent&) {
  // Marks the whole text for layout; as the event is not skipped, the toolkit's own menu handler
  // does not run.
  GetBuffer().Invalidate(wxRICHTEXT_ALL);
}
