// Following a sample file that its writer still appends to: every byte handed on once and
// in order, across looks that find the file missing, grown or unchanged.
#include "player/SampleFileFollower.h"

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using zt::player::waveform::SampleFileFollower;

namespace {
class SampleFileFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-follow-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    path = folder + "/samples.s8";
  }
  void TearDown() override {
    if (writer >= 0) ::close(writer);
    std::filesystem::remove_all(folder);
  }

  // Appends `count` bytes of a pattern that runs on across calls, as the writer would.
  void append(std::size_t count) {
    if (writer < 0) writer = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(writer, 0);
    std::vector<signed char> bytes(count);
    for (signed char& b : bytes) b = static_cast<signed char>((written++ * 131) % 251 - 125);
    writtenBytes.insert(writtenBytes.end(), bytes.begin(), bytes.end());
    ASSERT_EQ(::write(writer, bytes.data(), count), static_cast<ssize_t>(count));
  }

  std::string folder, path;
  int writer = -1;
  std::size_t written = 0;
  std::vector<signed char> writtenBytes, received;
  std::atomic<bool> cancelled{false};
};
}  // namespace

TEST_F(SampleFileFollowerTest, HandsOnEveryByteOnceAndInOrderAsTheFileGrows) {
  constexpr std::size_t kChunk = SampleFileFollower::kChunkBytes;
  SampleFileFollower reader(path, [this](const signed char* samples, std::size_t count) {
    received.insert(received.end(), samples, samples + count);
  });
  EXPECT_TRUE(reader.readAvailable(cancelled));  // not written yet: nothing, no failure
  EXPECT_TRUE(received.empty());

  append(3 * kChunk + kChunk / 2);
  EXPECT_TRUE(reader.readAvailable(cancelled));
  EXPECT_EQ(received, writtenBytes);

  // The writer goes on at its own offset; the next look takes exactly what it added.
  append(2 * kChunk + 123);
  append(7);
  EXPECT_TRUE(reader.readAvailable(cancelled));
  EXPECT_EQ(received, writtenBytes);
  EXPECT_EQ(reader.bytesRead(), static_cast<long long>(writtenBytes.size()));
  EXPECT_TRUE(reader.readAvailable(cancelled));  // nothing new
  EXPECT_EQ(received.size(), writtenBytes.size());
}

TEST_F(SampleFileFollowerTest, LookThatLeavesTheTailUnreadTakesItLater) {
  SampleFileFollower reader(path, [this](const signed char* samples, std::size_t count) {
    received.insert(received.end(), samples, samples + count);
  });
  append(1000);
  EXPECT_TRUE(reader.readAvailable(cancelled, 4000));  // shorter than what is left
  EXPECT_TRUE(received.empty());
  append(700000);
  EXPECT_TRUE(reader.readAvailable(cancelled, 4000));
  EXPECT_EQ(received, std::vector<signed char>(writtenBytes.begin(), writtenBytes.end() - 4000));
  EXPECT_TRUE(reader.readAvailable(cancelled, 4000));  // nothing new beyond the margin
  EXPECT_EQ(received.size(), writtenBytes.size() - 4000);
  EXPECT_TRUE(reader.readAvailable(cancelled));  // the writer has ended: the rest
  EXPECT_EQ(received, writtenBytes);
}

TEST_F(SampleFileFollowerTest, CancelledLookHandsOnNothingMore) {
  append(2 * SampleFileFollower::kChunkBytes);
  SampleFileFollower reader(path, [this](const signed char* samples, std::size_t count) {
    received.insert(received.end(), samples, samples + count);
  });
  cancelled = true;
  EXPECT_FALSE(reader.readAvailable(cancelled));
  EXPECT_TRUE(received.empty());
}
