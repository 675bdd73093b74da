// Copy, cut and the rich paste of ZtRichTextCtrl.
#include <algorithm>
#include <optional>
#include <wx/clipbrd.h>

#include "core/Fonts.h"
#include "core/InputLock.h"
#include "editor/BufferOperations.h"
#include "editor/LoadProgressDisplay.h"
#include "editor/OwnRichTextData.h"
#include "editor/SharedUndoHistory.h"
#include "editor/ZtRichTextCtrl.h"

namespace {

// A long paste's steps as `display` shows them, with the exchange of the paragraphs (the
// step that cannot be cut) started from freshly painted windows.
BufferOperations::Progress pastingSteps(LoadProgressDisplay& display,
                                        const BufferOperations::Progress& steps) {
  return [&display, steps](int permille) {
    if (permille < 1000)
      steps(permille);
    else
      display.paintNow();
  };
}

// Scrolls the caret of a long edit into view as ShowPosition does, without the toolkit's
// test whether it is in view, which looks for the caret's line from the text's start (a
// walk over every line of a long text): the editor's ScrollIntoView finds it from the
// nearer end and scrolls only when it is not in view.
void showCaret(ZtRichTextCtrl& editor) { editor.ScrollIntoView(editor.GetCaretPosition() - 1, WXK_DOWN); }

}  // namespace

bool ZtRichTextCtrl::pasteLongPlainText() {
  // The toolkit's insertion walks every paragraph of the text several times, and its layout
  // lays out all it inserted at once: a megabyte pasted into a long transcript took a
  // minute. Plain text goes in through the paragraphs it lands in.
  if (!wxTheClipboard->Open()) return false;
  wxTextDataObject data;
  const bool hasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  if (!hasText || !makesLongText(static_cast<long>(data.GetTextLength()))) return false;
  // Painted between the steps, as the paste of a long copy of the program's own.
  InputLock lock(nullptr);
  LoadProgressDisplay progress(wxGetTopLevelParent(this), _("Paste"), true);
  wxString text = data.GetText();
  text.Replace("\r\n", "\n");
  text.Replace("\r", "\n");
  if (text.empty()) return true;
  progress.update(0);
  BufferOperations::pasteText(*this, _("Paste"), text, pastingSteps(progress, progress.stage(0, 1)));
  progress.paintNow();
  showCaret(*this);
  return true;
}

bool ZtRichTextCtrl::makesLongText(long pastedLength) const {
  return isLongText() || pastedLength > GetDelayedLayoutThreshold();
}

wxRichTextRange ZtRichTextCtrl::copiedRange() const {
  // Select all reaches one position past the last character: the end of the last
  // paragraph, which is no character of the text (no line break follows the last line).
  // A fragment that holds it counts as whole paragraphs, and pasted, it brings a
  // paragraph break the text never had.
  wxRichTextRange range = GetInternalSelectionRange();
  const long lastCharacter = GetFocusObject()->GetOwnRange().GetEnd() - 1;
  if (range.GetEnd() > lastCharacter && lastCharacter >= range.GetStart())
    range.SetEnd(lastCharacter);
  return range;
}

void ZtRichTextCtrl::Copy() {
  if (CanCopy()) GetBuffer().CopyToClipboard(copiedRange());
}

void ZtRichTextCtrl::Cut() {
  if (!CanCut()) return;
  Copy();
  if (isLongText()) {
    // The toolkit's deletion copies every deleted paragraph for its undo.
    BufferOperations::deleteSelection(*this, _("Cut"));
    showCaret(*this);
    return;
  }
  DeleteSelectedContent();
  LayoutContent();
  Refresh(false);
  SharedUndoHistory::getInstance().sync();
}

void ZtRichTextCtrl::Paste() {
  // A long copy of the program's own is taken with the windows painted every few
  // paragraphs; keys typed meanwhile wait in the queue.
  std::optional<InputLock> lock;
  std::optional<LoadProgressDisplay> progress;
  if (OwnRichTextData::heldLength() > GetDelayedLayoutThreshold()) {
    lock.emplace(nullptr);
    progress.emplace(wxGetTopLevelParent(this), _("Paste"), true);
  }
  // Each pasted run takes the style it shows in the pasted text (the buffer's GetStyle
  // finds the paragraph by position, a walk of all of them per run), in the editor's
  // zoom and fixed page width.
  const wxFont mono = Fonts::STANDARD_MONO_FONT;
  auto flatten = [&](wxRichTextParagraph& para) {
    for (auto child = para.GetChildren().GetFirst(); child; child = child->GetNext()) {
      auto* run = wxDynamicCast(child->GetData(), wxRichTextPlainText);
      if (!run) continue;
      wxRichTextAttr flat = para.GetCombinedAttributes(run->GetAttributes());
      if (staticWidthMode && mono.IsOk()) {
        flat.SetFontFaceName(mono.GetFaceName());
        flat.SetFontSize(mono.GetPointSize());
      }
      if (flat.HasFontSize()) {
        flat.SetFontSize(flat.GetFontSize() + fontSizeOffset);
        run->SetAttributes(flat);
      }
    }
  };
  constexpr int STAGES = 2;  // the copy with its styles, its insertion
  // A copy of the program's own takes its styles as each paragraph is copied, while the
  // paragraph is still at hand.
  wxRichTextBuffer* pasted = OwnRichTextData::copyOfHeld(
      progress ? progress->stage(0, STAGES) : BufferOperations::Progress(), flatten);
  if (!pasted && wxTheClipboard->Open()) {
    const wxDataFormat richFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId());
    if (wxTheClipboard->IsSupported(richFormat)) {
      wxRichTextBufferDataObject data;
      if (wxTheClipboard->GetData(data)) pasted = data.GetRichTextBuffer();
    }
    wxTheClipboard->Close();
    if (pasted) {
      for (auto node = pasted->GetChildren().GetFirst(); node; node = node->GetNext())
        if (auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph)) flatten(*para);
    }
  }
  if (!pasted) {
    if (pasteLongPlainText()) return;
    wxRichTextCtrl::Paste();
    SharedUndoHistory::getInstance().sync();
    return;
  }
  if (makesLongText(pasted->GetOwnRange().GetEnd())) {
    BufferOperations::pasteParagraphs(
        *this, _("Paste"), *pasted,
        progress ? pastingSteps(*progress, progress->stage(1, STAGES)) : BufferOperations::Progress());
    // The scroll to the caret lays out where it lands: apart from the exchange's block.
    if (progress) progress->paintNow();
    showCaret(*this);
    delete pasted;
    return;
  }
  // A paste over a selection replaces it in the same undo step, as typing does.
  BeginBatchUndo(_("Paste"));
  long insertAt = GetCaretPosition() + 1;
  if (HasSelection()) {
    DeleteSelectedContent(&insertAt);
    insertAt += 1;
    SetCaretPosition(insertAt - 1);
  }
  GetBuffer().InsertParagraphsWithUndo(insertAt, *pasted, this, 0);
  EndBatchUndo();
  ShowPosition(GetCaretPosition() + pasted->GetOwnRange().GetEnd());
  delete pasted;
  SharedUndoHistory::getInstance().sync();
}
