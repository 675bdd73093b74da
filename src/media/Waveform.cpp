/*
 * Holds the view's data and its place in time. loadWaveform starts a generator pass, whose
 * completion comes back as a queued event, and onWaveformGen then copies the data. From that copy
 * genWaveData derives normalizedData for the area's height and waveData for the zoom, raising
 * dataVersion so that the next paint redraws the columns. scrollTo and scroll move startTime, the
 * media time at the left edge; marcOffset is how far after it the play position is kept.
 * recalcSize has to run before any of this, since heights and displayed duration come from
 * waveRect.
 */
#include "media/Waveform.h"

#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "media/MediaEvents.h"
#include "media/WaveformColumns.h"
#include "player/FFMPEGWaveform.h"
#include "speakers/SpeakerManager.h"

#include <algorithm>
#include <cstdlib>
#include <wx/log.h>

wxBEGIN_EVENT_TABLE(Waveform, MouseSavePanel)
    EVT_PAINT(Waveform::onPaint)
    EVT_ERASE_BACKGROUND(Waveform::onErase)
    EVT_LEFT_DOWN(Waveform::onClickDown)
    // A press soon after the last one comes as a double click alone: it is a press too.
    EVT_LEFT_DCLICK(Waveform::onClickDown)
    EVT_LEFT_UP(Waveform::onClickUp)
    EVT_SIZE(Waveform::onSize)
    EVT_MOTION(Waveform::onMotion)
    EVT_LEAVE_WINDOW(Waveform::onMouseLeave)
    EVT_ENTER_WINDOW(Waveform::onMouseEnter)
wxEND_EVENT_TABLE()

namespace {
Waveform::GeneratorFactory& generatorFactory() {
  static Waveform::GeneratorFactory factory;
  return factory;
}

Waveform::NoticeSink& noticeSink() {
  static Waveform::NoticeSink sink = [](wxWindow* parent, const wxString& text,
                                        const wxString& prefKey) {
    MessageDlg::displayNotificationDlg(parent, text, prefKey);
  };
  return sink;
}

// The pass whose completion the view waits for; REGEN_WAVEFORM carries it in its int, so
// that a completion queued by a pass that was replaced meanwhile is not taken for the new
// one.
std::atomic<int> currentPass{0};
}  // namespace

void Waveform::setGeneratorFactory(GeneratorFactory factory) {
  generatorFactory() = std::move(factory);
}

// The sink is called without a test for emptiness, so it must hold a callable: calling an empty
// std::function throws std::bad_function_call.
void Waveform::setNoticeSink(NoticeSink sink) { noticeSink() = std::move(sink); }

Waveform::Waveform(wxPanel* parent, int id, const wxPoint& pos, const wxSize& size)
    : MouseSavePanel(parent, id, pos, size),
      owner(parent),
      zoom(wavecolumns::INITIAL_ZOOM),
      tickColour(98, 97, 97) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxColour(232, 232, 232));
  SetMinSize(size);
  SetMaxSize(size);
  SetSize(size);
  Bind(REGEN_WAVEFORM, &Waveform::onWaveformGen, this);
  Bind(wxEVT_THREAD, &Waveform::onProgress, this);
  recalcSize();
  SpeakerManager::getInstance()->enregisterObserver(this);
  if (mainPrefs) {
    mainPrefs->registerObserver(this, SPEAKERMARK, false);
    mainPrefs->registerObserver(this, PAGE_FORMAT, false);
    mainPrefs->registerObserver(this, STATIC_PAGE_WIDTH, false);
  }
}

Waveform::~Waveform() {
  SpeakerManager::getInstance()->deregisterObserver(this);
  if (mainPrefs) mainPrefs->deregisterObserver(this);
  // The generator was given this view as its handler. Left to member destruction it would go after
  // loadProgress, which is declared later and which its callbacks write, so it is stopped and
  // destroyed here.
  if (generator) generator->stop();
  generator.reset();
}

wxSize Waveform::DoGetBestSize() const { return wxSize(-1, 160); }

