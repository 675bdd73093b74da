// The media window and the controller of playback. A top-level frame (id 260) holding the
// video panel; it owns the one player of the program (a new one per media file), receives
// the player's callbacks and turns each into a queued media event (MediaEvents.h, id 202)
// for the parent window, carries out the transport operations (play, pause, stop, spooling
// with growing steps, seeking, volume, rate), interpolates the position every 100 ms while
// playing and runs the MP3 replay task. The main window creates it once with its content
// panel as parent and keeps it for the life of the program; closing it through the window
// manager only hides it. It never keeps the keyboard: its show leaves typing in the main
// window's editor, and coming to the program through it (a click on the video, the window
// manager's window list) hands the keyboard to that editor.
//
// Threads: the four player callbacks run on libvlc's threads (and synchronously from the
// player's open, seek and stop); they only ask the player for a position or length and
// queue an event. Everything else runs on the user-interface thread.
#pragma once

#include "core/TaskHandler.h"
#include "player/MediaEventHandler.h"
#include "player/Player.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <wx/frame.h>
#include <wx/timer.h>

class wxBoxSizer;
class wxPanel;
class wxTopLevelWindow;

class MediaDlg : public wxFrame, public zt::player::MediaEventHandler, public TaskHandler {
 public:
  enum ActionState {
    ACTION_PAUSED = 0,
    ACTION_PLAYING = 1,
    ACTION_REWINDING = 2,
    ACTION_FORWARDING = 3,
    ACTION_POSITION_SET = 4,
    ACTION_NONE = 5,
  };
  static constexpr int POS_TIMER_ID = 250;
  static constexpr int MP3_TASK_ID = 1;
  static constexpr long MP3_TASK_INTERVAL_MS = 15000;

  // The kind of the player in use (zt::player::PlayerType); 1 at start.
  static int currentPlayer;

  explicit MediaDlg(wxWindow* parent);
  ~MediaDlg() override;

  bool Show(bool show = true) override;
  // The main window went to or left full screen. A window manager puts a focused
  // full-screen window above every window kept on top, except its own transient windows:
  // while the video stays on top, it is one of those for the time of full screen.
  void followFullScreen(bool fullScreen);
  // Stores the window's place and size ("VIDEO_WINDOW") once it has been shown: at every
  // move and resize, and by the main window when the program closes, when every change of
  // the window manager has arrived.
  void rememberPlace();

  // Transport.
  void Play();
  void PlayPause();
  void Pause(bool unused = true);
  void Stop();
  // One spool step; ms >= 1 is the step, 0 or less the accelerating step.
  void Rewind(long ms);
  void Forward(long ms);
  void endSpool();
  void setCurTime(long ms);
  void setVolume(int percent);
  void setRate(int percent);
  // Hands the receivers of MEDIA_FAKE_POS the position now, while playing: input that
  // keeps the program busy may leave the position timer no turn.
  void showPosition();

  // Queries. While a file loads, the current time is the start position of the load.
  long getCurTime();
  long getMaxTime();
  wxString getMediaName() const { return mediaName; }
  wxString getMediaFile() const { return mediaFile; }
  bool isMediaLoaded() const { return !mediaFile.empty(); }
  bool isFakeplay() const { return fakeplay; }
  wxString getActualPlayerTypeReadable();
  int getActionState() const { return actionState; }
  int getSpoolCount() const { return spoolCount; }
  zt::player::Player* getPlayer() const { return player.get(); }
  wxPanel* getVideoPanel() const { return videoPanel; }

  // Loading (MediaDlgLoading.cpp). loadMedia remembers the start position, shows the
  // window for video and hides it for audio, then load()s; true when the player can play
  // the file. A file it cannot play leaves no medium loaded.
  bool loadMedia(const wxString& path, long startMs);
  bool load(const wxString& path);
  void setNeededPlayer(const wxString& extension);
  // Called by the main window on MEDIA_STATE with MEDIA_STATE_LOADED.
  void onLoadFinished();

  // The file-name rules of loading.
  static bool isAudioFile(const wxString& path);
  static wxString mediaNameOf(const wxString& path);

