#include "core/ProcessList.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
// A /proc entry that is a process: a positive decimal number.
int pidFromName(const char* name) {
  if (!*name || *name == '0') return 0;
  long value = 0;
  for (const char* p = name; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
    value = value * 10 + (*p - '0');
    if (value > 0x7fffffff) return 0;
  }
  return static_cast<int>(value);
}

// /proc/<pid>/cmdline: the arguments, each ended by a NUL; empty for kernel threads.
// Bounded: the name is searched in the first few kilobytes only.
bool commandLineNamesProgram(int pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/cmdline";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[8192];
  std::string text;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() >= 65536) break;
  }
  ::close(fd);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find("zettora") != std::string::npos;
}

class ProcProcessList : public ProcessList {
 public:
  std::vector<int> runningInstances() const override {
    std::vector<int> pids;
    DIR* dir = ::opendir("/proc");
    if (!dir) return pids;
    while (const dirent* entry = ::readdir(dir)) {
      const int pid = pidFromName(entry->d_name);
      if (pid > 0 && commandLineNamesProgram(pid)) pids.push_back(pid);
    }
    ::closedir(dir);
    std::sort(pids.begin(), pids.end());
    return pids;
  }
};

const ProcessList* installed = nullptr;
}  // namespace

const ProcessList& ProcessList::current() {
  static const ProcProcessList proc;
  return installed ? *installed : proc;
}

void ProcessList::install(const ProcessList* list) { installed = list; }
