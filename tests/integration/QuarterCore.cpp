#include "QuarterCore.h"

#include <csignal>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zt::test {

namespace {
// One of the cores this process may use, a different one for test processes that run
// side by side (mostly), so that their programs do not share it.
int chooseCore() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  const int count = CPU_COUNT(&allowed);
  if (count <= 0) return 0;
  int wanted = static_cast<int>(getpid()) % count;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed) && wanted-- == 0) return cpu;
  return 0;
}

bool pinTo(int core, pid_t pid) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  return sched_setaffinity(pid, sizeof set, &set) == 0;
}
}  // namespace

QuarterCore::QuarterCore() : core(chooseCore()) {
  for (std::size_t i = 0; i < kLoops; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      // Only async-signal-safe calls in the child of a threaded process.
      pinTo(core, 0);
      for (volatile unsigned long n = 0;; n = n + 1) {
      }
    }
    if (pid > 0) loops.push_back(pid);
  }
}

QuarterCore::~QuarterCore() {
  for (const pid_t pid : loops) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

void QuarterCore::startPinned(const std::function<void()>& start) {
  cpu_set_t before;
  const bool saved = sched_getaffinity(0, sizeof before, &before) == 0;
  pinTo(core, 0);
  start();
  if (saved) sched_setaffinity(0, sizeof before, &before);
}

}  // namespace zt::test