void Waveform::setWaveformGenerator() {
  if (generator) return;
  if (generatorFactory()) {
    generator.reset(generatorFactory()(this));
    ffmpegGenerator = dynamic_cast<zt::player::waveform::FFMPEGWaveform*>(generator.get());
    return;
  }
  generator.reset(Generator::createVlcWaveform(this));
  if (generator->getMainVersion() == 3) {
    generator.reset();  // one libvlc generator at a time: the old goes first
    generator.reset(Generator::createFFMPEGWaveform(this));
    ffmpegGenerator = true;
  }
}

void Waveform::loadWaveform(const wxString& path) {
  setWaveformGenerator();
  recalcSize();
  deselect();
  loadProgress = 0;
  const int pass = ++currentPass;
  bool started = false;
  // A main version of 0 from the ffmpeg generator counts as ffmpeg being absent: no pass is
  // started and the user gets a notice.
  if (ffmpegGenerator && generator->getMainVersion() == 0) {
    generator->stop();
    noticeSink()(this, MessageDlg::translate("NO_FFMPEG_WAVEFORM_MESSAGE"), wxT("NO_FFMPEG_WF_HINT"));
  } else {
    started = generator->readWaveform(path.utf8_str(), 0, -1,
                                      wavecolumns::PAIRS_PER_SECOND) == 0;
  }
  if (started) return;
  // A pass that did not start still posts a completion, so onWaveformGen runs and the view ends up
  // with the generator's data or, if that is empty, the placeholder band.
  loadProgress = -1;
  auto* event = new wxCommandEvent(REGEN_WAVEFORM, GetId());
  event->SetInt(pass);
  wxQueueEvent(this, event);
  Refresh(false);
}

void Waveform::onLoadStateChanged(int perMille) {
  // 1000 means "data taken over", which only onWaveformGen may say; a generator reporting
  // the whole length before its completion is still running.
  perMille = std::min(std::max(perMille, 0), 999);
  // The exchange queues a repaint only when the value changed, so repeated reports of the same
  // progress do not fill the event queue. The repaint goes through an event because this runs on
  // the generator's thread.
  if (loadProgress.exchange(perMille) != perMille) wxQueueEvent(this, new wxThreadEvent());
}

void Waveform::onLoadFinished() {
  auto* event = new wxCommandEvent(REGEN_WAVEFORM, GetId());
  event->SetInt(currentPass.load());
  wxQueueEvent(this, event);
}

void Waveform::onProgress(wxThreadEvent&) { Refresh(false); }

void Waveform::onWaveformGen(wxCommandEvent& event) {
  if (!generator) return;
  event.Skip();
  if (event.GetInt() != currentPass.load()) return;
  // One copy per data update; normalising and zooming work on it from here on.
  rawData = generator->getWaveformData();
  ++dataVersion;
  normalizedHeight = -1;
  recalcSize();
  genWaveData();
  loadProgress = 1000;
  centerMarcPos();
  Refresh(false);
}

void Waveform::genWaveData() {
  if (rawData.empty()) {
    waveData = wavecolumns::placeholderBand(maxTime, waveRect.height, zoom);
    ++dataVersion;
  } else {
    // With a strip 160 high the area is 124 and half is 61. normalizeData scales in place, so it
    // works on a copy and rawData stays unscaled for the next height; a zoom step alone reuses the
    // normalised pairs.
    const int half = (waveRect.height - 1) / 2;
    if (normalizedHeight != half) {
      normalizedData = rawData;
      Generator::normalizeData(normalizedData, static_cast<unsigned>(std::max(half, 1)));
      normalizedHeight = half;
    }
    // Zoomed straight from the normalised pairs: no copy of a 2-hour vector per zoom step.
    waveData = wavecolumns::zoomColumns(normalizedData, zoom);
    ++dataVersion;
    return;
  }
  zoomData();
}

// Replaces waveData by its own zoomed form, so it may run only once on freshly made pairs; a
// second call would merge finished columns again.
void Waveform::zoomData() {
  waveData = wavecolumns::zoomColumns(waveData, zoom);
  ++dataVersion;
}

void Waveform::zoomIn() { doZoom(wavecolumns::zoomInStep(zoom)); }

void Waveform::zoomOut() { doZoom(wavecolumns::zoomOutStep(zoom)); }

