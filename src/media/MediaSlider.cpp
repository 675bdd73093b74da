/*
 * Paints the media position track and keeps the slider's value in step with playback. Length and
 * position events set the range and value, and a value set through this class passes through the
 * overridden setValue, which caps it at the end of the waveform's selection. User moves go the
 * other way, as queued events to the parent. The drawing reads the value, the waveform's displayed
 * range and the last pointer position, so a change to one of these is followed by a Refresh.
 */
#include "media/MediaSlider.h"

#include "media/MediaEvents.h"
#include "media/Waveform.h"

#include <wx/dc.h>

namespace {
const wxColour kTrack(29, 29, 29);
const wxColour kPlayed(255, 114, 1);
const wxColour kRangeBeforePosition(255, 157, 78);
const wxColour kRangeAfterPosition(98, 97, 97);
const wxColour kPointerTime(239, 8, 8);

// Pen and brush share the colour because DrawRectangle outlines with the pen, and the DrawLine
// calls below use the pen alone.
void fill(wxDC& dc, const wxColour& colour) {
  dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
}

// A rectangle of signed width: a negative width extends it to the left of x.
void drawSignedRect(wxDC& dc, int x, int y, int width, int height) {
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (width > 0) dc.DrawRectangle(x, y, width, height);
}
}  // namespace

MediaSlider::MediaSlider(wxWindow* parent, int id)
    : Slider(id, parent, wxDefaultPosition, wxSize(-1, HEIGHT), false) {
  SetMinSize(wxSize(-1, HEIGHT));
  Bind(wxEVT_LEAVE_WINDOW, &MediaSlider::onMouseEvent, this);
  Bind(wxEVT_MOTION, &MediaSlider::onMouseEvent, this);
}

void MediaSlider::connectWaveform(Waveform* view) {
  waveform = view;
  if (waveform) waveform->Bind(REGEN_WAVEFORM, &MediaSlider::onWaveformGen, this);
}

void MediaSlider::onMediaLengthChange(wxCommandEvent& event) {
  setMaxTime(event.GetExtraLong());
  event.Skip();
}

void MediaSlider::setMaxTime(long ms) {
  if (ms == getMaxValue()) return;
  setRange(0, ms);
  Refresh(false);
}

void MediaSlider::onMediaPosChange(wxCommandEvent& event) {
  setCurTime(event.GetExtraLong());
  event.Skip();
}

void MediaSlider::setCurTime(long ms) {
  if (ms == getValue()) return;
  setValue(ms, false);
  Refresh(false);
}

// An end of 0 or less means no cap. With a selection ending at 4000, a request for 5000 stores
// 4000, while 3000 passes unchanged.
void MediaSlider::setValue(long v, bool notify) {
  if (waveform) {
    const long end = waveform->getSelEnd();
    if (end > 0 && end < v) v = end;
  }
  Slider::setValue(v, notify);
}

void MediaSlider::notifyUserEvent() {
  wxWindow* parent = GetParent();
  if (!parent) return;
  auto* event = new wxCommandEvent(MEDIA_POS, GetId());
  event->SetExtraLong(getValue());
  // wxQueueEvent takes ownership of the event, so it must come from the heap and must not be
  // touched afterwards.
  wxQueueEvent(parent->GetEventHandler(), event);
}

wxRect MediaSlider::getSliderRect() { return wxRect(0, 0, GetClientSize().x, TRACK_HEIGHT); }

void MediaSlider::drawBackground(wxDC& dc) {
  const wxSize size = GetClientSize();
  fill(dc, GetBackgroundColour());
  dc.DrawRectangle(0, 0, size.x, size.y);
  const wxRect track = getSliderRect();
  fill(dc, kTrack);
  dc.DrawRectangle(track);
  const long minimum = getMinValue(), maximum = getMaxValue();
  // An empty range, as before a length is known, would divide by zero in the scale below.
  if (maximum == minimum) return;

  const float scale = static_cast<float>(track.width) / static_cast<float>(maximum - minimum);
  // Offsets count from pixel 0, which fits only while getSliderRect starts at x = 0. A 600 px
  // track over 60000 ms puts 15000 at 150.
  auto px = [&](long t) { return static_cast<int>(static_cast<float>(t - minimum) * scale); };
  if (getValue() > minimum) {
    fill(dc, kPlayed);
    dc.DrawRectangle(track.x, track.y, px(getValue()), track.height);
  }
  if (waveform) {
    const std::pair<long, long> range = waveform->getDisplayedTimeRange();
    const int y = track.y + track.height / 2 - 4;
    fill(dc, kRangeBeforePosition);
    drawSignedRect(dc, px(range.first), y, px(getValue()) - px(range.first), 8);
    dc.DrawLine(px(range.first), track.y, px(range.first), track.y + track.height);
    fill(dc, kRangeAfterPosition);
    // Drawn second, so it wins where the bars overlap: with the range at 200..400 px and the
    // position at 100, the first bar covers 100..200 and this one repaints 100..400.
    drawSignedRect(dc, px(getValue()), y, px(range.second) - px(getValue()), 8);
    // One pixel back, so that a range ending at the maximum still has its line inside the track.
    dc.DrawLine(px(range.second) - 1, track.y, px(range.second) - 1, track.y + track.height);
  }
  if (mouseX >= 0 && mouseY >= 0) {
    // Near the right end the time box stops following the pointer: on a 600 px track it sits at
    // 529 for mouseX 519, and stays at 528 from 520 on.
    const int left = track.x + track.width < mouseX + 81 ? track.x + track.width - 72 : mouseX + 10;
    long t = getValFromPos(mouseX);
    if (t > maximum) t = maximum;
    Waveform::drawTimeRect(dc, Waveform::mediaTimeText(t),
                           wxRect(left, track.y + track.height - 1, Waveform::LABEL_WIDTH,
                                  Waveform::LABEL_HEIGHT),
                           kPointerTime);
  }
}

void MediaSlider::onMouseEvent(wxMouseEvent& event) {
  if (event.GetEventType() == wxEVT_LEAVE_WINDOW) {
    // Negative coordinates mark the pointer as outside, which makes drawBackground leave out the
    // time box.
    mouseX = mouseY = -1;
  } else {
    mouseX = event.GetX();
    mouseY = event.GetY();
  }
  Refresh(false);
  // Skipped so that other handlers of the same mouse events still run.
  event.Skip();
}

void MediaSlider::onWaveformGen(wxCommandEvent& event) {
  Refresh(false);
  event.Skip();
}
