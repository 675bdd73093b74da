#include "media/MediaDlg.h"

#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TaskScheduler.h"
#include "core/WindowIds.h"
#include "controls/PopupFocus.h"
#include "controls/WindowPlacement.h"
#include "media/DialogsOverVideo.h"
#include "media/MediaEvents.h"
#include "media/VideoWindowPlace.h"
#include "media/WindowListing.h"
#include "player/PositionTick.h"
#include "player/VlcPlayer.h"

#include <cmath>
#include <gtk/gtk.h>
#include <cstdlib>
#include <optional>
#include <vector>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

int MediaDlg::currentPlayer = zt::player::PLAYER_TYPE_VLC;

namespace {
std::int64_t steadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
MediaDlg::NowFn clockNow = steadyNow;

long playerSeek() { return mainPrefs ? mainPrefs->GetPrefLong(PLAYER_SEEK) : 0; }
}  // namespace

void MediaDlg::setClock(NowFn now) { clockNow = now ? now : steadyNow; }

wxBEGIN_EVENT_TABLE(MediaDlg, wxFrame)
    EVT_SIZE(MediaDlg::onSize)
    EVT_MOVE(MediaDlg::onMove)
    EVT_TIMER(MediaDlg::POS_TIMER_ID, MediaDlg::onPosTimer)
    EVT_CLOSE(MediaDlg::onClose)
wxEND_EVENT_TABLE()

MediaDlg::MediaDlg(wxWindow* parent)
    : wxFrame(parent, MEDIA_WINDOW_ID, wxT("Zettora Media Player"), wxDefaultPosition,
              wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                  wxWANTS_CHARS |
                  (mainPrefs && mainPrefs->GetPrefBool(VIDEO_ON_TOP) ? wxSTAY_ON_TOP : 0)),
      onTop(mainPrefs && mainPrefs->GetPrefBool(VIDEO_ON_TOP)),
      parentWindow(parent),
      posTimer(this, POS_TIMER_ID) {
  SetBackgroundColour(*wxBLACK);
  if (wxTopLevelWindow* top = parentTopLevel()) SetIcons(top->GetIcons());
  lastSpoolTime = clockNow();
  videoPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                           wxTAB_TRAVERSAL | wxNO_BORDER);
  videoPanel->SetBackgroundColour(*wxBLACK);
  videoPanel->SetMinSize(wxSize(50, 50));
  sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(videoPanel, 1, wxEXPAND, 0);
  SetSizer(sizer);
  Fit();
  // Nothing here uses keys: every key, typed text and hotkeys alike, belongs to the main
  // window, which keeps the keyboard while this window shows and gets it back whenever
  // the user comes to the program through this window.
  if (wxTopLevelWindow* top = parentTopLevel())
    PopupFocus::passFocusOn(this, top);
  else
    PopupFocus::refuseFocus(this);
  if (onTop) DialogsOverVideo::install(this, parentTopLevel());
  PopupFocus::keepFocusOnPress(this);
  PopupFocus::keepFocusOnPress(videoPanel);
  Hide();
  actionState = ACTION_NONE;
  positioned = false;
}

MediaDlg::~MediaDlg() {
  posTimer.Stop();
  TaskScheduler::getShPtr()->removeTask(this, MP3_TASK_ID);
  if (player) {
    player->stop();
    callbackPlayer = nullptr;
    player.reset();
  }
  if (zt::player::Player::getEventHandler() == this) zt::player::Player::setEventHandler(nullptr);
}

bool MediaDlg::Show(bool show) {
  if (show && !positioned) {
    positioned = true;
    if (!placeWhereLeft()) {
      placeBesideParent();
      // At start-up the main window is not yet where it stays: a window manager places it
      // after its map. The media window then follows it there, once.
      if (wxTopLevelWindow* top = parentTopLevel()) {
        wxWeakRef<MediaDlg> self(this);
        WindowPlacement::whenPlaced(top, [self] {
          if (self) self->placeBesideParent();
        });
      }
    }
  }
  return wxFrame::Show(show);
}

