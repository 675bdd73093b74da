#include "core/SafeFileReplace.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kTempMarker = ".zt-save.";
// Room left in a file name (255 bytes) for the dot, the marker, a pid and the tag.
const std::size_t kMaxTargetPart = 200;

// Taken while the library's statics are set up, before main: a temporary file modified
// earlier than this cannot belong to a save of this run. Read from the coarse clock that
// stamps file times: the fine clock runs up to a tick ahead of it, so a file written in
// the first milliseconds of a run would otherwise look older than the run.
const timespec processStart = [] {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}();

bool earlierThanStart(const timespec& t) {
  return t.tv_sec < processStart.tv_sec ||
         (t.tv_sec == processStart.tv_sec && t.tv_nsec < processStart.tv_nsec);
}

std::string errorText(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string randomTag() {
  static const char letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof letters - 2);
  std::string tag(6, 'A');
  for (char& c : tag) c = letters[pick(generator)];
  return tag;
}

bool processRuns(int pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

bool writeAllBytes(int fd, const std::string& bytes, wxString& error, int* systemError) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int cause = written < 0 ? errno : ENOSPC;
      if (systemError) *systemError = cause;
      error = wxString::Format("cannot write the new content (%s)", errorText(cause));
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string resolveSaveTarget(const std::string& path) {
  std::string current = path;
  // The kernel's own limit on links followed in one lookup.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string link(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), &link[0], link.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return current;
    link.resize(static_cast<std::size_t>(length));
    current = link[0] == '/' ? link : folderOf(current) + "/" + link;
  }
  return current;  // a loop: the rename will fail on it and report
}

std::string saveTemporaryName(const std::string& targetName, int pid, const std::string& tag) {
  std::string part = targetName.substr(0, kMaxTargetPart);
  return "." + part + kTempMarker + std::to_string(pid) + "." + tag;
}

int saveTemporaryPid(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const std::string::size_type marker = name.rfind(kTempMarker);
  if (marker == std::string::npos || marker < 1) return 0;
  std::string::size_type pos = marker + std::strlen(kTempMarker);
  long long pid = 0;
  const std::string::size_type digitsStart = pos;
  while (pos < name.size() && name[pos] >= '0' && name[pos] <= '9') {
    pid = pid * 10 + (name[pos] - '0');
    if (pid > INT_MAX) return 0;
    ++pos;
  }
  if (pos == digitsStart || name[digitsStart] == '0' || pos >= name.size() || name[pos] != '.')
    return 0;
  ++pos;
  if (name.size() - pos != 6) return 0;
  for (; pos < name.size(); ++pos) {
    const char c = name[pos];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return 0;
  }
  return static_cast<int>(pid);
}

int removeStaleSaveFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  const int self = static_cast<int>(::getpid());
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const int pid = saveTemporaryPid(entry->d_name);
    if (pid <= 0) continue;
    struct stat info;
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (!earlierThanStart(info.st_mtim)) continue;
    if (pid != self && processRuns(pid)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

namespace {

// With `exactMode` the file gets `mode` whatever existed; otherwise an existing target's
// bits are taken over and a new one gets `mode` under the umask.
bool replaceWithMode(const std::string& path, mode_t mode, bool exactMode,
                     const std::function<bool(int fd, wxString& error)>& produce,
                     wxString& error, int& systemError) {
  systemError = 0;
  if (path.empty()) {
    error = "no file name";
    return false;
  }
  const std::string target = resolveSaveTarget(path);
  const std::string folder = folderOf(target);
  removeStaleSaveFiles(folder);

  // The final permission bits from the start: an existing target keeps its own, a new
  // one gets what open() makes of the mode under the umask (never read or changed here).
  struct stat existing;
  const bool exists = !exactMode && ::stat(target.c_str(), &existing) == 0;
  if (exists) mode = existing.st_mode & 07777;

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + "/" + saveTemporaryName(nameOf(target), static_cast<int>(::getpid()),
                                            randomTag());
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    systemError = errno;
    error = wxString::Format("cannot create a temporary file beside it (%s)", errorText(errno));
    return false;
  }
  // open() applied the umask; an existing target's bits, or the exact mode asked for,
  // are set before the first byte is written.
  if (exists || exactMode) ::fchmod(fd, mode);

  bool ok = produce(fd, error);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    systemError = errno;
    error = wxString::Format("cannot write the new content (%s)", errorText(errno));
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    systemError = errno;
    error = wxString::Format("cannot close the new content (%s)", errorText(errno));
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    systemError = errno;
    error = wxString::Format("cannot put the new content in place (%s)", errorText(errno));
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

}  // namespace

bool replaceFileWith(const std::string& path, mode_t newFileMode,
                     const std::function<bool(int fd, wxString& error)>& produce,
                     wxString& error, int& systemError) {
  return replaceWithMode(path, newFileMode, false, produce, error, systemError);
}

bool replaceFileWith(const std::string& path, mode_t newFileMode,
                     const std::function<bool(int fd, wxString& error)>& produce,
                     wxString& error) {
  int systemError = 0;
  return replaceFileWith(path, newFileMode, produce, error, systemError);
}

bool replacePrivateFileWith(const std::string& path,
                            const std::function<bool(int fd, wxString& error)>& produce,
                            wxString& error, int& systemError) {
  return replaceWithMode(path, kPrivateFileMode, true, produce, error, systemError);
}

bool replacePrivateFileWith(const std::string& path,
                            const std::function<bool(int fd, wxString& error)>& produce,
                            wxString& error) {
  int systemError = 0;
  return replacePrivateFileWith(path, produce, error, systemError);
}

bool keepCopyAside(const std::string& target, const std::string& bytes, std::string& copyPath,
                   wxString& error, int* systemError) {
  char date[16];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  const std::string base = target + ".bak-" + date;
  auto fail = [&](const char* step, const std::string& candidate, int cause) {
    if (systemError) *systemError = cause;
    error = wxString::Format("cannot %s %s (%s)", step, candidate, errorText(cause));
  };

  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    const int fd =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
               kPrivateFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      fail("create", candidate, errno);
      return false;
    }
    bool ok = writeAllBytes(fd, bytes, error, systemError);
    if (ok && ::fsync(fd) != 0) {
      ok = false;
      fail("write", candidate, errno);
    }
    if (::close(fd) != 0 && ok) {
      ok = false;
      fail("close", candidate, errno);
    }
    if (!ok) {
      ::unlink(candidate.c_str());
      return false;
    }
    copyPath = candidate;
    return true;
  }
  if (systemError) *systemError = EEXIST;
  error = "no free name for the copy";
  return false;
}
