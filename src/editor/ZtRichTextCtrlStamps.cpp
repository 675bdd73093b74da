// Rewriting every time stamp of a ZtRichTextCtrl after a change of format or offset, and
// the questions the options page asks first (is there a stamp, which is the earliest).
//
// A transcript of a few hours holds thousands of stamps. Searching the control's text anew
// for each stamp, editing it through the control and letting the event loop run between
// stamps costs tens of seconds and lets timers (autosave) and clicks see a half-rewritten
// text. Here the stamps are collected in one pass over one copy of the text and the
// buffer's text runs are edited from the last stamp to the first (so the positions still
// to come stay valid), frozen, with one layout at the end (the toolkit's treatment of long
// texts: the visible part at once, the rest when the editor is idle).
#include <algorithm>
#include <functional>
#include <vector>

#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>

#include "core/AppGlobals.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "dialogs/MessageDlg.h"
#include "documents/DocumentText.h"
#include "editor/BufferOperations.h"
#include "editor/DeferredLayout.h"
#include "editor/ZtRichTextCtrl.h"
#include "timemodel/TimestampUtils.h"

namespace {

wxString stampFormat() { return mainPrefs ? mainPrefs->GetPref("TIMESTAMP_FORMAT") : wxString(); }

struct FoundStamp {
  long position;
  wxString text;
  long ms;
};

// Every stamp of the format from start on, in text order, found in one pass over the text.
std::vector<FoundStamp> collectStamps(const wxString& text, long start, const wxString& format) {
  std::vector<FoundStamp> stamps;
  long pos = std::max(0L, start);
  while (true) {
    wxString stampText;
    long ms = -1;
    const int found = findTimeStamp(text, static_cast<int>(pos), format, stampText, ms);
    if (found < 0) break;
    const long length = static_cast<long>(stampText.length());
    // An empty match is no stamp; step over it so the search ends.
    if (length == 0) {
      pos = found + 1;
      continue;
    }
    stamps.push_back({found, stampText, ms});
    pos = found + length;
  }
  return stamps;
}

// The input lock, the focus moved away and the notice for as long as stamps are rewritten.
// The notice is painted once before the work starts: no event loop runs until it ends.
class RewriteFrame {
 public:
  RewriteFrame(const char* startLog, const char* endLog, const std::function<void()>& focusAway)
      : endLog(endLog), lock(nullptr) {
    wxLogInfo("%s", startLog);
    if (focusAway) focusAway();
    if (wxWindow* main = wxWindow::FindWindowById(MAIN_FRAME_ID)) {
      wxString text = languagePrefs ? languagePrefs->GetPref("CONVERT_TIMESTAMPS") : wxString();
      if (text.empty()) text = "Convert Timestamps";
      notice = new MessageDlg(main, text);
      notice->reLayout();
      notice->Show(true);
      notice->Update();
    }
  }
  ~RewriteFrame() {
    if (notice) notice->Destroy();
    wxLogInfo("%s", endLog);
  }
  RewriteFrame(const RewriteFrame&) = delete;
  RewriteFrame& operator=(const RewriteFrame&) = delete;

 private:
  const char* endLog;
  InputLock lock;
  MessageDlg* notice = nullptr;
};

struct Run {
  long start;
  long end;  // inclusive
  wxRichTextPlainText* text;
  wxRichTextParagraph* paragraph;
};

// The text runs of the box's paragraphs, in text order, with their ranges; none when the
// box holds anything but paragraphs.
std::vector<Run> runsOf(wxRichTextParagraphLayoutBox& box) {
  std::vector<Run> runs;
  for (auto node = box.GetChildren().GetFirst(); node; node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!paragraph) return {};
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
      wxRichTextObject* object = child->GetData();
      runs.push_back({object->GetRange().GetStart(), object->GetRange().GetEnd(),
                      wxDynamicCast(object, wxRichTextPlainText), paragraph});
    }
  }
  return runs;
}

// The paragraph whose plain-text runs hold the characters [from, to], when its text there
// is `expected`; null otherwise.
wxRichTextParagraph* paragraphHolding(const std::vector<Run>& runs, long from, long to,
                                      const wxString& expected) {
  auto after = std::upper_bound(runs.begin(), runs.end(), from,
                                [](long value, const Run& run) { return value < run.start; });
  if (after == runs.begin()) return nullptr;
  const size_t head = static_cast<size_t>(after - runs.begin()) - 1;
  if (runs[head].end < from) return nullptr;
  wxString seen;
  size_t tail = head;
  while (true) {
    const Run& run = runs[tail];
    if (!run.text || run.paragraph != runs[head].paragraph) return nullptr;
    const long a = std::max(run.start, from);
    const long b = std::min(run.end, to);
    if (b >= a) seen += run.text->GetText().Mid(static_cast<size_t>(a - run.start),
                                                 static_cast<size_t>(b - a + 1));
    if (run.end >= to) break;
    if (++tail == runs.size()) return nullptr;
  }
  return seen == expected ? runs[head].paragraph : nullptr;
}

}  // namespace