bool MediaDlg::placeWhereLeft() {
  if (!mainPrefs) return false;
  const std::optional<wxRect> place = VideoWindowPlace::fromText(mainPrefs->GetPref(VIDEO_WINDOW));
  if (!place) return false;
  std::vector<wxRect> screens;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    screens.push_back(wxDisplay(i).GetGeometry());
  if (!VideoWindowPlace::isOnAScreen(*place, screens)) return false;
  SetClientSize(place->GetSize());
  WindowPlacement::placeWhenMapped(this, place->GetTopLeft());
  sizeGivenByUser = true;
  return true;
}

void MediaDlg::rememberPlace() {
  // Only where the user put it: not before the first show, nor while the window manager
  // has yet to answer a placement, nor maximised or minimised.
  if (!mainPrefs || !positioned || !sizeSettled || !IsShown() || IsMaximized() || IsIconized() ||
      WindowPlacement::isPlacing(this))
    return;
  // The size as GDK last heard it from the X server: the toolkit's client size can lag
  // behind a resize made by the window manager.
  GdkWindow* native = gtk_widget_get_window(m_widget);
  if (!native) return;
  const wxSize size(gdk_window_get_width(native), gdk_window_get_height(native));
  if (!VideoWindowPlace::isUsableSize(size)) return;
  const wxString place =
      VideoWindowPlace::toText(wxRect(WindowPlacement::frameOrigin(this), size));
  if (mainPrefs->GetPref(VIDEO_WINDOW) != place) mainPrefs->ChangePref(VIDEO_WINDOW, place);
}

void MediaDlg::followFullScreen(bool fullScreen) {
  wxTopLevelWindow* top = parentTopLevel();
  if (!onTop || !top) return;
  auto* window = GTK_WINDOW(m_widget);
  // metacity lifts only a utility (or dialog) window into the layer of the window it is
  // transient for; openbox lifts any transient window.
  gtk_window_set_type_hint(window, fullScreen ? GDK_WINDOW_TYPE_HINT_UTILITY
                                              : GDK_WINDOW_TYPE_HINT_NORMAL);
  gtk_window_set_transient_for(window, fullScreen ? GTK_WINDOW(top->GetHandle()) : nullptr);
  gtk_window_set_keep_above(window, TRUE);
  // Out of the task list and Alt+Tab as a utility window; back in as a normal one.
  if (!fullScreen) WindowListing::listAgain(this);
  // The window manager works out the new layer at the next restack.
  if (IsShown()) PopupFocus::raise(this);
}

wxTopLevelWindow* MediaDlg::parentTopLevel() const {
  return parentWindow ? wxDynamicCast(wxGetTopLevelParent(parentWindow), wxTopLevelWindow)
                      : nullptr;
}

void MediaDlg::placeBesideParent() {
  // Outer corner to outer corner, so that the window manager's frames do not count.
  if (wxTopLevelWindow* top = parentTopLevel())
    WindowPlacement::placeWhenMapped(this, WindowPlacement::frameOrigin(top) + wxPoint(60, 60));
}

void MediaDlg::onSize(wxSizeEvent& event) {
  Layout();
  Refresh();
  rememberPlace();
  event.Skip();
}

void MediaDlg::onMove(wxMoveEvent& event) {
  rememberPlace();
  event.Skip();
}

void MediaDlg::onClose(wxCloseEvent& event) {
  // The window manager's close only hides the window; the main window destroys it.
  if (event.CanVeto()) {
    event.Veto();
    Hide();
    return;
  }
  event.Skip();
}

void MediaDlg::post(wxEventType type, long extraLong, int intValue, const wxString& text) {
  if (!parentWindow) return;
  auto* event = new wxCommandEvent(type, MEDIA_EVENT_ID);
  event->SetExtraLong(extraLong);
  event->SetInt(intValue);
  if (!text.empty()) event->SetString(text);
  wxQueueEvent(parentWindow->GetEventHandler(), event);
}

