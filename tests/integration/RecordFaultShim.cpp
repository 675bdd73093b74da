// Preloaded into a program run (LD_PRELOAD) to count the calls the program makes on its
// own records, or to make exactly one of them fail, as a failing disk does once: the calls
// on the records in the settings folder ("prefs.pref", "hotkeys.pref", the media
// associations and the temporary files of their saves, the autosave folder with its
// copies and lock files), by kind:
//   stat lstat fstat open listing write fsync rename unlink
// (stat, lstat and fstat in every form; open and openat; a listing is opendir or the open
// of a folder, as the C++ library's directory iterator makes it; write and
// fsync on a descriptor opened below the folder; rename with either path below it; unlink
// and remove). Only while the file named by ZT_FAULT_ARMED exists are calls counted:
//   ZT_FAULT_DIR     the settings folder
//   ZT_FAULT_KIND    the kind to fail; ZT_FAULT_AT n: its n-th call counted fails with EIO
//   ZT_FAULT_PERSIST any value: that call and every later one of its kind fail, as a
//                    disk that stays broken does
//   ZT_FAULT_COUNTS  a file rewritten after every counted call: "kind count" lines
//   ZT_FAULT_MARK    a file created when the call failed
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

enum Kind { STAT, LSTAT, FSTAT, OPEN, LISTING, WRITE, FSYNC, RENAME, UNLINK, KINDS };
const char* const kKindNames[KINDS] = {"stat",    "lstat", "fstat",  "open",  "listing",
                                       "write",   "fsync", "rename", "unlink"};

constexpr int kMaxFd = 65536;
std::atomic<bool> ownFd[kMaxFd];
std::atomic<long> counts[KINDS];
std::mutex reportLock;
thread_local bool inside = false;  // the shim's own calls are not the program's

