/*
 * Runs a program through posix_spawnp and hands its output back over a pipe. start() closes the
 * parent's copy of the write end, so reading meets the end once no process holds that end any
 * more. The owner then reads and finishes with wait(), waitWithin() or detach(). These three set
 * reaped under pidMutex, the lock that kill() takes before it signals, so an id already given up
 * is not signalled.
 */
#include "core/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Killing first keeps wait() from blocking on a child that would run on. After detach() or an
// earlier reaping both calls return at once.
ChildProcess::~ChildProcess() {
  kill();
  wait();
  closePipe();
}

bool ChildProcess::start(const std::vector<std::string>& argv, Output output) {
  // One object serves one child: childPid keeps its value after reaping, so only a failed start
  // can be repeated.
  if (argv.empty() || childPid != -1) return false;
  int fds[2];
  // Close-on-exec, so that programs started by other threads meanwhile do not inherit
  // the write end and keep the pipe open after this child has ended.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output == Output::None)
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  if (output == Output::Merged)
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  // Blocked and ignored signals are inherited across exec, so the child gets an empty mask and
  // default handling of these three.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[1]);
  if (error != 0) {
    ::close(fds[0]);
    return false;
  }
  std::lock_guard<std::mutex> lock(pidMutex);
  childPid = pid;
  reaped = false;
  outputFd = fds[0];
  return true;
}

long ChildProcess::read(char* buffer, std::size_t size) {
  if (outputFd < 0) return 0;
  for (;;) {
    const ssize_t n = ::read(outputFd, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

long ChildProcess::readWithin(char* buffer, std::size_t size, int timeoutMs) {
  if (outputFd < 0) return 0;
  pollfd fd{outputFd, POLLIN, 0};
  int ready;
  while ((ready = ::poll(&fd, 1, timeoutMs)) < 0 && errno == EINTR) {
  }
  // A closed write end also wakes poll, so the end of output comes back as 0 from read(), not as a
  // timeout.
  if (ready == 0) return kTimedOut;
  return read(buffer, size);
}

std::string ChildProcess::readAll() {
  std::string output;
  char buffer[4096];
  long n;
  while ((n = read(buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
  return output;
}

void ChildProcess::kill() {
  std::lock_guard<std::mutex> lock(pidMutex);
  if (childPid > 0 && !reaped) ::kill(childPid, SIGKILL);
}

int ChildProcess::wait() {
  if (childPid <= 0 || reaped) return -1;
  // Wait for the end without reaping: until reaped, the id stays ours and kill() from
  // another thread cannot reach a stranger.
  siginfo_t info;
  while (::waitid(P_PID, static_cast<id_t>(childPid), &info, WEXITED | WNOWAIT) != 0 &&
         errno == EINTR) {
  }
  std::lock_guard<std::mutex> lock(pidMutex);
  int status = -1;
  while (::waitpid(childPid, &status, 0) < 0 && errno == EINTR) {
  }
  reaped = true;
  return status;
}

bool ChildProcess::waitWithin(int timeoutMs, int& status) {
  if (childPid <= 0 || reaped) return false;
  // Short naps: the child is not ours to be told about (no SIGCHLD handler here).
  for (int waited = 0;; waited += 10) {
    int st = 0;
    pid_t r;
    {
      // Held for one check only, so kill() from another thread can get in during the naps.
      std::lock_guard<std::mutex> lock(pidMutex);
      while ((r = ::waitpid(childPid, &st, WNOHANG)) < 0 && errno == EINTR) {
      }
      if (r == childPid) {
        reaped = true;
        status = st;
        return true;
      }
      if (r < 0) {  // not our child any more (reaped elsewhere)
        reaped = true;
        status = -1;
        return true;
      }
    }
    // Tested after the check, so a timeout of 0 still looks once. With 25 the checks come at 0,
    // 10, 20 and 30, then it gives up.
    if (waited >= timeoutMs) return false;
    ::usleep(10 * 1000);
  }
}

// Setting reaped makes the destructor's kill() and wait() do nothing, which leaves the child
// running. The thread captures a copy of the id because this object may be gone before the child
// ends.
void ChildProcess::detach() {
  closePipe();
  std::lock_guard<std::mutex> lock(pidMutex);
  if (childPid <= 0 || reaped) return;
  const pid_t pid = childPid;
  reaped = true;  // from here on the thread below owns the id
  std::thread([pid] {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

void ChildProcess::closePipe() {
  if (outputFd >= 0) ::close(outputFd);
  // With -1 a second close does nothing and later reads return 0.
  outputFd = -1;
}

