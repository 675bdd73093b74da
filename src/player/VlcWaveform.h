// The waveform generator over a second libvlc instance, which transcodes the recording
// to signed 8-bit mono audio at 44100 Hz into memory ("smem") as fast as it can decode,
// without playing it. The waveform view owns it (and asks it for libvlc's main version).
// The callbacks run on libvlc's threads and never call back into libvlc.
#pragma once

#include "player/VlcSetup.h"
#include "player/Waveform.h"

#include <atomic>
#include <cstddef>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_event_manager_t;
struct libvlc_event_t;

namespace zt::player::waveform {

class VlcWaveform : public Waveform {
 public:
  VlcWaveform();
  ~VlcWaveform() override;

  int readWaveform(const char* path, long fromMs, long durationMs, int samplesPerSec) override;
  void stop() override;
  // The leading number of libvlc's version text, 0 when it has none.
  int getMainVersion() override;

  static int parseMainVersion(const char* versionText);

  // libvlc's memory output hands decoded audio blocks through these.
  static void onAudioPrerender(void* data, unsigned char** buffer, std::size_t size);
  static void onAudioPostrender(void* data, unsigned char* buffer, unsigned channels,
                                unsigned rate, unsigned samples, unsigned bitsPerSample,
                                std::size_t size, long long pts);

 private:
  static void onEndReached_VLC(const libvlc_event_t* event, void* data);
  static void onPositionChanged_VLC(const libvlc_event_t* event, void* data);
  static void onLengthChanged_VLC(const libvlc_event_t* event, void* data);
  static void reportFinished();
  // The events this class listens to, attached on creation and detached on release.
  static const std::vector<VlcEventBinding>& vlcEvents();
  // The pass has decoded up to this media time: progress, or the end of the range.
  static void passReached(long timeMs);

  libvlc_instance_t* vlcInstance = nullptr;
  libvlc_event_manager_t* eventManager = nullptr;
  char chain[1024] = {0};

  static libvlc_media_player_t* media_player;
  static unsigned char* audioBuffer;  // lent to libvlc for every block, kept for the process
  static std::size_t audioBufferSize;
  static std::atomic<int> pairsPerSecond;
  static std::atomic<long> endPos;       // ms; -1: the end of the media
  static std::atomic<long> mediaLength;  // as libvlc announced it; 0 while unknown
  static std::atomic<bool> finished;     // completion reported for the running pass
  static std::atomic<int> lastPerMille;  // progress last reported
  static std::size_t samplesDecoded;     // by the running pass (its decoding thread)
  static long startPos;                  // ms where the running pass began
};

}  // namespace zt::player::waveform