void MediaDlg::Play() {
  // After the end the player loads the media again to play it, and a load ends paused.
  // The main window's answer to the end brings the media to rest at its end that way; a
  // play asked for later goes on playing once loaded.
  const bool answersTheEnd = endReported.exchange(false);
  auto* vlc = dynamic_cast<zt::player::VlcPlayer*>(player.get());
  if (answersTheEnd && vlc && vlc->restsOnLastFrame()) {
    // The video already rests on its last picture.
    vlc->showLastFrame();
    Pause(true);
    return;
  }
  // libvlc closes the picture at the end; the load's pause shows the last frame again.
  if (answersTheEnd && !isAudioFile(mediaFile)) restingPictureStale = true;
  if (player && !player->isPlaying()) {
    player->play();
    startPositionTicks();
    const long seek = playerSeek();
    if (actionState == ACTION_PAUSED && seek > 0) Rewind(seek);
  }
  // libvlc plays a file to load it, and the load's end pauses it unless a play was asked
  // for meanwhile. So does a load again, which a play or a seek after the end makes, except
  // the one that answers the end.
  if (loadPending || (loadRunning && !answersTheEnd)) playWhenLoaded = true;
  actionState = ACTION_PLAYING;
}

void MediaDlg::PlayPause() {
  // While a file loads, or loads again, the player plays it anyway: whether a play was
  // asked for decides.
  const bool playing =
      loadPending || loadRunning ? playWhenLoaded : (player && player->isPlaying());
  if (!player || playing)
    Pause(true);
  else
    Play();
}

void MediaDlg::Pause(bool) {
  actionState = ACTION_PAUSED;
  playWhenLoaded = false;
  if (player && player->isPlaying()) {
    posTimer.Stop();
    player->pause();
  }
  TaskScheduler::getShPtr()->changeInterval(MP3_TASK_INTERVAL_MS, this, MP3_TASK_ID);
}

void MediaDlg::Stop() {
  if (!player) return;
  playWhenLoaded = false;
  if (player->isPlaying()) posTimer.Stop();
  player->stop();
}

long MediaDlg::spoolStep(long ms, ActionState direction) {
  const std::int64_t now = clockNow();
  const double elapsed = static_cast<double>(now - lastSpoolTime) / 1000000.0;
  if (elapsed < 27) return 0;
  lastSpoolTime = now;
  int factor = 1;
  if (actionState == direction) {
    ++spoolCount;
    factor = std::max(1, spoolCount / 20);
  } else {
    actionState = direction;
    spoolCount = 1;
  }
  return ms >= 1 ? ms : factor * 1000L;
}

void MediaDlg::Rewind(long ms) {
  if (!player) return;
  if (player->getPosition() <= 300) return;
  const long step = spoolStep(ms, ACTION_REWINDING);
  if (step == 0) return;
  long target = player->getPosition() - step;
  if (target < 0) target = 0;
  player->setPosition(target);
}

void MediaDlg::Forward(long ms) {
  if (!player) return;
  if (player->getLength() - player->getPosition() <= 300) return;
  const long step = spoolStep(ms, ACTION_FORWARDING);
  if (step == 0) return;
  const long length = player->getLength();
  long target = player->getPosition() + step;
  if (target > length) target = length - 10;
  if (length - target <= 1999) target = length - 300;
  player->setPosition(target);
}

void MediaDlg::endSpool() { spoolCount = 1; }

void MediaDlg::setCurTime(long ms) {
  actionState = ACTION_POSITION_SET;
  if (!player) return;
  long target = ms < 0 ? 0 : ms;
  const long length = player->getLength();
  if (target > length) target = length - 10;
  positionSetTo = target;
  player->setPosition(target);
  Refresh();
}

