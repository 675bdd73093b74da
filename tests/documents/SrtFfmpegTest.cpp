// The exported subtitles as a real SubRip reader sees them: ffmpeg's demuxer must find
// the same cues (times and texts) that the export wrote.
#include "DocumentTestSupport.h"

#include "documents/RichTextSRTHandler.h"
#include "support/TestPaths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using zt::test::DocumentTest;
using zt::test::readFileBytes;
using zt::test::scratchDir;

// POSIX leaves it to the program to declare this variable; it hands the test's environment on to
// ffmpeg.
extern char** environ;

namespace {
struct Cue {
  std::string times;
  std::string text;
  bool operator==(const Cue& other) const { return times == other.times && text == other.text; }
};

// Splits the text into lines, drops a carriage return at their ends, and takes each line with an
// arrow together with the one below it. Cue numbers and further text lines are not compared.
std::vector<Cue> cuesOf(const std::string& srt) {
  std::vector<Cue> cues;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < srt.size()) {
    size_t end = srt.find('\n', start);
    if (end == std::string::npos) end = srt.size();
    std::string line = srt.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  // The bound keeps both the line of times and the line of text within the vector.
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i + 1].find(" --> ") == std::string::npos) continue;
    cues.push_back(Cue{lines[i + 1], lines[i + 2]});
    // Together with the loop's own step this goes three lines on, past the number, the times and
    // the text.
    i += 2;
  }
  return cues;
}

// Runs ffmpeg with an argument vector, stdin from /dev/null; returns its stdout.
bool runFfmpeg(const std::vector<std::string>& args, std::string& out) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The pipe's write end becomes the child's standard output, from which the parent reads below.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  // The argument vector needs writable characters, so it points into this copy, which must live
  // until the process is started.
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to close its own write end, or read() would never report the end of the output.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return false;
  }
  char chunk[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], chunk, sizeof chunk)) > 0) out.append(chunk, n);
  close(pipeFds[0]);
  int status = 0;
  // Waits only after the output is read to its end; a child with more output than the pipe holds
  // would otherwise block for ever.
  waitpid(pid, &status, 0);
  // An end by a signal counts as a failure, just like an exit code other than 0.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

TEST_F(DocumentTest, FfmpegReadsTheSameCues) {
  wxRichTextBuffer transcript;
  const wxString lineBreak(wxRichTextLineBreakChar);
  fillText(transcript, {"Anna: Hello #00:00:02-5# Bernd: world #00:00:04-0#",
                        L"#00:00:04-5# Caf\u00e9 \u20ac one" + lineBreak + "two #00:01:01-2#",
                        "last words #01:02:03-4#"});
  wxRichTextSRTHandler handler;
  const std::string path = (scratchDir("srt") / "export.srt").string();
  ASSERT_TRUE(handler.SaveFile(&transcript, wxString::FromUTF8(path.c_str())));
  const std::string written = readFileBytes(path);
  const std::vector<Cue> exported = cuesOf(written);
  // Five stamps give four cues, because no words stand between 00:00:04-0 and 00:00:04-5.
  ASSERT_EQ(4u, exported.size());

  std::string demuxed;
  // The program is looked up in PATH, so the test fails where ffmpeg is not installed. The "-" at
  // the end sends the result to standard output.
  ASSERT_TRUE(runFfmpeg({"ffmpeg", "-nostdin", "-loglevel", "error", "-i", path, "-f", "srt", "-"},
                        demuxed));
  EXPECT_EQ(exported, cuesOf(demuxed)) << "export:\n" << written << "\nffmpeg:\n" << demuxed;
}
