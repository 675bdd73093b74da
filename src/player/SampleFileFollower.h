// Follows a raw sample file while another process (ffmpeg) is still appending to it:
// each look hands the bytes added since the last one to a sink, in chunks. While the
// writer runs, a look can stay a few megabytes behind the end of the file: reading the
// pages the writer is still filling holds it up measurably, pages further back do not.
// The file itself is left as it is: giving its storage back while it is written
// (punching holes) makes ext4 write the pages out first and holds the writer up too.
// Owned by the ffmpeg generator's worker; not thread-safe.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace zt::player::waveform {

class SampleFileFollower {
 public:
  using Sink = std::function<void(const signed char* samples, std::size_t count)>;
  // Read in pieces small enough that a cancellation is seen within a fraction of a
  // millisecond.
  static constexpr std::size_t kChunkBytes = 1 << 18;

  SampleFileFollower(std::string path, Sink sink);
  ~SampleFileFollower();
  SampleFileFollower(const SampleFileFollower&) = delete;
  SampleFileFollower& operator=(const SampleFileFollower&) = delete;

  // Hands on what the file holds beyond what was read so far, except its last
  // `leaveUnread` bytes; false when `cancelled` was set on the way. A file that does not
  // exist (yet) counts as empty.
  bool readAvailable(const std::atomic<bool>& cancelled, std::size_t leaveUnread = 0);
  long long bytesRead() const { return offset; }

 private:
  std::string path;
  Sink sink;
  int fd = -1;
  long long offset = 0;  // bytes read so far
  std::unique_ptr<signed char[]> chunk;
};

}  // namespace zt::player::waveform
