#include "documents/SafeFileSave.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

namespace SafeFileSave {

namespace {
// An output stream on a file descriptor that remembers the first write error.
class DescriptorOutputStream : public wxOutputStream {
 public:
  explicit DescriptorOutputStream(int fd) : fd(fd) {}
  bool failed() const { return failure; }
  int failureErrno() const { return error; }

 protected:
  size_t OnSysWrite(const void* data, size_t size) override {
    if (failure) {
      m_lasterror = wxSTREAM_WRITE_ERROR;
      return 0;
    }
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
      ssize_t n = ::write(fd, bytes + written, size - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure = true;
        error = n < 0 ? errno : ENOSPC;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return written;
      }
      written += static_cast<size_t>(n);
    }
    return written;
  }

 private:
  int fd;
  bool failure = false;
  int error = 0;
};

// The file a save really replaces: an existing symbolic link is followed, so that the
// link stays and its target receives the new content.
std::string resolveTarget(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
      ::realpath(path.c_str(), resolved))
    return resolved;
  return path;
}

mode_t modeForNewFile(const std::string& target) {
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void logFailure(const std::string& target, const char* step, int error) {
  wxLogError("Saving %s failed while %s: %s", wxString::FromUTF8(target.c_str()), step,
             wxString::FromUTF8(std::strerror(error)));
}
}  // namespace

bool write(const wxString& targetName, const std::function<bool(wxOutputStream&)>& produce) {
  const wxScopedCharBuffer utf8 = targetName.utf8_str();
  if (targetName.IsEmpty() || !utf8.data()) return false;
  const std::string target = resolveTarget(utf8.data());

  std::string::size_type slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
  if (folder.empty()) folder = "/";
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "/." + name + ".XXXXXX";

  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    logFailure(target, "creating the temporary file", errno);
    return false;
  }
  ::fchmod(fd, modeForNewFile(target));

  bool ok = false;
  int error = 0;
  const char* step = "writing";
  {
    DescriptorOutputStream stream(fd);
    bool written = produce(stream);
    stream.Sync();
    ok = written && !stream.failed() && stream.GetLastError() == wxSTREAM_NO_ERROR;
    if (!ok) error = stream.failed() ? stream.failureErrno() : EIO;
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
    step = "flushing";
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
    step = "closing";
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
    step = "replacing the old file";
  }
  if (!ok) {
    ::unlink(temp.c_str());
    logFailure(target, step, error);
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

}  // namespace SafeFileSave
