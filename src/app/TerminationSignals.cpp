#include "app/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace {
constexpr int SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};

int wakeUpPipe[2] = {-1, -1};
// The first signal's number; 0 until one arrives. Lock-free, so the handler may use it.
std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void onSignal(int signal) {
  int none = 0;
  if (!firstSignal.compare_exchange_strong(none, signal)) {
    // The program is already ending: this one ends it now. The signal is blocked while
    // its handler runs, so the raised one is delivered with the default action on return.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
    return;
  }
  const int savedErrno = errno;
  const char byte = 1;
  // Non-blocking: a full pipe already wakes the loop.
  [[maybe_unused]] const ssize_t written = write(wakeUpPipe[1], &byte, 1);
  errno = savedErrno;
}

class WakeUpReader : public wxEventLoopSourceHandler {
 public:
  explicit WakeUpReader(std::function<void(int)> onRequest) : onRequest(std::move(onRequest)) {}

  void OnReadWaiting() override {
    char bytes[16];
    while (read(wakeUpPipe[0], bytes, sizeof bytes) > 0) {
    }
    // Only the first signal writes, so this runs once.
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
  struct sigaction action {};
  action.sa_handler = onSignal;
  // Interrupted calls elsewhere in the program (file writes, waits) carry on.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  bool installed = true;
  for (int signal : SIGNALS) installed = sigaction(signal, &action, nullptr) == 0 && installed;
  return installed;
}
