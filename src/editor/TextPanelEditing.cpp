// TextPanel: editing the transcript. Enter ends a paragraph with the configured stamps
// and the next speaker as one undo step; Tab in fixed page width; zoom keys and Ctrl
// with the wheel; copying with the zoom taken out; synchro mode; the transient message.
#include "editor/TextPanel.h"

#include "controls/ZtAutoToolTip.h"
#include "core/AppGlobals.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "editor/BufferOperations.h"
#include "editor/HeldTextData.h"
#include "editor/LoadProgressDisplay.h"
#include "editor/OwnRichTextData.h"
#include "editor/PanelTabRules.h"
#include "editor/ShownFontSize.h"
#include "input/KeyUtils.h"
#include "speakers/Speaker.h"
#include "timemodel/ParTimeManager.h"

#include <algorithm>
#include <optional>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/tokenzr.h>

namespace {
bool flag(const char* key) { return mainPrefs && mainPrefs->GetPrefBool(key); }

bool hotkeyMatches(const char* action, const wxKeyEvent& event) {
  if (!hotKeyPrefs) return false;
  const wxString binding = hotKeyPrefs->GetPref(action);
  return !binding.IsEmpty() && KeyUtils::isKeyCodeEQString(binding, event);
}

// Gives every run of a copied fragment the size it shows (its own, its paragraph's or the
// basic style's) less the zoom, telling `progress` every few paragraphs.
void takeZoomOut(wxRichTextBuffer& fragment, const wxRichTextAttr& basic, int zoom,
                 const BufferOperations::Progress& progress) {
  constexpr size_t STEP = 256;
  const size_t paragraphs = std::max<size_t>(1, fragment.GetChildCount());
  size_t done = 0;
  for (auto node = fragment.GetChildren().GetFirst(); node; node = node->GetNext()) {
    if (progress && ++done % STEP == 0) progress(static_cast<int>(done * 1000 / paragraphs));
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!paragraph) continue;
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
      wxRichTextAttr& attr = child->GetData()->GetAttributes();
      const int size = shownFontSize(attr, paragraph, basic);
      if (size > 0) attr.SetFontSize(size - zoom);
    }
  }
}
}  // namespace

void TextPanel::onChar(wxKeyEvent& event) {
  ZtRichTextCtrl::onChar(event);
  parTimeRecalc = true;
}

void TextPanel::onKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_TAB && staticWidthMode) {
    handleStaticWidthTab();
    return;
  }
  event.Skip(false);
  ZtRichTextCtrl::onKey(event);
  if (!event.GetSkipped()) return;
  event.Skip(false);

  if (hotkeyMatches("TEXTZOOM_PLUS_KEY", event)) {
    increaseZoom();
    return;
  }
  if (hotkeyMatches("TEXTZOOM_MINUS_KEY", event)) {
    decreaseZoom();
    return;
  }
  if (hotkeyMatches("TEXTZOOM_DEFAULT_KEY", event)) {
    pushZoom(0);
    return;
  }
  const int code = event.GetKeyCode();
  if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && !event.ShiftDown()) {
    newParagraph(event.AltDown());
    return;
  }
  parTimeRecalc = true;
  event.Skip();
}

void TextPanel::handleStaticWidthTab() {
  wxRichTextLine* line = GetVisibleLineForCaretPosition(GetCaretPosition());
  if (!line) return;
  const wxRichTextRange range = line->GetAbsoluteRange();
  long length = range.GetEnd() - range.GetStart() + 1;
  // The last line of a paragraph also holds the paragraph's end, which is no character
  // of the line.
  const wxRichTextParagraph* paragraph = line->GetParent();
  if (paragraph && range.GetEnd() >= paragraph->GetRange().GetEnd()) --length;
  const int spaces = PanelTabRules::spacesForTabKey(static_cast<int>(length), charsPerLine);
  if (spaces > 0) ZtRichTextCtrl::addText(wxString(' ', spaces), wxNullFont, wxNullColour, false);
}

