/*
 * Starts a program with silenced streams and a changed environment, reads its memory figures and
 * children from /proc, and ends it. The pid from spawnQuietly is what the other functions work on;
 * 0 stands for no process, and endProcess returns at once for it.
 */
#include "support/BenchProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace zt::bench {

pid_t spawnQuietly(const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv) {
  std::vector<std::string> a = args;
  std::vector<char*> argv;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Both are left out here so that extraEnv alone decides them; what it does not set, the child
    // does not have.
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("HOME=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void endProcess(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // 200 polls 25 ms apart make up the five seconds; WNOHANG lets the wait end soon after the
  // process does.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ::kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

long processStatusKb(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The field is matched as a prefix of the line and the number read behind it, so it must include
  // the colon; atol skips the blanks in between.
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0) return std::atol(line.c_str() + length);
  return -1;
}

pid_t childNamed(pid_t parent, const std::string& name) {
  const std::string parentId = std::to_string(parent), comm = "(" + name + ")";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, command, state, ppid;
    // A line begins like "4711 (name) S 4700", split at blanks: a name with a blank in it does not
    // match, and Linux cuts this name to 15 characters. Entries that are not processes fail the
    // reads.
    if (stat >> pid >> command >> state >> ppid && ppid == parentId && command == comm)
      return static_cast<pid_t>(std::atol(pid.c_str()));
  }
  return 0;
}

}  // namespace zt::bench
