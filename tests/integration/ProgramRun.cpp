/*
 * Starts the program as a child process and watches it from outside: its windows are found on the
 * X display by process id, its progress is read from its log and its messages from a temporary
 * file that takes standard error. The constructor prepares the environment and settings before the
 * spawn, and the other methods then poll the state they wait for. The process id is the shared
 * state: running() reaps an ended child, keeps its exit status and sets the id to 0, after which
 * no signal is sent and no windows are listed. Requests to close or activate a window travel as X
 * client messages.
 */
#include "ProgramRun.h"

#include "support/TempHome.h"
#include "support/TestPaths.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zt::test {
namespace {
Display* dpy(void* display) { return static_cast<Display*>(display); }

// Gives -1 when the property is absent, has another type or does not hold exactly one 32-bit
// value. Asking for the atom with True avoids creating a name that no client has used yet.
long cardinalProperty(Display* d, Window w, const char* name) {
  Atom atom = XInternAtom(d, name, True);
  if (atom == None) return -1;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long value = -1;
  if (XGetWindowProperty(d, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      count == 1 && format == 32)
    value = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return value;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME when that is missing or empty. The
// length of 1024 counts 32-bit units, so at most 4096 bytes of a title are read.
std::string windowTitle(Display* d, Window w) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data)
    title.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
      title = name;
      XFree(name);
    }
  }
  return title;
}

// Both directions must be set: a window stretched only vertically or only horizontally does not
// count as maximized.
bool isMaximized(Display* d, Window w) {
  Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  Atom vert = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  Atom horz = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool v = false, h = false;
  if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      v |= atoms[i] == vert;
      h |= atoms[i] == horz;
    }
  }
  if (data) XFree(data);
  return v && h;
}

// Leaves the info as it was when the window manager has set no extents. The property's order is
// left, right, top, bottom.
void frameExtents(Display* d, Window w, WindowInfo& info) {
  Atom atom = XInternAtom(d, "_NET_FRAME_EXTENTS", True);
  if (atom == None) return;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, atom, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      count == 4 && format == 32) {
    auto* values = reinterpret_cast<unsigned long*>(data);
    info.frameLeft = static_cast<int>(values[0]);
    info.frameRight = static_cast<int>(values[1]);
    info.frameTop = static_cast<int>(values[2]);
    info.frameBottom = static_cast<int>(values[3]);
  }
  if (data) XFree(data);
}

// Walks the window tree from the root at depth 0, because a window manager may put a program's
// window inside a frame of its own (root 0, frame 1, window 2). A window that matches is recorded
// and not searched further, so its inner windows are not listed as separate ones.
void collect(Display* d, Window w, pid_t pid, std::vector<WindowInfo>& out, int depth) {
  if (depth > 4) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable &&
      cardinalProperty(d, w, "_NET_WM_PID") == pid) {
    WindowInfo info;
    info.id = w;
    info.title = windowTitle(d, w);
    info.width = attributes.width;
    info.height = attributes.height;
    info.maximized = isMaximized(d, w);
    Window child = 0;
    // The attributes give a position relative to the parent, which may be the frame; translating
    // the window's own corner 0,0 gives its place on the screen.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &info.x, &info.y, &child);
    frameExtents(d, w, info);
    Window owner = 0;
    info.transient = XGetTransientForHint(d, w, &owner) && owner != 0;
    out.push_back(info);
    return;
  }
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) collect(d, children[i], pid, out, depth + 1);
  if (children) XFree(children);
}

// Xlib's default handler ends the whole process on an error such as BadWindow, which here would
// end the test. With this one the failed call just returns its failure.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// A client message of the type about the window, with the first value and the time.
XEvent clientMessage(Display* d, Window window, const char* type, long first) {
  XEvent event;
  std::memset(&event, 0, sizeof(event));
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, type, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = CurrentTime;
  return event;
}

// Adds "LANGUAGE=en" to the preferences below the HOME unless they name a language; a
// HOME where nothing can be written is left as it is (that run meets the dialog).
void storeLanguage(const std::string& home) {
  if (home.empty()) return;
  const std::filesystem::path folder = preferenceDir(home);
  const std::filesystem::path prefs = folder / "prefs.pref";
  // A language already stored stays, so a test can choose its own by writing the file before the
  // start.
  if (readPrefFile(prefs).count("LANGUAGE")) return;
  std::string text;
  {
    std::ifstream in(prefs, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
  }
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) return;
    // As the program makes it.
    std::filesystem::permissions(folder, std::filesystem::perms(0711), error);
  }
  // Without the line break a last line "A=1" would become "A=1LANGUAGE=en" and both entries would
  // be lost.
  if (!text.empty() && text.back() != '\n') text += '\n';
  std::ofstream out(prefs, std::ios::binary | std::ios::trunc);
  out << text << "LANGUAGE=en\n";
}
}  // namespace