void MediaDlg::setVolume(int percent) {
  if (player) player->setVolume(percent);
}

void MediaDlg::setRate(int percent) {
  if (!player) return;
  player->setRate(percent);
  showPosition();
}

long MediaDlg::getCurTime() {
  if (!player) return 0;
  // libvlc plays a file from its start to load it; the load's end seeks to the start
  // position. A save or the lock file asking meanwhile must get where playback will rest,
  // not where the load happens to be.
  return loadPending ? startPosition : player->getPosition();
}

long MediaDlg::getMaxTime() { return player ? player->getLength() : 0; }

wxString MediaDlg::getActualPlayerTypeReadable() {
  if (!player) return wxT("VLC");
  const int type = player->getType();
  if (type == zt::player::PLAYER_TYPE_VLC)
    return player->isInternal() ? wxT("VLC (intern)") : wxT("VLC");
  return type == 2 ? wxT("Windows Media Player") : wxString();
}

void MediaDlg::onLengthChanged() {
  zt::player::Player* p = callbackPlayer;
  if (!p) return;
  const long length = p->getLength();
  if (std::labs(lastLength - length) <= 100) return;
  lastLength = p->getLength();
  post(MEDIA_LENGTH, p->getLength());
}

void MediaDlg::onPositionChanged() {
  if (!callbackPlayer) return;
  // The position is read once the program gets to it, not when libvlc reports: a queue
  // that a busy program drains late would hand over a position long past, and the title
  // would go back behind the picture.
  CallAfter([this] { deliverPosition(MEDIA_POS); });
}

void MediaDlg::onMediaEnd() {
  endReported = true;
  post(MEDIA_END, 0);
}

void MediaDlg::onMediaStateChanged(MediaState state) {
  if (state == MEDIA_STATE_LOADING) loadRunning = true;
  if (state == MEDIA_STATE_PAUSED && restingPictureStale.exchange(false))
    CallAfter(&MediaDlg::refreshRestingPicture);
  post(MEDIA_STATE, 0, state);
}

void MediaDlg::onPosTimer(wxTimerEvent&) {
  if (!player) return;
  // A speed change held while the one before it settled reaches libvlc from here.
  if (auto* vlc = dynamic_cast<zt::player::VlcPlayer*>(player.get())) vlc->applyHeldRate();
  deliverPosition(MEDIA_FAKE_POS);
  startPositionTicks();
}

void MediaDlg::startPositionTicks() {
  if (!player) return;
  auto* vlc = dynamic_cast<zt::player::VlcPlayer*>(player.get());
  const int percent = vlc ? vlc->getRate() : 100;
  posTimer.StartOnce(static_cast<int>(
      zt::player::msUntilNextTenth(player->getPosition(), percent > 0 ? percent / 100.0 : 1.0)));
}

void MediaDlg::showPosition() {
  if (player && player->isPlaying()) deliverPosition(MEDIA_FAKE_POS);
}

void MediaDlg::deliverPosition(wxEventType type) {
  if (!parentWindow || !player) return;
  // Handed over now rather than queued: while input keeps the program busy (a held speed
  // key on a starved machine), queued events wait for idle time that does not come, and
  // the shown position would stand still for seconds, then show positions long past.
  wxCommandEvent event(type, MEDIA_EVENT_ID);
  event.SetExtraLong(player->getPosition());
  parentWindow->GetEventHandler()->ProcessEvent(event);
}

void MediaDlg::onWaveformFinished(wxCommandEvent& event) {
  if (auto* vlc = dynamic_cast<zt::player::VlcPlayer*>(player.get()))
    vlc->fixLength(vlc->getLength());
  event.Skip();
}

void MediaDlg::onTask(int id) {
  if (id == MP3_TASK_ID) {
    if (auto* vlc = dynamic_cast<zt::player::VlcPlayer*>(player.get())) vlc->workaroundMp3SpoolBug();
  }
  reportExecution(id);
}
