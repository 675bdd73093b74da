#include "player/SampleFileFollower.h"

#include <cerrno>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt::player::waveform {

SampleFileFollower::SampleFileFollower(std::string path, Sink sink)
    : path(std::move(path)), sink(std::move(sink)), chunk(new signed char[kChunkBytes]) {}

SampleFileFollower::~SampleFileFollower() {
  if (fd >= 0) ::close(fd);
}

// A read at the end of the file returns 0, and a later one picks up what was appended
// meanwhile (no sticky end-of-file state as with a stdio stream).
bool SampleFileFollower::readAvailable(const std::atomic<bool>& cancelled,
                                       std::size_t leaveUnread) {
  if (fd < 0 && !path.empty()) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return !cancelled;
  // With bytes to leave, the look ends that far before the current end of the file.
  long long limit = 0;
  if (leaveUnread > 0) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return !cancelled;
    limit = static_cast<long long>(st.st_size) - static_cast<long long>(leaveUnread);
  }
  for (;;) {
    std::size_t want = kChunkBytes;
    if (leaveUnread > 0) {
      if (offset >= limit) break;
      want = static_cast<std::size_t>(std::min<long long>(limit - offset, kChunkBytes));
    }
    const ssize_t n = ::read(fd, chunk.get(), want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (cancelled) return false;
    sink(chunk.get(), static_cast<std::size_t>(n));
    offset += n;
  }
  return !cancelled;
}

}  // namespace zt::player::waveform