std::filesystem::path preferenceDir(const std::string& home) {
  return std::filesystem::path(home) / ".Zettora";
}

std::filesystem::path preferenceDir() { return preferenceDir(tempHome()); }

// Empties the folder first, so logs and autosave records of earlier runs go as well; call it
// before the program starts. The extra text begins on a line of its own and comes last.
void writeQuietSettings(const std::filesystem::path& folder, const std::string& extra) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  writeFileBytes(folder / "prefs.pref",
                 "LANGUAGE=en\nLAST_VERSION=7.0.6\nNEWS_HINT_VERSION=7.0.6\n" + extra);
}

bool isTitled(const WindowInfo& window, const std::string& name) {
  return window.title.find(name) != std::string::npos;
}

ProgramRun::ProgramRun(const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env,
                       FirstStartLanguage language, const std::string& workingFolder,
                       int core) {
  // mkstemp fills in the X's and creates the file. It has to exist before the spawn, since the
  // child opens it by name without O_CREAT.
  char pattern[] = "/tmp/zt-stderr-XXXXXX";
  int fd = mkstemp(pattern);
  if (fd >= 0) close(fd);
  errorFile = pattern;

  std::vector<std::string> all = {ZT_PROGRAM_PATH};
  all.insert(all.end(), args.begin(), args.end());
  // These pointers lead into the strings of the vector above, which must stay unchanged until the
  // spawn. The environment below is passed in the same way.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Later assignments win: first the test's own environment, then the default set here, then the
  // caller's entries. HOME is therefore read only after the caller's entries are in.
  std::map<std::string, std::string> environment;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    auto eq = entry.find('=');
    if (eq != std::string::npos) environment[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // No start in a test reaches the update server (a test may name its own).
  environment["ZETTORA_UPDATE_URL"] = "";
  for (const auto& [key, value] : env) environment[key] = value;
  if (language == FirstStartLanguage::Stored) storeLanguage(environment["HOME"]);
  logFile = preferenceDir(environment["HOME"]) / "log.txt";
  std::error_code absent;
  // Taken before the spawn, so requestClose can tell this run's log from one left by an earlier
  // run. For a missing file the call gives the earliest possible time, and a log written later
  // counts as new.
  earlierLog = std::filesystem::last_write_time(logFile, absent);
  std::vector<std::string> envStrings;
  for (const auto& [key, value] : environment) envStrings.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_TRUNC, 0);
  if (!workingFolder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  // The child takes the affinity of the thread that spawns it, from its first instruction.
  cpu_set_t own;
  const bool pinned = core >= 0 && sched_getaffinity(0, sizeof own, &own) == 0;
  if (pinned) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  // posix_spawn returns an error number instead of setting errno. After a failure the id of 0
  // makes running() answer false, so waits end at once.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  // Gives the test's thread its own cores back; otherwise it would go on sharing the one core with
  // the child.
  if (pinned) sched_setaffinity(0, sizeof own, &own);
  posix_spawn_file_actions_destroy(&actions);

  XSetErrorHandler(ignoreXErrors);  // windows may vanish while they are inspected
  display = XOpenDisplay(nullptr);
}

// A timeout of 0 checks the child once and then kills it, so no process outlives the object. The
// error file goes last, when the child can no longer write to it.
ProgramRun::~ProgramRun() {
  if (running()) wait(0);
  closeDisplayConnection();
  std::filesystem::remove(errorFile);
}

void ProgramRun::closeDisplayConnection() {
  if (display) XCloseDisplay(dpy(display));
  display = nullptr;
}

// Also collects the exit status, which waitpid delivers only once. Setting the id to 0 keeps later
// calls from signalling an unrelated process that was given the same number.
bool ProgramRun::running() {
  if (pid <= 0) return false;
  int st;
  pid_t r = waitpid(pid, &st, WNOHANG);
  if (r == pid) {
    // An exit with 3 is kept as 3, and an end by signal 9 as 137, as a shell reports it.
    status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    pid = 0;
    return false;
  }
  return r == 0;
}

// Returns all the windows mapped at the moment one of them matched, not just the match; the list
// is empty on a timeout or when the program ends first. A given title matches main windows alone,
// while an empty title accepts dialogs too.
std::vector<WindowInfo> ProgramRun::waitForWindow(const std::string& title, int timeoutMs,
                                                  const std::function<bool(const WindowInfo&)>& settled) {
  std::vector<WindowInfo> found;
  pollUntil([&] {
    if (!display || !running()) return true;
    const std::vector<WindowInfo> mapped = windows();
    for (const WindowInfo& w : mapped)
      if ((title.empty() || (isTitled(w, title) && !w.transient)) && (!settled || settled(w))) {
        found = mapped;
        return true;
      }
    return false;
  }, timeoutMs);
  return found;
}

std::vector<WindowInfo> ProgramRun::windows() {
  std::vector<WindowInfo> found;
  if (display && running()) collect(dpy(display), DefaultRootWindow(dpy(display)), pid, found, 0);
  return found;
}

// The dialog is known by its exact size, not by its title, so a change to its layout must be
// matched in the two constants.
WindowInfo ProgramRun::waitForLanguageDialog(int timeoutMs) {
  WindowInfo found;
  pollUntil([&] {
    if (!display || !running()) return true;
    for (const WindowInfo& w : windows())
      if (w.width == LANGUAGE_DIALOG_WIDTH && w.height == LANGUAGE_DIALOG_HEIGHT && !w.transient) {
        found = w;
        return true;
      }
    return false;
  }, timeoutMs);
  return found;
}

// The focus may lie on an inner window, so the search climbs from the focused window through its
// parents until it meets the one asked for or reaches the root.
bool ProgramRun::hasInputFocus(unsigned long window) {
  if (!display) return false;
  Display* d = dpy(display);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  // PointerRoot and None name no window of ours.
  for (Window w = focus; w > PointerRoot;) {
    if (w == window) return true;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (parent == root) return false;
    w = parent;
  }
  return false;
}

// Waits for the child to be gone before returning, so a new run can start at once in the same
// HOME. A later wait() gives 137.
void ProgramRun::killNow() {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int st = 0;
  waitpid(pid, &st, 0);
  status = 128 + SIGKILL;
  pid = 0;
}

void ProgramRun::sendSignal(int signal) {
  if (pid > 0) kill(pid, signal);
}

bool ProgramRun::startedUp() const {
  return readFileBytes(logFile).find("START-UP DONE") != std::string::npos;
}

// Only asks for the close and does not wait for the exit; callers follow it with wait(). Dialogs
// are closed first, repeatedly until the log reports the start done.
void ProgramRun::requestClose(unsigned long window) {
  // A copy, because running() sets the member to 0 when it finds the child ended, and the search
  // for dialogs still needs the number.
  const pid_t child = pid;
  const auto closeDialogs = [&] {
    std::vector<WindowInfo> windows;
    collect(dpy(display), DefaultRootWindow(dpy(display)), child, windows, 0);
    for (const WindowInfo& w : windows)
      if (w.transient && w.id != window) sendClose(w.id);
  };
  // The log's first line comes before any window; without it (a HOME where nothing can be
  // written) there is no sign to wait for.
  std::error_code absent;
  const bool logged = std::filesystem::last_write_time(logFile, absent) > earlierLog && !absent;
  // A modal dialog over the window holds its input, and one may still come while the
  // program starts (a file it cannot open, the what's-new notice).
  pollUntil([&] {
    if (!display || !running() || !logged || startedUp()) return true;
    closeDialogs();
    return false;
  });
  if (!display) return;
  // Once more, for a dialog that came after the last round, or when the wait above ended on its
  // first check.
  closeDialogs();
  sendClose(window);
}

// The polite request a title bar's close button makes: the program may still ask or refuse. With
// no event mask the message goes to the client that created the window.
void ProgramRun::sendClose(unsigned long window) {
  Display* d = dpy(display);
  if (!d) return;
  XEvent event = clientMessage(d, window, "WM_PROTOCOLS",
                               static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False)));
  XSendEvent(d, window, False, NoEventMask, &event);
  XFlush(d);
}

