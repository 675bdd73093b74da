// How the waveform view draws itself: the label band on top, the waveform area with axis,
// selection, columns (grey or in the speaker's colour of each paragraph), ticks and play
// line, and the dark band at the bottom with the selection length.
#include "media/Waveform.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "dialogs/MessageDlg.h"
#include "media/WaveformColumns.h"
#include "speakers/SpeakerManager.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {
const wxColour kWhite(255, 255, 255);
const wxColour kEditorBar(237, 237, 237);
const wxColour kBottomBand(71, 71, 71);
const wxColour kAxis(141, 141, 141);
const wxColour kSelectionFill(255, 173, 107);
const wxColour kSelectionEdge(239, 8, 8);
const wxColour kSelectionLength(255, 114, 1);
const wxColour kTimeLabel(239, 8, 8);
const wxColour kPlayLine(29, 29, 29);
const wxString kTimeFormat = wxT("H:MM:SS-m");
constexpr int kMaxLayerWidth = 8192;

void fill(wxDC& dc, const wxColour& colour, int x, int y, int w, int h) {
  dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(x, y, w, h);
}

wxFont fontOr(const wxFont& font, const wxFont& fallback) { return font.IsOk() ? font : fallback; }

Waveform::RightBarWidth& rightBarSource() {
  static Waveform::RightBarWidth source;
  return source;
}
}  // namespace

void Waveform::setRightBarWidth(RightBarWidth source) { rightBarSource() = std::move(source); }

wxString Waveform::mediaTimeText(long ms) {
  return timeToString(addCurOffsetToTime(ms), kTimeFormat);
}

void Waveform::onPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  paint(dc);
}

// Not calling Skip keeps the default erase from running, so the background is not cleared between
// paints.
void Waveform::onErase(wxEraseEvent&) {}

void Waveform::drawTimeRect(wxDC& dc, const wxString& text, const wxRect& rect,
                            const wxColour& colour) {
  dc.SetFont(fontOr(Fonts::STANDARD_FONT, *wxNORMAL_FONT));
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(text, &w, &h);
  fill(dc, colour, rect.x, rect.y, rect.width, rect.height);
  dc.SetTextForeground(*wxWHITE);
  dc.DrawText(text, rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2);
}

// Continues the editor's right bar into the label band by aligning the two on the screen. With a
// bar of 100, this view's right edge at 1000 and the editor's at 980, b is 120, so the bar starts
// at 880 in both windows.
void Waveform::paintEditorBar(wxDC& dc, int width) {
  if (!rightBarSource()) return;
  if (!textPanel) {
    wxWindow* found = wxWindow::FindWindowById(TRANSCRIPT_EDITOR_ID);
    // A window the source refuses is not kept, so the search is repeated at the next paint, as it
    // is once the editor is destroyed and the weak reference turns null.
    if (!found || rightBarSource()(found) < 0) return;
    textPanel = found;
  }
  wxWindow* editor = textPanel;
  const int bar = rightBarSource()(editor);
  if (bar < 0) return;
  const int ownRight = GetScreenPosition().x + width;
  const int editorRight = editor->GetScreenPosition().x + editor->GetSize().x;
  const int b = bar + (ownRight - editorRight);
  fill(dc, kEditorBar, width - b, 0, b, BAND_HEIGHT);
}

