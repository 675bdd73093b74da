// The progress of a long transcript load, owned by the load for its duration: once the
// load has taken a second, a small window with the file's name (in its title too) and a
// bar, moved on as the file handler reports (LoadProgress). Its updates let the toolkit
// paint every window but hand no input to any: the load goes on inside the call that
// started it, which nothing may enter again, and a key handled now would go into the
// document the load is about to replace. The keys and clicks wait in the queue, and the
// window never takes the keyboard focus, so they reach the transcript in order once it is
// open. The owner holds the main window's input lock meanwhile, which also keeps a close
// request away.
#pragma once

#include <wx/stopwatch.h>
#include <wx/string.h>

class wxWindow;

class LoadProgressDisplay {
 public:
  // `parent`: the window to centre on (when it shows).
  LoadProgressDisplay(wxWindow* parent, const wxString& message);
  ~LoadProgressDisplay();
  LoadProgressDisplay(const LoadProgressDisplay&) = delete;
  LoadProgressDisplay& operator=(const LoadProgressDisplay&) = delete;

  // The part done, in thousandths.
  void update(int permille);

  // Whether the window has been shown.
  bool shown() const { return window != nullptr; }

  // Loads shorter than this show nothing (unless ZETTORA_PROGRESS_AFTER_MS says otherwise).
  static constexpr long SHOW_AFTER_MS = 1000;
  // The bar moves (and the windows are painted) at most this often.
  static constexpr long UPDATE_EVERY_MS = 50;

 private:
  wxWindow* parent;
  wxString message;
  const long showAfter;
  wxStopWatch watch;
  long lastUpdateMs = 0;
  class Window;
  Window* window = nullptr;  // destroyed with the display
};
