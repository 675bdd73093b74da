// Rewriting every time stamp of a ZtRichTextCtrl after a change of format or offset, and
// the questions the options page asks first (is there a stamp, which is the earliest).
//
// A transcript of a few hours holds thousands of stamps. Searching the control's text anew
// for each stamp, or editing it through the control, costs tens of seconds; letting the
// event loop run between stamps lets timers (autosave) and clicks see a half-rewritten
// text. Here the stamps are found a paragraph at a time straight in the buffer's runs,
// their pattern searched on helper threads (StampSearch; the walk lets the windows paint
// every few paragraphs, with a bar once it takes a second, while keys and clicks wait in
// the queue), and the runs are then edited from the last stamp to the first (so the
// positions still to come stay valid), frozen while the other windows paint between the
// steps, with only the changed paragraphs laid out again (the visible ones at once, the
// rest a slice at a time when the editor is idle), and of those only the ones whose runs
// no longer measure as before (ZtRichTextCtrlStampLines).
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/richtext/richtextbuffer.h>

#include "core/AppGlobals.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "controls/PopupFocus.h"
#include "core/WindowIds.h"
#include "dialogs/MessageDlg.h"
#include "documents/DocumentText.h"
#include "editor/BufferOperations.h"
#include "editor/DeferredLayout.h"
#include "editor/LoadProgressDisplay.h"
#include "editor/StampSearch.h"
#include "editor/ZtRichTextCtrl.h"
#include "timemodel/TimeFormat.h"
#include "timemodel/TimestampUtils.h"

namespace {

// How long the rewrite runs between two paints of the other windows.
constexpr long PAINT_EVERY_MS = 25;

wxString stampFormat() { return mainPrefs ? mainPrefs->GetPref("TIMESTAMP_FORMAT") : wxString(); }

// timeToString of one format for many times: the format is read once.
class StampRenderer {
 public:
  explicit StampRenderer(const wxString& format)
      : pieces(zt::timemodel::tokenizeFormat(format.ToStdWstring(), false)) {}
  wxString operator()(long ms) const { return wxString(zt::timemodel::renderFormat(pieces, ms)); }

 private:
  std::vector<zt::timemodel::FormatPiece<wchar_t>> pieces;
};

// A format with a line end matches across paragraphs: only the whole text shows its stamps.
bool spansParagraphs(const wxString& format) {
  return format.find_first_of(wxS("\r\n")) != wxString::npos;
}

// The notice and the input lock for as long as stamps are rewritten, the focus moved
// away meanwhile. The notice is painted before the work starts and never takes the
// keyboard: keys typed meanwhile wait for the editor the focus comes back to.
class RewriteFrame {
 public:
  RewriteFrame(const char* what, const std::function<void()>& focusAway)
      : what(what), lock(nullptr) {
    wxLogInfo("TEXTPANEL => %s - START", what);
    if (focusAway) focusAway();
    if (wxWindow* main = wxWindow::FindWindowById(MAIN_FRAME_ID)) {
      notice = new MessageDlg(main, title());
      // The window manager would activate the notice when it maps it, and the keys typed
      // meanwhile would go to it and be lost with it.
      PopupFocus::refuseFocus(notice);
      notice->reLayout();
      notice->Show(true);
      LoadProgressDisplay::paintUntilPainted(*notice);
    }
  }
  ~RewriteFrame() {
    if (notice) notice->Destroy();
    wxLogInfo("TEXTPANEL => %s - END", what);
  }
  RewriteFrame(const RewriteFrame&) = delete;
  RewriteFrame& operator=(const RewriteFrame&) = delete;

  static wxString title() {
    wxString text = languagePrefs ? languagePrefs->GetPref("CONVERT_TIMESTAMPS") : wxString();
    return text.empty() ? wxString("Convert Timestamps") : text;
  }

 private:
  const char* what;
  InputLock lock;
  MessageDlg* notice = nullptr;
};

}  // namespace

