// Waveform passes over real recordings: ffmpeg (the generator used with libvlc 3) and
// libvlc's own transcoding.
#include "MediaFixtures.h"
#include "core/ChildProcess.h"
#include "player/FFMPEGWaveform.h"
#include "player/VlcWaveform.h"
#include "support/TestPaths.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using zt::player::waveform::FFMPEGWaveform;
using zt::player::waveform::VlcWaveform;
using zt::player::waveform::Waveform;
using zt::player::waveform::WaveformEventHandler;
namespace fixtures = zt::test::media;
namespace fs = std::filesystem;

namespace {
// Passes report from a worker thread while the test thread waits and reads, so callbacks and
// accessors take the same mutex. The recorder must outlive the generator that holds its address.
class PassRecorder : public WaveformEventHandler {
 public:
  void onLoadFinished() override {
    {
      // The count changes under the lock, so a waiter cannot miss it between testing its predicate
      // and going to sleep. The inner scope ends before the notify, so the woken thread need not
      // wait for this one to let go of the mutex.
      std::lock_guard<std::mutex> lock(mutex);
      ++finished;
    }
    cv.notify_all();
  }
  void onLoadStateChanged(int perMille) override {
    std::lock_guard<std::mutex> lock(mutex);
    progress.push_back(perMille);
  }
  // Returns false on timeout, and true at once if a completion was already counted. The count is
  // never reset, so a recorder that has seen one pass finish cannot be used to wait for a second.
  bool waitFinished(int timeoutMs = 20000) {
    std::unique_lock<std::mutex> lock(mutex);
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return finished > 0; });
  }
  int finishedCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return finished;
  }
  // Hands out a copy, so the test can walk through the reports without holding the lock.
  std::vector<int> progressReports() {
    std::lock_guard<std::mutex> lock(mutex);
    return progress;
  }

 private:
  std::mutex mutex;
  std::condition_variable cv;
  int finished = 0;
  std::vector<int> progress;
};

struct Child {
  pid_t pid;
  std::string name;
};

// The live child processes of this test process.
std::vector<Child> children() {
  std::vector<Child> found;
  // Entries that are not processes drop out below because their stat file cannot be opened or
  // read, as do processes that end during the scan. /proc/self resolves to this process, which is
  // not its own parent.
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!stat || !std::getline(stat, line)) continue;
    // The name stands in parentheses and may itself contain blanks or parentheses, so it ends at
    // the last ')'. From "42 (a) b) S 7" come the name "a) b", state S and parent 7.
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) != 2) continue;
    // A zombie has exited but is not yet reaped, so it does not count as live. atol reads the
    // leading pid and stops at the blank after it.
    if (ppid == ::getpid() && state != 'Z')
      found.push_back({static_cast<pid_t>(std::atol(line.c_str())),
                       line.substr(open + 1, close - open - 1)});
  }
  return found;
}

// The default of -1 matches no real pid, so nothing is left out unless the caller names a process.
std::vector<Child> ffmpegChildren(pid_t except = -1) {
  std::vector<Child> result;
  for (const Child& c : children())
    if (c.name == "ffmpeg" && c.pid != except) result.push_back(c);
  return result;
}

// The pairs of one second of the +64/-64 square wave then one second of silence at
// 32000 Hz, 64 pairs per second: 127 pairs (the 128th interval is never closed); the
// interval that holds the change (63) mixes both.
void expectToneThenSilencePairs(const std::vector<int>& data) {
  // A failed ASSERT returns from this helper only, not from the calling test, but it keeps the
  // loops below from indexing past the end.
  ASSERT_EQ(data.size(), 127u * 2);
  // With 500 samples per interval, pair i closes at sample 500 * (i + 1) + 1. Pair 62 closes at
  // 31501, still inside the tone, while pair 63 closes at 32001, the first silent sample, so
  // neither loop checks it.
  for (int i = 0; i < 63; ++i) {
    EXPECT_EQ(data[2 * i], 64) << "pair " << i;
    EXPECT_EQ(data[2 * i + 1], -64) << "pair " << i;
  }
  for (int i = 64; i < 127; ++i) {
    EXPECT_EQ(data[2 * i], 0) << "pair " << i;
    EXPECT_EQ(data[2 * i + 1], 0) << "pair " << i;
  }
}

