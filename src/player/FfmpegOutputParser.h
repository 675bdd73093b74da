// Reads ffmpeg's merged diagnostic output while it converts: cuts it into pieces (a line,
// a rewrite of the progress line ended by a carriage return, or at most 511 bytes),
// takes the media duration from "Duration:" and reports the progress of every "time="
// in thousandths of that duration. Only the last entry of a piece counts; progress is
// reported only after a duration was seen. Used on the ffmpeg generator's worker thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace zt::player::waveform {

class FfmpegOutputParser {
 public:
  using ProgressFn = std::function<void(int perMille)>;

  explicit FfmpegOutputParser(ProgressFn onProgress);

  // Feeds output as it arrives; complete pieces are handled at once.
  void feed(const char* bytes, std::size_t count);
  // Handles what is left after the output ended.
  void finish();
  // Handles one piece of text.
  void handlePiece(const std::string& piece);

  long durationMs() const { return duration; }

  // The time of the last "<label>HH:MM:SS.hh" in the piece, in ms, or -1. Fields have
  // one or two digits.
  static long lastDuration(const std::string& piece);
  static long lastProgress(const std::string& piece);

 private:
  static constexpr std::size_t kMaxPiece = 511;

  ProgressFn progress;
  std::string pending;
  long duration = 0;
};

}  // namespace zt::player::waveform
