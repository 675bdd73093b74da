// TextPanel: the automatic time stamps. The estimator's entries say when each paragraph
// starts and how long it lasts; the planner (src/timemodel) says where stamps are missing;
// this file only inserts them, as one undo step.
//
// Thousands of separate insertions would each update the whole buffer and be undone one
// by one, which takes minutes on a long transcript. So the text from the lowest to the
// highest position is copied, the stamps are written into the copy's text runs from the
// last to the first, and the copy replaces the original: two edits, undone as quickly,
// and one layout when the editor thaws (the new paragraphs are measured anew in any case,
// so deferring the layout of the unseen part would gain nothing).
// Each stamp and the blank before it take the style of the text they are written into;
// the blank after it takes the editor's current default style, as typed text would.
#include "editor/TextPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>

#include "core/AppGlobals.h"
#include "core/PreferenceKeysMain.h"
#include "core/PreferenceManager.h"
#include "editor/SharedUndoHistory.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"
#include "timemodel/AutoTimestampPlan.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

namespace {

using zt::timemodel::PendingStamp;

struct Insertion {
  long position;    // in the copy
  wxString stamp;   // with the offset applied, in the stamp format
};

long runLength(wxRichTextObject* object) {
  if (auto* text = wxDynamicCast(object, wxRichTextPlainText))
    return static_cast<long>(text->GetText().length());
  return object->GetRange().GetLength();
}

wxRichTextAttr characterPart(const wxRichTextAttr& attr) {
  wxRichTextAttr result(attr);
  result.SetFlags(result.GetFlags() & wxTEXT_ATTR_CHARACTER);
  return result;
}

// Writes " <stamp>" in the style of the run it lands in, followed by a blank in `blank`.
// The insertions run from the highest position down (equal positions: the later one in
// front of the earlier), so each paragraph's start in the copy stays valid. False when a
// position does not lie in or at the end of a text run; the copy is then unusable.
bool writeIntoCopy(wxRichTextParagraphLayoutBox& copy, const std::vector<Insertion>& insertions,
                   const wxRichTextAttr& blank) {
  copy.UpdateRanges();
  std::vector<std::pair<long, wxRichTextParagraph*>> paragraphs;
  for (auto node = copy.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!paragraph) return false;
    paragraphs.emplace_back(paragraph->GetRange().GetStart(), paragraph);
  }
  for (const Insertion& insertion : insertions) {
    auto after = std::upper_bound(
        paragraphs.begin(), paragraphs.end(), insertion.position,
        [](long value, const std::pair<long, wxRichTextParagraph*>& p) { return value < p.first; });
    if (after == paragraphs.begin()) return false;
    wxRichTextParagraph* paragraph = (after - 1)->second;
    long offset = insertion.position - (after - 1)->first;

    // The run holding the offset, or the last run when the offset is the paragraph's end.
    wxRichTextObjectList& runs = paragraph->GetChildren();
    wxRichTextObjectList::compatibility_iterator node = runs.GetFirst();
    wxRichTextObjectList::compatibility_iterator target;
    while (node) {
      const long length = runLength(node->GetData());
      if (offset < length || !node->GetNext()) {
        target = node;
        break;
      }
      offset -= length;
      node = node->GetNext();
    }
    if (!target) return false;
    auto* run = wxDynamicCast(target->GetData(), wxRichTextPlainText);
    if (!run) return false;
    const wxString text = run->GetText();
    if (offset > static_cast<long>(text.length())) return false;

    const wxString head = text.Left(static_cast<size_t>(offset)) + " " + insertion.stamp;
    const wxString tail = text.Mid(static_cast<size_t>(offset));
    if (characterPart(run->GetAttributes()) == blank) {
      run->SetText(head + " " + tail);
      continue;
    }
    run->SetText(head);
    wxRichTextObjectList::compatibility_iterator next = target->GetNext();
    auto insertRun = [&](const wxString& runText, const wxRichTextAttr& style) {
      wxRichTextAttr attr(style);
      auto* added = new wxRichTextPlainText(runText, paragraph, &attr);
      if (next)
        runs.Insert(next, added);
      else
        runs.Append(added);
    };
    insertRun(" ", blank);
    if (!tail.empty()) insertRun(tail, run->GetAttributes());
  }
  copy.UpdateRanges();
  copy.Invalidate(wxRICHTEXT_ALL);
  return true;
}

}  // namespace

void TextPanel::autoWriteTimestamps() {
  const bool atStart = mainPrefs && mainPrefs->GetPrefBool(TIMESTAMP_ON_PARASTART);
  const bool atEnd = mainPrefs && mainPrefs->GetPrefBool(TIMESTAMP_ON_PARAEND);

  std::vector<std::string> names;
  for (Speaker* speaker : SpeakerManager::getInstance()->getKnownSpeakers())
    if (speaker) names.push_back(speaker->getName());
  const std::vector<PendingStamp> plan = zt::timemodel::planAutoTimestamps(
      utf8Text(), ParTimeManager::getInstance()->getParTimes(), names, atStart, atEnd);
  wxLogInfo("TEXTPANEL => AUTOWRITE TIMESTAMPS: %zu", plan.size());

  const long caret = GetCaretPosition();
  long caretShift = 0;
  const wxString format = mainPrefs ? mainPrefs->GetPref(TIMESTAMP_FORMAT) : wxString();
  const long first = plan.empty() ? 0 : plan.back().position;
  const long last = plan.empty() ? 0 : plan.front().position;

  BeginBatchUndo("Autowrite timestamps");
  Freeze();
  bool rewritten = false;
  if (first < last) {
    std::vector<Insertion> insertions;
    for (const PendingStamp& stamp : plan) {
      insertions.push_back(
          {stamp.position - first, timeToString(addCurOffsetToTime(stamp.timeMs), format)});
      if (stamp.position <= caret)
        caretShift += static_cast<long>(insertions.back().stamp.length()) + 2;
    }
    wxRichTextParagraphLayoutBox copy;
    if (GetBuffer().CopyFragment(wxRichTextRange(first, last - 1), copy) &&
        writeIntoCopy(copy, insertions, characterPart(GetDefaultStyleEx()))) {
      Delete(wxRichTextRange(first, last));
      GetBuffer().InsertParagraphsWithUndo(first, copy, this, 0);
      rewritten = true;
    } else {
      caretShift = 0;
    }
  }
  if (!rewritten) {
    // One by one through the editor's own stamp insertion (few stamps, or text the copy
    // cannot take).
    for (const PendingStamp& stamp : plan) {
      wxRichTextAttr style;
      GetStyle(stamp.position, style);
      SetInsertionPoint(stamp.position);
      const int length = addTimeStamp(true, stamp.timeMs);
      SetStyleEx(wxRichTextRange(stamp.position, stamp.position + length + 1), style,
                 wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
      if (stamp.position <= caret) caretShift += length + 2;
    }
  }
  EndBatchUndo();
  Thaw();
  SharedUndoHistory::getInstance().sync();
  if (!plan.empty()) parTimeRecalc = true;

  // The caret stays by the text it stood at.
  SetCaretPosition(caret + caretShift);
  Refresh();
}