class FfmpegWaveformTest : public testing::Test {
 protected:
  void SetUp() override {
    // The pass's private folder goes below TMPDIR; here one that the test can inspect.
    tempRoot = zt::test::scratchDir("tmp");
    ::setenv("TMPDIR", tempRoot.c_str(), 1);
    // The factory returns a raw pointer that the fixture now owns. TMPDIR is already set here,
    // before a pass can start.
    generator.reset(Waveform::createFFMPEGWaveform(&recorder));
  }
  void TearDown() override {
    // The generator goes first, while TMPDIR still names the test's folder and the recorder it
    // points to is alive.
    generator.reset();
    ::unsetenv("TMPDIR");
  }
  // No folder of a pass is left below TMPDIR (the tools that make the recordings may
  // leave their own things there).
  bool tempRootEmpty() {
    bool empty = true;
    for (const auto& entry : fs::directory_iterator(tempRoot)) {
      // rfind with position 0 can match only at the start, so this is a prefix test. ADD_FAILURE
      // does not end the loop, so each leftover folder is named.
      if (entry.path().filename().string().rfind("zt-waveform-", 0) != 0) continue;
      ADD_FAILURE() << "left behind: " << entry.path();
      empty = false;
    }
    return empty;
  }
  // Runs one pass over the whole file (0 to -1) at 64 pairs per second. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value, so stop() is reached even
  // after a timeout. Call it once per test, since the recorder keeps its count.
  std::vector<int> runPass(const std::string& path) {
    EXPECT_EQ(generator->readWaveform(path.c_str(), 0, -1, 64), 0);
    EXPECT_TRUE(recorder.waitFinished());
    generator->stop();  // joins the finished worker
    return generator->getWaveformData();
  }

  fs::path tempRoot;
  PassRecorder recorder;
  // Declared after the recorder and so destroyed before it, which keeps the handler pointer valid
  // for the generator's whole life.
  std::unique_ptr<Waveform> generator;
};
}  // namespace

TEST_F(FfmpegWaveformTest, KnownSignalGivesExactPairsAndProgressReachesThousand) {
  testing::internal::CaptureStdout();
  const std::vector<int> data = runPass(fixtures::toneThenSilenceWav(32000, 1, 1));
  const std::string printed = testing::internal::GetCapturedStdout();
  expectToneThenSilencePairs(data);
  EXPECT_EQ(recorder.finishedCount(), 1);
  const std::vector<int> progress = recorder.progressReports();
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1000);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  // One second of tone and one of silence make 2000 milliseconds.
  EXPECT_NE(printed.find("DURATION FOUND: 2000\n"), std::string::npos) << printed;
  EXPECT_TRUE(tempRootEmpty()) << "the sample file and its folder are removed";
  EXPECT_TRUE(ffmpegChildren().empty());
}

TEST_F(FfmpegWaveformTest, SpeechMp3GivesPairsForItsWholeLength) {
  const std::vector<int> data = runPass(fixtures::speechMp3());
  ASSERT_GT(data.size(), 64u * 2);
  // An even size keeps data[i + 1] in range in the loop below.
  ASSERT_EQ(data.size() % 2, 0u);
  bool sound = false;
  // Each pair holds means of signed 8-bit samples, non-negative ones first and negative ones
  // second, hence the limits 127 and -128.
  for (std::size_t i = 0; i < data.size(); i += 2) {
    EXPECT_GE(data[i], 0);
    EXPECT_LE(data[i], 127);
    EXPECT_LE(data[i + 1], 0);
    EXPECT_GE(data[i + 1], -128);
    sound = sound || data[i] > 5;
  }
  EXPECT_TRUE(sound);
  EXPECT_TRUE(tempRootEmpty());
}

