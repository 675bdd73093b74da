// Recordings made at test time (ffmpeg's lavfi sources, espeak-ng), one set per test
// process in a scratch folder below the temporary HOME.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zt::test::media {

// Runs a program from an argument vector; true when it ended with status 0.
bool run(const std::vector<std::string>& argv);

// A mono 16-bit WAV at `rate` Hz: a square wave of amplitude 0.5 (32 samples up, 32
// down, so exactly +64/-64 as signed 8-bit) for `toneSeconds`, then silence.
std::string toneThenSilenceWav(int rate, int toneSeconds, int silenceSeconds);
// A sine tone as MP3.
std::string toneMp3(int seconds);
// A sine tone in the format its extension names: ".opus" (Opus in Ogg), ".ogg" (Vorbis),
// ".mp3", ".wav".
std::string toneIn(const std::string& extension, int seconds);
// A few seconds of speech as MP3.
std::string speechMp3();
// A 320x240 test picture with a tone, and one without any audio track (2 s each).
std::string videoWithAudio();
std::string videoWithoutAudio();
// A 320x240 video at 25 frames a second with a tone, whose frames show their own number:
// sixteen stripes across the upper half, bit 0 at the left, light for 1 and dark for 0
// (luma 210 and 70, so that black borders tell apart), and the time written below.
constexpr int kCountedFramesPerSecond = 25;
std::string frameCountedVideo(int seconds);
// A text file named .mp3, and the first part of an MP3 cut off mid-stream.
std::string textNamedMp3();
std::string truncatedMp3();
// The 320x240 test picture with a tone for 30 s: playback and loading never meet its end.
std::string longVideoWithAudio();
// Noise named .mp3: bytes of a fixed pseudo-random sequence, the same on every run.
std::string noiseNamedMp3();
// 200000 bytes of such noise under `name`, the sequence started from `seed`.
std::string noiseFile(const std::string& name, std::uint32_t seed);
// Noise in which libvlc finds an MPEG audio track that it cannot decode, named with the
// extension (".wav" or ".mp3").
std::string noiseWithATrack(const std::string& extension);
// One second of AAC without a container: libvlc learns no length of it before its end.
std::string shortAdtsAac();
// Forty lines of notes named .txt: libvlc's ffmpeg reads it as terminal art, a video
// track in a format nothing decodes.
std::string plainTextFile();
// A copy of `file` in a folder whose name holds quotes, blanks, "$(...)" and non-Latin
// letters, under a file name of the same kind with the same extension.
std::string copyWithAwkwardPath(const std::string& file);
// A path that does not exist.
std::string missingFile();

}  // namespace zt::test::media
