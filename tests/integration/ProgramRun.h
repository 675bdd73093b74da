// Starts the real program as a child process on the current X display and drives it from
// outside: waits for its windows, closes them with the window manager's close request
// (WM_DELETE_WINDOW) and collects the exit status and the standard error output.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zt::test {

struct WindowInfo {
  unsigned long id = 0;
  std::string title;
  int width = 0, height = 0;
  // The client area's top-left corner on the screen, and the window manager's frame
  // around it (_NET_FRAME_EXTENTS; zero without one).
  int x = 0, y = 0;
  int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
  bool maximized = false;
  bool transient = false;  // a dialog over another window
};

// Whether the window's title holds the name (the main window's title also shows the
// media times and the version).
bool isTitled(const WindowInfo& window, const std::string& name);

// A start whose preferences hold no language stops at the first-start language dialog.
// Runs store English first ("LANGUAGE=en" added to the HOME's prefs.pref, which is made
// when missing), unless they come to see the dialog.
enum class FirstStartLanguage { Stored, Asked };

class ProgramRun {
 public:
  static constexpr int LANGUAGE_DIALOG_WIDTH = 440;
  static constexpr int LANGUAGE_DIALOG_HEIGHT = 462;

  // Starts the program with the arguments; extra environment entries override the
  // inherited ones (HOME, ...). stdin is /dev/null, stderr goes to a file. A working
  // folder, when given, is where the program starts (relative paths are read from there).
  // A core, when given (0 and up), is the only one the program runs on (CpuShortage).
  ProgramRun(const std::vector<std::string>& args,
             const std::map<std::string, std::string>& env = {},
             FirstStartLanguage language = FirstStartLanguage::Stored,
             const std::string& workingFolder = {}, int core = -1);
  ~ProgramRun();

  // The mapped top-level windows of the program, waiting until a window that is no
  // dialog and whose title holds `title` appears (empty title: any window at all) and, if
  // given, `settled` accepts it (a window manager may pass through other sizes while it
  // maps a window); empty when none appears in time or the program ended.
  std::vector<WindowInfo> waitForWindow(
      const std::string& title, int timeoutMs = 20000,
      const std::function<bool(const WindowInfo&)>& settled = {});
  // The program's mapped top-level windows now, from the bottom of the stacking order up
  // (the X server lists a window's children in that order).
  std::vector<WindowInfo> windows();
  // The first-start language dialog once it is mapped (an id of 0 when it does not
  // appear in time or the program ended).
  WindowInfo waitForLanguageDialog(int timeoutMs = 20000);
  // Whether the X keyboard focus lies in the window or a window inside it.
  bool hasInputFocus(unsigned long window);
  // Whether start-up has run its last step ("START-UP DONE" in this run's "log.txt").
  bool startedUp() const;
  // Sends the close request to the window once start-up is through ("START-UP DONE" in
  // this run's "log.txt", when it has one), closing the program's dialogs as they come
  // until then (a first start shows the what's-new notice modally over the main window),
  // and those still open.
  void requestClose(unsigned long window);
  // Sends the close request to the window alone.
  void sendClose(unsigned long window);

  // SIGKILL, then waits for the process to be gone.
  void killNow();
  // Sends the signal and returns at once.
  void sendSignal(int signal);
  // Ends this object's own connection to the display, before a test takes the display
  // away; the window queries then find nothing.
  void closeDisplayConnection();

  // Waits for the program to end; returns its exit status, or -1 after the timeout
  // (the program is then killed).
  int wait(int timeoutMs = 20000);
  bool running();

  std::string standardError() const;
  pid_t processId() const { return pid; }

  // The window's title now (empty when it is gone).
  std::string title(unsigned long window);
  // Asks the window manager to activate the window; true once it holds the input focus.
  bool activate(unsigned long window, int timeoutMs = 30000);

 private:
  pid_t pid = 0;
  int status = -1;
  std::string errorFile;
  std::filesystem::path logFile;
  // When the log was last written before this run began; older text is another run's.
  std::filesystem::file_time_type earlierLog;
  void* display = nullptr;
};

// Runs the program to its end without touching it (for runs that never open a window).
int runToEnd(const std::vector<std::string>& args, std::string* standardError,
             int timeoutMs = 20000);

// The program's settings folder (prefs.pref, hotkeys.pref, log.txt, autosave/) below a
// HOME; without one, below the test process's own HOME.
std::filesystem::path preferenceDir(const std::string& home);
std::filesystem::path preferenceDir();
// Makes `folder` a fresh settings folder whose prefs.pref holds English, no what's-new
// notice and the `extra` lines, so that the only dialogs of a run are the test's.
void writeQuietSettings(const std::filesystem::path& folder, const std::string& extra = "");

// Checks the condition every 20 ms until it holds (true) or the time is up (false).
bool pollUntil(const std::function<bool()>& condition, int timeoutMs = 30000);

// The entries of a ".pref" file as the program writes it: one "KEY=value" line per entry,
// UTF-8, LF line ends, the key up to the first "=" (values may hold "=", never a line
// break; there are no escapes). Empty when the file is missing.
std::map<std::string, std::string> readPrefFile(const std::filesystem::path& file);

}  // namespace zt::test