TEST_F(FfmpegWaveformTest, StopKillsOnlyItsOwnFfmpegAndLeavesNoFiles) {
  // Someone else's ffmpeg, also a child of this process, must survive the stop.
  ChildProcess bystander;
  // -re makes ffmpeg read at playing speed, so the 60 seconds of sine keep it alive throughout the
  // test.
  ASSERT_TRUE(bystander.start({"ffmpeg", "-nostdin", "-re", "-f", "lavfi", "-i",
                               "sine=duration=60", "-f", "null", "-"}));
  // A pipe that never delivers: the pass's ffmpeg waits on it until it is killed.
  const fs::path fifo = zt::test::scratchDir("fifo") / "endless.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // On Linux, opening a FIFO for reading and writing does not block. It also keeps a writer
  // present, so ffmpeg never sees the end of the file and goes on waiting.
  const int keepOpen = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(keepOpen, 0);

  testing::internal::CaptureStdout();
  generator->stop();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no pass, nothing to stop";

  ASSERT_EQ(generator->readWaveform(fifo.c_str(), 0, -1, 64), 0);
  std::vector<Child> running;
  // Polls for up to 5 seconds (500 times 10 ms), because the child carries the name ffmpeg only
  // once it has executed that program.
  for (int i = 0; i < 500 && running.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    running = ffmpegChildren(bystander.pid());
  }
  ASSERT_EQ(running.size(), 1u);
  bool passFolder = false;
  for (const auto& entry : fs::directory_iterator(tempRoot))
    passFolder = passFolder || entry.path().filename().string().rfind("zt-waveform-", 0) == 0;
  EXPECT_TRUE(passFolder) << "the pass's folder exists while it runs";

  testing::internal::CaptureStdout();
  generator->stop();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "TRY TO KILL THREAD\n");
  EXPECT_TRUE(ffmpegChildren(bystander.pid()).empty()) << "the pass's ffmpeg is gone";
  // Signal 0 only asks whether the pid exists. A zombie would still answer 0, so -1 shows that the
  // process was also waited for.
  EXPECT_EQ(::kill(running[0].pid, 0), -1) << "and reaped";
  // With WNOHANG, waitpid returns 0 for a child that has not changed state, and the pid once it
  // has ended.
  EXPECT_EQ(::waitpid(bystander.pid(), nullptr, WNOHANG), 0) << "the other ffmpeg still runs";
  EXPECT_TRUE(tempRootEmpty());
  // Leaves time for a late completion report to arrive before the count is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(recorder.finishedCount(), 0) << "a stopped pass reports no completion";
  ::close(keepOpen);
}

TEST_F(FfmpegWaveformTest, NewPassEndsTheRunningOneAndStartsAfresh) {
  const fs::path fifo = zt::test::scratchDir("fifo") / "endless.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int keepOpen = ::open(fifo.c_str(), O_RDWR);
  ASSERT_EQ(generator->readWaveform(fifo.c_str(), 0, -1, 64), 0);
  testing::internal::CaptureStdout();
  // The first pass is still blocked on the FIFO when runPass starts the second. The shared
  // recorder works here only because the ended pass reports nothing, which the count of 1 below
  // confirms.
  expectToneThenSilencePairs(runPass(fixtures::toneThenSilenceWav(32000, 1, 1)));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(recorder.finishedCount(), 1);
  EXPECT_TRUE(ffmpegChildren().empty());
  EXPECT_TRUE(tempRootEmpty());
  ::close(keepOpen);
}

TEST_F(FfmpegWaveformTest, BadInputCompletesWithoutHangingOrLeavingFiles) {
  const std::string tone = fixtures::toneThenSilenceWav(32000, 1, 1);
  const std::string awkward = fixtures::copyWithAwkwardPath(tone);
  const struct {
    std::string path;
    const char* what;
    bool hasData;
  } cases[] = {
      {fixtures::missingFile(), "missing file", false},
      {fixtures::textNamedMp3(), "text named .mp3", false},
      {fixtures::truncatedMp3(), "truncated mp3", true},
      {fixtures::videoWithoutAudio(), "video without audio", false},
      {awkward, "quotes, blanks, $(...), non-Latin", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own recorder, as an earlier completion would make waitFinished return at
    // once.
    PassRecorder local;
    std::unique_ptr<Waveform> pass(Waveform::createFFMPEGWaveform(&local));
    testing::internal::CaptureStdout();
    ASSERT_EQ(pass->readWaveform(c.path.c_str(), 0, -1, 64), 0);
    EXPECT_TRUE(local.waitFinished());
    pass->stop();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(!pass->getWaveformData().empty(), c.hasData);
    EXPECT_TRUE(tempRootEmpty());
  }
  // The awkward path reached ffmpeg unchanged: the same samples as the plain file.
  PassRecorder again;
  std::unique_ptr<Waveform> pass(Waveform::createFFMPEGWaveform(&again));
  testing::internal::CaptureStdout();
  pass->readWaveform(awkward.c_str(), 0, -1, 64);
  ASSERT_TRUE(again.waitFinished());
  pass->stop();
  testing::internal::GetCapturedStdout();
  expectToneThenSilencePairs(pass->getWaveformData());
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(tone).parent_path()))
    EXPECT_NE(entry.path().filename(), "pwned");
}

TEST_F(FfmpegWaveformTest, RelativePathThatLooksLikeAProtocolIsAFile) {
  // "pipe:0.wav" given to ffmpeg as it stands would read stdin (here /dev/null).
  const fs::path dir = zt::test::scratchDir("relative");
  // The copy holds the known signal, so exact pairs prove that this very file was read.
  fs::copy_file(fixtures::toneThenSilenceWav(32000, 1, 1), dir / "pipe:0.wav");
  ASSERT_EQ(::chdir(dir.c_str()), 0);
  testing::internal::CaptureStdout();
  const std::vector<int> data = runPass("pipe:0.wav");
  testing::internal::GetCapturedStdout();
  expectToneThenSilencePairs(data);
}

