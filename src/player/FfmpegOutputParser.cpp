/*
 * Turns ffmpeg output that arrives in arbitrary chunks into progress values. feed() gathers bytes
 * in pending until a piece is complete, and handlePiece() updates the duration before it scales
 * the piece's time against it. The duration outlives the piece, and finish() must be called to
 * handle an unterminated last one.
 */
#include "player/FfmpegOutputParser.h"

#include <boost/regex.hpp>
#include <cstdio>

namespace zt::player::waveform {

namespace {
// The greedy lead makes the last occurrence in a piece count.
const boost::regex& durationPattern() {
  static const boost::regex pattern(
      R"([\s\S]*Duration:\s*(\d{1,2}):(\d{1,2}):(\d{1,2}).(\d{1,2})[\s\S]*)");
  return pattern;
}

const boost::regex& progressPattern() {
  static const boost::regex pattern(
      R"([\s\S]*time=\s*(\d{1,2}):(\d{1,2}):(\d{1,2}).(\d{1,2})[\s\S]*)");
  return pattern;
}

long matchTime(const std::string& piece, const char* label, const boost::regex& pattern) {
  // The plain search spares pieces without the label the costlier regex; a label without digits,
  // as in time=N/A, passes here and gives -1 below.
  if (piece.find(label) == std::string::npos) return -1;
  boost::smatch match;
  if (!boost::regex_match(piece, match, pattern)) return -1;
  auto field = [&](int i) { return std::stol(match[i].str()); };
  // The last field is hundredths, ten ms each: 00:01:02.50 gives 60000 + 2000 + 500 = 62500.
  return field(1) * 3600000L + field(2) * 60000L + field(3) * 1000L + field(4) * 10L;
}
}  // namespace

FfmpegOutputParser::FfmpegOutputParser(ProgressFn onProgress) : progress(std::move(onProgress)) {}

long FfmpegOutputParser::lastDuration(const std::string& piece) {
  return matchTime(piece, "Duration:", durationPattern());
}

long FfmpegOutputParser::lastProgress(const std::string& piece) {
  return matchTime(piece, "time=", progressPattern());
}

void FfmpegOutputParser::feed(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const char c = bytes[i];
    pending.push_back(c);
    if (c == '\n' || c == '\r' || pending.size() >= kMaxPiece) {
      handlePiece(pending);
      pending.clear();
    }
  }
}

void FfmpegOutputParser::finish() {
  if (!pending.empty()) handlePiece(pending);
  pending.clear();
}

void FfmpegOutputParser::handlePiece(const std::string& piece) {
  const long found = lastDuration(piece);
  if (found >= 0) {
    duration = found;
    std::printf("DURATION FOUND: %ld\n", duration);
    std::fflush(stdout);
  }
  const long time = lastProgress(piece);
  // Requiring a positive duration also avoids dividing by zero; at 200000 ms, a time of 50000
  // reports 250.
  if (time >= 0 && duration > 0 && progress)
    progress(static_cast<int>(1000.0 / static_cast<double>(duration) * static_cast<double>(time)));
}

}  // namespace zt::player::waveform
