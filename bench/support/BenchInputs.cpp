/*
 * Runs the generator scripts as child processes and hands back the path of the file they were told
 * to write, or an empty string when the script did not exit with 0. Paths are built on
 * benchTempDir(), whose first call creates the folder and registers its removal at exit. Results
 * are reused within the process through a function-local static, a test for the file on disk, or a
 * map.
 */
#include "support/BenchInputs.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace zt::bench {
namespace {
// The arguments are taken by value because posix_spawnp wants writable char pointers; these point
// into args, which lives until the child has been waited for. A child ended by a signal counts as
// a failure, like a non-zero exit code.
bool runTool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void removeTemp() {
  std::error_code ec;
  std::filesystem::remove_all(benchTempDir(), ec);
}
}  // namespace

const std::string& benchTempDir() {
  // Never destroyed, so the exit handler that removes the folder can still read it.
  static const std::string* dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-bench-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so pattern holds the finished
    // path afterwards.
    if (!mkdtemp(pattern.data())) pattern.clear();
    auto* made = new std::string(pattern);
    if (!made->empty()) std::atexit(removeTemp);
    return made;
  }();
  return *dir;
}

const std::string& threeHourTranscript() {
  static const std::string path = [] {
    std::string out = benchTempDir() + "/transcript.txt";
    return runTool({"python3", std::string(ZT_BENCH_INPUTS_DIR) + "/make-transcript.py", out})
               ? out
               : std::string();
  }();
  return path;
}

std::string transcriptOfHours(int hours) {
  const std::string out = benchTempDir() + "/transcript-" + std::to_string(hours) + "h.txt";
  if (std::filesystem::exists(out)) return out;
  return runTool({"python3", std::string(ZT_BENCH_INPUTS_DIR) + "/make-transcript.py", out,
                  "--hours", std::to_string(hours)})
             ? out
             : std::string();
}

std::string wordProcessorRtf(int megabytes) {
  const std::string out = benchTempDir() + "/wordprocessor-" + std::to_string(megabytes) + "mb.rtf";
  if (std::filesystem::exists(out)) return out;
  return runTool({"python3", std::string(ZT_BENCH_INPUTS_DIR) + "/make-wordprocessor-rtf.py",
                  out, "--mb", std::to_string(megabytes)})
             ? out
             : std::string();
}

std::string recording(const std::string& extension, int minutes) {
  static std::map<std::string, std::string> made;
  std::string key = extension + "/" + std::to_string(minutes);
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  std::string out = benchTempDir() + "/recording-" + std::to_string(minutes) + "." + extension;
  bool ok = runTool({"bash", std::string(ZT_BENCH_INPUTS_DIR) + "/make-recording.sh", out,
                     std::to_string(minutes)});
  // A failure is stored too, as an empty path under a key such as "mp3/60", so the script runs
  // once per key.
  return made[key] = ok ? out : std::string();
}

}  // namespace zt::bench
