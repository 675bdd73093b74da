// The loading side of the media window: how a media file becomes the file being played.
#include "media/MediaDlg.h"

#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TaskScheduler.h"
#include "media/MediaEvents.h"
#include "player/VlcPlayer.h"

#include <algorithm>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace {
// File endings of audio-only media, which need no video window.
const char* const kAudioExtensions[] = {
    ".3ga", ".669", ".a52", ".aac", ".ac3", ".adt", ".adts", ".aif", ".aifc", ".aiff", ".amr",
    ".aob", ".ape", ".awb", ".caf", ".dts", ".flac", ".it", ".kar", ".m4a", ".m4b", ".m4p",
    ".m5p", ".mid", ".mka", ".mlp", ".mod", ".mpa", ".mp1", ".mp2", ".mp3", ".mpc", ".mpga",
    ".mus", ".oga", ".ogg", ".oma", ".opus", ".qcp", ".ra", ".rmi", ".s3m", ".sid", ".spx",
    ".thd", ".tta", ".voc", ".vqf", ".w64", ".wav", ".wma", ".xa", ".wv", ".xm"};

MediaDlg::PlayerFactory playerFactory;

// The longest wait for a shown video window to be mapped before the player is created.
constexpr int kShowWaitSteps = 30;
constexpr int kShowWaitMs = 100;
}  // namespace

void MediaDlg::setPlayerFactory(PlayerFactory factory) { playerFactory = std::move(factory); }

bool MediaDlg::isAudioFile(const wxString& path) {
  const wxString lower = path.Lower();
  for (const char* extension : kAudioExtensions)
    if (lower.EndsWith(extension)) return true;
  return false;
}

wxString MediaDlg::mediaNameOf(const wxString& path) {
  int cut = path.Find('\\', true);
  if (cut == wxNOT_FOUND) cut = path.Find('/', true);
  return cut == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(cut) + 1);
}

bool MediaDlg::loadMedia(const wxString& path, long startMs) {
  if (isAudioFile(path)) {
    if (IsShown()) Hide();
  } else {
    Show(true);
    // The player draws into the panel's X window, which must exist on the X server first.
    for (int step = 0; step < kShowWaitSteps; ++step) {
      if (IsShownOnScreen() && videoWindowId() != 0) break;
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
      wxMilliSleep(kShowWaitMs);
    }
  }
  startPosition = std::max(0L, startMs);  // where the load's end seeks to
  return load(path);
}

std::uint32_t MediaDlg::videoWindowId() {
  if (!IsShown()) return 0;
  GdkWindow* window = videoPanel->GTKGetDrawingWindow();
  if (!window || !GDK_IS_X11_WINDOW(window)) return 0;
  // A native window of its own, so that libvlc's video does not cover the siblings.
  if (!gdk_window_ensure_native(window)) return 0;
  // The native window is made by a request still in the toolkit's buffer; libvlc looks for
  // it on a connection of its own and, finding none, opens a window of its own.
  gdk_display_sync(gdk_window_get_display(window));
  return static_cast<std::uint32_t>(gdk_x11_window_get_xid(window));
}

void MediaDlg::setNeededPlayer(const wxString&) {
  if (player) {
    callbackPlayer = nullptr;
    player.reset();
  }
  // No "glx" video output: libvlc 3 has none on Debian and picks its own.
  player.reset(playerFactory ? playerFactory(this, videoWindowId())
                             : zt::player::Player::createVlcPlayer(this, videoWindowId()));
  callbackPlayer = player.get();
  currentPlayer = player->getType();
}

bool MediaDlg::load(const wxString& path) {
  loadPending = true;
  playWhenLoaded = false;
  restingPictureStale = false;  // a redraw owed to the file before is not this one's
  setNeededPlayer(path.AfterLast('.'));
  if (auto* vlc = dynamic_cast<zt::player::VlcPlayer*>(player.get()))
    vlc->setStartPosition(startPosition);
  mediaName = mediaNameOf(path);
  player->stop();
  const wxScopedCharBuffer utf8 = path.utf8_str();
  const bool ok = player->open(utf8.data());
  TaskScheduler::getShPtr()->removeTask(this, MP3_TASK_ID);
  if (ok && wxString::FromUTF8(utf8.data()).Lower().EndsWith("mp3"))
    TaskScheduler::getShPtr()->addTask(MP3_TASK_INTERVAL_MS, this, MP3_TASK_ID, -1);
  post(MEDIA_LOAD, 0, 0, path);
  if (ok)
    mediaFile = path;
  else
    forgetUnplayable(path);
  return ok;
}

void MediaDlg::forgetUnplayable(const wxString& path) {
  // A file that cannot be played is not the loaded medium: no save may associate it with
  // the transcript, and no lock file may name it for recovery.
  wxLogMessage("MEDIA => cannot play %s", path);
  mediaFile.clear();
  mediaName.clear();
  loadPending = false;
  // Shown for the video it might have held: an empty window would stay beside the message.
  if (IsShown()) Hide();
}

void MediaDlg::onLoadFinished() {
  // A seek made while the player loaded the media again (a seek from its end does) stays
  // the last action: the play after it starts where it went, not rewound as after a pause.
  const bool keepsSeek = !loadPending && actionState == ACTION_POSITION_SET;
  loadRunning = false;
  if (loadPending && player) {
    loadPending = false;
    int h = player->getVideoHeight();
    int w = player->getVideoWidth();
    if (player->hasVideo() && !sizeGivenByUser) {
      const double aspect = (h > 0 && w > 0) ? static_cast<double>(h) / w : 0.75;
      int display = wxDisplay::GetFromWindow(this);
      if (display == wxNOT_FOUND) display = 0;
      const int displayHeight = wxDisplay(static_cast<unsigned>(display)).GetGeometry().height;
      if (h > displayHeight) {
        h = displayHeight;
        w = static_cast<int>(displayHeight / aspect);
      }
      videoPanel->SetSize(w, h);
      SetSize(w, h);
      videoPanel->Layout();
      Layout();
      restingPictureStale = true;
      sizeSettled = true;
    } else if (player->hasVideo()) {
      restingPictureStale = true;
      sizeSettled = true;
    } else {
      Hide();
    }
    // A play asked for during the load goes on from where the load has come once that is
    // the start position or past it (a video's input starts there): a seek back would
    // repeat what the user has just heard. A load that has not got there yet goes there.
    if (!(playWhenLoaded && player->isPlaying() && player->getPosition() >= startPosition))
      setCurTime(startPosition);
    Refresh();
  }
  if (playWhenLoaded && player) {
    // Still playing from the load, now from the start position.
    playWhenLoaded = false;
    actionState = ACTION_PLAYING;
    startPositionTicks();
  } else {
    Pause(true);
    if (keepsSeek) {
      // The load played on from the seek until now: the medium rests where it was sent.
      if (player) player->setPosition(positionSetTo);
      actionState = ACTION_POSITION_SET;
    }
  }
  if (player && mainPrefs) {
    player->setVolume(mainPrefs->GetPrefInt(PLAYER_VOL));
    player->setRate(mainPrefs->GetPrefInt(PLAYER_RATE));
  }
}

void MediaDlg::refreshRestingPicture() {
  // Paused straight after loading, libvlc 3's video output follows no change of the
  // window's size until it has shown a picture sought while paused: the picture would keep
  // the size the window had when the player was made. Seeking to where it rests redraws it.
  if (player && !player->isPlaying()) player->setPosition(player->getPosition());
}
