// Starting and ending whole programs from benchmarks that measure them from outside
// (start-up, memory): an argument vector, never a shell line; stdin from /dev/null and
// the output dropped; DISPLAY and HOME taken from `extraEnv` instead of the benchmark's.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace zt::bench {

// The started process's id, 0 when it could not be started. args[0] is a path.
pid_t spawnQuietly(const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnv);

// SIGTERM, then SIGKILL after five seconds; reaps the process.
void endProcess(pid_t pid);

// A field of /proc/<pid>/status in kB (for instance "VmRSS:"), -1 when the process is gone.
long processStatusKb(pid_t pid, const char* field);

// A child of `parent` running the program `name` (as /proc shows its command), 0 without one.
pid_t childNamed(pid_t parent, const std::string& name);

}  // namespace zt::bench
