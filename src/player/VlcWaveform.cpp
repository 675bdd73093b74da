#include "player/VlcWaveform.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <vlc/vlc.h>

namespace zt::player::waveform {

libvlc_media_player_t* VlcWaveform::media_player = nullptr;
unsigned char* VlcWaveform::audioBuffer = nullptr;
std::size_t VlcWaveform::audioBufferSize = 0;
std::atomic<int> VlcWaveform::pairsPerSecond{64};
std::atomic<long> VlcWaveform::endPos{-1};
std::atomic<long> VlcWaveform::mediaLength{0};
std::atomic<bool> VlcWaveform::finished{false};
std::atomic<int> VlcWaveform::lastPerMille{-1};
std::size_t VlcWaveform::samplesDecoded = 0;
long VlcWaveform::startPos = 0;

VlcWaveform::VlcWaveform() {
  endPos = -1;
  std::snprintf(chain, sizeof chain,
                "#transcode{vcodec=I444,acodec=s8,channels=1,samplerate=44100}:smem{"
                "audio-prerender-callback=%lld,audio-postrender-callback=%lld,}",
                static_cast<long long>(reinterpret_cast<std::intptr_t>(&onAudioPrerender)),
                static_cast<long long>(reinterpret_cast<std::intptr_t>(&onAudioPostrender)));
  // The instance never plays sound: a dummy audio output keeps it off the sound device.
  const std::vector<const char*> args = {"--no-sout-smem-time-sync", "--no-sout-video",
                                         "--no-xlib", "--aout=adummy", "--sout", chain};
  setUpVlcPlayer(args, vlcEvents(), vlcInstance, media_player, eventManager);
}

const std::vector<VlcEventBinding>& VlcWaveform::vlcEvents() {
  static const std::vector<VlcEventBinding> events = {
      {libvlc_MediaPlayerEndReached, onEndReached_VLC},
      {libvlc_MediaPlayerTimeChanged, onPositionChanged_VLC},
      {libvlc_MediaPlayerLengthChanged, onLengthChanged_VLC}};
  return events;
}

VlcWaveform::~VlcWaveform() {
  if (media_player) {
    libvlc_media_player_stop(media_player);
    detachVlcEvents(eventManager, vlcEvents());
    libvlc_media_player_release(media_player);
    media_player = nullptr;
  }
  if (vlcInstance) libvlc_release(vlcInstance);
}

int VlcWaveform::readWaveform(const char* path, long fromMs, long durationMs,
                              int samplesPerSec) {
  // The running pass ends before its data and sums are cleared under it.
  stop();
  resetPass();
  if (!media_player || !path || samplesPerSec <= 0) return -1;
  pairsPerSecond = samplesPerSec;
  mediaLength = 0;
  finished = false;
  lastPerMille = -1;
  samplesDecoded = 0;
  startPos = fromMs > 0 ? fromMs : 0;
  libvlc_media_t* media = libvlc_media_new_path(vlcInstance, path);
  if (!media) return -1;
  // libvlc 3 takes the output chain only as an option of the media, and only honours a
  // start time given before the input starts.
  libvlc_media_add_option(media, (std::string(":sout=") + chain).c_str());
  libvlc_media_add_option(media, ":no-sout-smem-time-sync");
  libvlc_media_add_option(media, ":no-sout-video");
  if (fromMs > 0)
    libvlc_media_add_option(media, (":start-time=" + std::to_string(fromMs / 1000.0)).c_str());
  if (durationMs >= 0)
    libvlc_media_add_option(
        media, (":stop-time=" + std::to_string((fromMs + durationMs) / 1000.0)).c_str());
  libvlc_media_player_set_media(media_player, media);
  libvlc_media_release(media);
  endPos = durationMs < 0 ? -1 : fromMs + durationMs;
  beginAggregation(44100.0, samplesPerSec);
  return libvlc_media_player_play(media_player);
}

void VlcWaveform::stop() {
  if (media_player) libvlc_media_player_stop(media_player);
}

int VlcWaveform::getMainVersion() { return parseMainVersion(libvlc_get_version()); }

int VlcWaveform::parseMainVersion(const char* versionText) {
  if (!versionText) return 0;
  std::size_t digits = 0;
  while (digits < 6 && std::isdigit(static_cast<unsigned char>(versionText[digits]))) ++digits;
  return digits == 0 ? 0 : std::atoi(std::string(versionText, digits).c_str());
}

void VlcWaveform::onAudioPrerender(void*, unsigned char** buffer, std::size_t size) {
  if (!audioBuffer || audioBufferSize < size) {
    std::free(audioBuffer);
    audioBuffer = static_cast<unsigned char*>(std::malloc(size));
    audioBufferSize = audioBuffer ? size : 0;
  }
  *buffer = audioBuffer;
}

void VlcWaveform::onAudioPostrender(void*, unsigned char* buffer, unsigned, unsigned rate,
                                    unsigned, unsigned, std::size_t size, long long) {
  if (!buffer || finished) return;
  // The chain fixes one channel of 8 bits; the rate is what libvlc reports for it.
  if (rate > 0) setInputRate(rate);
  aggregate(reinterpret_cast<const signed char*>(buffer), size);
  // Without time synchronisation libvlc 3 sends no time events while transcoding, and
  // the blocks' time stamps do not start at the media's start; the samples decoded so
  // far tell how far the pass has come.
  samplesDecoded += size;
  const unsigned samplesPerSecond = rate > 0 ? rate : 44100;
  passReached(startPos + static_cast<long>(static_cast<double>(samplesDecoded) * 1000.0 /
                                           samplesPerSecond));
}

void VlcWaveform::passReached(long timeMs) {
  const long end = endPos;
  if (end >= 0 && timeMs >= end) {
    // Aggregation stops here; libvlc itself ends the input at the range's stop time
    // (pausing it from its own callback could deadlock against a stop on the
    // user-interface thread).
    reportFinished();
    return;
  }
  const long length = mediaLength;
  if (length <= 0 || finished) return;
  const int perMille =
      static_cast<int>(1000.0 / static_cast<double>(length) * static_cast<double>(timeMs));
  if (perMille == lastPerMille.exchange(perMille)) return;
  if (WaveformEventHandler* handler = eventHandler()) handler->onLoadStateChanged(perMille);
}

void VlcWaveform::reportFinished() {
  if (finished.exchange(true)) return;
  if (WaveformEventHandler* handler = eventHandler()) handler->onLoadFinished();
}

void VlcWaveform::onEndReached_VLC(const libvlc_event_t*, void*) { reportFinished(); }

void VlcWaveform::onLengthChanged_VLC(const libvlc_event_t* event, void*) {
  mediaLength = static_cast<long>(event->u.media_player_length_changed.new_length);
}

void VlcWaveform::onPositionChanged_VLC(const libvlc_event_t* event, void*) {
  passReached(static_cast<long>(event->u.media_player_time_changed.new_time));
}

}  // namespace zt::player::waveform
