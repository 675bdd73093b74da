// The progress of a long transcript load, or of a command over the whole text, owned by
// it for its duration: once it has taken a second, a small window with the message (in
// its title too) and a bar, moved on as the work reports (LoadProgress). Its updates let
// the toolkit paint every window but hand no input to any: the work goes on inside the
// call that started it, which nothing may enter again, and a key handled now would go
// into a document the work is still changing. The keys and clicks wait in the queue, and
// the window never takes the keyboard focus, so they reach the transcript in order once
// the work is done. The owner holds the main window's input lock meanwhile, which also
// keeps a close request away.
#pragma once

#include <functional>
#include <wx/stopwatch.h>
#include <wx/string.h>

class wxWindow;

class LoadProgressDisplay {
 public:
  // `parent`: the window to centre on (when it shows). With `paintFromStart`, the updates
  // let the windows paint from the start on, before the display shows: a command that
  // mostly takes less than a second keeps its window drawn and answering all the same.
  LoadProgressDisplay(wxWindow* parent, const wxString& message, bool paintFromStart = false);
  // Never shows: its updates only let the windows paint, from the start on. For work the
  // user did not ask for (an autosave), which has nothing to tell them.
  static LoadProgressDisplay paintingOnly();
  ~LoadProgressDisplay();
  LoadProgressDisplay(const LoadProgressDisplay&) = delete;
  LoadProgressDisplay& operator=(const LoadProgressDisplay&) = delete;

  // The part done, in thousandths.
  void update(int permille);
  // For work in `stages` stages of equal share: what stage `index` reports of itself, in
  // thousandths, moves the bar over its share.
  std::function<void(int permille)> stage(int index, int stages);

  // Lets the windows paint now however short the time since the last update (with
  // `paintFromStart`, or once shown): before a step that cannot be cut, so that the work
  // before it adds nothing to its block.
  void paintNow();

  // Whether the window has been shown.
  bool shown() const { return window != nullptr; }

  // Lets the windows paint, as the updates do, until `shownWindow` (just shown) has been
  // painted once, for half a second at most: a new window appears only once the window
  // manager has mapped it, and work started before that holds its first paint back.
  static void paintUntilPainted(wxWindow& shownWindow);

  // Loads shorter than this show nothing (unless ZETTORA_PROGRESS_AFTER_MS says otherwise).
  static constexpr long SHOW_AFTER_MS = 1000;
  // The windows are painted at least this often, as far as the updates allow.
  static constexpr long UPDATE_EVERY_MS = 50;

 private:
  wxWindow* parent;
  wxString message;
  const long showAfter;
  const bool paintFromStart;
  const bool showsWindow = true;

  struct NoWindow {};
  explicit LoadProgressDisplay(NoWindow);
  wxStopWatch watch;
  long lastUpdateMs = 0;
  long lastCallMs = 0;
  class Window;
  Window* window = nullptr;  // destroyed with the display
};
