// Keeping the lines of paragraphs whose stamps a rewrite changed without changing their
// widths. A new time offset rewrites every stamp of a transcript into one of the same
// shape: as long, with digits where there were digits. Where each changed run then
// measures character by character as the layout measured it before (the helpers measure
// the new runs ahead; what they have not reached is measured here as the layout would),
// the layout would break the paragraph into the same lines again: it keeps them, and only
// the other paragraphs are laid out anew. On a long transcript that spares the toolkit's
// layout of nearly every paragraph.
#include "editor/ZtRichTextCtrl.h"

#include <cstdint>

namespace {

bool isDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// Whether a stamp's new text breaks into lines where the old one did, given the same
// widths: the same length, and a digit for a digit and the same character elsewhere.
bool sameShape(const wxString& before, const wxString& after) {
  if (before.length() != after.length()) return false;
  for (auto a = before.begin(), b = after.begin(); a != before.end(); ++a, ++b)
    if (*a != *b && !(isDigit(*a) && isDigit(*b))) return false;
  return true;
}

// The text run that holds the whole of [position, position + length), if one does.
wxRichTextPlainText* runHolding(wxRichTextParagraph& paragraph, long position, long length) {
  for (auto node = paragraph.GetChildren().GetFirst(); node; node = node->GetNext()) {
    wxRichTextObject* child = node->GetData();
    const wxRichTextRange& range = child->GetRange();
    if (range.GetEnd() < position) continue;
    if (range.GetStart() > position || range.GetEnd() < position + length - 1) return nullptr;
    return wxDynamicCast(child, wxRichTextPlainText);
  }
  return nullptr;
}

// Whether the style measures a text other than its characters (raised, lowered or in
// capitals), which the layout does not take from the widths cache.
bool transformsText(const wxRichTextAttr& style) {
  return style.HasTextEffects() &&
         (style.GetTextEffects() & (wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT |
                                    wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_SMALL_CAPITALS)) != 0;
}

// Stands for a run's widths: a check that they stayed the same needs not keep them all.
uint64_t widthsHash(const std::vector<int>& widths) {
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ widths.size();
  for (int width : widths) {
    hash = (hash ^ uint64_t(uint32_t(width))) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 29;
  }
  return hash;
}

}  // namespace

std::vector<ZtRichTextCtrl::LinesToKeep> ZtRichTextCtrl::linesToKeep(
    const std::vector<StampEdit>& edits, const std::function<void()>& between) {
  std::vector<LinesToKeep> checks;
  const wxRichTextBuffer& buffer = GetBuffer();
  // Only over a layout in place at this width: a layout still due lays them out anyway.
  if (!measureOptions || !isLongText() || layoutWidth < 0 || viewedArea().width != layoutWidth ||
      GetFullLayoutRequired() || (buffer.IsDirty() && buffer.GetInvalidRange() != wxRICHTEXT_NONE))
    return checks;
  std::vector<int> widths;
  for (size_t first = 0; first < edits.size();) {
    wxRichTextParagraph* paragraph = edits[first].paragraph;
    size_t end = first;
    while (end < edits.size() && edits[end].paragraph == paragraph) ++end;
    LinesToKeep check{paragraph, {}};
    bool keeps = paragraph && laidOutGeneration(*paragraph) != 0;
    for (size_t i = first; keeps && i < end; ++i) {
      const StampEdit& edit = edits[i];
      wxRichTextPlainText* run = nullptr;
      if (sameShape(edit.original, edit.replacement))
        run = runHolding(*paragraph, edit.position, long(edit.original.length()));
      keeps = run && measurable(run->GetText()) && !transformsText(run->GetAttributes()) &&
              !transformsText(paragraph->GetAttributes());
      if (!keeps || (!check.runs.empty() && check.runs.back().run == run)) continue;
      // Its widths as the layout took them, to compare with after the rewrite.
      const wxString& text = run->GetText();
      const int font = runFontNumber(*paragraph, *run);
      keeps = textWidths.find(font, text.wx_str(), text.length(), widths) ==
              TextWidthCache::Found::Yes;
      check.runs.push_back({run, font, widthsHash(widths)});
    }
    if (keeps) checks.push_back(std::move(check));
    first = end;
    between();
  }
  return checks;
}

bool ZtRichTextCtrl::keepsLines(const LinesToKeep& check, wxDC& dc) {
  std::vector<int> widths;
  for (const ChangedRun& changed : check.runs) {
    const wxString& text = changed.run->GetText();
    if (textWidths.find(changed.font, text.wx_str(), text.length(), widths) !=
        TextWidthCache::Found::Yes) {
      // Without helpers the paragraph is left to the slices, which measure it while the
      // window answers; with them, measured here as the layout measures it, as one more
      // helper (the helpers' widths may not be trusted yet).
      if (!widthWorkers || !widthWorkers->available()) return false;
      const wxRichTextAttr style =
          check.paragraph->GetCombinedAttributes(changed.run->GetAttributes());
      dc.SetFont(GetBuffer().GetFontTable().FindFont(style));
      wxArrayInt measured;
      if (!dc.GetPartialTextExtents(text, measured)) return false;
      widths.assign(measured.begin(), measured.end());
    }
    if (widthsHash(widths) != changed.widthsBefore) return false;
  }
  return true;
}
