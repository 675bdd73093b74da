// Measuring a long text's runs ahead of its layout. Measuring the runs is most of what a
// layout of a long transcript costs (a zoom step or the page width measures every run
// anew); helper threads measure the runs of the paragraphs the next slices will lay out,
// so that the slices find their widths in the cache.
#include <algorithm>

#include "editor/ZtRichTextCtrl.h"

#include "editor/ParagraphNodes.h"

namespace {

// Paragraphs handed out ahead of the slices at a start, and per slice afterwards (a
// multiple of the slice's own count, so that the helpers stay ahead).
constexpr size_t FIRST_HANDOUT = 1500;
constexpr int HANDOUT_PER_SLICE = 3;
// Paragraphs whose runs tell, before a hand-out begins, whether the text ahead is measured.
constexpr int PARAGRAPHS_PROBED = 8;

// Whether two attributes name the same font (the layout's font of a run depends on these
// alone, with its paragraph's).
bool sameFontAttributes(const wxRichTextAttr& a, const wxRichTextAttr& b) {
  const long mask = wxTEXT_ATTR_FONT | wxTEXT_ATTR_EFFECTS;
  if ((a.GetFlags() & mask) != (b.GetFlags() & mask)) return false;
  return (!a.HasFontSize() || a.GetFontSize() == b.GetFontSize()) &&
         (!a.HasFontItalic() || a.GetFontStyle() == b.GetFontStyle()) &&
         (!a.HasFontWeight() || a.GetFontWeight() == b.GetFontWeight()) &&
         (!a.HasFontUnderlined() || a.GetFontUnderlined() == b.GetFontUnderlined()) &&
         (!a.HasFontStrikethrough() || a.GetFontStrikethrough() == b.GetFontStrikethrough()) &&
         (!a.HasFontFamily() || a.GetFontFamily() == b.GetFontFamily()) &&
         (!a.HasFontEncoding() || a.GetFontEncoding() == b.GetFontEncoding()) &&
         (!a.HasTextEffects() || (a.GetTextEffects() == b.GetTextEffects() &&
                                  a.GetTextEffectFlags() == b.GetTextEffectFlags())) &&
         (!a.HasFontFaceName() || a.GetFontFaceName() == b.GetFontFaceName());
}

}  // namespace

void ZtRichTextCtrl::measureAhead() {
  if (!measureOptions || !isLongText()) return;
  if (!widthWorkers) widthWorkers.reset(new TextWidthWorkers(textWidths));
  if (!widthWorkers->available()) return;
  wxRichTextBuffer& buffer = GetBuffer();
  size_t handOut = size_t(HANDOUT_PER_SLICE * layoutSlicing.nextCount());
  const bool resume = (measuredAhead.node || measuredAhead.atEnd) &&
                      measuredAhead.edits == paragraphEdits &&
                      measuredAhead.paragraphs == buffer.GetChildCount() &&
                      measuredAhead.generation == layoutGeneration;
  if (!resume) {
    // A new layout, or an edit may have taken the paragraph away: on from the slices.
    if (measuredAhead.generation != layoutGeneration) widthWorkers->dropQueued();
    const bool sliceValid = sliceStart.node && sliceStart.edits == paragraphEdits &&
                            sliceStart.paragraphs == buffer.GetChildCount();
    wxRichTextObjectList::compatibility_iterator from = buffer.GetChildren().GetFirst();
    if (sliceValid) from = sliceStart.node;
    // A layout at the zoom scale and fonts of an earlier one (a view mode, the page width
    // or a zoom step back) finds every run measured already: handing the runs out only
    // for the helpers to find them kept cost the slices a tenth of their time. The next
    // slice looks again.
    if (widthsKnownFrom(from)) {
      measuredAhead = MeasuredAhead{};
      measuredAhead.generation = layoutGeneration;
      return;
    }
    measuredAhead =
        MeasuredAhead{from, paragraphEdits, buffer.GetChildCount(), layoutGeneration, false};
    handOut = std::max(handOut, FIRST_HANDOUT);
  }
  if (measuredAhead.atEnd) return;
  std::vector<TextWidthWorkers::Run> runs;
  size_t handedOut = 0;
  auto node = measuredAhead.node;
  for (; node && handedOut < handOut; node = node->GetNext()) {
    wxRichTextObject* object = node->GetData();
    if (object->GetClassInfo() != wxCLASSINFO(wxRichTextParagraph)) continue;
    auto* paragraph = static_cast<wxRichTextParagraph*>(object);
    if (!estimatedParagraphs.count(paragraph)) continue;
    ++handedOut;
    addRunsToMeasure(*paragraph, runs);
  }
  measuredAhead.node = node;
  measuredAhead.atEnd = !node;
  widthWorkers->measure(std::move(runs));
}