const char* folder() {
  static const char* dir = std::getenv("ZT_FAULT_DIR");
  return dir;
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The records: the autosave folder and all in it, and the settings files with the
// temporary files of their saves.
bool isOwn(const char* path) {
  const char* dir = folder();
  if (!dir || !path) return false;
  const std::size_t n = std::strlen(dir);
  if (std::strncmp(path, dir, n) != 0 || path[n] != '/') return false;
  const char* rest = path + n + 1;
  if (std::strcmp(rest, "autosave") == 0 || startsWith(rest, "autosave/")) return true;
  if (std::strchr(rest, '/')) return false;
  for (const char* name : {"prefs.pref", "hotkeys.pref", "transcript-media.assoc", ".prefs.pref.",
                           ".hotkeys.pref.", ".transcript-media.assoc."})
    if (startsWith(rest, name)) return true;
  return false;
}

bool isOwnFd(int fd) { return fd >= 0 && fd < kMaxFd && ownFd[fd].load(); }

bool armed() {
  const char* arm = std::getenv("ZT_FAULT_ARMED");
  if (!arm) return false;
  struct stat st;
  return syscall(SYS_newfstatat, AT_FDCWD, arm, &st, 0) == 0;
}

// Raw system calls only: the report must not count itself.
void report() {
  const char* file = std::getenv("ZT_FAULT_COUNTS");
  if (!file) return;
  char text[512];
  int length = 0;
  for (int k = 0; k < KINDS; ++k)
    length += std::snprintf(text + length, sizeof text - length, "%s %ld\n", kKindNames[k],
                            counts[k].load());
  const int fd = static_cast<int>(
      syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fd < 0) return;
  (void)!syscall(SYS_write, fd, text, static_cast<size_t>(length));
  syscall(SYS_close, fd);
}

// Counts a call of the program on its records; true when this one is to fail.
bool fails(Kind kind) {
  if (inside || !armed()) return false;
  inside = true;
  bool fail = false;
  {
    std::lock_guard<std::mutex> lock(reportLock);
    const long n = ++counts[kind];
    const char* which = std::getenv("ZT_FAULT_KIND");
    const char* at = std::getenv("ZT_FAULT_AT");
    const long first = at ? std::strtol(at, nullptr, 10) : 0;
    fail = which && first > 0 && std::strcmp(which, kKindNames[kind]) == 0 &&
           (n == first || (n > first && std::getenv("ZT_FAULT_PERSIST")));
    report();
    if (fail) {
      if (const char* mark = std::getenv("ZT_FAULT_MARK")) {
        const int fd = static_cast<int>(
            syscall(SYS_openat, AT_FDCWD, mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        if (fd >= 0) syscall(SYS_close, fd);
      }
    }
  }
  inside = false;
  if (fail) errno = EIO;
  return fail;
}

int noteOpened(int fd, const char* path) {
  if (fd >= 0 && fd < kMaxFd) ownFd[fd] = isOwn(path);
  return fd;
}

mode_t modeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

}  // namespace

extern "C" {

#define ZT_STAT_FORM(name, type, Kind)                                            \
  int name(const char* path, struct type* buffer) {                              \
    static const auto next = real<int (*)(const char*, struct type*)>(#name);   \
    if (isOwn(path) && fails(Kind)) return -1;                                   \
    return next(path, buffer);                                                   \
  }
ZT_STAT_FORM(stat, stat, STAT)
ZT_STAT_FORM(stat64, stat64, STAT)
ZT_STAT_FORM(lstat, stat, LSTAT)
ZT_STAT_FORM(lstat64, stat64, LSTAT)
#undef ZT_STAT_FORM

int fstat(int fd, struct stat* buffer) {
  static const auto next = real<int (*)(int, struct stat*)>("fstat");
  if (isOwnFd(fd) && fails(FSTAT)) return -1;
  return next(fd, buffer);
}
int fstat64(int fd, struct stat64* buffer) {
  static const auto next = real<int (*)(int, struct stat64*)>("fstat64");
  if (isOwnFd(fd) && fails(FSTAT)) return -1;
  return next(fd, buffer);
}
int fstatat(int dirfd, const char* path, struct stat* buffer, int flags) {
  static const auto next = real<int (*)(int, const char*, struct stat*, int)>("fstatat");
  if (isOwn(path) && fails(flags & AT_SYMLINK_NOFOLLOW ? LSTAT : STAT)) return -1;
  return next(dirfd, path, buffer, flags);
}
int fstatat64(int dirfd, const char* path, struct stat64* buffer, int flags) {
  static const auto next = real<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
  if (isOwn(path) && fails(flags & AT_SYMLINK_NOFOLLOW ? LSTAT : STAT)) return -1;
  return next(dirfd, path, buffer, flags);
}

#define ZT_OPEN_FORM(name)                                                      \
  int name(const char* path, int flags, ...) {                                 \
    static const auto next = real<int (*)(const char*, int, ...)>(#name);     \
    va_list args;                                                              \
    va_start(args, flags);                                                     \
    const mode_t mode = modeOf(flags, args);                                   \
    va_end(args);                                                              \
    if (isOwn(path) && fails(flags & O_DIRECTORY ? LISTING : OPEN)) return -1;  \
    return noteOpened(next(path, flags, mode), path);                          \
  }
ZT_OPEN_FORM(open)
ZT_OPEN_FORM(open64)
#undef ZT_OPEN_FORM

#define ZT_OPENAT_FORM(name)                                                    \
  int name(int dirfd, const char* path, int flags, ...) {                      \
    static const auto next = real<int (*)(int, const char*, int, ...)>(#name); \
    va_list args;                                                              \
    va_start(args, flags);                                                     \
    const mode_t mode = modeOf(flags, args);                                   \
    va_end(args);                                                              \
    if (isOwn(path) && fails(flags & O_DIRECTORY ? LISTING : OPEN)) return -1;  \
    return noteOpened(next(dirfd, path, flags, mode), path);                   \
  }
ZT_OPENAT_FORM(openat)
ZT_OPENAT_FORM(openat64)
#undef ZT_OPENAT_FORM

int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }

FILE* fopen(const char* path, const char* mode) {
  static const auto next = real<FILE* (*)(const char*, const char*)>("fopen");
  if (isOwn(path) && fails(OPEN)) return nullptr;
  FILE* file = next(path, mode);
  if (file) noteOpened(fileno(file), path);
  return file;
}
FILE* fopen64(const char* path, const char* mode) {
  static const auto next = real<FILE* (*)(const char*, const char*)>("fopen64");
  if (isOwn(path) && fails(OPEN)) return nullptr;
  FILE* file = next(path, mode);
  if (file) noteOpened(fileno(file), path);
  return file;
}

int close(int fd) {
  static const auto next = real<int (*)(int)>("close");
  if (fd >= 0 && fd < kMaxFd) ownFd[fd] = false;
  return next(fd);
}

DIR* opendir(const char* path) {
  static const auto next = real<DIR* (*)(const char*)>("opendir");
  if (isOwn(path) && fails(LISTING)) return nullptr;
  return next(path);
}

ssize_t write(int fd, const void* data, size_t size) {
  static const auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
  if (isOwnFd(fd) && fails(WRITE)) return -1;
  return next(fd, data, size);
}

int fsync(int fd) {
  static const auto next = real<int (*)(int)>("fsync");
  if (isOwnFd(fd) && fails(FSYNC)) return -1;
  return next(fd);
}
int fdatasync(int fd) {
  static const auto next = real<int (*)(int)>("fdatasync");
  if (isOwnFd(fd) && fails(FSYNC)) return -1;
  return next(fd);
}

int rename(const char* from, const char* to) {
  static const auto next = real<int (*)(const char*, const char*)>("rename");
  if ((isOwn(from) || isOwn(to)) && fails(RENAME)) return -1;
  return next(from, to);
}

int unlink(const char* path) {
  static const auto next = real<int (*)(const char*)>("unlink");
  if (isOwn(path) && fails(UNLINK)) return -1;
  return next(path);
}
int remove(const char* path) {
  static const auto next = real<int (*)(const char*)>("remove");
  if (isOwn(path) && fails(UNLINK)) return -1;
  return next(path);
}

}  // extern "C"
