// Held by a save of the transcript (under its name, a new one, or as an export) for its
// duration: the writers report their progress, and each report lets the windows paint
// (every 50 ms at most, with a bar once the save has taken a second), so that a long
// transcript's save never holds the window for long. The keys and clicks of the user
// wait in the queue meanwhile and go in, in order, once the file is written; the input
// lock keeps a close request away until then.
#pragma once

#include <wx/string.h>

#include "core/InputLock.h"
#include "documents/LoadProgress.h"
#include "editor/LoadProgressDisplay.h"

class wxWindow;

class SaveProgressScope {
 public:
  // `window`: the main window, where the bar shows; `path`: the file written.
  SaveProgressScope(wxWindow* window, const wxString& path);
  SaveProgressScope(const SaveProgressScope&) = delete;
  SaveProgressScope& operator=(const SaveProgressScope&) = delete;

 private:
  InputLock lock;
  LoadProgressDisplay display;
  LoadProgress::Scope listening;
};