void ZtRichTextCtrl::rewriteStamps(const std::vector<StampEdit>& edits,
                                   const std::function<void()>& paintBetween,
                                   const std::function<void(int permille)>& progress) {
  if (edits.empty()) return;
  const auto lengthOf = [](const StampEdit& edit) {
    return static_cast<long>(edit.original.length());
  };
  const long insertion = GetCaretPosition() + 1;
  SelectNone();
  Freeze();
  BeginSuppressUndo();

  wxRichTextBuffer& buffer = GetBuffer();
  // Every stamp must lie in text runs of its paragraph (an object that is not text reads
  // as U+FFFC in the text the stamps were found in). A new stamp with a line end in it (a
  // format read from a file may hold one) needs the control's own insertion, which turns
  // it into a paragraph break.
  std::vector<wxRichTextParagraph*> holders;
  bool inRuns = true;
  for (const StampEdit& edit : edits) {
    inRuns = inRuns && edit.paragraph &&
             edit.original.find(wxUniChar(0xFFFC)) == wxString::npos &&
             edit.replacement.find_first_of(wxS("\r\n")) == wxString::npos;
    holders.push_back(edit.paragraph);
  }

  // The other windows paint every few hundredths of a second (this one stays frozen).
  wxStopWatch sincePaint;
  const auto paintWhenDue = [&] {
    if (sincePaint.Time() < PAINT_EVERY_MS) return;
    paintBetween();
    sincePaint.Start();
  };
  std::vector<LinesToKeep> keep;
  if (inRuns) {
    keep = linesToKeep(edits, paintWhenDue);
    // The runs are edited where they are, from the last stamp to the first: the paragraphs
    // keep their laid-out lines, so the layout below can stop at the visible part. Undo is
    // suppressed anyway, so there is no record to make. The new stamp goes into the run of
    // the old stamp's first character and so takes its style. Every few hundredths of a
    // second the text is numbered whole again and the other windows paint: the stamps
    // still to come lie before every change made, so their positions hold.
    // Only the paragraphs from the first one edited so far on need numbering anew (a walk
    // over the whole of a long text for each paint was most of the edits' time).
    auto firstEdited = buffer.GetChildren().GetLast();
    for (size_t i = edits.size(); i-- > 0;) {
      BufferOperations::replaceInParagraph(*edits[i].paragraph, {edits[i].position},
                                           lengthOf(edits[i]), edits[i].replacement);
      while (firstEdited && firstEdited->GetData() != edits[i].paragraph)
        firstEdited = firstEdited->GetPrevious();
      if (i > 0 && i % 64 == 0 && sincePaint.Time() >= PAINT_EVERY_MS) {
        if (firstEdited)
          BufferOperations::renumberFrom(buffer, firstEdited);
        else
          buffer.UpdateRanges();
        paintBetween();
        sincePaint.Start();
      }
    }
    buffer.UpdateRanges();
    buffer.Modify(true);
    // What watches the text for edits (the search marks) hears of a wholesale change.
    wxRichTextEvent reset(wxEVT_RICHTEXT_BUFFER_RESET, GetId());
    reset.SetEventObject(this);
    reset.SetContainer(&buffer);
    GetEventHandler()->ProcessEvent(reset);
    paintBetween();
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
    // The widths of the texts before the rewrite are of no further use: when the cache
    // is full, they go before the rewritten runs' widths that the helpers now measure
    // (otherwise those were dropped as soon as they were stored, and the check below
    // measured nearly every run itself).
    textWidths.newGeneration();
    measureAheadOf(holders, paintWhenDue);
    // The paragraphs whose runs measure as before keep their lines; only the rest are
    // laid out again. The checks go from the last paragraph, towards the helpers that
    // measure from the first: what a check finds unmeasured it measures itself, and no
    // run is measured twice until the two meet.
    std::unordered_set<const wxRichTextParagraph*> kept;
    for (size_t i = keep.size(); i > 0;) {
      withLayoutContext([&](wxDC& dc, wxRichTextDrawingContext&) {
        wxStopWatch step;
        while (i > 0 && step.Time() < PAINT_EVERY_MS) {
          --i;
          if (keepsLines(keep[i], dc)) kept.insert(keep[i].paragraph);
        }
      });
      progress(int(1000 * (keep.size() - i) / keep.size()));
      paintBetween();
    }
    if (!kept.empty())
      holders.erase(std::remove_if(holders.begin(), holders.end(),
                                   [&kept](const wxRichTextParagraph* paragraph) {
                                     return kept.count(paragraph) != 0;
                                   }),
                    holders.end());
    layOutRestyledParagraphs(holders, changed);
  } else {
    layoutChangedRange(*this, changed);
  }
  Thaw();
  onStampsRewritten();
}

