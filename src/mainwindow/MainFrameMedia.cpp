// MainFrame: the media road. The media window reports loading, state, length, end and
// position; the editors ask to jump to a clicked stamp; the slider and the waveform ask to
// seek. The window keeps the title, the working-time measurement and the paragraph-time
// estimate in step, and zooms the waveform from its buttons and from Alt with the wheel.
#include "mainwindow/MainFrame.h"

#include <wx/log.h>

#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "documents/DocumentText.h"
#include "editor/EditorEvents.h"
#include "editor/TextPanel.h"
#include "media/MediaDlg.h"
#include "media/MediaSliderPanel.h"
#include "mainwindow/WindowTitle.h"
#include "media/MediaEvents.h"
#include "options/HidingBar.h"
#include "player/MediaEventHandler.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"
#include "timemodel/ZtStatComputer.h"

using zt::player::MediaEventHandler;

void MainFrame::setTitleText(long currentMs, long totalMs, const wxString& mediaName) {
  SetTitle(WindowTitle::format(currentMs, totalMs, mediaName));
}

void MainFrame::setStatisticsSink(std::function<void(const ZtStatData&)> sink) {
  statisticsSink = std::move(sink);
}

void MainFrame::onMediaStateChange(wxCommandEvent& event) {
  const wxEventType type = event.GetEventType();
  ZtStatComputer* measurement = ZtStatComputer::getInstance();
  if (type == MEDIA_STATE) {
    switch (event.GetInt()) {
      case MediaEventHandler::MEDIA_STATE_PLAYING:
        mediaSliderPanel->setPlay();
        measurement->onPlaybackStart();
        break;
      case MediaEventHandler::MEDIA_STATE_PAUSED:
      case MediaEventHandler::MEDIA_STATE_STOPPED:
        mediaSliderPanel->setPause();
        measurement->onPlaybackEnd();
        break;
      case MediaEventHandler::MEDIA_STATE_LOADED:
        mediaDlg->onLoadFinished();
        if (mainPrefs) {
          mediaDlg->setVolume(mainPrefs->GetPrefInt(PLAYER_VOL));
          mediaDlg->setRate(mainPrefs->GetPrefInt(PLAYER_RATE));
        }
        setTitleText(addCurOffsetToTime(mediaDlg->getCurTime()),
                     addCurOffsetToTime(mediaDlg->getMaxTime()), mediaDlg->getMediaName());
        // A new medium starts a new measurement.
        measurement->reset();
        break;
      default:
        break;
    }
  } else if (type == MEDIA_LOAD) {
    mediaSliderPanel->loadMedia(event.GetString());
    textPanel->mediaFileChange(event.GetString());
    hidingBar->refreshPlayerInfoOptions();
  } else if (type == MEDIA_END) {
    mediaDlg->Play();
  }
}

void MainFrame::onTimeChange(wxCommandEvent& event) {
  const wxEventType type = event.GetEventType();
  const int id = event.GetId();
  const long ms = static_cast<long>(event.GetExtraLong());
  // Jumps from the transcript or the caret keep a waveform selection only when it holds
  // the target; seeks on the slider or the waveform leave it alone.
  const bool fromText = id == TRANSCRIPT_EDITOR_ID || id == ID;
  const bool fromStrip = id == MEDIA_SLIDER_ID || id == WAVEFORM_ID;
  if (type == MEDIA_POS) {
    if (fromText) {
      mediaSliderPanel->deselectIfTimeNotIn(ms);
      mediaDlg->setCurTime(ms);
    } else if (fromStrip) {
      mediaDlg->setCurTime(ms);
    } else if (id == MEDIA_EVENT_ID) {
      showPlayerPosition(ms);
    }
  } else if (type == MEDIA_FAKE_POS) {
    if (id == MEDIA_EVENT_ID) showPlayerPosition(ms);
  } else if (type == MEDIA_LENGTH) {
    takeNewLength();
  } else if (type == CHANGE_POS_AND_PLAY) {
    if (fromText) {
      mediaSliderPanel->deselectIfTimeNotIn(ms);
      mediaDlg->setCurTime(ms);
    } else if (fromStrip) {
      mediaDlg->setCurTime(ms);
    }
    mediaDlg->Play();
  }
  // Every handler of these types sees them: editors, slider and waveform too.
  event.Skip();
}

void MainFrame::showPlayerPosition(long ms) {
  const long shown = ms / 100 * 100;
  if (shown == lastShownTime) return;
  lastShownTime = shown;
  mediaSliderPanel->setCurTime(shown);
  setTitleText(addCurOffsetToTime(shown), addCurOffsetToTime(mediaDlg->getMaxTime()),
               mediaDlg->getMediaName());
}

void MainFrame::takeNewLength() {
  const long length = mediaDlg->getMaxTime();
  setTitleText(addCurOffsetToTime(mediaDlg->getCurTime()), addCurOffsetToTime(length),
               mediaDlg->getMediaName());
  mediaSliderPanel->setEndTime(length);
  // The estimate runs on a worker with a copy of the text taken here.
  ParTimeManager::getInstance()->calcParTimesInThread(
      DocumentText::utf8Of(textPanel->GetBuffer()), length > 0 ? length : -1);
  wxLogMessage("NEW AUDIO LENGTH: %ld", mediaDlg->getMaxTime());
}

void MainFrame::onWaveformCommand(wxCommandEvent& event) {
  if (event.GetId() == WAVE_ZOOM_IN_BUTTON_ID)
    mediaSliderPanel->zoomIn();
  else if (event.GetId() == WAVE_ZOOM_OUT_BUTTON_ID)
    mediaSliderPanel->zoomOut();
}

void MainFrame::onWheel(wxMouseEvent& event) {
  if (!event.AltDown()) {
    event.Skip();
    return;
  }
  // Only the sign counts (GTK 3 smooth scrolling sends fractions), and only the vertical
  // axis: a horizontal swipe with Alt held does nothing.
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
  if (event.GetWheelRotation() > 0)
    mediaSliderPanel->zoomIn();
  else if (event.GetWheelRotation() < 0)
    mediaSliderPanel->zoomOut();
}
