// The media control strip under the editors: the waveform view with the play/pause button
// beside it, a row with rewind and forward, the position slider and the zoom buttons, and
// the start, current and end time labels (with the user's time offset). It lays out its
// children, keeps labels and the play/pause button in step when the main window tells it,
// forwards zoom and selection requests to the waveform and connects the media window's
// events to slider and waveform. Button clicks travel up as wxEVT_BUTTON (ids 186, 187,
// 188, 200, 201) to the main window. Created and owned by the main window.
#pragma once

#include <memory>
#include <utility>
#include <wx/bitmap.h>
#include <wx/panel.h>

class BitmapButton;
class MediaSlider;
class Waveform;
class ZtLabel;

class MediaSliderPanel : public wxPanel {
 public:
  explicit MediaSliderPanel(wxPanel* parent);
  ~MediaSliderPanel() override;

  void setCurTime(long ms);
  void setEndTime(long ms);
  void refreshOffset(long curMs, long endMs);
  void setPlay();
  void setPause();
  // Starts the waveform of a media file just loaded (MEDIA_LOAD).
  void loadMedia(const wxString& path);
  void createToolTips();
  // Connects the media window's events (id 202) on `handler` to the slider and waveform.
  void connect(wxEvtHandler* handler);

  Waveform* getWaveform() const { return waveform; }
  MediaSlider* getMediaSlider() const { return mediaSlider; }
  std::pair<long, long> getSelectionRange() const;
  void deselectIfTimeNotIn(int ms);
  void zoomIn();
  void zoomOut();

  BitmapButton* getPlayPauseButton() const { return playPauseButton; }
  BitmapButton* getZoomInButton() const { return zoomInButton; }
  BitmapButton* getZoomOutButton() const { return zoomOutButton; }
  BitmapButton* getRewindButton() const { return rewindButton; }
  BitmapButton* getForwardButton() const { return forwardButton; }
  ZtLabel* getStartTimeLabel() const { return startTimeLabel; }
  ZtLabel* getCurTimeLabel() const { return curTimeLabel; }
  ZtLabel* getEndTimeLabel() const { return endTimeLabel; }

 private:
  void updateZoomButtons();

  BitmapButton* playPauseButton = nullptr;
  Waveform* waveform = nullptr;
  BitmapButton* zoomInButton = nullptr;
  BitmapButton* zoomOutButton = nullptr;
  BitmapButton* rewindButton = nullptr;
  BitmapButton* forwardButton = nullptr;
  MediaSlider* mediaSlider = nullptr;
  ZtLabel* startTimeLabel = nullptr;
  ZtLabel* curTimeLabel = nullptr;
  ZtLabel* endTimeLabel = nullptr;
  // The disabled pictures, which the buttons do not own.
  std::unique_ptr<wxBitmap> zoomInDisabled;
  std::unique_ptr<wxBitmap> zoomOutDisabled;
};
