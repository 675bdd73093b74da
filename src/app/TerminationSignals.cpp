#include "app/TerminationSignals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace {
constexpr int SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int SIGNAL_COUNT = sizeof SIGNALS / sizeof SIGNALS[0];
constexpr long long NANOSECONDS_PER_SECOND = 1'000'000'000;
constexpr long long WORK_LIMIT_NS =
    std::chrono::duration_cast<std::chrono::nanoseconds>(TerminationSignals::WORK_LIMIT).count();

int wakeUpPipe[2] = {-1, -1};
// The first signal's number; 0 until one arrives. Lock-free, so the handler may use it.
std::atomic<int> firstSignal{0};
// When the first signal arrived, in CLOCK_MONOTONIC nanoseconds; 0 until then.
std::atomic<long long> firstArrival{0};
// Until when the work may go on without being looked at again; moved on while it works.
std::atomic<long long> deadline{0};
// The user-interface thread's CPU time (clock ticks) when the work was last looked at.
std::atomic<long long> lastTicks{-1};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<long long>::is_always_lock_free);

// "/proc/self/task/<id>/stat" of the user-interface thread, made at install: the handler
// may only read it.
char uiThreadStat[64] = {};
// CPU time that shows the thread got on with the work between two looks (a fiftieth of a
// second, which a program at a sixtieth of a core still gets in that time): a blocked
// thread uses none.
long long workingTicks = 2;

// One timer per signal that delivers that signal again when the work's time is up. Made
// at install, since only arming a timer is allowed in a signal handler.
timer_t limitTimers[SIGNAL_COUNT];
bool limitTimerMade[SIGNAL_COUNT] = {};

long long monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Never 0, which stands for "no signal yet".
  const long long ns = now.tv_sec * NANOSECONDS_PER_SECOND + now.tv_nsec;
  return ns > 0 ? ns : 1;
}

// Delivers the signal again at the monotonic time `at`; a signal already due there comes
// from the handler's own decision below.
void deliverAgainAt(int signal, long long at) {
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    if (SIGNALS[i] != signal || !limitTimerMade[i]) continue;
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(at / NANOSECONDS_PER_SECOND);
    when.it_value.tv_nsec = static_cast<long>(at % NANOSECONDS_PER_SECOND);
    timer_settime(limitTimers[i], TIMER_ABSTIME, &when, nullptr);
  }
}

