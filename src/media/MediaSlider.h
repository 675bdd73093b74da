// The position slider of the media control strip: a Slider whose value is the media
// position and whose range is 0 .. the media length (ms). Besides track and thumb it shows
// the part already played, the stretch the waveform view displays and, under the pointer,
// the media time there. It follows MEDIA_POS and MEDIA_LENGTH of the media window and
// queues MEDIA_POS with its own id (197) to its parent for every move by the user; a
// waveform selection caps its value at the selection's end. Owned by the strip.
#pragma once

#include "controls/Slider.h"

class Waveform;

class MediaSlider : public Slider {
 public:
  static constexpr int HEIGHT = 33;
  static constexpr int TRACK_HEIGHT = 16;

  MediaSlider(wxWindow* parent, int id);

  void connectWaveform(Waveform* waveform);

  void onMediaLengthChange(wxCommandEvent& event);
  void setMaxTime(long ms);
  void onMediaPosChange(wxCommandEvent& event);
  void setCurTime(long ms);

  void setValue(long value, bool notify) override;
  void notifyUserEvent() override;
  wxRect getSliderRect() override;
  void drawBackground(wxDC& dc) override;

  void onMouseEvent(wxMouseEvent& event);
  void onWaveformGen(wxCommandEvent& event);

 private:
  int mouseX = -1;
  int mouseY = -1;
  Waveform* waveform = nullptr;
};
