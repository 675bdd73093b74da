// A program under test that gets a quarter of one core: three busy-loop processes pinned
// to one core beside it (as `taskset -c N`), and the program started pinned there too (a
// process inherits the core mask of the thread that starts it, and its threads inherit it
// in turn).
#pragma once

#include <functional>
#include <sys/types.h>
#include <vector>

namespace zt::test {

class QuarterCore {
 public:
  // Starts the busy loops; they end with the object.
  QuarterCore();
  ~QuarterCore();
  QuarterCore(const QuarterCore&) = delete;
  QuarterCore& operator=(const QuarterCore&) = delete;

  // Runs `start` on the calling thread pinned to the core, then gives the thread its cores
  // back: a program `start` spawns runs on that core alone.
  void startPinned(const std::function<void()>& start);
  // Whether the loops run.
  bool running() const { return loops.size() == kLoops; }

 private:
  static constexpr std::size_t kLoops = 3;
  const int core;
  std::vector<pid_t> loops;
};

}  // namespace zt::test