void TextPanel::expandTabsForStaticWidth() {
  // The whole text as one string costs a long transcript a noticeable pause; most hold
  // no tab, which a read of the runs as they are tells.
  if (!BufferOperations::holdsCharacter(GetBuffer(), '\t')) return;
  const std::vector<PanelTabRules::TabReplacement> plan =
      PanelTabRules::planTabExpansion(GetValue(), charsPerLine);
  for (const auto& tab : plan) {
    Remove(tab.position, tab.position + 1);
    SetInsertionPoint(tab.position);
    ZtRichTextCtrl::addText(wxString(' ', tab.spaces), wxNullFont, wxNullColour, false);
  }
}

void TextPanel::onWheel(wxMouseEvent& event) {
  if (!event.ControlDown()) {
    ZtRichTextCtrl::onWheel(event);
    return;
  }
  const int rotation = event.GetWheelRotation();
  if (rotation > 0)
    increaseZoom();
  else if (rotation < 0)
    decreaseZoom();
}

void TextPanel::newParagraph(bool plain) {
  parTimeRecalc = true;
  BeginBatchUndo("New paragraph");
  if (plain)
    wxRichTextCtrl::Newline();
  else
    endParagraph();
  EndBatchUndo();
  SetFocus();
  ShowPosition(GetCaretPosition() + 1);
}

void TextPanel::endParagraph() {
  insertOnParaEnd();
  wxRichTextCtrl::Newline();
  Speaker* speaker = insertSpeaker();
  if (speaker && flag("APPLY_FONT_TO_PARA")) {
    // The space after the name is written plain; here it takes the name's style, so
    // that typing goes on in the speaker's font.
    const long caret = GetCaretPosition();
    Remove(caret, caret + 1);
    SetInsertionPoint(caret);
    WriteText(" ");
  }
  insertOnParaStart();
}

void TextPanel::insertOnParaStart() {
  if (flag("TIMESTAMP_ON_PARASTART")) addTimeStamp(false, true, -1);
}

void TextPanel::insertOnParaEnd() {
  if (flag("TIMESTAMP_ON_PARAEND")) addTimeStamp(true, false, -1);
  if (flag("NEWLINE_ON_PARAEND")) wxRichTextCtrl::Newline();
}

void TextPanel::addText(wxString text, wxFont font, wxColour colour, bool leadingSpace,
                        bool trailingSpace) {
  // The "enter" token ends the paragraph as Enter does; the base control would only
  // break it. Everything between such tokens is the base's insertion.
  text = removeComment(text);
  wxArrayString tokens = wxStringTokenize(text, "%", wxTOKEN_RET_EMPTY_ALL);
  bool hasEnter = false;
  for (const wxString& token : tokens)
    if (token.IsSameAs("enter", false)) hasEnter = true;
  if (!hasEnter) {
    ZtRichTextCtrl::addText(text, font, colour, leadingSpace, trailingSpace);
    parTimeRecalc = true;
    return;
  }

  // The pieces between "enter" tokens, each joined again with its "%" signs and one
  // more at its end, so that a "%time%" before an "enter" stays whole for the base (an
  // extra "%" only adds an empty token, which writes nothing).
  std::vector<wxArrayString> runs(1);
  for (const wxString& token : tokens) {
    if (token.IsSameAs("enter", false))
      runs.emplace_back();
    else
      runs.back().Add(token);
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) endParagraph();
    const wxString run = wxJoin(runs[i], '%', 0);
    if (!run.IsEmpty() && run.find_first_not_of('%') != wxString::npos)
      ZtRichTextCtrl::addText(run + "%", font, colour, i == 0 && leadingSpace,
                              i + 1 == runs.size() && trailingSpace);
  }
  SetFocus();
  parTimeRecalc = true;
}

int TextPanel::addTimeStamp(bool leadingSpace, bool trailingSpace, long ms) {
  return ZtRichTextCtrl::addTimeStamp(leadingSpace, trailingSpace, ms);
}

void TextPanel::addTimeArea(long a, long b) {
  if (!synchro) ZtRichTextCtrl::addTimeArea(a, b);
}

void TextPanel::addDuration(long a, long b) {
  if (!synchro) ZtRichTextCtrl::addDuration(a, b);
}