TEST_F(FfmpegWaveformTest, WithoutFfmpegInPathTheVersionIsZeroAndPassesEndEmpty) {
  EXPECT_GE(generator->getMainVersion(), 4);
  // Copied into a string because the pointer from getenv may become invalid when setenv replaces
  // the value.
  const std::string savedPath = std::getenv("PATH");
  ::setenv("PATH", zt::test::scratchDir("empty-path").c_str(), 1);
  EXPECT_EQ(generator->getMainVersion(), 0);
  // Starting still returns 0 without ffmpeg. The failure shows only as a completed pass with no
  // data.
  EXPECT_EQ(generator->readWaveform(fixtures::missingFile().c_str(), 0, -1, 64), 0);
  EXPECT_TRUE(recorder.waitFinished());
  generator->stop();
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_TRUE(generator->getWaveformData().empty());
  EXPECT_TRUE(tempRootEmpty());
}

TEST(VlcWaveformTest, KnownSignalThroughLibvlcTranscoding) {
  PassRecorder recorder;
  std::unique_ptr<Waveform> generator(Waveform::createVlcWaveform(&recorder));
  EXPECT_EQ(generator->getMainVersion(), 3);
  ASSERT_EQ(generator->readWaveform(fixtures::toneThenSilenceWav(44100, 1, 1).c_str(), 0, -1, 64),
            0);
  ASSERT_TRUE(recorder.waitFinished());
  const std::vector<int> data = generator->getWaveformData();
  // libvlc hands over blocks of 50 ms, and the last one of a file may not reach the
  // memory output: a few pairs less than 127. The tone fills the first 64 intervals
  // (689.0625 samples each).
  ASSERT_GE(data.size(), 120u * 2);
  ASSERT_LE(data.size(), 127u * 2);
  const std::size_t pairs = data.size() / 2;
  // 64 intervals of 689.0625 samples are exactly 44100, so pair 63 closes only with the first
  // silent sample. The loops leave out pairs 63 and 64 around the change and allow a difference of
  // 1 in the tone, as the sound has been through libvlc's transcoding.
  for (std::size_t i = 0; i < 63; ++i) {
    EXPECT_NEAR(data[2 * i], 64, 1) << "pair " << i;
    EXPECT_NEAR(data[2 * i + 1], -64, 1) << "pair " << i;
  }
  for (std::size_t i = 65; i < pairs; ++i) {
    EXPECT_EQ(data[2 * i], 0) << "pair " << i;
    EXPECT_EQ(data[2 * i + 1], 0) << "pair " << i;
  }
  const std::vector<int> progress = recorder.progressReports();
  ASSERT_FALSE(progress.empty());
  // The last block may not arrive, so the final report may stay short of 1000.
  EXPECT_GE(progress.back(), 900);
  EXPECT_LE(progress.back(), 1000);
}

TEST(VlcWaveformTest, RangeEndsThePassAndStopKeepsTheData) {
  PassRecorder recorder;
  std::unique_ptr<Waveform> generator(Waveform::createVlcWaveform(&recorder));
  ASSERT_EQ(generator->readWaveform(fixtures::toneThenSilenceWav(44100, 2, 0).c_str(), 0, 1000, 64),
            0);
  ASSERT_TRUE(recorder.waitFinished());
  generator->stop();
  const std::vector<int> data = generator->getWaveformData();
  // The range of 0 to 1000 ms should give about 64 pairs and the whole file about 127, so the wide
  // limits still tell the two apart.
  EXPECT_GT(data.size(), 40u * 2);
  EXPECT_LT(data.size(), 100u * 2) << "not the whole two seconds";
  EXPECT_EQ(recorder.finishedCount(), 1);
  // The same generator accepts another pass after stop(), and a missing file is not reported
  // through the return value.
  EXPECT_EQ(generator->readWaveform(fixtures::missingFile().c_str(), 0, -1, 64), 0);
}

TEST(VlcWaveformTest, VideoFileGivesTheWaveformOfItsSound) {
  PassRecorder recorder;
  std::unique_ptr<Waveform> generator(Waveform::createVlcWaveform(&recorder));
  ASSERT_EQ(generator->readWaveform(fixtures::videoWithAudio().c_str(), 0, -1, 64), 0);
  ASSERT_TRUE(recorder.waitFinished());
  const std::vector<int> data = generator->getWaveformData();
  EXPECT_GE(data.size(), 100u * 2);  // two seconds
  EXPECT_LE(data.size(), 128u * 2);
}