bool ZtRichTextCtrl::widthsKnownFrom(wxRichTextObjectList::compatibility_iterator node) {
  int probed = 0;
  for (; node && probed < PARAGRAPHS_PROBED; node = node->GetNext()) {
    wxRichTextParagraph* paragraph = paragraphOf(node);
    if (!paragraph || !estimatedParagraphs.count(paragraph)) continue;
    ++probed;
    for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
      if (child->GetData()->GetClassInfo() != wxCLASSINFO(wxRichTextPlainText)) continue;
      const auto* run = static_cast<const wxRichTextPlainText*>(child->GetData());
      const wxString& text = run->GetText();
      if (measurable(text) &&
          !textWidths.contains(runFontNumber(*paragraph, *run), text.wx_str(), text.length()))
        return false;
    }
  }
  return probed > 0;
}

int ZtRichTextCtrl::runFontNumber(const wxRichTextParagraph& paragraph,
                                  const wxRichTextPlainText& run) {
  if (runFontsScale != GetScale()) {
    runFonts.clear();
    runFontsScale = GetScale();
  }
  const wxRichTextAttr& own = run.GetAttributes();
  const wxRichTextAttr& paragraphs = paragraph.GetAttributes();
  auto known = std::find_if(runFonts.begin(), runFonts.end(), [&](const RunFont& font) {
    return sameFontAttributes(font.run, own) && sameFontAttributes(font.paragraph, paragraphs);
  });
  if (known == runFonts.end()) {
    const wxRichTextAttr combined = paragraph.GetCombinedAttributes(own);
    const wxFont font = GetBuffer().GetFontTable().FindFont(combined);
    const int number =
        textWidths.fontNumber(measuredFontDescription(font), GetScale(), measureOptions.get());
    known = runFonts.insert(runFonts.end(), RunFont{paragraphs, own, number});
  }
  return known->number;
}

bool ZtRichTextCtrl::measurable(const wxString& text) {
  // The layout measures these piece by piece.
  return !text.empty() && text.Find(wxT('\t')) == wxNOT_FOUND &&
         text.Find(wxRichTextLineBreakChar) == wxNOT_FOUND;
}

void ZtRichTextCtrl::addRunsToMeasure(const wxRichTextParagraph& paragraph,
                                      std::vector<TextWidthWorkers::Run>& runs) {
  for (auto child = paragraph.GetChildren().GetFirst(); child; child = child->GetNext()) {
    if (child->GetData()->GetClassInfo() != wxCLASSINFO(wxRichTextPlainText)) continue;
    const auto* run = static_cast<const wxRichTextPlainText*>(child->GetData());
    if (!measurable(run->GetText())) continue;
    runs.push_back(TextWidthWorkers::Run{runFontNumber(paragraph, *run), run->GetText().ToStdWstring()});
  }
}

void ZtRichTextCtrl::measureAheadOf(const std::vector<wxRichTextParagraph*>& paragraphs,
                                    const std::function<void()>& between) {
  if (!measureOptions || !isLongText()) return;
  if (!widthWorkers) widthWorkers.reset(new TextWidthWorkers(textWidths));
  if (!widthWorkers->available()) return;
  // In handfuls, so that every helper takes a share at once.
  constexpr size_t HANDFUL = 100;
  std::vector<TextWidthWorkers::Run> runs;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    addRunsToMeasure(*paragraphs[i], runs);
    if ((i + 1) % HANDFUL != 0 && i + 1 != paragraphs.size()) continue;
    widthWorkers->measure(std::move(runs));
    runs.clear();
    between();
  }
}
