/*
 * Plays a short silent clip through a libvlc player and judges from the media statistics whether
 * sound came out. The clip is a WAV file built in memory, which libvlc pulls in through the
 * callbacks of Clip. The probe polls until a buffer has played, the clip has ended or failed, or
 * time is up; it then stops the player before taking the final count.
 */
#include "player/AudioOutputProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <sys/types.h>
#include <thread>
#include <vector>
#include <vlc/vlc.h>

namespace zt::player {

namespace {

constexpr std::uint32_t kSampleRate = 8000;
// 8000 / 5 = 1600 samples of 2 bytes, so 3200 bytes.
constexpr std::uint32_t kDataBytes = kSampleRate / 5 * 2;  // 0.2 s, mono, 16 bit
constexpr int kPollMs = 20;
// 150 polls of 20 ms limit the wait to about 3 seconds.
constexpr int kMostPolls = 150;

// WAV numbers are little-endian: 8000 (0x1F40) is written as 40 1F, and by put32 as 40 1F 00 00.
void put16(std::vector<unsigned char>& out, std::uint16_t value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value));
  put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Copies exactly four characters, without the terminating null.
void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<unsigned char> silentWav() {
  std::vector<unsigned char> wav;
  putTag(wav, "RIFF");
  // The RIFF size leaves out the first 8 bytes: 3236 for a file of 3244.
  put32(wav, 36 + kDataBytes);
  putTag(wav, "WAVE");
  putTag(wav, "fmt ");
  put32(wav, 16);
  put16(wav, 1);  // PCM
  put16(wav, 1);  // mono
  put32(wav, kSampleRate);
  // Bytes per second, followed by bytes per sample frame and bits per sample.
  put32(wav, kSampleRate * 2);
  put16(wav, 2);
  put16(wav, 16);
  putTag(wav, "data");
  put32(wav, kDataBytes);
  wav.resize(wav.size() + kDataBytes, 0);
  return wav;
}

// The clip as libvlc reads it, on libvlc's input thread.
struct Clip {
  std::vector<unsigned char> bytes = silentWav();
  std::size_t at = 0;

  static int open(void* opaque, void** data, std::uint64_t* size) {
    auto* clip = static_cast<Clip*>(opaque);
    // Rewinds, so a reopened clip is read from its start.
    clip->at = 0;
    *data = clip;
    *size = clip->bytes.size();
    return 0;
  }
  static ssize_t read(void* data, unsigned char* buffer, std::size_t length) {
    auto* clip = static_cast<Clip*>(data);
    // At the end of the clip this is 0, which libvlc takes as the end of the stream.
    const std::size_t count = std::min(length, clip->bytes.size() - clip->at);
    std::memcpy(buffer, clip->bytes.data() + clip->at, count);
    clip->at += count;
    return static_cast<ssize_t>(count);
  }
  static int seek(void* data, std::uint64_t offset) {
    auto* clip = static_cast<Clip*>(data);
    // Kept within the clip, as read subtracts `at` from the size and would wrap around if it were
    // larger.
    clip->at = static_cast<std::size_t>(std::min<std::uint64_t>(offset, clip->bytes.size()));
    return 0;
  }
  // Nothing to free: the Clip belongs to audioOutputPlays.
  static void close(void*) {}
};

libvlc_media_stats_t statsOf(libvlc_media_t* media) {
  // Zeroed first, so that statistics libvlc cannot supply count as nothing decoded or played.
  libvlc_media_stats_t stats{};
  libvlc_media_get_stats(media, &stats);
  return stats;
}

}  // namespace

bool audioOutputPlays(libvlc_instance_t* instance, libvlc_media_player_t* player) {
  Clip clip;
  libvlc_media_t* media =
      libvlc_media_new_callbacks(instance, Clip::open, Clip::read, Clip::seek, Clip::close, &clip);
  if (!media) return true;
  libvlc_media_player_set_media(player, media);
  if (libvlc_media_player_play(player) == 0) {
    for (int poll = 0; poll < kMostPolls; ++poll) {
      if (statsOf(media).i_played_abuffers > 0) break;
      const libvlc_state_t state = libvlc_media_player_get_state(player);
      if (state == libvlc_Ended || state == libvlc_Error) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
  }
  // Stopping joins libvlc's input thread, which brings the statistics up to date.
  libvlc_media_player_stop(player);
  const libvlc_media_stats_t stats = statsOf(media);
  // Detaches the clip from the player, which outlives both the media and the local Clip.
  libvlc_media_player_set_media(player, nullptr);
  libvlc_media_release(media);
  // With 5 blocks decoded and 0 played the answer is false; with 0 decoded it is true, as nothing
  // was learnt about the output.
  return stats.i_played_abuffers > 0 || stats.i_decoded_audio == 0;
}

}  // namespace zt::player