// The user-interface thread's CPU time in clock ticks (user and system), -1 when it cannot
// be read; `diskWait` tells whether it waits on the disk now. Async-signal-safe: plain
// reads and hand-made parsing.
long long uiThreadTicks(bool* diskWait) {
  *diskWait = false;
  if (!uiThreadStat[0]) return -1;
  const int fd = open(uiThreadStat, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[1024];
  const ssize_t size = read(fd, text, sizeof text - 1);
  close(fd);
  if (size <= 0) return -1;
  // The thread's name, in parentheses, may hold blanks and parentheses: the fields follow
  // the last ")". Then: state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt,
  // majflt, cmajflt, utime, stime.
  ssize_t at = size - 1;
  while (at >= 0 && text[at] != ')') --at;
  if (at < 0) return -1;
  long long fields[13] = {};
  int field = -1;
  bool inField = false;
  for (ssize_t i = at + 1; i < size && field < 12; ++i) {
    const char c = text[i];
    if (c == ' ') {
      inField = false;
      continue;
    }
    if (!inField) {
      inField = true;
      ++field;
      if (field == 0) *diskWait = c == 'D';
    }
    if (field > 0 && c >= '0' && c <= '9') fields[field] = fields[field] * 10 + (c - '0');
  }
  return field == 12 ? fields[11] + fields[12] : -1;
}

// Whether the user-interface thread got on with anything since the last look.
bool workGoesOn() {
  bool diskWait = false;
  const long long ticks = uiThreadTicks(&diskWait);
  const long long before = lastTicks.exchange(ticks);
  return diskWait || (ticks >= 0 && before >= 0 && ticks - before >= workingTicks);
}

// Only async-signal-safe calls: it may interrupt any thread at any point.
void onSignal(int signal) {
  const int savedErrno = errno;
  const long long now = monotonicNow();
  long long first = 0;
  if (firstArrival.compare_exchange_strong(first, now)) {
    firstSignal.store(signal);
    deadline.store(now + WORK_LIMIT_NS);
    bool diskWait = false;
    lastTicks.store(uiThreadTicks(&diskWait));
    const char byte = 1;
    // Non-blocking: a full pipe already wakes the loop.
    [[maybe_unused]] const ssize_t written = write(wakeUpPipe[1], &byte, 1);
    // The watchdog: the user-interface thread hears the request only when it next runs an
    // event loop, which a long load puts off, and a second signal sent at once may merge
    // with this one. So this one comes again at the limit and then looks at the work.
    deliverAgainAt(signal, now + WORK_LIMIT_NS);
  } else if (now < deadline.load()) {
    // The first signal's work is still securing the user's text: it goes on, and the
    // process ends when it is done, or with this signal when it stalls.
    deliverAgainAt(signal, deadline.load());
  } else if (workGoesOn()) {
    // Slow, not stuck: a long transcript's copies on a machine short of CPU.
    deadline.store(now + WORK_LIMIT_NS);
    deliverAgainAt(signal, now + WORK_LIMIT_NS);
  } else {
    // The work stood still for its time and the process still runs: it ends now. The
    // signal is blocked while its handler runs, so the raised one is delivered with the
    // default action on return.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
  }
  errno = savedErrno;
}

class WakeUpReader : public wxEventLoopSourceHandler {
 public:
  explicit WakeUpReader(std::function<void(int)> onRequest) : onRequest(std::move(onRequest)) {}

  void OnReadWaiting() override {
    char bytes[16];
    while (read(wakeUpPipe[0], bytes, sizeof bytes) > 0) {
    }
    // Only the first signal writes, so this runs once. The keys typed before the signal
    // may still wait in the queue, behind a busy moment: the toolkit hands every queued
    // input event on before it comes to its pending calls, so they reach the text first.
    if (wxTheApp)
      wxTheApp->CallAfter([this] { onRequest(firstSignal.load()); });
    else
      onRequest(firstSignal.load());
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  std::function<void(int)> onRequest;
};
}  // namespace

bool TerminationSignals::install(std::function<void(int signal)> onRequest) {
  if (wakeUpPipe[0] >= 0) return false;
  if (pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  // Reader and source live as long as the process: a signal may come at any time.
  auto* reader = new WakeUpReader(std::move(onRequest));
  if (!wxEventLoopBase::AddSourceForFD(wakeUpPipe[0], reader, wxEVENT_SOURCE_INPUT)) {
    delete reader;
    close(wakeUpPipe[0]);
    close(wakeUpPipe[1]);
    wakeUpPipe[0] = wakeUpPipe[1] = -1;
    return false;
  }
  std::snprintf(uiThreadStat, sizeof uiThreadStat, "/proc/self/task/%d/stat",
                static_cast<int>(gettid()));
  if (const long ticksPerSecond = sysconf(_SC_CLK_TCK); ticksPerSecond > 0)
    workingTicks = std::max(1L, ticksPerSecond / 50);
  // Without its timer a signal still ends a stuck program when it comes after the limit.
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    sigevent delivery{};
    delivery.sigev_notify = SIGEV_SIGNAL;
    delivery.sigev_signo = SIGNALS[i];
    limitTimerMade[i] = timer_create(CLOCK_MONOTONIC, &delivery, &limitTimers[i]) == 0;
  }
  struct sigaction action {};
  action.sa_handler = onSignal;
  // Interrupted calls elsewhere in the program (file writes, waits) carry on.
  action.sa_flags = SA_RESTART;
  // One handler at a time per thread: the others wait until it returns.
  sigemptyset(&action.sa_mask);
  for (int signal : SIGNALS) sigaddset(&action.sa_mask, signal);
  bool installed = true;
  for (int signal : SIGNALS) installed = sigaction(signal, &action, nullptr) == 0 && installed;
  return installed;
}
