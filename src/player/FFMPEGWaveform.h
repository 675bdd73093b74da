// The waveform generator over the external ffmpeg program. A pass runs on one joinable
// worker: ffmpeg (started from an argument vector, never a shell) writes the audio as raw
// signed 8-bit mono samples at 32000 Hz into a file in a private temporary folder; the
// worker follows ffmpeg's progress and, at the same time, the sample file as it grows,
// aggregating it in chunks; when ffmpeg ends only its last output is left to read. Then
// it removes the folder and reports completion. stop() kills exactly the ffmpeg of the pass and
// joins the worker. Owned by the waveform view; its methods run on the user-interface
// thread.
#pragma once

#include "player/Waveform.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

class ChildProcess;

namespace zt::player::waveform {

class FFMPEGWaveform : public Waveform {
 public:
  static constexpr int kSampleRate = 32000;

  FFMPEGWaveform() = default;
  ~FFMPEGWaveform() override;

  // Always covers the whole recording: fromMs and durationMs are not used.
  int readWaveform(const char* path, long fromMs, long durationMs, int samplesPerSec) override;
  void stop() override;
  // The main version of the ffmpeg found in PATH, 0 when there is none usable. Blocks
  // until `ffmpeg -version` has ended.
  int getMainVersion() override;

  // The leading number of the version word of `ffmpeg -version` output, 0 without one.
  static int parseMainVersion(const std::string& versionOutput);

 private:
  // The worker's body; true when the pass was cancelled.
  bool transformAndRead(std::string path, long fromMs, long durationMs, int samplesPerSec);

  // How long the worker waits for ffmpeg's output before it looks at the file again.
  static constexpr int kFollowWaitMs = 10;
  // How far the worker stays behind the end of the file while ffmpeg writes it (a tenth
  // of a second of ffmpeg's output, read in a few milliseconds once ffmpeg has ended).
  static constexpr std::size_t kWriterMarginBytes = 4u << 20;

  std::atomic<bool> cancelled{false};
  std::thread worker;
  std::mutex processMutex;          // guards runningProcess against stop()
  ChildProcess* runningProcess = nullptr;  // the pass's ffmpeg while it runs
};

}  // namespace zt::player::waveform
