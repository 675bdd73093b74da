/*
 * Makes recordings, videos and deliberately unusable files for the player tests and returns their
 * paths. Encoded media come from ffmpeg or espeak-ng, run as child processes through make() and
 * run(); the other files are written or copied directly. Everything lies in one scratch folder,
 * and most files are made on first request and then shared, so tests must not change them. The
 * file name is the key for this reuse, so whatever changes the content has to show in the name.
 */
#include "MediaFixtures.h"

#include "core/ChildProcess.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <sys/wait.h>
#include <wx/string.h>

namespace zt::test::media {
namespace fs = std::filesystem;

namespace {
const fs::path& folder() {
  static const fs::path dir = zt::test::scratchDir("recordings");
  return dir;
}

// Runs the command once for each name and remembers the path for the rest of the process. An
// argument that is exactly "OUT" is replaced by the full output path, so callers need not know the
// folder. A failure throws and is not remembered, so the next request tries again.
std::string make(const std::string& name, const std::vector<std::string>& argv) {
  static std::map<std::string, std::string> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const std::string out = (folder() / name).string();
  std::vector<std::string> args = argv;
  for (std::string& arg : args)
    if (arg == "OUT") arg = out;
  if (!run(args)) throw std::runtime_error("cannot make the recording " + name);
  return made[name] = out;
}

// Puts the common options first. -nostdin keeps ffmpeg from reading the terminal, and -y lets it
// replace a file left by an earlier run without asking.
std::vector<std::string> ffmpeg(std::vector<std::string> args) {
  std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-loglevel", "error", "-y"};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}
}  // namespace

bool run(const std::vector<std::string>& argv) {
  ChildProcess child;
  if (!child.start(argv)) return false;
  // The output is read to its end before waiting. The other way round, a child with much to say
  // would block on a full pipe and never exit.
  const std::string output = child.readAll();
  const int status = child.wait();
  // A child ended by a signal counts as failed too, not just one with a nonzero exit code.
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok) fprintf(stderr, "%s failed:\n%s\n", argv[0].c_str(), output.c_str());
  return ok;
}

// The tone is a square wave of 32 samples at 0.5 and 32 at -0.5, so its pitch follows the rate:
// 8000 Hz gives 8000 / 64 = 125 Hz. The silence is exact zeros. With (8000, 2, 1) the file lasts
// three seconds and is named tone-8000-2-1.wav.
std::string toneThenSilenceWav(int rate, int toneSeconds, int silenceSeconds) {
  const std::string t = std::to_string(toneSeconds);
  return make("tone-" + std::to_string(rate) + "-" + t + "-" + std::to_string(silenceSeconds) +
                  ".wav",
              ffmpeg({"-f", "lavfi", "-i",
                      "aevalsrc='if(lt(t," + t + "),if(lt(mod(n,64),32),0.5,-0.5),0)':s=" +
                          std::to_string(rate) + ":d=" + std::to_string(toneSeconds + silenceSeconds),
                      "-c:a", "pcm_s16le", "-ac", "1", "OUT"}));
}

std::string toneMp3(int seconds) {
  return make("sine-" + std::to_string(seconds) + ".mp3",
              ffmpeg({"-f", "lavfi", "-i",
                      "sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds),
                      "-b:a", "64k", "OUT"}));
}

// The extension includes its dot and picks the codec. One that is not in the table makes at()
// throw before anything is run.
std::string toneIn(const std::string& extension, int seconds) {
  static const std::map<std::string, std::string> codecs = {
      {".opus", "libopus"}, {".ogg", "libvorbis"}, {".mp3", "libmp3lame"}, {".wav", "pcm_s16le"}};
  return make("sine-" + std::to_string(seconds) + extension,
              ffmpeg({"-f", "lavfi", "-i",
                      "sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds),
                      "-c:a", codecs.at(extension), "OUT"}));
}

// Works in two steps, as the spoken text first becomes a WAV file. That file is kept under its own
// name as well.
std::string speechMp3() {
  const std::string wav =
      make("speech.wav", {"espeak-ng", "-w", "OUT", "The interview continues with a few words."});
  return make("speech.mp3", ffmpeg({"-i", wav, "-b:a", "64k", "OUT"}));
}

std::string videoWithAudio() {
  // The test picture has no end of its own, so -t is what stops the encoding after two seconds.
  return make("video.mp4",
              ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-f", "lavfi", "-i",
                      "sine=frequency=300:duration=2", "-t", "2", "-c:v", "libx264", "-preset",
                      "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "OUT"}));
}

std::string longVideoWithAudio() {
  return make("video-30s.mp4",
              ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-f", "lavfi", "-i",
                      "sine=frequency=300:duration=30", "-t", "30", "-c:v", "libx264", "-preset",
                      "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "OUT"}));
}

std::string videoWithoutAudio() {
  return make("video-silent.mp4",
              ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-t", "2", "-c:v",
                      "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "OUT"}));
}

std::string frameCountedVideo(int seconds) {
  const std::string d = std::to_string(seconds);
  return make("counted-" + d + ".mp4",
              ffmpeg({"-f", "lavfi", "-i",
                      "color=c=black:s=320x240:r=25:d=" + d +
                          ",format=gray,geq=lum='if(lt(Y,120),if(mod(floor(N/pow(2,floor(X/"
                          "20))),2),210,70),128)',drawtext=text='%{pts\\:hms}':x=20:y=150:"
                          "fontsize=40:fontcolor=white,format=yuv420p",
                      "-f", "lavfi", "-i", "sine=frequency=440:duration=" + d, "-c:v", "libx264",
                      "-preset", "ultrafast", "-qp", "10", "-g", "25", "-c:a", "aac", "-shortest",
                      "OUT"}));
}

std::string textNamedMp3() {
  const fs::path path = folder() / "notes.mp3";
  if (!fs::exists(path)) zt::test::writeFileBytes(path, "This is not a recording.\n");
  return path.string();
}

// Keeps the first third of a proper recording and 17 bytes more: of 9000 bytes, 3017 remain. The
// beginning is therefore valid and the file just stops.
std::string truncatedMp3() {
  const fs::path path = folder() / "truncated.mp3";
  if (!fs::exists(path)) {
    const std::string bytes = zt::test::readFileBytes(toneMp3(3));
    zt::test::writeFileBytes(path, bytes.substr(0, bytes.size() / 3 + 17));
  }
  return path.string();
}

// The same seed gives the same bytes on every run. A file that exists is not written again
// whatever the seed, so another seed needs another name.
std::string noiseFile(const std::string& name, std::uint32_t seed) {
  const fs::path path = folder() / name;
  if (!fs::exists(path)) {
    std::string bytes(200000, '\0');
    std::uint32_t state = seed;
    for (char& byte : bytes) {
      // Unsigned arithmetic wraps at 32 bits, which this generator relies on. Changing its
      // constants or the length changes every noise file, and the seeds chosen in
      // noiseWithATrack() would have to be searched for anew.
      state = state * 1664525u + 1013904223u;
      // The top byte is taken because the low bits of such a generator repeat after short periods.
      byte = static_cast<char>(state >> 24);
    }
    zt::test::writeFileBytes(path, bytes);
  }
  return path.string();
}

std::string noiseNamedMp3() { return noiseFile("noise.mp3", 12345); }

std::string noiseWithATrack(const std::string& extension) {
  // The seeds whose bytes hold frame headers that libvlc's reader takes for MPEG audio.
  return noiseFile("noise-with-track" + extension, extension == ".mp3" ? 3 : 1);
}

std::string shortAdtsAac() {
  // The .aac ending makes ffmpeg write bare ADTS frames and no MP4 container.
  return make("short.aac", ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a",
                                   "aac", "OUT"}));
}

std::string plainTextFile() {
  const fs::path path = folder() / "notes.txt";
  if (!fs::exists(path)) {
    std::string text = "Notes\n";
    for (int line = 1; line <= 40; ++line)
      text += "Question " + std::to_string(line) + ": who was there, and what happened?\n";
    zt::test::writeFileBytes(path, text);
  }
  return path.string();
}

// Copies a recording to a path full of spaces, quotes, shell syntax and non-ASCII letters, to show
// that paths reach players and programs unaltered. The original extension is kept, so the type can
// still be told from the name.
std::string copyWithAwkwardPath(const std::string& file) {
  const fs::path dir =
      folder() / wxString(L"it's a \"$(touch pwned)\" dir \u2013 \u00e4\u00f6 \u65e5\u672c").utf8_string();
  fs::create_directories(dir);
  const fs::path target =
      dir / (wxString(L"-rec 'x' $HOME; `id` \u0440\u0443\u0441").utf8_string() +
             fs::path(file).extension().string());
  // The target depends only on the extension, so a later call with the same extension replaces the
  // earlier copy.
  fs::copy_file(file, target, fs::copy_options::overwrite_existing);
  return target.string();
}

// The name is used by no other helper here, so the path stays without a file.
std::string missingFile() { return (folder() / "no-such-recording.mp3").string(); }

}  // namespace zt::test::media
