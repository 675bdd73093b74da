#include "support/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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

void stopChildren() {
  for (pid_t* pid : {&g_wm, &g_xvfb}) {
    if (*pid > 0) {
      kill(*pid, SIGTERM);
      waitpid(*pid, nullptr, 0);
      *pid = 0;
    }
  }
}

pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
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
}  // namespace

void initXThreads() { XInitThreads(); }

bool startPrivateDisplay() {
  if (g_xvfb) return true;
  int fds[2];
  if (pipe(fds) != 0) return failed("no pipe for Xvfb's display number");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                    &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (!pid) {
    close(fds[0]);
    return failed("cannot start Xvfb (is the xvfb package installed?)");
  }
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return failed("Xvfb started but named no display");
  }
  g_xvfb = pid;
  std::atexit(stopChildren);
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

bool startWindowManager() {
  if (g_wm) return true;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) abandon("cannot open the display for the window manager");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  g_wm = spawn({"openbox", "--sm-disable"}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  if (!g_wm) abandon("cannot start openbox (is the openbox package installed?)");
  // Generous: on a loaded machine openbox can take seconds to announce itself.
  bool ready = false;
  for (int i = 0; i < 1500 && !ready; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ready = hasWindowManager(dpy);
  }
  XCloseDisplay(dpy);
  if (!ready) abandon("openbox did not announce itself within 30 s");
  return true;
}

}  // namespace zt::test