// Returns the exit status, or -1 when the time ran out and the child had to be killed.
int ProgramRun::wait(int timeoutMs) {
  if (pollUntil([&] { return !running(); }, timeoutMs)) return status;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = 0;
  return -1;
}

std::string ProgramRun::standardError() const {
  std::ifstream in(errorFile);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string ProgramRun::title(unsigned long window) {
  return display ? windowTitle(dpy(display), window) : std::string();
}

// The message goes to the root window, where the window manager listens for it. As the manager
// acts on its own time, success means that the focus has really arrived.
bool ProgramRun::activate(unsigned long window, int timeoutMs) {
  Display* d = dpy(display);
  if (!d) return false;
  // Source 2, a pager: honoured without the window manager's focus-stealing rules.
  XEvent event = clientMessage(d, window, "_NET_ACTIVE_WINDOW", 2);
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(d);
  return pollUntil([&] { return hasInputFocus(window); }, timeoutMs);
}

int runToEnd(const std::vector<std::string>& args, std::string* standardError,
             int timeoutMs) {
  ProgramRun run(args);
  int status = run.wait(timeoutMs);
  // Read while the run still exists, as its destructor removes the file.
  if (standardError) *standardError = run.standardError();
  return status;
}

// The condition is checked at least once, even with a timeout of 0. The time is looked at only
// between checks, so a slow condition can overrun it.
bool pollUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Splits at the first equals sign, so "A=b=c" gives "b=c" for A. Lines without one are skipped,
// the last of several equal keys wins, and a missing file gives an empty map.
std::map<std::string, std::string> readPrefFile(const std::filesystem::path& file) {
  std::map<std::string, std::string> entries;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return entries;
}

}  // namespace zt::test
