// The waveform strip of the media control strip: shows the audio of the loaded media
// around the play position at an adjustable zoom (0.25 .. 16), follows the play position,
// and lets the user click to seek and drag to select a span, which then keeps playback
// inside itself. A generator of the player library computes the data on its own thread;
// the view takes it over on REGEN_WAVEFORM and turns it into one pair of pixel heights per
// column (WaveformColumns). Position requests go as queued MEDIA_POS (id 122) to `owner`.
//
// Painting: the area's background, selection, axis, columns and ticks are drawn into a
// cached bitmap covering more columns than are shown; it is rebuilt only when the zoom,
// the size, the data, the selection, the speakers' paragraphs or colours change, or the
// shown range leaves it. Play line and labels are drawn on top at every paint.
//
// Owned by the strip (MediaSliderPanel). User-interface thread only, apart from the two
// generator callbacks, which only store the progress and queue events.
#pragma once

#include "controls/MouseSavePanel.h"
#include "core/PreferenceObserver.h"
#include "player/Waveform.h"
#include "player/WaveformEventHandler.h"
#include "speakers/SpeakerObserver.h"

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/weakref.h>

class Waveform : public MouseSavePanel,
                 public zt::player::waveform::WaveformEventHandler,
                 public SpeakerObserver,
                 public PreferenceObserver {
 public:
  using Generator = zt::player::waveform::Waveform;
  using GeneratorFactory =
      std::function<Generator*(zt::player::waveform::WaveformEventHandler*)>;
  // Shows a notice with a never-show-again preference key.
  using NoticeSink =
      std::function<void(wxWindow* parent, const wxString& text, const wxString& prefKey)>;
  // The width of the transcript editor's shaded right bar, given the editor window (id
  // 206); below 0 when the window is not the editor.
  using RightBarWidth = std::function<int(wxWindow* editor)>;

  static constexpr int LABEL_WIDTH = 71;
  static constexpr int LABEL_HEIGHT = 17;
  static constexpr int BAND_HEIGHT = 18;

  Waveform(wxPanel* parent, int id, const wxPoint& pos, const wxSize& size);
  ~Waveform() override;

  // Starts a waveform pass for the media file (creating the generator on first use).
  void loadWaveform(const wxString& path);
  void setWaveformGenerator();

  // Generator thread.
  void onLoadStateChanged(int perMille) override;
  void onLoadFinished() override;

  void onWaveformGen(wxCommandEvent& event);
  void genWaveData();
  void zoomData();

  void zoomIn();
  void zoomOut();
  void doZoom(double zoom);
  double getZoom() const { return zoom; }
  int getPixelsPerSec() const;
  int timeToPos(long ms) const;
  long posToTime(int x) const;
  std::pair<long, long> getDisplayedTimeRange() const;

  void scrollTo(long ms);
  void scroll(int steps);
  void centerMarcPos();
  void recalcSize();

  void setCurTime(long ms);
  void setMaxTime(long ms);
  void onMediaPosChange(wxCommandEvent& event);
  void onMediaLengthChange(wxCommandEvent& event);

  void notify(SpeakerEvent event) override;
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

  // Ends a drag and removes the selection; no repaint.
  void deselect();

  long getSelStart() const { return selStart; }
  long getSelEnd() const { return selEnd; }
  long getCurTime() const { return curTime; }
  long getMaxTime() const { return maxTime; }
  long getStartTime() const { return startTime; }
  long getMarcOffset() const { return marcOffset; }
  long getAnchorTime() const { return anchorTime; }
  bool isDragging() const { return dragging; }
  int getLoadProgress() const { return loadProgress; }
  const wxRect& getWaveRect() const { return waveRect; }
  const std::vector<int>& getWaveData() const { return waveData; }
  const std::vector<int>& getRawData() const { return rawData; }
  Generator* getGenerator() const { return generator.get(); }

  // Paints the whole view into `dc` (the paint handler passes a buffered context).
  void paint(wxDC& dc);
  // One time label: the rectangle filled in `colour`, the text white and centred.
  static void drawTimeRect(wxDC& dc, const wxString& text, const wxRect& rect,
                           const wxColour& colour);
  // "H:MM:SS-m" of a media time with the user's time offset applied.
  static wxString mediaTimeText(long ms);

  // Seams: the generator to create (default: libvlc, replaced by ffmpeg under libvlc 3),
  // where notices go (default: the message dialog), and the editor's right bar.
  static void setGeneratorFactory(GeneratorFactory factory);
  static void setNoticeSink(NoticeSink sink);
  static void setRightBarWidth(RightBarWidth source);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void onPaint(wxPaintEvent& event);
  void onErase(wxEraseEvent& event);
  void onSize(wxSizeEvent& event);
  void onClickDown(wxMouseEvent& event);
  void onClickUp(wxMouseEvent& event);
  void onMotion(wxMouseEvent& event);
  void onMouseEnter(wxMouseEvent& event);
  void onMouseLeave(wxMouseEvent& event);
  void onProgress(wxThreadEvent& event);

  void setSelectionFrom(long pointerTime);
  void dragStep();
  void applySelectionRule(long ms);
  void queuePosition(long ms, const wxString& command);
  long clampPointerTime(double ms) const;

  // Painting (WaveformPainting.cpp).
  class LayerPixels;
  void paintColumns(wxDC& dc);
  void renderColumnLayer(long firstColumn, int width);
  void renderWave(LayerPixels& pixels, long firstColumn, const wxRect& rect);
  void paintTicks(LayerPixels& pixels, const wxColour& colour, long interval, long firstColumn,
                  int y1, int y2, int right);
  void paintSelectionTime(wxDC& dc, int x1, int x2);
  void paintEditorBar(wxDC& dc, int width);
  std::vector<long> paragraphSignature(long fromMs, long toMs) const;

  wxWindow* owner;
  std::vector<int> rawData;
  std::vector<int> normalizedData;  // rawData scaled to the half height, per data/height
  int normalizedHeight = -1;
  std::vector<int> waveData;
  std::unique_ptr<Generator> generator;
  bool ffmpegGenerator = false;
  wxWeakRef<wxWindow> textPanel;  // the transcript editor, once found
  wxRect waveRect;
  long maxTime = 0;
  long curTime = 0;
  double zoom;
  long startTime = 0;
  long anchorTime = 0;
  long marcOffset = -1;
  bool dragging = false;
  bool mouseInside = false;
  int mouseX = -1;
  int mouseY = -1;
  std::atomic<int> loadProgress{-1};
  wxColour tickColour;
  long selStart = -1;
  long selEnd = -1;

  // The cached column layer and what it was drawn for.
  wxBitmap columnLayer;
  long layerFirstColumn = 0;
  int layerWidth = 0;
  unsigned long dataVersion = 0;
  unsigned long layerDataVersion = ~0ul;
  double layerZoom = 0;
  int layerHeight = -1;
  long layerSelStart = -2, layerSelEnd = -2, layerMaxTime = -1;
  bool layerSpeakerMarks = false;
  std::vector<long> layerParagraphs;

  wxDECLARE_EVENT_TABLE();
};