// Draws from back to front, and loadProgress decides how far it goes: 0 to 999 ends with the
// loading text, -1 with the play line if there are columns, and 1000 goes on to the time labels.
void Waveform::paint(wxDC& dc) {
  const wxSize size = GetClientSize();
  const int W = size.x, H = size.y;
  if (W <= 0 || H <= 0) return;
  // Read once, because the generator's thread can change it between two uses in this paint.
  const int progress = loadProgress;

  fill(dc, kWhite, 0, 0, W, H / 2);
  paintEditorBar(dc, W);
  fill(dc, kBottomBand, 0, H - BAND_HEIGHT, W, BAND_HEIGHT);
  fill(dc, GetBackgroundColour(), waveRect.x, waveRect.y, waveRect.width, waveRect.height);
  const int m = waveRect.y + waveRect.height / 2;
  dc.SetPen(wxPen(kAxis, 1, wxPENSTYLE_SOLID));
  dc.DrawLine(waveRect.x, m, waveRect.width, m);

  const double msPerPixel = wavecolumns::msPerPixel(zoom);
  int x1 = 0, x2 = 0;
  bool selectionShown = false;
  if (!waveData.empty() && progress == 1000) {
    if (selStart >= 0 && selEnd >= 0 && selStart != selEnd) {
      x1 = static_cast<int>((selStart - startTime) / msPerPixel);
      x2 = static_cast<int>((selEnd - startTime) / msPerPixel);
      // Hidden only if both ends lie off the same side of the strip: -50 and 900 on a width of 800
      // still count as shown.
      selectionShown = (x1 >= 0 || x2 >= 0) && (x1 <= waveRect.width || x2 <= waveRect.width);
    }
    paintColumns(dc);
    if (selectionShown) paintSelectionTime(dc, x1, x2);
  }

  if (progress >= 0 && progress <= 999) {
    wxString text = MessageDlg::translate("WAVEFORM_LOADING");
    if (progress > 0) text += wxString::Format(" %#3.1f %%", progress / 10.0);
    dc.SetFont(fontOr(Fonts::LARGE_FONT_BOLD, *wxNORMAL_FONT));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    const int x = waveRect.x + (waveRect.width - w) / 2;
    const int y = waveRect.y + (waveRect.height - h) / 2;
    fill(dc, GetBackgroundColour(), x, y, w, h);
    dc.SetTextForeground(kPlayLine);
    dc.DrawText(text, x, y);
    return;
  }
  if (waveData.empty()) return;

  const int p = static_cast<int>((curTime - startTime) / msPerPixel);
  dc.SetPen(wxPen(kPlayLine, 1, wxPENSTYLE_SOLID));
  dc.DrawLine(p, waveRect.y, p, waveRect.y + waveRect.height);
  if (progress != 1000) return;

  const int r = waveRect.x + waveRect.width;
  const bool pointerInArea = mouseInside && waveRect.Contains(mouseX, mouseY);
  // While the left button is held over a selection whose ends are not left of the strip, those two
  // ends are labelled instead of the pointer and the play position.
  if (pointerInArea && wxGetMouseState().LeftIsDown() && selectionShown && x1 >= 0 && x2 >= 0) {
    // On a strip 800 wide, ends at 300 and 500 give labels at 229 and 500. Ends at 760 and 780
    // give 657 and 728, side by side at the right edge; ends at 20 and 50 give 0 and 70 through
    // the two max calls.
    int endX = x2 + LABEL_WIDTH <= r ? x2 : r - 72;
    int startX = x1 - 1 <= endX ? x1 - LABEL_WIDTH : endX - LABEL_WIDTH;
    startX = std::max(startX, waveRect.x);
    endX = std::max(endX, startX + 70);
    const int y = waveRect.y - BAND_HEIGHT;
    drawTimeRect(dc, mediaTimeText(selStart), wxRect(startX, y, LABEL_WIDTH, LABEL_HEIGHT),
                 kTimeLabel);
    drawTimeRect(dc, mediaTimeText(selEnd), wxRect(endX, y, LABEL_WIDTH, LABEL_HEIGHT),
                 kTimeLabel);
    paintSelectionTime(dc, x1, x2);
    return;
  }
  if (pointerInArea) {
    // Ten pixels right of the pointer, or against the right edge when that does not fit: on a
    // width of 800, pointer 700 gives 710 and 750 gives 728. The area's bottom limits y in the
    // same way.
    const int x = r < mouseX + 81 ? r - 72 : mouseX + 10;
    const int bottom = waveRect.y + waveRect.height;
    const int y = bottom < mouseY + 17 ? bottom - 18 : mouseY;
    drawTimeRect(dc, mediaTimeText(posToTime(mouseX)), wxRect(x, y, LABEL_WIDTH, LABEL_HEIGHT),
                 kTimeLabel);
  }
  // Centred on the play line, 35 being half of LABEL_WIDTH, and kept inside the strip: on a width
  // of 800, p 400 gives 365, 10 gives 0 and 790 gives 728.
  int x = std::max(p - 35, waveRect.x);
  if (r < x + LABEL_WIDTH) x = r - 72;
  drawTimeRect(dc, mediaTimeText(curTime),
               wxRect(x, waveRect.y - BAND_HEIGHT, LABEL_WIDTH, LABEL_HEIGHT), kTimeLabel);
}

void Waveform::paintSelectionTime(wxDC& dc, int x1, int x2) {
  const int r = waveRect.x + waveRect.width;
  int x = std::max(x1 + (x2 - x1) / 2 - 35, waveRect.x);
  if (r < x + LABEL_WIDTH) x = r - 72;
  // Formatted without mediaTimeText, since a length must not have the user's time offset added.
  drawTimeRect(dc, timeToString(selEnd - selStart, wxString::FromUTF8("|\xE2\x86\x94|") + kTimeFormat),
               wxRect(x, waveRect.y + waveRect.height, LABEL_WIDTH, LABEL_HEIGHT),
               kSelectionLength);
}

