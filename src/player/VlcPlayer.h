// The player over libvlc 3. Only one VlcPlayer may exist at a time: the libvlc media
// player and the position statics are shared by the whole process and by libvlc's event
// callbacks. Owned by the media window, which deletes the old player before creating the
// next. Every operation runs on the user-interface thread; the callbacks run on libvlc's
// threads and only read the event they are given, never call back into libvlc.
#pragma once

#include "player/DueTimer.h"
#include "player/PlayabilityWatch.h"
#include "player/PlaybackClock.h"
#include "player/Player.h"
#include "player/VlcSetup.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;
struct libvlc_event_manager_t;
struct libvlc_event_t;

namespace zt::player {

class VlcPlayer : public Player {
 public:
  explicit VlcPlayer(std::uint32_t xWindow);
  ~VlcPlayer() override;

  // Also while the position runs out to an end that libvlc reached early.
  bool isPlaying() override;
  // Starts the file and waits (a few seconds at most) until libvlc has found an audio or
  // video track in it; false when it cannot be played.
  bool open(const char* path) override;
  void pause() override;
  void play() override;
  void stop() override;
  void setPosition(long ms) override;
  long getPosition() override;
  long getLength() override;
  void setVolume(int percent) override;
  // While paused the rate waits for the next play; while playing, playback goes on at the
  // new rate from where it was (a video without a seek, which the picture would replay). A change that comes while the last one still settles is
  // held (the newest wins) until applyHeldRate() finds libvlc settled.
  void setRate(int percent) override;
  int getVideoHeight() override;
  int getVideoWidth() override;
  bool hasVideo() override;
  PlayerType getType() override { return PLAYER_TYPE_VLC; }
  bool isInternal() override { return false; }

  // Where the next open() starts the media (0: at its start). A video's first pictures are
  // then that position's: a seek made while the load plays, and one made after its pause,
  // can leave the picture of the start in the window.
  void setStartPosition(long ms) { openStartMs = ms; }
  // From now on the reported length never falls below `ms` (-1: no lower bound).
  virtual void fixLength(long ms);

  static bool isAvailable() { return true; }
  int getVolume();
  // The playback rate in percent (100 = normal speed), a held one included.
  int getRate();
  // Whether libvlc has ended the media: the next play, seek or stop loads it again, and
  // that load is reported as MEDIA_STATE_LOADING and MEDIA_STATE_LOADED once more.
  bool isEnded();
  // Whether a video played into its end rests paused on its last picture, its input kept
  // open (a play from there would end it and close the picture).
  bool restsOnLastFrame() const { return atLastFrame; }
  // Shows the pictures still queued when libvlc paused at the end: a busy machine can
  // pause it before the last one is drawn. Does nothing unless it rests on its last picture.
  void showLastFrame();
  // Hands a rate held by setRate to libvlc once the change before it has settled; the
  // owner calls it regularly while playing. Does nothing without a held rate.
  void applyHeldRate();
  // Loads the last opened file again and starts it, keeping its length; libvlc's play
  // result (0 = started), or 0 without doing anything when nothing was opened.
  int reopen();
  // Plays silently in place for a moment and pauses again where it was: libvlc loses its
  // place when an MP3 is spooled after a long pause. Blocks for at most about 5 s. Does
  // nothing while the media rests at its end.
  void workaroundMp3SpoolBug();

  // Arguments appended to libvlc's own for every player created afterwards (tests and
  // headless runs pass a dummy audio output here).
  static void setExtraArguments(const std::vector<std::string>& arguments);

 private:
  bool initVLC();
  // Hands the rate to libvlc while playing, from where playback is.
  void changeRateWhilePlaying(int percent);
  // Lets the player play silently, in real time, when it cannot play sound.
  void fallBackWithoutSound();
  int startMedia();
  // Where a video's input may start for a start position of `startMs`: there when libvlc
  // reads a length that reaches well beyond it, else at the media's start (0).
  long startInside(long startMs) const;
  // The media of mediaPath starting at `startMs`, or null when libvlc refuses the path.
  libvlc_media_t* newMedia(long startMs = 0, bool startPaused = false) const;
  // reopen(), the input starting at `startMs`, paused there when asked.
  int reopenAt(long startMs, bool startPaused);
  // Whether the media has an audio or video track in a format libvlc knows (true when
  // libvlc lists no tracks within a few seconds).
  bool hasKnownTrack() const;
  void notifyPosition();
  // libvlc ended the input: the end is reported now, or once the clock gets there.
  static void reportEndWhenDue();
  // The step of endTimer: reports the end when it is due; when to look again.
  static std::int64_t reportDueEnd();
  // The rate last handed to libvlc, which the callbacks may read without asking libvlc.
  static double currentRate();
  void setVlcRate(float rate);

  static void onStateChanged_VLC(const libvlc_event_t* event, void* data);
  static void onEndReached_VLC(const libvlc_event_t* event, void* data);
  static void onPositionChanged_VLC(const libvlc_event_t* event, void* data);
  static void onLengthChanged_VLC(const libvlc_event_t* event, void* data);
  static void onTrackAdded_VLC(const libvlc_event_t* event, void* data);
  static void onError_VLC(const libvlc_event_t* event, void* data);
  static std::int64_t steadyNowNs();
  // The events this class listens to, attached on creation and detached on release.
  static const std::vector<VlcEventBinding>& vlcEvents();

  libvlc_instance_t* vlcInstance = nullptr;
  libvlc_event_manager_t* eventManager = nullptr;
  libvlc_media_t* media = nullptr;
  std::string mediaPath;
  long openStartMs = 0;
  bool drawsVideo = false;  // the player was given a window to draw the video into
  // A rate not yet handed to libvlc (percent): one set while paused waits for the next
  // play, one set while the change before it settles waits for applyHeldRate().
  std::optional<int> heldRate;
  // libvlc has started an input that no seek has gone to yet: until it takes the next
  // seek, it may report the time it started at.
  bool inputIsNew = false;
  // Read by getLength(), which the handler may call on libvlc's threads.
  std::atomic<long> fixedLength{-1};

  static libvlc_media_player_t* media_player;
  static PlaybackClock clock;
  static std::atomic<bool> isLoading;
  // The last seek went to the very end (length - 16 ms), as play() after the end does:
  // the media rests at its end.
  // libvlc ends such an input at once, an MP3 even before the load's pause can take it;
  // that end is the one already reported, and the player rests there instead of
  // reporting it again (the media window would play, reload and end in a loop).
  static std::atomic<bool> soughtToEnd;
  // libvlc paused a video's input on its last picture at the end, unasked.
  static std::atomic<bool> atLastFrame;
  // The input pauses at its end instead of ending (a video's does).
  static std::atomic<bool> pausesAtEnd;
  // Pauses handed to libvlc whose paused event has not come yet: a pause of libvlc's own
  // comes with none.
  static std::atomic<int> pausesAsked;
  static PlayabilityWatch playability;
  // Reports an end that libvlc reached before the clock did.
  static DueTimer endTimer;
  // The length libvlc last announced for the current file (-1: no input yet). Kept
  // here because asking libvlc for the length takes its input lock, and a handler that
  // asks from a libvlc callback while the user-interface thread stops the player would
  // deadlock.
  static std::atomic<long> announcedLength;
  static std::atomic<double> vlcRate;
  static std::vector<std::string> extraArguments;
  // Whether libvlc can play sound with the current arguments; asked at the first player.
  static std::optional<bool> soundPlays;
};

}  // namespace zt::player