std::vector<ZtRichTextCtrl::StampEdit> ZtRichTextCtrl::planStampEdits(
    const wxString& format, long start, const std::function<wxString(long ms)>& rewrite,
    const std::function<void(int permille)>& progress) {
  std::vector<StampEdit> edits;
  GetBuffer().UpdateRanges();
  // A paragraph's closing stamp is mostly the next one's opening stamp: a time is
  // rendered once for both.
  bool rendered = false;
  long renderedMs = 0;
  wxString renderedText;
  const auto rewriteOnce = [&](long ms) {
    if (!rendered || ms != renderedMs) renderedText = rewrite(ms);
    rendered = true;
    renderedMs = ms;
    return renderedText;
  };
  if (spansParagraphs(format)) {
    for (const StampSearch::Found& stamp :
         StampSearch::inText(DocumentText::of(GetBuffer()), start, format))
      edits.push_back({stamp.position, stamp.text, rewriteOnce(stamp.ms), nullptr});
    return edits;
  }
  // The paragraphs' texts are read here a batch at a time; each batch is searched on
  // helper threads while the next is read. The batch keeps the texts' copies small.
  constexpr size_t BATCH = 2048;
  struct Read {
    std::vector<wxRichTextParagraph*> paragraphs;
    std::vector<std::wstring> texts;
    std::vector<long> starts;
  };
  Read reading;
  // Mostly a stamp opens and one closes each paragraph: room for those at once (an edit
  // copies its texts when the vector grows).
  edits.reserve(2 * GetBuffer().GetChildCount());
  std::vector<wxRichTextParagraph*> searchedParagraphs;
  std::unique_ptr<StampSearch::Batch> searching;
  int walked = 0;
  const auto takeSearched = [&] {
    if (!searching) return;
    const auto found = searching->take([&] {
      if (progress) progress(walked);
    });
    searching.reset();
    for (size_t i = 0; i < found.size(); ++i) {
      wxRichTextParagraph* paragraph = searchedParagraphs[i];
      const long origin = paragraph->GetRange().GetStart();
      for (const StampSearch::Found& stamp : found[i])
        edits.push_back({origin + stamp.position, stamp.text, rewriteOnce(stamp.ms), paragraph});
    }
  };
  const auto searchRead = [&] {
    takeSearched();
    searchedParagraphs = std::move(reading.paragraphs);
    searching = std::make_unique<StampSearch::Batch>(std::move(reading.texts),
                                                     std::move(reading.starts), format);
    reading = Read();
  };
  BufferOperations::forEachParagraphText(
      GetBuffer(), start,
      [&](wxRichTextParagraph& paragraph, const std::wstring& text) {
        reading.paragraphs.push_back(&paragraph);
        reading.texts.push_back(text);
        reading.starts.push_back(start - paragraph.GetRange().GetStart());
        if (reading.texts.size() == BATCH) searchRead();
      },
      [&](int permille) {
        walked = permille;
        if (progress) progress(permille);
      });
  searchRead();
  takeSearched();
  return edits;
}

void ZtRichTextCtrl::rewriteEveryStamp(const char* what, const wxString& format, long start,
                                       const std::function<wxString(long ms)>& rewrite) {
  RewriteFrame frame(what, focusAway());
  LoadProgressDisplay progress(wxGetTopLevelParent(this), RewriteFrame::title(), true);
  wxStopWatch sincePaint;
  const auto paintNow = [&] {
    progress.paintNow();
    sincePaint.Start();
  };
  // The walk over the text, then the check of which paragraphs keep their lines.
  const auto walked = progress.stage(0, 2);
  const std::vector<StampEdit> edits = planStampEdits(format, start, rewrite, [&](int permille) {
    // The bar moves (and shows once the walk takes a second) at its own pace; the windows
    // paint more often.
    walked(permille);
    if (sincePaint.Time() >= PAINT_EVERY_MS) paintNow();
  });
  // The editor is not painted while its stamps are rewritten (it may not show a text half
  // rewritten); the other windows are, between the steps.
  paintNow();
  rewriteStamps(edits, paintNow, progress.stage(1, 2));
}

void ZtRichTextCtrl::convertTimeStamps(wxString oldFormat, int start) {
  const StampRenderer render(stampFormat());
  rewriteEveryStamp("CONVERT TIMESTAMPS", oldFormat, start, [&render](long ms) {
    return render(addCurOffsetToTime(ms));
  });
}

void ZtRichTextCtrl::refreshOffset(bool oldOn, long oldMs, bool oldNegative, int start) {
  const wxString format = stampFormat();
  const StampRenderer render(format);
  rewriteEveryStamp("REFRESH OFFSET", format, start, [&](long ms) {
    // Taking a subtracted offset out adds it, an added one subtracts it. The media time
    // may come out below zero; it is not clamped before the new offset applies, so a
    // refresh and its undo give back the text they started from.
    const long media = applyTimeOffset(ms, oldOn, !oldNegative, oldMs);
    return render(addCurOffsetToTime(media));
  });
}

bool ZtRichTextCtrl::existsTimeStamp() {
  return isTimeStampExisting(DocumentText::of(GetBuffer()), 0, stampFormat());
}

long ZtRichTextCtrl::getMinTimeStamp() {
  long min = -1;
  planStampEdits(stampFormat(), 0, [&min](long ms) {
    if (ms >= 0 && (min == -1 || ms < min)) min = ms;
    return wxString();
  }, {});
  return min;
}
