// A machine short of CPU, made repeatable: busy-loop processes pinned to one core, beside
// which a ProgramRun is pinned (ProgramRun's `core`), so the program gets a known share of
// that core whatever else the machine does. The loops end with the object.
#pragma once

#include <sys/types.h>
#include <vector>

namespace zt::test {

class CpuShortage {
 public:
  // `busyLoops` loops on one of the cores this process may use: a program pinned there
  // gets 1 / (busyLoops + 1) of it.
  explicit CpuShortage(int busyLoops = 3);
  ~CpuShortage();
  CpuShortage(const CpuShortage&) = delete;
  CpuShortage& operator=(const CpuShortage&) = delete;

  // The core to pin the program to.
  int core() const { return chosenCore; }

 private:
  int chosenCore = 0;
  std::vector<pid_t> loops;
};

}  // namespace zt::test
