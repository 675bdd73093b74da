#include "player/FFMPEGWaveform.h"

#include "core/ChildProcess.h"
#include "player/FfmpegOutputParser.h"
#include "player/SampleFileFollower.h"

#include <boost/regex.hpp>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

namespace zt::player::waveform {

namespace fs = std::filesystem;

namespace {
// A private folder for one pass's sample file, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    base = fs::absolute(base, ec);
    std::string pattern = (base / "zt-waveform-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    if (path.empty()) return;
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path;
};

std::string absolutePath(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(path), ec);
  return ec ? path : absolute.string();
}
}  // namespace

FFMPEGWaveform::~FFMPEGWaveform() { stop(); }

int FFMPEGWaveform::readWaveform(const char* path, long fromMs, long durationMs,
                                 int samplesPerSec) {
  stop();
  resetPass();
  if (!path || samplesPerSec <= 0) return -1;
  cancelled = false;
  try {
    worker = std::thread(&FFMPEGWaveform::transformAndRead, this, std::string(path), fromMs,
                         durationMs, samplesPerSec);
  } catch (const std::system_error&) {
    return -1;
  }
  return 0;
}

void FFMPEGWaveform::stop() {
  if (!worker.joinable()) return;
  std::printf("TRY TO KILL THREAD\n");
  std::fflush(stdout);
  cancelled = true;
  {
    std::lock_guard<std::mutex> lock(processMutex);
    if (runningProcess) runningProcess->kill();
  }
  worker.join();
}

bool FFMPEGWaveform::transformAndRead(std::string path, long, long, int samplesPerSec) {
  TempFolder folder;
  const std::string sampleFile = folder.path.empty() ? std::string() : folder.path + "/samples.s8";
  beginAggregation(kSampleRate, samplesPerSec);
  SampleFileFollower reader(sampleFile, &Waveform::aggregate);

  ChildProcess ffmpeg;
  bool started = false;
  {
    // Checked under the lock that stop() takes: either stop() sees the process and kills
    // it, or the pass sees the cancellation and starts nothing.
    std::lock_guard<std::mutex> lock(processMutex);
    if (cancelled) return true;
    // The media path is made absolute: ffmpeg reads a leading "name:" as a protocol.
    if (!sampleFile.empty())
      started = ffmpeg.start({"ffmpeg", "-i", absolutePath(path), "-f", "s8", "-ar",
                              std::to_string(kSampleRate), "-ac", "1", "-acodec", "pcm_s8",
                              sampleFile});
    if (started) runningProcess = &ffmpeg;
  }

  if (started) {
    FfmpegOutputParser parser([](int perMille) {
      if (WaveformEventHandler* handler = eventHandler()) handler->onLoadStateChanged(perMille);
    });
    // The sample file is aggregated while ffmpeg still writes it, so that little is left
    // to read once ffmpeg ends; between looks at the file the worker waits for ffmpeg's
    // output, briefly, so that a cancellation is seen within that wait.
    char buffer[4096];
    long n = 0;
    while (!cancelled) {
      n = ffmpeg.readWithin(buffer, sizeof buffer, kFollowWaitMs);
      if (n == ChildProcess::kTimedOut) {
        reader.readAvailable(cancelled, kWriterMarginBytes);
        continue;
      }
      if (n <= 0) break;
      parser.feed(buffer, static_cast<std::size_t>(n));
      reader.readAvailable(cancelled, kWriterMarginBytes);
    }
    if (!cancelled) parser.finish();
    if (cancelled) ffmpeg.kill();
    ffmpeg.wait();
    std::lock_guard<std::mutex> lock(processMutex);
    runningProcess = nullptr;
  }
  if (cancelled) return true;

  // ffmpeg has ended: what it wrote last is read to the end of the file.
  if (!reader.readAvailable(cancelled)) return true;
  if (WaveformEventHandler* handler = eventHandler()) handler->onLoadFinished();
  return false;
}

int FFMPEGWaveform::getMainVersion() {
  ChildProcess ffmpeg;
  if (!ffmpeg.start({"ffmpeg", "-version"})) return 0;
  const std::string output = ffmpeg.readAll();
  ffmpeg.wait();
  return parseMainVersion(output);
}

int FFMPEGWaveform::parseMainVersion(const std::string& versionOutput) {
  // The third word of every line that names a version like "version 5.1"; the number
  // that the first of them begins with. The main version may have several digits.
  static const boost::regex versionLine(R"(version\s*\d+.\d)", boost::regex::perl);
  std::istringstream lines(versionOutput);
  std::string line;
  while (std::getline(lines, line)) {
    if (!boost::regex_search(line, versionLine)) continue;
    std::istringstream words(line);
    std::string word;
    for (int i = 0; i < 3 && words >> word; ++i) {
    }
    if (words.fail()) continue;
    std::size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits])))
      ++digits;
    if (digits == 0 || digits > 6) return 0;
    return std::atoi(word.substr(0, digits).c_str());
  }
  return 0;
}

}  // namespace zt::player::waveform