void Waveform::doZoom(double z) {
  wxLogMessage("WAVEFORM::doZoom");
  zoom = wavecolumns::clampZoom(z);
  recalcSize();
  genWaveData();
  centerMarcPos();
}

int Waveform::getPixelsPerSec() const { return wavecolumns::pixelsPerSec(zoom); }

int Waveform::timeToPos(long ms) const { return wavecolumns::timeToColumn(ms, zoom); }

// Negative times become 0 and times past the end land 10 ms before it: with maxTime 60000, 61000
// gives 59990.
long Waveform::clampPointerTime(double ms) const {
  long t = static_cast<long>(ms);
  if (t < 0) t = 0;
  if (t > maxTime) t = maxTime - 10;
  return t;
}

long Waveform::posToTime(int x) const {
  return clampPointerTime(static_cast<double>(startTime) + x * wavecolumns::msPerPixel(zoom));
}

std::pair<long, long> Waveform::getDisplayedTimeRange() const {
  return {startTime, startTime + wavecolumns::displayedDuration(waveRect.width, zoom)};
}

// Places ms marcOffset after the left edge, within the media. A strip 800 wide at zoom 4 shows
// 50000 ms; in a media of 100000 ms with marcOffset 25000, 60000 gives startTime 35000, while
// 10000 gives 0. A media shorter than the strip has limit 0 and stays at its start.
void Waveform::scrollTo(long ms) {
  const long limit =
      std::max(maxTime - wavecolumns::displayedDuration(waveRect.width, zoom), 0L);
  startTime = std::min(std::max(ms - marcOffset, 0L), limit);
}

void Waveform::scroll(int steps) {
  const long limit =
      std::max(maxTime - wavecolumns::displayedDuration(waveRect.width, zoom), 0L);
  startTime = std::min(std::max(startTime + steps * getPixelsPerSec(), 0L), limit);
}

void Waveform::centerMarcPos() {
  marcOffset = wavecolumns::displayedDuration(waveRect.width, zoom) / 2;
  scrollTo(curTime);
  Refresh(false);
}

void Waveform::recalcSize() {
  const wxSize size = GetClientSize();
  waveRect = wxRect(0, BAND_HEIGHT, size.x, size.y - 2 * BAND_HEIGHT);
}

void Waveform::setCurTime(long ms) {
  // Moves of less than about a pixel are ignored: 62 ms at zoom 4, 15 at zoom 16, and no more than
  // 100 at low zooms.
  const long threshold = std::min(1000L / getPixelsPerSec(), 100L);
  if (std::labs(curTime - ms) < threshold) return;
  curTime = ms;
  // While a selection is dragged the view does not follow playback; it moves only when the pointer
  // is near an edge.
  if (dragging) {
    dragStep();
  } else if (!waveData.empty()) {
    scrollTo(ms);
    Refresh(false);
  }
  applySelectionRule(ms);
}

void Waveform::setMaxTime(long ms) {
  if (ms == maxTime) return;
  maxTime = ms;
  if (rawData.empty()) genWaveData();
  Refresh(false);
}

void Waveform::onMediaPosChange(wxCommandEvent& event) {
  setCurTime(event.GetExtraLong());
  event.Skip();
}

void Waveform::onMediaLengthChange(wxCommandEvent& event) {
  setMaxTime(event.GetExtraLong());
  event.Skip();
}

void Waveform::onSize(wxSizeEvent&) {
  const int oldHeight = waveRect.height;
  recalcSize();
  // Column heights depend on the area's height, not its width, so a mere change of width keeps
  // waveData.
  if (waveRect.height != oldHeight) {
    genWaveData();
    centerMarcPos();
  }
  Refresh(false);
}

void Waveform::notify(SpeakerEvent event) {
  // Colours are compared with the cached layer at the next paint.
  if (event.code == SPEAKER_COLOUR_SET) Refresh(false);
}

void Waveform::onPreferenceEvent(wxString key, PreferenceEventType) {
  if (key == SPEAKERMARK || key == PAGE_FORMAT || key == STATIC_PAGE_WIDTH) Refresh(false);
}
