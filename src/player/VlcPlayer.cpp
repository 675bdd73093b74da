#include "player/VlcPlayer.h"

#include "player/AudioOutputProbe.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vlc/vlc.h>
#include <wx/log.h>

namespace zt::player {

libvlc_media_player_t* VlcPlayer::media_player = nullptr;
PlaybackClock VlcPlayer::clock;
std::atomic<bool> VlcPlayer::isLoading{false};
std::atomic<bool> VlcPlayer::soughtToEnd{false};
std::atomic<bool> VlcPlayer::atLastFrame{false};
std::atomic<bool> VlcPlayer::pausesAtEnd{false};
std::atomic<int> VlcPlayer::pausesAsked{0};
PlayabilityWatch VlcPlayer::playability;
DueTimer VlcPlayer::endTimer;
std::atomic<long> VlcPlayer::announcedLength{-1};
std::atomic<double> VlcPlayer::vlcRate{1.0};
std::vector<std::string> VlcPlayer::extraArguments;
std::optional<bool> VlcPlayer::soundPlays;

namespace {
constexpr long kEdgeMs = 16;  // positions stay this far from both ends of the media
// How long open waits for libvlc to find a track; a local file takes well under a second.
constexpr std::chrono::milliseconds kPlayabilityWait{5000};
constexpr int kTrackListWaits = 500;  // of 10 ms
// How long open waits for libvlc to read a video's length when it starts at a position,
// and how far before the end that position must lie to start the input there.
constexpr int kParseWaitMs = 2000;
constexpr long kStartBeforeEndMs = 1000;
// How far before the end a video resting there starts its input: at least one frame of
// 25 or 30 frames a second, so that the picture is the last one.
constexpr long kLastFrameLeadMs = 34;
// How near its end, by the clock, a pause of libvlc's own must come to be the end.
constexpr long kNearEndMs = 600;
// How many pictures a video's decoder may still hand over at the end of its file.
constexpr int kLastPicturesQueued = 3;

// Whether the file is an Ogg stream (Opus, Vorbis, Speex, Theora), by its first bytes.
bool isOggFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char magic[4] = {};
  return file.read(magic, sizeof magic) && std::string(magic, sizeof magic) == "OggS";
}
}

VlcPlayer::VlcPlayer(std::uint32_t xWindow) : drawsVideo(xWindow != 0) {
  pausesAtEnd = drawsVideo;
  if (initVLC() && drawsVideo) libvlc_media_player_set_xwindow(media_player, xWindow);
}

VlcPlayer::~VlcPlayer() {
  endTimer.cancel();
  if (media_player) {
    // The steps of stop(), without reloading an ended media that is released anyway.
    if (isPlaying()) pause();
    if (!isEnded()) libvlc_media_player_set_time(media_player, kEdgeMs);
    clock.seek(kEdgeMs);
    notifyPosition();
    // A player being destroyed reports nothing more: releasing stops libvlc, which would
    // otherwise announce the stop after the owner has moved on to the next player.
    detachVlcEvents(eventManager, vlcEvents());
    libvlc_media_player_release(media_player);
    media_player = nullptr;
  }
  if (media) libvlc_media_release(media);
  if (vlcInstance) libvlc_release(vlcInstance);
}

void VlcPlayer::setExtraArguments(const std::vector<std::string>& arguments) {
  extraArguments = arguments;
  soundPlays.reset();
}

bool VlcPlayer::initVLC() {
  // No "-V glx": no video output module of libvlc 3 answers to it; libvlc chooses.
  // Time stretching keeps the pitch when the replay speed changes; it is libvlc's default,
  // named here so that a change of the arguments cannot lose it.
  // A picture is shown however late it comes. A video's load pauses before libvlc 3 has
  // made its video output, which never learns of the pause: on a busy machine it can take
  // the picture of a seek made while paused for a late one and drop it, and the window
  // would show no picture until playback starts.
  std::vector<const char*> args = {"--ignore-config", "--file-caching=60000", "--no-xlib",
                                   "--audio-time-stretch", "--no-drop-late-frames"};
  for (const std::string& extra : extraArguments) args.push_back(extra.c_str());
  announcedLength = -1;
  vlcRate = 1.0;
  // The events are attached after the sound test, whose clip they must not report.
  if (!setUpVlcPlayer(args, {}, vlcInstance, media_player, eventManager)) return false;
  fallBackWithoutSound();
  attachVlcEvents(eventManager, vlcEvents());
  return true;
}

