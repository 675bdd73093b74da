#include "core/ProcessList.h"

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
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

// An instance is a process running the same executable as this one. The kernel's link
// /proc/<pid>/exe names it whatever the command line says (a renamed link, a wrapper
// script, an argv[0] of the caller's choice). The same file (device and inode) counts,
// and so does the same path: a program file replaced by an update while an older
// instance runs shows that instance's link as "<path> (deleted)".
struct Executable {
  dev_t device = 0;
  ino_t inode = 0;
  bool known = false;
  std::string path;
};

Executable executableOf(const std::string& procEntry) {
  Executable exe;
  const std::string link = procEntry + "/exe";
  struct stat info;
  if (::stat(link.c_str(), &info) == 0) {
    exe.device = info.st_dev;
    exe.inode = info.st_ino;
    exe.known = true;
  }
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  if (length > 0) {
    exe.path.assign(buffer, static_cast<std::size_t>(length));
    static const std::string deleted = " (deleted)";
    if (exe.path.size() > deleted.size() &&
        exe.path.compare(exe.path.size() - deleted.size(), deleted.size(), deleted) == 0)
      exe.path.resize(exe.path.size() - deleted.size());
  }
  return exe;
}

bool sameExecutable(const Executable& a, const Executable& b) {
  if (a.known && b.known && a.device == b.device && a.inode == b.inode) return true;
  return !a.path.empty() && a.path == b.path;
}

class ProcProcessList : public ProcessList {
 public:
  std::vector<int> runningInstances() const override {
    std::vector<int> pids;
    const Executable self = executableOf("/proc/self");
    if (!self.known && self.path.empty()) return pids;  // unknown: this process is missing
    DIR* dir = ::opendir("/proc");
    if (!dir) return pids;
    while (const dirent* entry = ::readdir(dir)) {
      const int pid = pidFromName(entry->d_name);
      if (pid > 0 && sameExecutable(executableOf("/proc/" + std::to_string(pid)), self))
        pids.push_back(pid);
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