// Paragraph start, length and speaker colour of the entries in a span, to tell whether
// the cached columns still show the speakers as they are.
std::vector<long> Waveform::paragraphSignature(long fromMs, long toMs) const {
  std::vector<long> signature;
  // With speaker marks off the signature is empty, so paragraph and colour changes do not rebuild
  // a layer that shows neither.
  if (!(mainPrefs && mainPrefs->GetPrefInt(SPEAKERMARK) == 1)) return signature;
  SpeakerManager* speakers = SpeakerManager::getInstance();
  for (const ParTimeManager::ParTime& entry :
       ParTimeManager::getInstance()->getParTimesFor(fromMs, toMs)) {
    signature.push_back(entry.paragraph);
    signature.push_back(entry.startMs);
    signature.push_back(entry.getLength());
    Speaker* speaker = speakers->getSpeaker(entry.paragraph);
    signature.push_back(speaker ? speaker->getColour().GetRGB() : -1L);
  }
  return signature;
}

void Waveform::paintColumns(wxDC& dc) {
  const int W = waveRect.width;
  const long firstShown = timeToPos(startTime);
  const double msPerPixel = wavecolumns::msPerPixel(zoom);
  const bool marks = mainPrefs && mainPrefs->GetPrefInt(SPEAKERMARK) == 1;
  // A new value that affects the layer's pixels has to be both compared here and recorded in
  // renderColumnLayer; done in one place alone, it would leave stale columns or force a rebuild at
  // every paint.
  bool valid = columnLayer.IsOk() && layerZoom == zoom && layerHeight == waveRect.height &&
               layerDataVersion == dataVersion && layerSelStart == selStart &&
               layerSelEnd == selEnd && layerMaxTime == maxTime && layerSpeakerMarks == marks &&
               firstShown >= layerFirstColumn &&
               firstShown + W <= layerFirstColumn + layerWidth;
  // Looked up only when the cheaper tests pass. The span is computed as in renderColumnLayer, so
  // unchanged paragraphs give an equal signature.
  if (valid) {
    const long from = static_cast<long>(layerFirstColumn * msPerPixel);
    valid = paragraphSignature(from, clampPointerTime(from + layerWidth * msPerPixel)) ==
            layerParagraphs;
  }
  if (!valid) {
    // Leaves a strip's width to each side where the media start and the maximum width allow it.
    // With W 800 and firstShown 2000 the layer covers columns 1200 to 3599 and stays usable while
    // firstShown is 1200 to 2800.
    const int width = std::min(kMaxLayerWidth, std::max(3 * W, W + 1));
    renderColumnLayer(std::max(0L, firstShown - W), width);
  }
  if (!columnLayer.IsOk()) return;
  wxMemoryDC layer(columnLayer);
  dc.Blit(waveRect.x, waveRect.y, W, waveRect.height, &layer,
          static_cast<wxCoord>(firstShown - layerFirstColumn), 0);
}

// The layer is drawn straight into the pixels of an image, which is much faster than a
// line per column through the toolkit's device context (a 2-hour file at a low zoom fills
// thousands of columns at every zoom step); shapes follow the device context's line rule,
// the end point left out.
class Waveform::LayerPixels {
 public:
  // The image starts uncleared, so the first fill has to cover it all, as renderColumnLayer does.
  LayerPixels(int width, int height) : image(width, height, false), w(width), h(height) {}
  // x2 and y2 are left out and the rectangle is cut to the image, so callers may pass columns
  // outside the layer. Ends in the wrong order draw nothing.
  void fill(int x1, int x2, int y1, int y2, const wxColour& colour) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, w);
    y2 = std::min(y2, h);
    // The toolkit's colour accessors are out-of-line calls: read them once, not per pixel.
    const unsigned char r = colour.Red(), g = colour.Green(), b = colour.Blue();
    unsigned char* data = image.GetData();
    for (int y = y1; y < y2; ++y) {
      unsigned char* p = data + (static_cast<std::size_t>(y) * w + x1) * 3;
      for (int x = x1; x < x2; ++x) {
        *p++ = r;
        *p++ = g;
        *p++ = b;
      }
    }
  }
  void column(int x, int y1, int y2, const wxColour& colour) { fill(x, x + 1, y1, y2, colour); }
  wxImage image;
  int w, h;
};

