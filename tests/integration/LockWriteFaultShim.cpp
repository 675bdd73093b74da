// Preloaded into a program run (LD_PRELOAD) to make the updates of its crash record fail,
// or to end the program at one of them, at moments the test chooses. Only rename() onto a
// file whose name ends in ".lock" is touched (the last step of every lock-file write), and
// only while the file named by ZT_LOCK_FAULT_ARMED exists (the test creates it):
//   ZT_LOCK_FAULT_FAIL     any value: each such rename fails with EIO; the old file stays
//   ZT_LOCK_FAULT_KILL_AT  n: the n-th such rename ends the process with SIGKILL instead
//   ZT_LOCK_FAULT_MARK     a file to which a line is added for each rename failed or killed
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
using RenameFunction = int (*)(const char*, const char*);

bool endsInLock(const char* path) {
  const std::size_t n = std::strlen(path);
  return n > 5 && std::strcmp(path + n - 5, ".lock") == 0;
}

bool armed() {
  const char* arm = std::getenv("ZT_LOCK_FAULT_ARMED");
  return arm && ::access(arm, F_OK) == 0;
}

void mark(const char* what) {
  const char* file = std::getenv("ZT_LOCK_FAULT_MARK");
  if (!file) return;
  const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  (void)!::write(fd, what, std::strlen(what));
  ::close(fd);
}

long renames = 0;  // counted while armed; the program renames on its user-interface thread
}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto realRename = reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
  if (to && endsInLock(to) && armed()) {
    ++renames;
    const char* killAt = std::getenv("ZT_LOCK_FAULT_KILL_AT");
    if (killAt && std::strtol(killAt, nullptr, 10) == renames) {
      mark("killed\n");
      ::kill(::getpid(), SIGKILL);
    }
    if (std::getenv("ZT_LOCK_FAULT_FAIL")) {
      mark("failed\n");
      errno = EIO;
      return -1;
    }
  }
  return realRename(from, to);
}
