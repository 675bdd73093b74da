// Preloaded into a program run (LD_PRELOAD) to make the reads of one file fail or drag, as
// a failing USB stick or a network share that hangs does. Only read() of that file is
// touched, recognised by device and inode:
//   ZT_READ_FAULT_PATH     the file
//   ZT_READ_FAULT_FAIL_AT  n: the n-th read of it fails with EIO (the later ones work)
//   ZT_READ_FAULT_DELAY_MS each read of it first waits this long, also across signals
//   ZT_READ_FAULT_MARK     a file created when the first read of it begins
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using ReadFunction = ssize_t (*)(int, void*, size_t);

struct Fault {
  bool active = false;
  dev_t device = 0;
  ino_t inode = 0;
  long failAt = 0;
  long delayMs = 0;
  const char* mark = nullptr;
  ReadFunction realRead = nullptr;
  std::atomic<long> reads{0};
};
Fault fault;

long number(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::strtol(value, nullptr, 10) : 0;
}

__attribute__((constructor)) void setUp() {
  const char* path = std::getenv("ZT_READ_FAULT_PATH");
  struct stat target {};
  if (!path || stat(path, &target) != 0) return;
  fault.device = target.st_dev;
  fault.inode = target.st_ino;
  fault.failAt = number("ZT_READ_FAULT_FAIL_AT");
  fault.delayMs = number("ZT_READ_FAULT_DELAY_MS");
  fault.mark = std::getenv("ZT_READ_FAULT_MARK");
  fault.active = true;
}

bool isTarget(int fd) {
  struct stat opened {};
  return fault.active && fstat(fd, &opened) == 0 && opened.st_dev == fault.device &&
         opened.st_ino == fault.inode;
}

// The whole delay, whatever signals the program handles meanwhile.
void sleepFor(long ms) {
  timespec left{ms / 1000, (ms % 1000) * 1000000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}
}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  // Another library's constructor may read before this one's ran.
  if (!fault.realRead) fault.realRead = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  if (isTarget(fd)) {
    const long n = ++fault.reads;
    if (n == 1 && fault.mark) close(open(fault.mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    if (fault.delayMs > 0) sleepFor(fault.delayMs);
    if (n == fault.failAt) {
      errno = EIO;
      return -1;
    }
  }
  return fault.realRead(fd, buffer, count);
}
