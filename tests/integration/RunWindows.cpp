/*
 * Finds a run's windows by scanning its window list, taking the first match, and polls that list
 * until an id disappears.
 */
#include "RunWindows.h"

namespace zt::test {

unsigned long mainWindowOf(ProgramRun& run) {
  for (const WindowInfo& w : run.waitForWindow("Zettora"))
    if (isTitled(w, "Zettora") && !w.transient) return w.id;
  return 0;
}

unsigned long dialogOver(ProgramRun& run) {
  // Looks once without waiting, so a dialog still about to open gives 0.
  for (const WindowInfo& w : run.windows())
    if (w.transient) return w.id;
  return 0;
}

bool windowGone(ProgramRun& run, unsigned long id) {
  return pollUntil([&] {
    for (const WindowInfo& w : run.windows())
      if (w.id == id) return false;
    return true;
  });
}

}  // namespace zt::test
