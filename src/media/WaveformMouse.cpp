// The mouse side of the waveform view: clicks seek, drags select, and a selection keeps
// playback inside itself.
#include "media/MediaEvents.h"
#include "media/Waveform.h"

void Waveform::deselect() {
  dragging = false;
  selStart = selEnd = -1;
}

void Waveform::setSelectionFrom(long pointerTime) {
  if (pointerTime > anchorTime) {
    selStart = anchorTime;
    selEnd = pointerTime;
  } else if (pointerTime < anchorTime) {
    selStart = pointerTime;
    selEnd = anchorTime;
  } else {
    selStart = selEnd = -1;
  }
}

// Queued, so the owner handles the request after the current event has finished, not inside it.
void Waveform::queuePosition(long ms, const wxString& command) {
  if (!owner) return;
  auto* event = new wxCommandEvent(MEDIA_POS, GetId());
  event->SetExtraLong(ms);
  if (!command.empty()) event->SetString(command);
  wxQueueEvent(owner->GetEventHandler(), event);
}

void Waveform::onClickDown(wxMouseEvent& event) {
  OnMSDownClick(event);
  if (!waveRect.Contains(event.GetPosition())) return;
  const bool hasSelection = selStart >= 0 && selEnd >= 0;
  // A press with Ctrl keeps an existing selection; the anchor still moves to the press.
  if (!(hasSelection && event.ControlDown())) deselect();
  anchorTime = posToTime(event.GetX());
}

void Waveform::onMotion(wxMouseEvent& event) {
  const int oldX = mouseX, oldY = mouseY;
  mouseX = event.GetX();
  mouseY = event.GetY();
  if (pressInside && event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
    // Outside the area the selection keeps its last span, but mouseX and mouseY are still updated
    // for dragStep.
    if (waveRect.Contains(mouseX, mouseY)) {
      dragging = true;
      setSelectionFrom(posToTime(mouseX));
      Refresh(false);
    }
    return;
  }
  if (mouseX != oldX || mouseY != oldY) Refresh(false);
}

void Waveform::onClickUp(wxMouseEvent& event) {
  if (!pressInside) return;
  dragging = false;
  if (!waveRect.Contains(event.GetPosition())) return;
  const long t = posToTime(event.GetX());
  // Without a selection this keeps the view still after the seek: scrollTo subtracts the offset
  // from t and gets the present startTime. With one, the offset is that of its start, where
  // applySelectionRule sends playback.
  marcOffset = selStart >= 0 ? selStart - startTime : t - startTime;
  queuePosition(t, wxString());
}

void Waveform::onMouseEnter(wxMouseEvent&) {
  mouseInside = true;
  Refresh(false);
}

void Waveform::onMouseLeave(wxMouseEvent& event) {
  OnMSLeave(event);
  mouseInside = false;
  Refresh(false);
}

void Waveform::dragStep() {
  if (!(mouseY > waveRect.y && mouseY < waveRect.y + waveRect.height)) return;
  const int width = GetClientSize().x;
  const int edge = width > 159 ? 15 : width / 10;
  if (mouseX < edge || mouseX > width - edge) {
    scroll(mouseX < edge ? -2 : 2);
    // After the scroll the same pixel stands for another time, so the selection is taken anew.
    setSelectionFrom(posToTime(mouseX));
  }
  Refresh(false);
}

// For a selection of 2000 to 5000, reaching 5000 requests 2000 and then 2000 again with the
// command Pause; 1500 requests 2000 alone, and times between request nothing.
void Waveform::applySelectionRule(long ms) {
  if (selStart < 0 || selEnd < 0) return;
  const long target = std::max(selStart, 0L);
  if (ms >= selEnd) {
    queuePosition(target, wxString());
    queuePosition(target, "Pause");
  } else if (ms < selStart) {
    queuePosition(target, wxString());
  }
}
