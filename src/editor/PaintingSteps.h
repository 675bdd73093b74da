// Work on a long transcript that runs inside one call (a speakers' undo step's Do or
// Undo, the fixed page width's switch) in steps of a few hundredths of a second each:
// between the steps the windows paint, so none of them is frozen for the whole of it.
// Input waits meanwhile (keys and clicks in the queue, a close request too) and reaches
// the editor in order afterwards.
// Once the work has taken a second, its progress shows (LoadProgressDisplay).
// User-interface thread only.
#pragma once

#include "core/InputLock.h"
#include "editor/LoadProgressDisplay.h"

#include <cstddef>
#include <functional>
#include <wx/stopwatch.h>
#include <wx/string.h>

class wxWindow;

class PaintingSteps {
 public:
  // `title`: the progress window's, should it show; the speakers' work by default.
  explicit PaintingSteps(wxWindow* editor, const wxString& title = wxString());
  ~PaintingSteps();
  PaintingSteps(const PaintingSteps&) = delete;
  PaintingSteps& operator=(const PaintingSteps&) = delete;

  // Lets the windows paint now: between two steps, with the text as a whole again.
  void paintNow();
  // Within a step that leaves the text whole after each item: lets the windows paint when
  // the last paint is a few hundredths of a second ago.
  void passed(size_t done, size_t count);
  // passed() of the innermost PaintingSteps alive, if any: for work deep inside one (the
  // speakers' paragraphs read from the runs) that knows nothing of it.
  static void passedInActive(size_t done, size_t count);
  // paintNow() of the innermost PaintingSteps alive, if any: between two steps of work
  // that knows nothing of it.
  static void paintNowInActive();
  // Heard after each paint between steps: tests see the windows' state at those paints.
  static void setPaintWatcher(std::function<void()> watcher);

  static constexpr long PAINT_EVERY_MS = 25;

 private:
  const InputLock lock;
  LoadProgressDisplay progress;
  wxStopWatch sincePaint;
  PaintingSteps* const outer;
};
