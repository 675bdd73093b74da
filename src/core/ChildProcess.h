// One external program started from an argument vector (never through a shell): stdin
// from /dev/null, stdout (and stderr, unless discarded) in one pipe that the owner reads.
// The program is looked up in PATH. kill() may be called from another thread than the one
// that reads and waits; it signals only this child, and only while it has not been
// reaped, so a recycled process id is never hit. Used by the ffmpeg waveform generator,
// the update installer (tar), the distribution probe (lsb_release) and the mail hand-over.
#pragma once

#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
 public:
  // What the pipe carries: standard and error output merged, standard output alone (the
  // error output goes to /dev/null, for callers that parse the output), or nothing (both
  // to /dev/null, for programs that may outlive the reader).
  enum class Output { Merged, StandardOnly, None };

  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Kills and reaps a child that still runs (unless detached), closes the pipe.
  ~ChildProcess();

  // Starts the program argv[0] with the arguments; false when it cannot be started
  // (for instance not found in PATH).
  bool start(const std::vector<std::string>& argv,
             Output output = Output::Merged);
  // Reads the output; 0 at its end, -1 on error.
  long read(char* buffer, std::size_t size);
  // As read(), but waits at most timeoutMs for output to arrive; kTimedOut when none did.
  static constexpr long kTimedOut = -2;
  long readWithin(char* buffer, std::size_t size, int timeoutMs);
  // Reads the whole remaining output.
  std::string readAll();
  // Ends the child with SIGKILL when it still runs. Thread-safe.
  void kill();
  // Waits for the child to end and reaps it; its wait status, or -1 without a child.
  int wait();
  // Waits at most timeoutMs for the child to end; true (with its wait status, the child
  // reaped) when it did, false while it still runs.
  bool waitWithin(int timeoutMs, int& status);
  // Lets a running child go on after this object is gone: the pipe is closed and a
  // detached thread reaps the child when it ends.
  void detach();
  pid_t pid() const { return childPid; }

 private:
  void closePipe();

  std::mutex pidMutex;  // orders kill() against reaping
  pid_t childPid = -1;
  bool reaped = true;
  int outputFd = -1;
};