void VlcPlayer::fallBackWithoutSound() {
  if (!soundPlays) {
    soundPlays = audioOutputPlays(vlcInstance, media_player);
    if (!*soundPlays) wxLogWarning("NO AUDIO OUTPUT: media play without sound");
  }
  // Without an output, libvlc would let the input run as fast as it can be read. The
  // dummy output takes the audio at the pace of the clock, as a sound card would.
  if (!*soundPlays) libvlc_audio_output_set(media_player, "adummy");
}

const std::vector<VlcEventBinding>& VlcPlayer::vlcEvents() {
  static const std::vector<VlcEventBinding> events = {
      {libvlc_MediaPlayerPaused, onStateChanged_VLC},
      {libvlc_MediaPlayerPlaying, onStateChanged_VLC},
      {libvlc_MediaPlayerStopped, onStateChanged_VLC},
      {libvlc_MediaPlayerEndReached, onEndReached_VLC},
      {libvlc_MediaPlayerTimeChanged, onPositionChanged_VLC},
      {libvlc_MediaPlayerLengthChanged, onLengthChanged_VLC},
      {libvlc_MediaPlayerESAdded, onTrackAdded_VLC},
      {libvlc_MediaPlayerEncounteredError, onError_VLC}};
  return events;
}

std::int64_t VlcPlayer::steadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void VlcPlayer::notifyPosition() {
  if (MediaEventHandler* handler = getEventHandler()) handler->onPositionChanged();
}

bool VlcPlayer::isEnded() {
  return media_player && libvlc_media_player_get_state(media_player) == libvlc_Ended;
}

// Sets `media` on the player and starts it. The loading flag goes up before libvlc is
// asked to play: its first playing event may arrive on libvlc's thread before play()
// returns, and must be seen as the end of the load.
int VlcPlayer::startMedia() {
  libvlc_media_player_set_media(media_player, media);
  atLastFrame = false;
  pausesAsked = 0;
  clock.start();
  inputIsNew = true;
  isLoading = true;
  int result = libvlc_media_player_play(media_player);
  if (result != 0) isLoading = false;
  return result;
}

bool VlcPlayer::open(const char* path) {
  mediaPath = path ? path : "";
  if (MediaEventHandler* handler = getEventHandler())
    handler->onMediaStateChanged(MediaEventHandler::MEDIA_STATE_LOADING);
  if (!media_player) return false;
  endTimer.cancel();
  if (media) {
    libvlc_media_player_stop(media_player);
    libvlc_media_release(media);
    media = nullptr;
  }
  bool started = false;
  playability.reset();
  announcedLength = 0;
  const long startMs = mediaPath.empty() ? 0 : startInside(openStartMs);
  if (!mediaPath.empty()) media = newMedia(startMs);
  if (media) started = startMedia() == 0;
  fixedLength = -1;
  setPosition(startMs);
  return started && playability.waitPlayable(kPlayabilityWait) && hasKnownTrack() &&
         playability.waitForOutput(media_player, media, kPlayabilityWait);
}

bool VlcPlayer::hasKnownTrack() const {
  // A stream libvlc has no codec for is "undf": ffmpeg reads a longer text file named
  // .txt as terminal art, a "video" nothing can decode.
  constexpr std::uint32_t kUnknownCodec = 'u' | 'n' << 8 | 'd' << 16 | 'f' << 24;
  // libvlc may announce a track before it lists it; a track was announced, so it comes.
  libvlc_media_track_t** tracks = nullptr;
  unsigned count = libvlc_media_tracks_get(media, &tracks);
  for (int waits = 0; count == 0 && waits < kTrackListWaits; ++waits) {
    libvlc_media_tracks_release(tracks, count);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    count = libvlc_media_tracks_get(media, &tracks);
  }
  bool known = count == 0;
  for (unsigned i = 0; i < count; ++i) {
    const libvlc_track_type_t type = tracks[i]->i_type;
    if ((type == libvlc_track_audio || type == libvlc_track_video) &&
        tracks[i]->i_codec != kUnknownCodec)
      known = true;
  }
  libvlc_media_tracks_release(tracks, count);
  return known;
}

