#include "support/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zt::test {
namespace {
pid_t g_xvfb = 0;
pid_t g_wm = 0;

bool failed(const char* what) {
  fprintf(stderr, "private display: %s\n", what);
  return false;
}

[[noreturn]] void abandon(const char* what) {
  failed(what);
  std::exit(2);
}

void endWindowManager(pid_t* pid, int signal);

void stopChildren() {
  endWindowManager(&g_wm, SIGTERM);
  if (g_xvfb > 0) {
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);
    g_xvfb = 0;
  }
}

// Starts a helper with its standard streams on /dev/null that dies with this test process,
// or answers 0 when it cannot be run. A display outliving a crashed test would keep ctest's
// output pipe open and hang the run.
pid_t spawn(const std::vector<std::string>& args, int keepFd = -1,
            const std::string& display = std::string(), bool ownGroup = false) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Closed by a successful exec; a byte on it means the exec failed.
  int execFailed[2];
  if (pipe2(execFailed, O_CLOEXEC) != 0) return 0;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    const int devNull = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) dup2(devNull, fd);
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keepFd && fd != execFailed[1]) close(fd);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (ownGroup) setpgid(0, 0);
    execvp(argv[0], argv.data());
    const char failure = 1;
    (void)!write(execFailed[1], &failure, 1);
    _exit(127);
  }
  close(execFailed[1]);
  char failure = 0;
  const bool ran = pid > 0 && read(execFailed[0], &failure, 1) == 0;
  close(execFailed[0]);
  if (pid > 0 && !ran) waitpid(pid, nullptr, 0);
  return ran ? pid : 0;
}

// The command line that starts a window manager named by its program. xfwm4 runs as an
// Xfce session starts it: with a session bus of its own (the bus daemon and what it
// starts share the window manager's process group, which ends with it) and without the
// compositor, which Xvfb's tests do not need. Its accessibility bus is not wanted.
std::vector<std::string> windowManagerCommand(const std::string& name) {
  if (name == "openbox") return {"openbox", "--sm-disable"};
  if (name == "xfwm4")
    return {"env", "NO_AT_BRIDGE=1", "dbus-run-session", "--", "xfwm4", "--compositor=off"};
  return {name};
}

pid_t spawnWindowManager(const std::string& name, const std::string& display = std::string()) {
  return spawn(windowManagerCommand(name), -1, display, true);
}

// Ends a window manager started by spawnWindowManager with everything it started.
void endWindowManager(pid_t* pid, int signal) {
  if (*pid <= 0) return;
  kill(-*pid, signal);
  waitpid(*pid, nullptr, 0);
  *pid = 0;
}

bool hasWindowManager(Display* dpy) {
  Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW,
                                  &type, &format, &count, &after, &data) == Success &&
               count == 1;
  if (data) XFree(data);
  return found;
}

// Starts Xvfb on a free display: its pid and display name (":N"), or 0 after printing why.
pid_t startXvfb(std::string* name) {
  int fds[2];
  if (pipe(fds) != 0) {
    failed("no pipe for Xvfb's display number");
    return 0;
  }
  pid_t pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                    fds[1]);
  close(fds[1]);
  if (!pid) {
    close(fds[0]);
    failed("cannot start Xvfb (is the xvfb package installed?)");
    return 0;
  }
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    failed("Xvfb started but named no display");
    return 0;
  }
  *name = ":" + number;
  return pid;
}

// Whether the window manager has taken `window` into a frame of its own.
bool isFramed(Display* dpy, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, window, &root, &parent, &children, &count)) return false;
  if (children) XFree(children);
  XWindowAttributes attributes;
  return parent != root && XGetWindowAttributes(dpy, window, &attributes) &&
         attributes.map_state == IsViewable;
}

// openbox announces itself before its start-up is done, and a window mapped in that time
// can be lost for good: it stays unmapped and the test waits for it in vain (seen on a
// busy machine). A probe window, mapped again while openbox has not framed it, shows
// that it handles the windows mapped from now on.
bool waitUntilManaging(Display* dpy, int attempts) {
  Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
  bool managing = false;
  for (int i = 0; i < attempts && !managing; ++i) {
    if (i % 25 == 0) XMapWindow(dpy, probe);  // again every 0.5 s
    XSync(dpy, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    managing = isFramed(dpy, probe);
  }
  XDestroyWindow(dpy, probe);
  XSync(dpy, False);
  return managing;
}

// Generous: on a loaded machine openbox can take seconds to announce itself.
bool waitForWindowManager(Display* dpy) {
  constexpr int kAttempts = 1500;  // of 20 ms
  bool announced = false;
  for (int i = 0; i < kAttempts && !announced; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    announced = hasWindowManager(dpy);
  }
  return announced && waitUntilManaging(dpy, kAttempts);
}
}  // namespace

void initXThreads() { XInitThreads(); }

bool startPrivateDisplay() {
  if (g_xvfb) return true;
  std::string name;
  const pid_t pid = startXvfb(&name);
  if (!pid) return false;
  g_xvfb = pid;
  std::atexit(stopChildren);
  setenv("DISPLAY", name.c_str(), 1);
  return true;
}

std::string testWindowManager() {
  const char* chosen = std::getenv("ZT_TEST_WINDOW_MANAGER");
  return chosen && *chosen ? chosen : "openbox";
}

bool startWindowManager() {
  if (g_wm) return true;
  const std::string name = testWindowManager();
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) abandon("cannot open the display for the window manager");
  g_wm = spawnWindowManager(name);
  if (!g_wm) abandon(("cannot start " + name + " (is its package installed?)").c_str());
  const bool ready = waitForWindowManager(dpy);
  XCloseDisplay(dpy);
  if (!ready)
    abandon((name + " did not announce itself and frame a window within 30 s each").c_str());
  return true;
}

ExtraDisplay::ExtraDisplay() : ExtraDisplay("openbox") {}

ExtraDisplay::ExtraDisplay(const std::string& windowManagerName) {
  std::string name;
  server = startXvfb(&name);
  if (!server) return;
  Display* dpy = XOpenDisplay(name.c_str());
  if (!dpy) return;
  windowManager = spawnWindowManager(windowManagerName, name);
  const bool ready = windowManager && waitForWindowManager(dpy);
  XCloseDisplay(dpy);
  if (ready) displayName = name;
}

ExtraDisplay::~ExtraDisplay() {
  endWindowManager(&windowManager, SIGKILL);
  if (server > 0) {
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    server = 0;
  }
}

void ExtraDisplay::takeAway() {
  if (server <= 0) return;
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  server = 0;
}

}  // namespace zt::test
