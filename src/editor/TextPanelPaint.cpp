// TextPanel: what is painted under the text: the shaded number bar with the paragraph
// numbers and the speakers' colour marks, the shaded bar along the right edge, and the
// synchro bar over the line being spoken. Called by the control's paint handler with its
// prepared (scrolled) context before the text is drawn.
#include "editor/TextPanel.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <algorithm>
#include <string>
#include <vector>
#include <wx/dc.h>

namespace {
const wxColour BAR(237, 237, 237);
const wxColour BAR_DARK(60, 60, 60);
const wxColour SYNCHRO_BAR(226, 236, 249);
const wxColour SYNCHRO_BAR_DARK(80, 80, 80);
const wxColour NUMBER_DEFAULT(147, 147, 147);
constexpr int NUMBER_RIGHT_EDGE = 38;
constexpr int NUMBER_POINTS = 10;
constexpr int MIN_NUMBER_POINTS = 5;
constexpr int SPEAKER_MARK_WIDTH = 5;
// The numbers stand clear of the speaker's mark, which is painted over their left.
constexpr int NUMBER_ROOM = NUMBER_RIGHT_EDGE - SPEAKER_MARK_WIDTH - 2;

void fill(wxDC& dc, const wxColour& colour) {
  dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
  dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
}
}  // namespace

wxFont TextPanel::numberFont(wxDC& dc, int digits) {
  const wxString widest(wxChar('8'), std::max(digits, 1));
  for (int points = NUMBER_POINTS;; --points) {
    wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(widest, &width, &height, nullptr, nullptr, &font);
    if (width <= NUMBER_ROOM || points <= MIN_NUMBER_POINTS) return font;
  }
}

void TextPanel::PaintBackground(wxDC& dc) {
  ZtRichTextCtrl::PaintBackground(dc);

  const wxPoint view = CalcUnscrolledPosition(wxPoint(0, 0));
  const wxSize client = GetClientSize();
  const int barHeight = client.GetHeight() + 4;

  fill(dc, dark ? BAR_DARK : BAR);
  const int numberBarWidth = leftMargin - 8;
  dc.DrawRectangle(view.x - 2, view.y - 2, numberBarWidth, barHeight);
  const int rightMarginNow =
      GetBuffer().GetAttributes().GetTextBoxAttr().GetMargins().GetRight().GetValue();
  const int rightBar = std::max(0, rightMarginNow - 10);
  if (rightBar > 0) dc.DrawRectangle(view.x + client.GetWidth() - rightBar, view.y - 2, rightBar, barHeight);
  rightBarWidth = (GetSize().GetWidth() - client.GetWidth()) + rightBar;

  // Sized for the most digits any paragraph here can have, so that all numbers share one
  // size (the count of the buffer's paragraphs costs nothing to ask).
  dc.SetFont(numberFont(dc, int(std::to_string(GetBuffer().GetChildCount()).size())));
  const wxColour inactive = getInactiveParaClr();
  dc.SetTextForeground(inactive.IsOk() ? inactive : NUMBER_DEFAULT);
  const int charHeight = dc.GetCharHeight();
  const bool marks = mainPrefs && mainPrefs->GetPref("SPEAKERMARK") == "1";
  SpeakerManager* speakers = SpeakerManager::getInstance();

  forEachVisibleNumberedParagraph([&](int number, wxRichTextParagraph* paragraph, bool last) {
    // The number stands beside the paragraph's first line. Read from the paragraph itself:
    // finding a text position's line walks every paragraph above it.
    if (!paragraph->GetLines().empty()) {
      const wxRichTextLine* line = paragraph->GetLines().front();
      const int lineTop = line->GetAbsolutePosition().y;
      const wxString label = wxString::Format("%d", number);
      const int width = dc.GetTextExtent(label).GetWidth();
      dc.DrawText(label, NUMBER_RIGHT_EDGE - width,
                  lineTop + (line->GetSize().y - charHeight) / 2);
    }
    if (marks && !last) {
      if (Speaker* speaker = speakers->getSpeaker(number)) {
        fill(dc, wxColour(speaker->getRed(), speaker->getGreen(), speaker->getBlue()));
        dc.DrawRectangle(0, paragraph->GetPosition().y, SPEAKER_MARK_WIDTH,
                         paragraph->GetCachedSize().GetHeight());
      }
    }
  });

  if (synchro) {
    wxRect start, end;
    if (GetCaretPositionForIndex(synchroStart, start) && GetCaretPositionForIndex(synchroEnd, end)) {
      fill(dc, dark ? SYNCHRO_BAR_DARK : SYNCHRO_BAR);
      dc.DrawRectangle(numberBarWidth, start.y, end.x - numberBarWidth, start.height);
    }
  }

  paintSearchMarks(dc);
}

namespace {

// A paragraph that gets a number: one holding text.
wxRichTextParagraph* numbered(wxRichTextObjectList::compatibility_iterator node) {
  auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
  if (!paragraph) return nullptr;
  const wxRichTextRange range = paragraph->GetRange();
  return range.GetEnd() - range.GetStart() < 1 ? nullptr : paragraph;
}

}  // namespace

int TextPanel::numberedParagraphCount() {
  const wxRichTextBuffer& buffer = GetBuffer();
  const size_t paragraphs = buffer.GetChildCount();
  if (numberedCount.count < 0 || numberedCount.edits != paragraphEdits ||
      numberedCount.paragraphs != paragraphs) {
    int count = 0;
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext())
      if (numbered(node)) ++count;
    numberedCount = NumberedCount{count, paragraphEdits, paragraphs};
  }
  return numberedCount.count;
}

void TextPanel::forEachVisibleNumberedParagraph(
    const std::function<void(int, wxRichTextParagraph*, bool)>& visit) {
  const wxPoint view = CalcUnscrolledPosition(wxPoint(0, 0));
  const int visibleBottom = view.y + GetClientSize().GetHeight() + 4;
  // Paragraphs lie in text order from top to bottom; only the positions and ranges of the
  // ones between the view and the nearer end of the text are read, never their text.
  auto visible = [&](const wxRichTextParagraph* paragraph) {
    const int top = paragraph->GetPosition().y;
    return top + 10 >= view.y && top <= visibleBottom;
  };
  const wxRichTextObjectList& children = GetBuffer().GetChildren();
  if (view.y <= GetBuffer().GetCachedSize().y / 2) {
    int number = 0;
    for (auto node = children.GetFirst(); node; node = node->GetNext()) {
      wxRichTextParagraph* paragraph = numbered(node);
      if (!paragraph) continue;
      ++number;
      if (paragraph->GetPosition().y > visibleBottom) break;
      if (visible(paragraph)) visit(number, paragraph, node->GetNext() == nullptr);
    }
    return;
  }
  struct Visit {
    int number;
    wxRichTextParagraph* paragraph;
    bool last;
  };
  std::vector<Visit> shown;
  int number = numberedParagraphCount() + 1;
  for (auto node = children.GetLast(); node; node = node->GetPrevious()) {
    wxRichTextParagraph* paragraph = numbered(node);
    if (!paragraph) continue;
    --number;
    if (paragraph->GetPosition().y + 10 < view.y) break;
    if (visible(paragraph)) shown.push_back({number, paragraph, node->GetNext() == nullptr});
  }
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) visit(it->number, it->paragraph, it->last);
}