void Waveform::renderColumnLayer(long firstColumn, int width) {
  const int h = waveRect.height;
  if (width <= 0 || h <= 0) {
    columnLayer = wxBitmap();
    return;
  }
  const double msPerPixel = wavecolumns::msPerPixel(zoom);
  layerFirstColumn = firstColumn;
  layerWidth = width;
  layerZoom = zoom;
  layerHeight = h;
  layerDataVersion = dataVersion;
  layerSelStart = selStart;
  layerSelEnd = selEnd;
  layerMaxTime = maxTime;
  layerSpeakerMarks = mainPrefs && mainPrefs->GetPrefInt(SPEAKERMARK) == 1;
  const long from = static_cast<long>(firstColumn * msPerPixel);
  layerParagraphs = paragraphSignature(from, clampPointerTime(from + width * msPerPixel));

  LayerPixels pixels(width, h);
  // Later calls paint over earlier ones: background, selection, axis, wave, ticks.
  pixels.fill(0, width, 0, h, GetBackgroundColour());
  if (selStart >= 0 && selEnd >= 0 && selStart != selEnd) {
    const int x1 = static_cast<int>(timeToPos(selStart) - firstColumn);
    const int x2 = static_cast<int>(timeToPos(selEnd) - firstColumn);
    pixels.fill(std::min(x1, x2), std::max(x1, x2), 0, h, kSelectionFill);
    pixels.column(x1, 0, h, kSelectionEdge);
    pixels.column(x2, 0, h, kSelectionEdge);
  }
  pixels.fill(0, width, h / 2, h / 2 + 1, kAxis);
  renderWave(pixels, firstColumn, wxRect(0, 0, width, h));
  paintTicks(pixels, tickColour, 10000, firstColumn, h - 5, h, width - 1);
  paintTicks(pixels, tickColour, 60000, firstColumn, 0, h, width - 1);
  columnLayer = wxBitmap(pixels.image, 24);
}

// Walks columns and paragraph entries together: s is the column where the next entry begins, e the
// one where the current entry ends. At zoom 4 with firstColumn 0, entries of 0 to 20 s and 25 to
// 30 s, each with a speaker, colour columns 0 to 320, leave 321 to 399 grey and start the second
// colour at 400.
void Waveform::renderWave(LayerPixels& pixels, long firstColumn, const wxRect& rect) {
  const double msPerPixel = wavecolumns::msPerPixel(zoom);
  const long from = static_cast<long>(firstColumn * msPerPixel);
  const long to = clampPointerTime(from + rect.width * msPerPixel);
  const bool marks = mainPrefs && mainPrefs->GetPrefInt(SPEAKERMARK) == 1;
  std::vector<ParTimeManager::ParTime> entries;
  if (marks) entries = ParTimeManager::getInstance()->getParTimesFor(from, to);
  SpeakerManager* speakers = SpeakerManager::getInstance();
  wxColour pen = kAxis;
  const int m = rect.y + rect.height / 2;
  auto columnOf = [&](long ms) { return static_cast<int>(timeToPos(ms) - firstColumn) + rect.x; };

  // Two ints per column. firstColumn must not be negative, or the cast would wrap; paintColumns
  // passes at least 0. Columns past the end of waveData get no wave.
  std::size_t index = static_cast<std::size_t>(2 * firstColumn);
  const std::size_t limit = index + 2 * static_cast<std::size_t>(rect.width);
  long entry = -1;
  int s = rect.x, e = rect.x - 1;
  for (int x = rect.x; index + 1 < waveData.size() && index < limit; ++x, index += 2) {
    if (marks) {
      if (x >= s) {
        ++entry;
        const long count = static_cast<long>(entries.size());
        if (entry < count) {
          const ParTimeManager::ParTime& par = entries[static_cast<std::size_t>(entry)];
          e = columnOf(par.startMs + par.getLength());
          if (Speaker* speaker = speakers->getSpeaker(par.paragraph))
            pen = wxColour(speaker->getRed(), speaker->getGreen(), speaker->getBlue());
        }
        s = entry + 1 < count ? columnOf(entries[static_cast<std::size_t>(entry + 1)].startMs)
                              : rect.x + rect.width;
      }
      // Past the entry's end the pen falls back to grey; e moves to the next start, so this
      // happens once per gap.
      if (e < x) {
        pen = kAxis;
        e = s;
      }
    }
    // A line from the axis to m - height, its end point left out.
    const int upper = wavecolumns::drawnUpper(waveData[index]);
    const int lower = wavecolumns::drawnLower(waveData[index + 1]);
    // Both halves include the axis row: with m 62, an upper value of 5 fills rows 58 to 62 and a
    // lower value of -5 fills rows 62 to 66.
    if (upper) pixels.column(x, m - upper + 1, m + 1, pen);
    if (lower) pixels.column(x, m, m - lower, pen);
  }
}

void Waveform::paintTicks(LayerPixels& pixels, const wxColour& colour, long interval,
                          long firstColumn, int y1, int y2, int right) {
  if (interval > maxTime) return;
  const long from = static_cast<long>(firstColumn * wavecolumns::msPerPixel(zoom));
  // The first tick lies strictly after the layer's left edge: at an interval of 10000, from 25000
  // gives 30000 and from 30000 gives 40000. So time 0 has no tick.
  for (long t = (from / interval + 1) * interval; t <= maxTime; t += interval) {
    const int x = static_cast<int>(timeToPos(t) - firstColumn);
    if (x >= right) break;
    pixels.column(x, y1, y2, colour);
  }
}