  // MediaEventHandler (libvlc's threads).
  void onLengthChanged() override;
  void onPositionChanged() override;
  void onMediaEnd() override;
  void onMediaStateChanged(MediaState state) override;
  void setFakeplay(bool fake) override { fakeplay = fake; }

  // REGEN_WAVEFORM of the waveform view: the length never falls below the one known now.
  void onWaveformFinished(wxCommandEvent& event);
  // The MP3 replay task.
  void onTask(int id) override;

  // Seam for tests: the clock that spacing of spool steps is measured with (steady by
  // default), in nanoseconds.
  using NowFn = std::int64_t (*)();
  static void setClock(NowFn now);
  // Seam for tests: makes the player of each file from the handler and the video window
  // id; an empty factory gives libvlc's player.
  using PlayerFactory =
      std::function<zt::player::Player*(zt::player::MediaEventHandler*, std::uint32_t)>;
  static void setPlayerFactory(PlayerFactory factory);

 private:
  // The main window (the parent's top-level window); null without a parent.
  wxTopLevelWindow* parentTopLevel() const;
  // Moves the window's outer corner 60 px right of and below the main window's, also
  // when the window manager ignores positions given before a window is mapped.
  void placeBesideParent();
  // Puts the window where the user left it in an earlier run ("VIDEO_WINDOW"); false when
  // no place is stored or the stored one lies off every screen.
  bool placeWhereLeft();
  void onMove(wxMoveEvent& event);
  void onSize(wxSizeEvent& event);
  void onPosTimer(wxTimerEvent& event);
  // Arms the position timer for when the shown tenth of a second next changes.
  void startPositionTicks();
  // Hands the receivers of `type` (MEDIA_FAKE_POS or MEDIA_POS) the position now.
  void deliverPosition(wxEventType type);
  void onClose(wxCloseEvent& event);
  void post(wxEventType type, long extraLong, int intValue = 0, const wxString& text = {});
  // The X window id of the video panel's client area, made native; 0 when it has none.
  std::uint32_t videoWindowId();
  // Common to Rewind and Forward: the rate guard and the acceleration; the step in ms, or
  // 0 when the call is dropped.
  long spoolStep(long ms, ActionState direction);
  // After a failed load: no medium is loaded.
  void forgetUnplayable(const wxString& path);
  // Redraws the picture of a video resting after its load (on its first pause).
  void refreshRestingPicture();

  bool positioned = false;
  // The window has the size the user left it with: loading a video keeps it rather than
  // taking the video's own size.
  bool sizeGivenByUser = false;
  // The window has had its real size: the video's own, or the one the user left it with,
  // once a video was loaded into it. Before that its size is no place to keep.
  bool sizeSettled = false;
  // "VIDEO_ON_TOP" as it read at construction.
  const bool onTop;
  wxWindow* parentWindow;
  wxTimer posTimer;
  wxBoxSizer* sizer = nullptr;
  wxPanel* videoPanel = nullptr;
  std::unique_ptr<zt::player::Player> player;
  wxString mediaName;
  wxString mediaFile;
  long startPosition = 0;
  // Where the last seek asked of the media window went.
  long positionSetTo = 0;
  bool loadPending = false;
  // Play was asked for while the file loaded: the load ends playing instead of paused.
  bool playWhenLoaded = false;
  // The player loads the file, or loads it again (a play or seek after the end does), and
  // the load's end has not been handled yet. Set from the player's open, play and seek.
  std::atomic<bool> loadRunning{false};
  // The player reported the end, and the play that answers it has not come yet.
  std::atomic<bool> endReported{false};
  int spoolCount = 0;
  int actionState = ACTION_NONE;
  std::atomic<long> lastLength{0};
  // Set once a video is loaded or has ended, until its next pause has redrawn the picture.
  std::atomic<bool> restingPictureStale{false};
  // The player as the callbacks see it; cleared before the player is deleted.
  std::atomic<zt::player::Player*> callbackPlayer{nullptr};
  std::int64_t lastSpoolTime;
  bool fakeplay = false;

  wxDECLARE_EVENT_TABLE();
};
