// Crash trials against the real program: a chain of runs in one HOME, each of which
// answers the recovery question through the window, types through real key events,
// saves and autosaves (a sub-second autosave period) and is killed with SIGKILL at a
// moment taken from a fixed schedule. After every kill the files on disk are checked:
// the newest lock file offers the newest work, the offered copy holds exactly what the
// killed run had before plus a prefix of what was typed into it, nothing is truncated
// and no temporary file outlives the next save into its folder. The next run of the
// chain then recovers that work through the window, so every run also proves that the
// recovered text is what was offered. Used by KillTrialTest and scripts/soak-kill.sh;
// other program runs answer a recovery with acceptRecovery.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zt::test {

class ProgramRun;
class XKeyboard;

struct KillChainResult {
  int trials = 0;
  int killedWhileAsking = 0;     // before the recovery question was answered
  int killedDuringRecovery = 0;  // shortly after the answer
  int killedAfterRecovery = 0;   // recovered, nothing typed yet
  int offeredAutosaveCopy = 0;   // the lock named a new autosave copy after the kill
  int offeredSavedProject = 0;   // the lock named the project after a save of the run
  // killed between a save of the project and the lock's update: the project holds newer
  // work than the copy the lock names, which the next start says (the chain then goes on
  // from the project, as a user who opens it would)
  int savedAfterTheRecord = 0;
  std::vector<std::string> failures;
};

// Runs `trials` kill trials in the current HOME (which must be fresh), the schedule
// starting at index `firstIndex`; the same index always gives the same moments. The last
// trial waits for a save and an autosave before its kill, so every chain reaches both.
KillChainResult runKillChain(int firstIndex, int trials);

// Answers the start's recovery question with yes (a real key on its default button) and
// waits until the work is back: the run's own lock file in `autosaveDir` written, the
// orphans there removed and the keyboard focus back in the main window.
bool acceptRecovery(ProgramRun& program, XKeyboard& keyboard,
                    const std::filesystem::path& autosaveDir);

// The text of a transcript RTF (paragraphs joined by "\n", no trailing line ends), and
// whether the file is complete: one top-level group closed by its last brace.
std::string rtfText(const std::string& bytes, bool* complete);

}  // namespace zt::test
