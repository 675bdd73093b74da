#include "core/CrashGuard.h"

#include "core/TextConversionsUtf8.h"

#include "core/NullDeleter.h"
#include "core/ProcessList.h"
#include "core/SafeFileReplace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/string.h>

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxLockFileBytes = 1 << 20;
constexpr const char* kLineFeedReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool containsPid(const std::vector<int>& pids, int pid) {
  return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// Leading decimal number: white space, an optional sign, digits up to the first other
// character; 0 when there is none; clamped to the range of long.
long leadingLong(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned long long magnitude = 0;
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(LONG_MAX) + 1 : LONG_MAX;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
    if (magnitude > limit) {
      magnitude = limit;
      break;
    }
  }
  if (!negative) return static_cast<long>(magnitude);
  return magnitude == limit ? LONG_MIN : -static_cast<long>(magnitude);
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

enum class FileKind { Regular, Other, Unknown };

// Whether the entry is a regular file (not a link, folder, pipe or device, nor gone), with
// its modification time in nanoseconds; Unknown (errno set) when it could not be asked.
FileKind regularFileTime(const fs::path& file, long long& mtimeNs) {
  struct stat st;
  if (::lstat(file.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileKind::Other : FileKind::Unknown;
  if (!S_ISREG(st.st_mode)) return FileKind::Other;
  mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return FileKind::Regular;
}

constexpr long long kNsPerSecond = 1000000000LL;
}  // namespace

CrashGuard* CrashGuard::getInstance() {
  // Never destroyed: exit handling may still ask for it late in the shutdown.
  static CrashGuard* guard = new CrashGuard(static_cast<int>(::getpid()));
  return guard;
}

std::shared_ptr<CrashGuard> CrashGuard::getShPtr() {
  static const std::shared_ptr<CrashGuard> ptr(getInstance(), NullDeleter());
  return ptr;
}

CrashGuard::CrashGuard(int pid) : pid_(pid) {}

bool CrashGuard::setLockDirectoryWX(const wxString& dir) {
  const wxCharBuffer narrow = dir.fn_str();
  if (!narrow.data() || !*narrow.data()) return false;
  const fs::path path(narrow.data());
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (::access(path.c_str(), R_OK | W_OK | X_OK) != 0) return false;
  return setLockDirectory(path);
}

bool CrashGuard::setLockDirectory(const fs::path& dir) {
  removeLockFile();
  lockDirectory_ = dir;
  wroteOwnFile_ = false;
  record_.clear();
  faults_.clear();
  listingFailed_ = false;
  writePending_ = false;
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir, ec);
}

bool CrashGuard::moveLockDirectory(const fs::path& dir) {
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return false;
  if (!lockDirectory_.empty() && fs::equivalent(dir, lockDirectory_, ec)) return true;
  if (lockDirectory_.empty() || record_.empty()) {
    lockDirectory_ = dir;
    wroteOwnFile_ = false;
    faults_.clear();
    listingFailed_ = false;
    return true;
  }
  const fs::path oldDirectory = lockDirectory_;
  const fs::path oldFile = getLockFile();
  const bool oldFileOurs = wroteOwnFile_;
  lockDirectory_ = dir;
  wroteOwnFile_ = false;
  if (!writeMap(record_)) {
    lockDirectory_ = oldDirectory;
    wroteOwnFile_ = oldFileOurs;
    return false;
  }
  faults_.clear();
  listingFailed_ = false;
  writePending_ = false;
  if (oldFileOurs) ::unlink(oldFile.c_str());
  return true;
}

fs::path CrashGuard::getLockFile() const {
  if (lockDirectory_.empty()) return {};
  return lockDirectory_ / (std::to_string(pid_) + ".lock");
}

bool CrashGuard::removeLockFile() {
  if (lockDirectory_.empty() || !wroteOwnFile_) return true;
  // A file that could not be deleted is still ours: a later removal tries again.
  if (::unlink(getLockFile().c_str()) != 0 && errno != ENOENT) return false;
  wroteOwnFile_ = false;
  return true;
}

bool CrashGuard::write(const std::string& key, const std::string& value) {
  return write(Entries{{key, value}});
}

bool CrashGuard::write(const Entries& changes) {
  if (lockDirectory_.empty()) return false;
  for (const auto& change : changes)
    if (!isUsableKey(change.first)) return false;
  // The record is ours alone: a file of our name that we did not write belongs to an
  // earlier process with the same pid, and what our own file holds we know already.
  for (const auto& [key, value] : changes) record_[key] = value;
  return writeRecord();
}

bool CrashGuard::retryWrite() {
  if (!writePending_) return true;
  return writeRecord();
}

bool CrashGuard::writeRecord() {
  writePending_ = !writeMap(record_);
  if (writePending_ && writeFailureHook_) writeFailureHook_();
  return !writePending_;
}

bool CrashGuard::write(const std::string& key, long value) {
  return write(key, std::to_string(value));
}

std::string CrashGuard::read(const std::string& key, const fs::path& file) {
  const Entries entries = readMap(file);
  auto it = entries.find(key);
  return it == entries.end() ? std::string() : it->second;
}

std::string CrashGuard::read(const std::string& key) const {
  auto it = record_.find(key);
  return it == record_.end() ? std::string() : it->second;
}

CrashGuard::Entries CrashGuard::readMap(const fs::path& file, int* error) {
  if (error) *error = 0;
  if (file.empty()) return {};
  // Non-blocking so that a pipe of that name cannot hang start-up; no links followed.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    // Absent, or a link or a path through a file: no lock file to read, not a failure.
    if (error && errno != ENOENT && errno != ENOTDIR && errno != ELOOP) *error = errno;
    return {};
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // Not knowing what the file is, is not knowing that it holds no record.
    if (error) *error = errno;
    ::close(fd);
    return {};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {};
  }
  // A failed read is not the end of the file: what came before it is not the record.
  std::string text;
  char buffer[16384];
  while (text.size() < kMaxLockFileBytes) {
    const ssize_t n =
        ::read(fd, buffer, std::min(sizeof buffer, kMaxLockFileBytes - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = errno;
      ::close(fd);
      return {};
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return parseMap(text);
}

CrashGuard::Entries CrashGuard::parseMap(const std::string& text) {
  Entries entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::size_t eq = text.find('=', start);
    if (eq < end)
      entries[text.substr(start, eq - start)] = text.substr(eq + 1, end - eq - 1);
    start = end + 1;
  }
  return entries;
}

bool CrashGuard::isUsableKey(const std::string& key) {
  return !key.empty() && key.find_first_of("=\n") == std::string::npos;
}

std::string CrashGuard::formatMap(const Entries& entries) {
  std::string out;
  for (const auto& [key, value] : entries) {
    if (!isUsableKey(key)) continue;
    out += key;
    out += '=';
    for (char c : value) {
      if (c == '\n')
        out += kLineFeedReplacement;
      else
        out += c;
    }
    out += '\n';
  }
  return out;
}

bool CrashGuard::writeMap(const Entries& entries) {
  if (lockDirectory_.empty()) return false;
  const std::string text = formatMap(entries);
  const fs::path target = getLockFile();
  // Named like every other temporary file of a save, so that the housekeeping that
  // removes those of interrupted saves (a crash between the write and the rename) also
  // removes this one; the tag is fixed, as only this process writes this file.
  const fs::path temp =
      lockDirectory_ / saveTemporaryName(target.filename().string(), pid_, "LOCKFL");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                        kPrivateFileMode);
  if (fd < 0) {
    writeError_ = errno;
    return false;
  }
  // A temporary file left by an interrupted write keeps its bits through open().
  ::fchmod(fd, kPrivateFileMode);
  int error = 0;
  if (!writeAll(fd, text) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    writeError_ = error;
    ::unlink(temp.c_str());
    return false;
  }
  wroteOwnFile_ = true;
  return true;
}

std::vector<int> CrashGuard::getRunningPids() {
  return ProcessList::current().runningInstances();
}

int CrashGuard::lockFilePid(const std::string& name) {
  static const std::string suffix = ".lock";
  if (name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::size_t digits = name.size() - suffix.size();
  if (name[0] == '0') return 0;
  long long value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = name[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return 0;
  }
  return static_cast<int>(value);
}

bool CrashGuard::isOrphan(int filePid, const std::vector<int>& pids) const {
  if (!containsPid(pids, pid_)) return false;  // the list is unknown
  if (filePid == pid_) return !wroteOwnFile_;
  return !containsPid(pids, filePid);
}

void CrashGuard::noteFault(const fs::path& path, int error) const {
  for (Fault& fault : faults_)
    if (fault.path == path) return;
  faults_.push_back({path, error});
}

std::vector<CrashGuard::Orphan> CrashGuard::orphans(const std::vector<int>& pids) const {
  std::vector<Orphan> result;
  if (lockDirectory_.empty()) return result;
  std::error_code ec;
  fs::directory_iterator it(lockDirectory_, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const int filePid = lockFilePid(it->path().filename().string());
    if (filePid <= 0 || !isOrphan(filePid, pids)) continue;
    long long mtimeNs = 0;
    const FileKind kind = regularFileTime(it->path(), mtimeNs);
    if (kind == FileKind::Unknown) noteFault(it->path(), errno);
    if (kind == FileKind::Regular) result.push_back({it->path(), mtimeNs});
  }
  if (ec) {
    listingFailed_ = true;
    noteFault(lockDirectory_, ec.value());
  }
  return result;
}

fs::path CrashGuard::getNewestOrphanedLockFile(std::vector<int> pids) const {
  fs::path newest;
  long long newestTime = 0;
  for (const Orphan& orphan : orphans(pids)) {
    // Whole seconds, as earlier versions compared them: a tie goes to the first listed.
    const long long seconds = orphan.mtimeNs / kNsPerSecond;
    if (seconds > newestTime) {
      newestTime = seconds;
      newest = orphan.file;
    }
  }
  return newest;
}

bool CrashGuard::foundOrphanedLocks(std::vector<int> pids) const {
  return !getNewestOrphanedLockFile(std::move(pids)).empty();
}

CrashGuard::OrphanRecord CrashGuard::readNewestOrphan(std::vector<int> pids) {
  OrphanRecord orphan;
  orphan.file = getNewestOrphanedLockFile(std::move(pids));
  if (orphan.file.empty()) return orphan;
  const Entries entries = readMap(orphan.file, &orphan.readError);
  if (orphan.readError != 0) {
    noteFault(orphan.file, orphan.readError);
    return orphan;
  }
  orphan.data = dataFromEntries(entries);
  long long mtimeNs = 0;
  if (regularFileTime(orphan.file, mtimeNs) == FileKind::Regular)
    orphan.data.recordTimeNs = mtimeNs;
  return orphan;
}

std::vector<CrashGuard::Fault> CrashGuard::scanFaults() const { return faults_; }

LockfileData CrashGuard::getOrphanLockData(std::vector<int> pids) {
  return readNewestOrphan(std::move(pids)).data;
}

int CrashGuard::removeOrphanedLockFiles(std::vector<int> pids) {
  int removed = 0;
  const std::vector<Orphan> found = orphans(pids);
  // A listing that failed, now or in the scan that chose what to offer, may have hidden
  // the newest record: then every one stays for a later start.
  if (listingFailed_) return 0;
  for (const Orphan& orphan : found) {
    const bool unknown = std::any_of(faults_.begin(), faults_.end(),
                                     [&](const Fault& f) { return f.path == orphan.file; });
    if (!unknown && ::unlink(orphan.file.c_str()) == 0) ++removed;
  }
  // A crashed instance may also have left the half-written new version of its lock file.
  if (!lockDirectory_.empty() && containsPid(pids, pid_))
    removeStaleSaveFiles(lockDirectory_.string());
  return removed;
}

bool CrashGuard::isValidLockfileData(const LockfileData& data) {
  return !data.lastSave.empty();
}

bool CrashGuard::projectChangedSinceRecord(const LockfileData& data) {
  if (data.lastProject.empty() || data.lastSave == data.lastProject) return false;
  int error = 0;
  const SavedFileIdentity now = SavedFileIdentity::ofUtf8(data.lastProject, &error);
  if (error != 0) return true;  // unknown: it may be newer than the copy
  if (!now.known()) return false;
  if (data.project.known()) return now != data.project;
  return data.recordTimeNs < 0 || now.mtimeNs > data.recordTimeNs;
}

LockfileData CrashGuard::dataFromEntries(const Entries& entries) {
  // The paths are handed on as UTF-8 and opened: a value that is not strict UTF-8 (an
  // overlong "/" or line feed, say) was not written by the program and counts as absent.
  auto value = [&](const char* key) {
    auto it = entries.find(key);
    if (it == entries.end() || !utf8_is_valid(it->second)) return std::string();
    return it->second;
  };
  LockfileData data(value("LAST_SAVE"), value("LAST_PROJECT"), value("MEDIA_FILE"),
                    leadingLong(value("MEDIA_POS")), value("DIRTY_STATE") == "DIRTY");
  if (!data.lastProject.empty()) data.project = SavedFileIdentity::fromEntries(entries);
  return data;
}