void ZtRichTextCtrl::rewriteStamps(const std::vector<StampEdit>& edits) {
  if (edits.empty()) return;
  const auto lengthOf = [](const StampEdit& edit) {
    return static_cast<long>(edit.original.length());
  };
  const long insertion = GetCaretPosition() + 1;
  SelectNone();
  Freeze();
  BeginSuppressUndo();

  wxRichTextBuffer& buffer = GetBuffer();
  buffer.UpdateRanges();
  std::vector<Run> runs = runsOf(buffer);
  std::vector<wxRichTextParagraph*> holders;
  // Every stamp is checked before anything changes: each must lie in text runs of one
  // paragraph and read there as it did in the text it was found in.
  // A new stamp with a line end in it (a format read from a file may hold one) needs the
  // control's own insertion, which turns it into a paragraph break.
  bool inRuns = !runs.empty();
  for (const StampEdit& edit : edits)
    inRuns = inRuns && edit.replacement.find_first_of(wxS("\r\n")) == wxString::npos;
  for (size_t i = 0; inRuns && i < edits.size(); ++i) {
    holders.push_back(paragraphHolding(runs, edits[i].position,
                                       edits[i].position + lengthOf(edits[i]) - 1, edits[i].original));
    inRuns = holders.back() != nullptr;
  }

  if (inRuns) {
    // The runs are edited where they are, from the last stamp to the first: the paragraphs
    // keep their laid-out lines, so the layout below can stop at the visible part. Undo is
    // suppressed anyway, so there is no record to make. The new stamp goes into the run of
    // the old stamp's first character and so takes its style.
    for (size_t i = edits.size(); i-- > 0;)
      BufferOperations::replaceInParagraph(*holders[i], {edits[i].position},
                                           lengthOf(edits[i]), edits[i].replacement);
    buffer.UpdateRanges();
    buffer.Modify(true);
    // What watches the text for edits (the search marks) hears of a wholesale change.
    wxRichTextEvent reset(wxEVT_RICHTEXT_BUFFER_RESET, GetId());
    reset.SetEventObject(this);
    reset.SetContainer(&buffer);
    GetEventHandler()->ProcessEvent(reset);
  } else {
    // A stamp across objects that are not plain text (or a text whose positions do not
    // match the buffer's): each stamp on its own, still frozen and without undo; one
    // whose text is not where it was found is left alone.
    for (size_t i = edits.size(); i-- > 0;) {
      const StampEdit& edit = edits[i];
      const long length = lengthOf(edit);
      if (GetRange(edit.position, edit.position + length) != edit.original) continue;
      wxRichTextAttr style;
      GetUncombinedStyle(edit.position, style);
      style.SetFlags(style.GetFlags() & wxTEXT_ATTR_CHARACTER);
      Delete(wxRichTextRange(edit.position, edit.position + length));
      SetInsertionPoint(edit.position);
      BeginStyle(style);
      WriteText(edit.replacement);
      EndStyle();
    }
  }

  // The caret keeps its place in the text around it.
  long caret = insertion;
  for (const StampEdit& edit : edits) {
    const long delta = static_cast<long>(edit.replacement.length()) - lengthOf(edit);
    if (edit.position + lengthOf(edit) <= insertion) {
      caret += delta;
    } else if (edit.position < insertion) {
      caret = std::min(caret, edit.position + static_cast<long>(edit.replacement.length()));
    }
  }
  EndSuppressUndo();
  SetInsertionPoint(std::max(0L, std::min(caret, GetLastPosition())));
  // Laid out before the thaw, which would otherwise lay out the whole text while the user
  // waits: the paragraphs edited in their runs each keep their place until their slice
  // (for a long transcript the visible part now, the rest once the editor is idle).
  const wxRichTextRange changed(edits.front().position, GetLastPosition());
  if (inRuns) {
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    layOutRestyledParagraphs(holders, changed);
  } else {
    layoutChangedRange(*this, changed);
  }
  Thaw();
  onStampsRewritten();
}

void ZtRichTextCtrl::convertTimeStamps(wxString oldFormat, int start) {
  RewriteFrame frame("TEXTPANEL => CONVERT TIMESTAMPS - START",
                     "TEXTPANEL => CONVERT TIMESTAMPS - END", focusAway());
  const wxString format = stampFormat();
  std::vector<StampEdit> edits;
  for (const FoundStamp& stamp : collectStamps(DocumentText::of(GetBuffer()), start, oldFormat))
    edits.push_back({stamp.position, stamp.text,
                     timeToString(addCurOffsetToTime(stamp.ms), format)});
  rewriteStamps(edits);
}

void ZtRichTextCtrl::refreshOffset(bool oldOn, long oldMs, bool oldNegative, int start) {
  RewriteFrame frame("TEXTPANEL => REFRESH OFFSET - START", "TEXTPANEL => REFRESH OFFSET - END",
                     focusAway());
  const wxString format = stampFormat();
  std::vector<StampEdit> edits;
  for (const FoundStamp& stamp : collectStamps(DocumentText::of(GetBuffer()), start, format)) {
    // Taking a subtracted offset out adds it, an added one subtracts it. The media time
    // may come out below zero; it is not clamped before the new offset applies, so a
    // refresh and its undo give back the text they started from.
    const long media = applyTimeOffset(stamp.ms, oldOn, !oldNegative, oldMs);
    edits.push_back({stamp.position, stamp.text, timeToString(addCurOffsetToTime(media), format)});
  }
  rewriteStamps(edits);
}

bool ZtRichTextCtrl::existsTimeStamp() {
  return isTimeStampExisting(DocumentText::of(GetBuffer()), 0, stampFormat());
}

long ZtRichTextCtrl::getMinTimeStamp() {
  long min = -1;
  for (const FoundStamp& stamp : collectStamps(DocumentText::of(GetBuffer()), 0, stampFormat()))
    if (stamp.ms >= 0 && (min == -1 || stamp.ms < min)) min = stamp.ms;
  return min;
}
