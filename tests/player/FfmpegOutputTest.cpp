// Reading ffmpeg's diagnostic output (duration, progress) and its version text.
#include "player/FFMPEGWaveform.h"
#include "player/FfmpegOutputParser.h"
#include "player/VlcWaveform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using zt::player::waveform::FFMPEGWaveform;
using zt::player::waveform::FfmpegOutputParser;
using zt::player::waveform::VlcWaveform;

namespace {
// The callback keeps a pointer to this object, so a Recorder must stay where it was made and not
// be copied or moved.
struct Recorder {
  std::vector<int> reports;
  FfmpegOutputParser parser{[this](int perMille) { reports.push_back(perMille); }};
};
}  // namespace

TEST(FfmpegOutput, DurationThenProgressInThousandths) {
  Recorder r;
  // The parser prints the duration it finds to standard output, and that line is part of what is
  // checked. 1 min 23.45 s is 60000 + 23000 + 450 = 83450 ms.
  testing::internal::CaptureStdout();
  r.parser.handlePiece("  Duration: 00:01:23.45, start: 0.025057, bitrate: 64 kb/s\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "DURATION FOUND: 83450\n");
  EXPECT_EQ(r.parser.durationMs(), 83450);
  r.parser.handlePiece("size=     256kB time=00:00:41.72 bitrate= 50.3kbits/s speed=83x\n");
  // The fraction is cut off, not rounded.
  EXPECT_EQ(r.reports, (std::vector<int>{499}));  // 1000.0 / 83450 * 41720 = 499.9
}

TEST(FfmpegOutput, PieceRules) {
  Recorder r;
  // Progress before any duration reports nothing.
  r.parser.handlePiece("size=1kB time=00:00:01.00 bitrate=1\n");
  EXPECT_TRUE(r.reports.empty());
  // Captured only to keep the printed duration out of the test's own output.
  testing::internal::CaptureStdout();
  r.parser.handlePiece("Duration: 00:00:10.00, start\n");
  testing::internal::GetCapturedStdout();
  // Several entries in one piece: the last counts.
  r.parser.handlePiece("time=00:00:01.00 x time=00:00:02.50 y time=00:00:05.00 z\n");
  // The last entry, 5 s of 10 s, gives 500; the entries for 1 s and 2.5 s in the same piece are
  // not reported at all.
  EXPECT_EQ(r.reports, (std::vector<int>{500}));
  // Fields of more than two digits do not match; neither do unknown times.
  r.parser.handlePiece("time=100:00:00.00\n");
  r.parser.handlePiece("time=N/A bitrate=N/A\n");
  // Neither piece may add a report, so the count stays at the one from before.
  EXPECT_EQ(r.reports.size(), 1u);
  // The point between seconds and hundredths may be any character.
  r.parser.handlePiece("time=00:00:07,50\n");
  // A comma in place of the point is accepted: 7500 of 10000 ms are 750 thousandths.
  EXPECT_EQ(r.reports.back(), 750);
}

TEST(FfmpegOutput, StreamIsCutAtLineEndsAndCarriageReturns) {
  Recorder r;
  testing::internal::CaptureStdout();
  // ffmpeg rewrites its progress line with carriage returns; bytes arrive in any split.
  const std::string output =
      "Input #0, wav, from 'x.wav':\n  Duration: 00:00:02.00, bitrate: 512 kb/s\n"
      "size=       8kB time=00:00:00.50 bitrate= 128.0kbits/s speed=50x    \r"
      "size=      31kB time=00:00:01.00 bitrate= 256.0kbits/s speed=50x    \r"
      "size=      62kB time=00:00:02.00 bitrate= 256.0kbits/s speed=49x    \n"
      "video:0kB audio:62kB";
  // Seven bytes at a time cut through words and numbers, so the parser has to keep the unfinished
  // piece between calls.
  for (std::size_t at = 0; at < output.size(); at += 7)
    r.parser.feed(output.data() + at, std::min<std::size_t>(7, output.size() - at));
  // The last text has no line end, so the parser must be told that the stream is over. It holds no
  // time and adds no report.
  r.parser.finish();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "DURATION FOUND: 2000\n");
  // Each of the three progress lines is reported on its own, although two end in a carriage return
  // only: 500, 1000 and 2000 of 2000 ms.
  EXPECT_EQ(r.reports, (std::vector<int>{250, 500, 1000}));
}

TEST(FfmpegOutput, LongLinesAreCutIntoPiecesOfAtMost511Bytes) {
  Recorder r;
  testing::internal::CaptureStdout();
  r.parser.handlePiece("Duration: 00:00:10.00\n");
  testing::internal::GetCapturedStdout();
  // A time entry cut by the 511-byte limit is lost; the next whole one counts.
  std::string line(505, 'x');
  line += "time=00:00:01.00 time=00:00:04.00\n";
  r.parser.feed(line.data(), line.size());
  EXPECT_EQ(r.reports, (std::vector<int>{400}));
}

TEST(FfmpegVersion, MainVersionFromVersionText) {
  // The number must come from ffmpeg's own version and not from the compiler or library versions
  // that follow. Two digits are read in full. Builds named by a revision, empty text and a shell's
  // error message give 0, meaning no version was found.
  const struct {
    const char* output;
    int expected;
  } cases[] = {
      {"ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg developers\n"
       "built with gcc 12 (Debian 12.2.0-14+deb12u1)\n"
       "configuration: --prefix=/usr --enable-gpl --enable-version3\n"
       "libavutil      57. 28.100 / 57. 28.100\n",
       5},
      {"ffmpeg version 4.2.4-1ubuntu0.1 Copyright (c) 2000-2020\n", 4},
      {"ffmpeg version 12.0 Copyright\n", 12},
      {"ffmpeg version N-110000-gabcdef Copyright\n", 0},
      {"", 0},
      {"sh: ffmpeg: not found\n", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FFMPEGWaveform::parseMainVersion(c.output), c.expected) << c.output;
}

// Here the text begins with the number itself. A null pointer is accepted and treated like text
// without a version.
TEST(VlcVersion, MainVersionFromLibvlcVersionText) {
  EXPECT_EQ(VlcWaveform::parseMainVersion("3.0.24 Vetinari"), 3);
  EXPECT_EQ(VlcWaveform::parseMainVersion("2.2.8 Weatherwax"), 2);
  EXPECT_EQ(VlcWaveform::parseMainVersion("Vetinari"), 0);
  EXPECT_EQ(VlcWaveform::parseMainVersion(""), 0);
  EXPECT_EQ(VlcWaveform::parseMainVersion(nullptr), 0);
}
