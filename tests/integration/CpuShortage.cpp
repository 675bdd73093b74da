#include "CpuShortage.h"

#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zt::test {

namespace {
// One of the allowed cores, chosen by the process id: tests run side by side then mostly
// starve different cores, and each run still chooses the same way.
int chooseCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  const int count = CPU_COUNT(&allowed);
  if (count == 0) return 0;
  int wanted = static_cast<int>(getpid()) % count;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed) && wanted-- == 0) return cpu;
  return 0;
}
}  // namespace

CpuShortage::CpuShortage(int busyLoops) : chosenCore(chooseCore()) {
  for (int i = 0; i < busyLoops; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(chosenCore, &one);
      sched_setaffinity(0, sizeof one, &one);
      // Ends with the test process, should it die before the destructor.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() == 1) _exit(0);
      for (volatile unsigned long spin = 0;; spin = spin + 1) {
      }
    }
    if (pid > 0) loops.push_back(pid);
  }
}

CpuShortage::~CpuShortage() {
  for (pid_t pid : loops) kill(pid, SIGKILL);
  for (pid_t pid : loops) waitpid(pid, nullptr, 0);
}

}  // namespace zt::test
