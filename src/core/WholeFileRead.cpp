/*
 * Loads a file through POSIX open, fstat and read, in chunks of 64 KiB, and reports the outcome in
 * a WholeFileRead. A small holder owns the descriptor for the length of the call.
 */
#include "core/WholeFileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Closes the descriptor on every way out, keeping errno for the caller.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd < 0) return;
    // close() may overwrite errno.
    const int kept = errno;
    ::close(fd);
    errno = kept;
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  const int fd;
};
}  // namespace

WholeFileRead readWholeFile(const std::string& path, std::uint64_t maxBytes) {
  WholeFileRead result;
  const OpenFile file(path);
  if (file.fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat st {};
  // Only a regular file's st_size tells how much there is to read; for a pipe or device the loop
  // alone enforces the limit.
  const bool sized = ::fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode);
  if (sized && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    result.outcome = WholeFileRead::TOO_LARGE;
    return result;
  }
  if (sized) result.bytes.reserve(static_cast<std::size_t>(st.st_size));

  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = errno;
      result.outcome = WholeFileRead::READ_FAILED;
      result.bytes = std::string();
      return result;
    }
    if (got == 0) break;
    // Tested before appending, so the result never exceeds maxBytes: with a limit of 100000, a
    // second full chunk would make 131072 and is refused.
    if (result.bytes.size() + static_cast<std::uint64_t>(got) > maxBytes) {
      result.outcome = WholeFileRead::TOO_LARGE;
      result.bytes = std::string();
      return result;
    }
    result.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  result.outcome = WholeFileRead::READ;
  return result;
}
