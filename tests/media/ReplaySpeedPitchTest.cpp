// Replay speed keeps the pitch: a 440 Hz tone made at test time plays through libvlc's
// file audio output at 50 % and at 200 %, and the written audio still counts 440 zero
// crossings a second while its length doubles or halves.
#include "MediaFixtures.h"
#include "PlayerRecorder.h"

#include "player/VlcPlayer.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using zt::player::MediaEventHandler;
using zt::player::Player;
using zt::player::VlcPlayer;
using zt::test::media::PlayerRecorder;
namespace fixtures = zt::test::media;
namespace fs = std::filesystem;

namespace {

constexpr double kToneHz = 440.0;
constexpr double kToneSeconds = 3.0;

struct Wav {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> first;  // the first channel's samples
};

std::uint32_t le32(const std::string& b, size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// A 16-bit PCM WAV; the data chunk is read to the end of the file, whatever its header says.
Wav readWav(const fs::path& file) {
  const std::string bytes = zt::test::readFileBytes(file);
  Wav wav;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = le32(bytes, at + 4);
    if (id == "fmt ") {
      wav.channels = static_cast<std::uint8_t>(bytes[at + 10]) | bytes[at + 11] << 8;
      wav.rate = static_cast<int>(le32(bytes, at + 12));
      const int bits = static_cast<std::uint8_t>(bytes[at + 22]);
      EXPECT_EQ(bits, 16);
    } else if (id == "data") {
      const size_t frameBytes = 2 * static_cast<size_t>(std::max(1, wav.channels));
      for (size_t p = at + 8; p + frameBytes <= bytes.size(); p += frameBytes) {
        int16_t sample;
        std::memcpy(&sample, bytes.data() + p, 2);
        wav.first.push_back(sample);
      }
      break;
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

struct Measured {
  double seconds = 0;  // from the first to the last audible sample
  double hertz = 0;    // rising zero crossings per second in the middle of that span
};

Measured measure(const Wav& wav) {
  Measured m;
  const std::vector<int16_t>& s = wav.first;
  const int threshold = 300;
  size_t first = 0, last = 0;
  bool found = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > threshold) {
      if (!found) first = i;
      last = i;
      found = true;
    }
  }
  if (!found || wav.rate <= 0) return m;
  m.seconds = static_cast<double>(last - first) / wav.rate;
  // The middle 80 %, away from the filter's start and end.
  const size_t span = last - first;
  const size_t from = first + span / 10, to = last - span / 10;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  m.hertz = crossings / (static_cast<double>(to - from) / wav.rate);
  return m;
}

class ReplaySpeedPitchTest : public testing::Test {
 protected:
  void TearDown() override {
    VlcPlayer::setExtraArguments({});
    Player::setEventHandler(nullptr);
  }

  // Plays the tone to its end at `percent` into a WAV file and reads it back.
  Wav playAt(int percent) {
    static const std::string tone = [] {
      const std::string out = (zt::test::scratchDir("tone") / "a440.wav").string();
      EXPECT_TRUE(fixtures::run({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                                 "-i", "sine=frequency=440:sample_rate=44100:duration=3", "-c:a",
                                 "pcm_s16le", "-ac", "1", out}));
      return out;
    }();
    const fs::path written = zt::test::scratchDir("written") / "out.wav";
    VlcPlayer::setExtraArguments({"--aout=afile", "--audiofile-file=" + written.string(),
                                  "--audiofile-format=s16", "--audiofile-wav", "--quiet"});
    PlayerRecorder recorder;
    {
      std::unique_ptr<Player> player(Player::createVlcPlayer(&recorder, 0));
      recorder.player = player.get();
      // As the media window hands the setting on: percent, which the player divides by
      // 100. Set before the file opens, so that all of it plays at that speed.
      player->setRate(percent);
      EXPECT_TRUE(player->open(tone.c_str()));
      const long end = recorder.waitFor(
          0, [](const PlayerRecorder::Event& e) { return e.kind == PlayerRecorder::END; },
          static_cast<int>(kToneSeconds * 100000 / percent) + 15000);
      EXPECT_GE(end, 0) << "the tone did not play to its end";
      EXPECT_EQ(static_cast<VlcPlayer*>(player.get())->getRate(), percent);
      recorder.player = nullptr;
    }  // closing the player closes the file output, which completes the file
    return readWav(written);
  }
};

TEST_F(ReplaySpeedPitchTest, HalfAndDoubleSpeedChangeTheLengthAndKeepThePitch) {
  for (const int percent : {50, 200}) {
    SCOPED_TRACE(percent);
    const Wav wav = playAt(percent);
    ASSERT_GT(wav.rate, 0);
    const Measured m = measure(wav);
    const double expectedSeconds = kToneSeconds * 100.0 / percent;
    EXPECT_NEAR(m.seconds, expectedSeconds, expectedSeconds * 0.1);
    EXPECT_NEAR(m.hertz, kToneHz, kToneHz * 0.02);
  }
}

}  // namespace