long VlcPlayer::startInside(long startMs) const {
  if (startMs <= 0 || !drawsVideo) return 0;
  // An input started at or beyond its end ends before the load's pause, and that end would
  // be answered as the end of playback: such a start is left to the seek after the load.
  libvlc_media_t* probe = libvlc_media_new_path(vlcInstance, mediaPath.c_str());
  if (!probe) return 0;
  long length = -1;
  if (libvlc_media_parse_with_options(probe, libvlc_media_parse_local, kParseWaitMs) == 0) {
    for (int waits = 0; waits < kParseWaitMs / 10; ++waits) {
      const libvlc_media_parsed_status_t status = libvlc_media_get_parsed_status(probe);
      if (status == libvlc_media_parsed_status_done) {
        length = static_cast<long>(libvlc_media_get_duration(probe));
        break;
      }
      if (static_cast<int>(status) != 0) break;  // skipped, failed or timed out
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  libvlc_media_release(probe);
  return length > startMs + kStartBeforeEndMs ? startMs : 0;
}

int VlcPlayer::reopen() { return reopenAt(0, false); }

int VlcPlayer::reopenAt(long startMs, bool startPaused) {
  if (!media || !media_player) return 0;
  if (MediaEventHandler* handler = getEventHandler())
    handler->onMediaStateChanged(MediaEventHandler::MEDIA_STATE_LOADING);
  endTimer.cancel();
  libvlc_media_player_stop(media_player);
  libvlc_media_release(media);
  media = newMedia(startMs, startPaused);
  if (!media) return -1;
  // The same file again: its length stays, although libvlc announces it only a moment
  // after the load, and a media resting at its end shows it meanwhile.
  return startMedia();
}

libvlc_media_t* VlcPlayer::newMedia(long startMs, bool startPaused) const {
  libvlc_media_t* created = libvlc_media_new_path(vlcInstance, mediaPath.c_str());
  if (created && startMs > 0) {
    // Seconds with a decimal point whatever the locale.
    char option[64];
    std::snprintf(option, sizeof option, ":start-time=%ld.%03ld", startMs / 1000, startMs % 1000);
    libvlc_media_add_option(created, option);
  }
  // With a minute of read-ahead, libvlc 3's video output waits that minute for the picture
  // of a seek made while paused, and does nothing else meanwhile: playback does not start
  // and releasing the player (closing the program) hangs. A video reads ahead as far as
  // libvlc's default.
  if (created && drawsVideo) libvlc_media_add_option(created, ":file-caching=300");
  // At its end, libvlc closes a video's picture. Paused instead once the decoder has shown
  // everything, it keeps the last one; no paused seek can show it, since the decoder holds
  // the last pictures back until the file's end drains it.
  if (created && drawsVideo) libvlc_media_add_option(created, ":play-and-pause");
  if (created && startPaused) libvlc_media_add_option(created, ":start-paused");
  // libvlc's own Ogg reader drops its streams at the end of the file, which it reaches
  // within the read-ahead: from then on it reports the time 0, and a seek ends the input
  // (a recording shorter than the minute of file caching runs to its end at the first
  // seek). The ffmpeg reader that libvlc carries keeps them.
  if (created && isOggFile(mediaPath)) libvlc_media_add_option(created, ":demux=avformat");
  return created;
}

bool VlcPlayer::isPlaying() {
  // A pause counts from when it is asked: libvlc takes it later on a thread of its own (on a
  // busy machine, much later), and a play asked meanwhile is no play of a playing medium.
  return media_player &&
         ((libvlc_media_player_is_playing(media_player) == 1 && !clock.isFrozen()) ||
          clock.isRunningOut());
}

void VlcPlayer::pause() {
  // libvlc's pause toggles; only a playing player is paused.
  if (!isPlaying()) return;
  clock.freeze(steadyNowNs(), libvlc_media_player_get_rate(media_player));
  endTimer.cancel();
  if (libvlc_media_player_is_playing(media_player) == 1) {
    ++pausesAsked;
    libvlc_media_player_pause(media_player);
  }
  notifyPosition();
}

void VlcPlayer::play() {
  if (!media_player) return;
  if (atLastFrame) {
    // Played on, the input would end and close the picture: the video stays at rest on its
    // last picture, and a play there ends at once, as it does for other media.
    if (MediaEventHandler* handler = getEventHandler()) handler->onMediaEnd();
    return;
  }
  if (heldRate) {
    // A seek after the rate change sets libvlc's clock up anew from where it rests.
    setVlcRate(*heldRate / 100.0f);
    heldRate.reset();
    if (!isEnded()) libvlc_media_player_set_time(media_player, getPosition());
  }
  // After the end, the input is loaded again from where the clock rests: the end, or where
  // a pause stopped it running out to the end.
  const long resumeAt = getPosition();
  clock.start();
  if (isEnded()) setPosition(resumeAt);
  libvlc_media_player_play(media_player);
}

void VlcPlayer::stop() {
  pause();
  setPosition(0);
}

void VlcPlayer::setPosition(long ms) {
  long target = ms;
  bool toEnd = false;
  if (ms < kEdgeMs) {
    target = kEdgeMs;
  } else {
    long length = getLength();
    // While libvlc knows no length yet only the start is guarded.
    if (length > 0 && ms >= length - (kEdgeMs - 1)) target = getLength() - kEdgeMs;
    // Also a seek to exactly where an earlier one to the end went, as the MP3 replay's
    // return makes: libvlc ends there at once again.
    toEnd = length > 0 && target >= length - kEdgeMs;
    if (target < 0) target = 0;
  }
  if (!media_player) return;
  endTimer.cancel();
  if (atLastFrame && toEnd) {
    // Already there; a paused seek would show an earlier picture.
    soughtToEnd = true;
    clock.seek(target);
    notifyPosition();
    return;
  }
  // From its last picture, as from an end, the input is loaded again: libvlc may play a
  // seek there from the file's start.
  const bool reload = media && (isEnded() || atLastFrame);
  atLastFrame = false;
  soughtToEnd = toEnd;
  // libvlc shows no picture from before where it was sent: a video sent to its end goes a
  // frame's time before it, so that its last picture shows.
  const long vlcTarget = toEnd && drawsVideo ? target - kLastFrameLeadMs : target;
  if (reload) {
    // A video sent to its end starts there paused: played, the input would end before the
    // load's pause takes it, and libvlc closes the picture at an end.
    if (toEnd && drawsVideo)
      reopenAt(vlcTarget, true);
    else
      reopen();
  }
  libvlc_media_player_set_time(media_player, static_cast<libvlc_time_t>(vlcTarget));
  if (inputIsNew)
    clock.seekOnNewInput(target);
  else
    clock.seek(target);
  inputIsNew = false;
  notifyPosition();
}

void VlcPlayer::showLastFrame() {
  if (!atLastFrame || !media_player) return;
  // A frame step shows the next queued picture; past the last one it does nothing. The
  // decoder hands its last pictures over at once when the file's end drains it.
  for (int step = 0; step < kLastPicturesQueued; ++step)
    libvlc_media_player_next_frame(media_player);
}

long VlcPlayer::getPosition() {
  const bool playing = isPlaying();
  const double rate = playing ? libvlc_media_player_get_rate(media_player) : 1.0;
  return clock.position(steadyNowNs(), rate, playing);
}

long VlcPlayer::getLength() {
  long length = announcedLength;
  long fixed = fixedLength;
  if (fixed == -1) return length;
  if (length > fixed) {
    // Raise the bound; a concurrent fixLength() or a greater length wins.
    while (length > fixed && !fixedLength.compare_exchange_weak(fixed, length)) {
    }
    return length;
  }
  return fixed;
}

void VlcPlayer::fixLength(long ms) { fixedLength = ms; }

int VlcPlayer::getVolume() {
  return media_player ? libvlc_audio_get_volume(media_player) : 0;
}

int VlcPlayer::getRate() {
  if (!media_player) return 0;
  if (heldRate) return *heldRate;
  return static_cast<int>(libvlc_media_player_get_rate(media_player) * 100.0f + 0.5f);
}

void VlcPlayer::setVolume(int percent) {
  if (media_player) libvlc_audio_set_volume(media_player, percent);
}

void VlcPlayer::setRate(int percent) {
  if (!media_player) return;
  // Each rate change that libvlc 3 takes while paused after the first moves its clock on
  // by seconds, and playback would resume that much later. A paused player keeps the
  // rate until it plays again.
  // While playing, each change is a rate change and a seek for libvlc; a slider drag
  // gives one every few milliseconds, and on an MP3 libvlc then loses the time stamps of
  // its input (its log fills with invalid PCRs) and races to the end. One change at a
  // time: the next waits until libvlc has taken the seek of the last.
  if (clock.isFrozen() || clock.isSettling(steadyNowNs())) {
    heldRate = percent;
    return;
  }
  heldRate.reset();
  changeRateWhilePlaying(percent);
}

void VlcPlayer::applyHeldRate() {
  if (!heldRate || clock.isFrozen() || clock.isSettling(steadyNowNs())) return;
  const int percent = *heldRate;
  heldRate.reset();
  changeRateWhilePlaying(percent);
}

void VlcPlayer::changeRateWhilePlaying(int percent) {
  const float rate = percent / 100.0f;
  const float oldRate = libvlc_media_player_get_rate(media_player);
  if (oldRate == rate) return;
  if (!media || isEnded()) {
    // Running out to the end, the position goes on at the new rate from where it was.
    clock.rateChanged(steadyNowNs(), oldRate);
    setVlcRate(rate);
    endTimer.wake();
    return;
  }
  if (drawsVideo) {
    // A video reads ahead only libvlc's default caching, so the rescale below moves its
    // clock by a few frames at most, and its reports keep in step with the picture. A
    // seek, though, makes the picture run on while libvlc's time waits for the seek, and
    // then jump back to the seek's target, which playback had long passed.
    clock.rateChanged(steadyNowNs(), oldRate);
    setVlcRate(rate);
    return;
  }
  // A rate change that libvlc 3 takes while it plays rescales its clock around what it has
  // read ahead (up to the minute of file caching): a faster rate moves playback on by
  // seconds, whose audio is never heard, and a slower one stalls it and reports a time
  // seconds back. A seek right after the change sets the clock up anew from where playback
  // was. The seek comes second: a rate change that libvlc takes a moment after a seek
  // rescales the clock all the same.
  const long position = getPosition();
  clock.seekAfterRateChange(position, steadyNowNs(), rate);
  setVlcRate(rate);
  setPosition(position);
  // libvlc reports the seek's target as soon as it is asked, before it has taken the seek.
  clock.seekAfterRateChange(getPosition(), steadyNowNs(), rate);
}

int VlcPlayer::getVideoWidth() {
  unsigned width = 0, height = 0;
  if (!media_player || libvlc_video_get_size(media_player, 0, &width, &height) != 0) return 0;
  return static_cast<int>(width);
}

int VlcPlayer::getVideoHeight() {
  unsigned width = 0, height = 0;
  if (!media_player || libvlc_video_get_size(media_player, 0, &width, &height) != 0) return 0;
  return static_cast<int>(height);
}

bool VlcPlayer::hasVideo() { return media_player && libvlc_video_get_track(media_player) >= 0; }

void VlcPlayer::workaroundMp3SpoolBug() {
  // A media resting at its end (ended, or sought there) would only play into its end, and
  // an ended one is loaded anew by the next play or seek, which spools nothing stale.
  if (!media_player || isPlaying() || isEnded() || soughtToEnd || atLastFrame) return;
  MediaEventHandler* handler = getEventHandler();
  if (handler) handler->setFakeplay(true);
  int volume = getVolume();
  setVolume(0);
  long position = getPosition();
  play();
  // libvlc reports "playing" before it knows the input can pause; pausing then stops the
  // input instead, and the replay would end stopped rather than paused.
  for (int sleeps = 0;
       sleeps < 100 && !(isPlaying() && libvlc_media_player_can_pause(media_player) == 1);
       ++sleeps)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  pause();
  setPosition(position);
  setVolume(volume);
}

void VlcPlayer::onStateChanged_VLC(const libvlc_event_t* event, void*) {
  MediaEventHandler::MediaState state = MediaEventHandler::MEDIA_STATE_OTHER;
  switch (event->type) {
    case libvlc_MediaPlayerPlaying:
      state = isLoading.exchange(false) ? MediaEventHandler::MEDIA_STATE_LOADED
                                        : MediaEventHandler::MEDIA_STATE_PLAYING;
      break;
    case libvlc_MediaPlayerPaused:
      state = MediaEventHandler::MEDIA_STATE_PAUSED;
      if (pausesAsked > 0) {
        --pausesAsked;
        break;
      }
      // A pause no one asked for: libvlc paused a video's input at its end.
      playability.gaveUp();
      if (pausesAtEnd && !isLoading && announcedLength > 0 &&
          clock.position(steadyNowNs(), currentRate(), true) >= announcedLength - kNearEndMs) {
        // All of it has been shown: the position rests at the length, as after a pause.
        clock.seek(announcedLength);
        clock.freeze(steadyNowNs(), currentRate());
        atLastFrame = true;
        MediaEventHandler* handler = getEventHandler();
        if (!handler) return;
        handler->onMediaStateChanged(state);
        if (!soughtToEnd) handler->onMediaEnd();
        return;
      }
      break;
    case libvlc_MediaPlayerStopped:
      playability.gaveUp();
      state = MediaEventHandler::MEDIA_STATE_STOPPED;
      break;
    default:
      break;
  }
  if (MediaEventHandler* handler = getEventHandler()) handler->onMediaStateChanged(state);
}

void VlcPlayer::onEndReached_VLC(const libvlc_event_t*, void*) {
  playability.gaveUp();
  if (soughtToEnd) return;
  reportEndWhenDue();
}

void VlcPlayer::reportEndWhenDue() {
  // An output that takes the audio ahead of its time (a sound card's buffer, seconds for
  // the dummy output) lets libvlc end the input that much before the end is heard: the
  // position runs out to the end in real time, and the end is reported there, not early.
  const long length = announcedLength;
  if (length > 0 && clock.endReached(steadyNowNs(), currentRate(), length)) {
    endTimer.start(&VlcPlayer::reportDueEnd);
    return;
  }
  if (MediaEventHandler* handler = getEventHandler()) handler->onMediaEnd();
}

std::int64_t VlcPlayer::reportDueEnd() {
  const double rate = currentRate();
  if (clock.takeEndIfDue(steadyNowNs(), rate)) {
    if (MediaEventHandler* handler = getEventHandler()) handler->onMediaEnd();
    return -1;
  }
  return clock.endDueNs(rate);
}

double VlcPlayer::currentRate() { return vlcRate; }

void VlcPlayer::setVlcRate(float rate) {
  vlcRate = rate;
  libvlc_media_player_set_rate(media_player, rate);
}

void VlcPlayer::onPositionChanged_VLC(const libvlc_event_t* event, void*) {
  MediaEventHandler* handler = getEventHandler();
  if (!handler) return;
  if (clock.report(static_cast<long>(event->u.media_player_time_changed.new_time), steadyNowNs(),
                   currentRate()))
    handler->onPositionChanged();
}

void VlcPlayer::onLengthChanged_VLC(const libvlc_event_t* event, void*) {
  announcedLength = static_cast<long>(event->u.media_player_length_changed.new_length);
  if (MediaEventHandler* handler = getEventHandler()) handler->onLengthChanged();
}

void VlcPlayer::onTrackAdded_VLC(const libvlc_event_t* event, void*) {
  const libvlc_track_type_t type = event->u.media_player_es_changed.i_type;
  playability.trackAdded(type == libvlc_track_audio || type == libvlc_track_video);
}

void VlcPlayer::onError_VLC(const libvlc_event_t*, void*) { playability.gaveUp(); }

}  // namespace zt::player