void TextPanel::Copy() {
  if (!HasSelection() || wxTheClipboard->IsOpened()) return;
  // A long selection is copied with the windows painted every few paragraphs; keys typed
  // meanwhile wait in the queue.
  const wxRichTextRange range = copiedRange();
  std::optional<InputLock> lock;
  std::optional<LoadProgressDisplay> progress;
  if (range.GetLength() > GetDelayedLayoutThreshold()) {
    lock.emplace(nullptr);
    progress.emplace(wxGetTopLevelParent(this), _("Copy"), true);
  }
  constexpr int STAGES = 3;  // the text, the paragraphs, their sizes
  auto stage = [&progress](int index) {
    return progress ? progress->stage(index, STAGES) : BufferOperations::Progress();
  };
  auto* composite = new wxDataObjectComposite;
  composite->Add(
      new HeldTextData(BufferOperations::textOf(*GetFocusObject(), GetInternalSelectionRange(), stage(0))),
      false);

  if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML)) {
    auto* fragment = new wxRichTextBuffer;
    fragment->SetStyleSheet(GetBuffer().GetStyleSheet());
    BufferOperations::copyFragment(*GetFocusObject(), range, *fragment, stage(1));
    // Every run carries the size it shows, less the zoom: pasted elsewhere, the text has
    // the sizes it would have in a saved file.
    takeZoomOut(*fragment, GetBasicStyle(), fontSizeOffset, stage(2));
    composite->Add(new OwnRichTextData(fragment, this), true);
  }
  if (!wxTheClipboard->Open()) {
    delete composite;
    return;
  }
  wxTheClipboard->Clear();
  wxTheClipboard->SetData(composite);
  wxTheClipboard->Close();
}

void TextPanel::setCurTime(long ms) {
  ZtRichTextCtrl::setCurTime(ms);
  if (synchro) followSynchroTime(ms);
}

void TextPanel::followSynchroTime(long ms) {
  const ParTimeManager::WordPosition word = ParTimeManager::getInstance()->getWordPositionForTime(ms);
  if (word.entryIndex < 0) return;
  long paragraphStart = -1;
  int count = 0;
  for (auto node = GetBuffer().GetChildren().GetFirst(); node; node = node->GetNext()) {
    const wxRichTextRange range = node->GetData()->GetRange();
    if (!wxDynamicCast(node->GetData(), wxRichTextParagraph) || range.GetEnd() <= range.GetStart())
      continue;
    if (count++ == word.entryIndex) {
      paragraphStart = range.GetStart();
      break;
    }
  }
  if (paragraphStart < 0) return;
  const long end = paragraphStart + (word.wordEnd >= 0 ? word.wordEnd : word.wordStart);
  wxRichTextLine* line = GetVisibleLineForCaretPosition(end);
  if (!line) return;
  long start = paragraphStart + word.wordStart;
  while (line->GetRange().GetEnd() <= 0 && start < GetLastPosition()) {
    ++start;
    line = GetVisibleLineForCaretPosition(start);
    if (!line) return;
  }
  const wxRichTextRange range = line->GetAbsoluteRange();
  if (range.GetStart() == synchroStart) return;
  synchroStart = range.GetStart();
  synchroEnd = range.GetEnd();
  ScrollIntoView(synchroEnd, WXK_UP);
  Refresh(true);
}

void TextPanel::setSynchro(bool on) {
  if (HasFlag(wxRE_CENTRE_CARET) != on) ToggleWindowStyle(wxRE_CENTRE_CARET);
  synchro = on;
  Refresh(true);
}

bool TextPanel::quit() {
  setSynchro(false);
  return true;
}

void TextPanel::newText() {
  ZtRichTextCtrl::newText();
  resetMinZoom();
  const int step = getZoomLevel(fontSizeOffset);
  if (mainPrefs) mainPrefs->ChangePref("TEXTZOOMLEVEL", step == NO_ZOOM ? defaultZoom : step);
  SetFocus();
  Refresh(true);
  increaseSize(0);
}

void TextPanel::showMessage(const wxString& text) { messageTip->ShowMsg(text); }

void TextPanel::showMessage(const wxString& text, int ms) { messageTip->ShowMsg(text, ms); }
