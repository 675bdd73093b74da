/*
 * Keeps the running works as a stack: each object remembers the one active before it, and the
 * static calls reach the top one or do nothing. Most of the cost of passed() falls on the calls
 * that come late enough to report progress and paint.
 */
#include "editor/PaintingSteps.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

#include <algorithm>
#include <utility>
#include <wx/toplevel.h>

namespace {
PaintingSteps* active = nullptr;
std::function<void()>& paintWatcher() {
  static std::function<void()> watcher;
  return watcher;
}

wxString speakerTitle() {
  const wxString text = languagePrefs ? languagePrefs->GetPref("SPEAKER") : wxString();
  return text.empty() ? wxString("Speaker") : text;
}
}  // namespace

PaintingSteps::PaintingSteps(wxWindow* editor, const wxString& title)
    : lock(nullptr),
      progress(editor ? wxGetTopLevelParent(editor) : nullptr,
               title.empty() ? speakerTitle() : title, true),
      outer(active) {
  active = this;
}

// Objects must end in the reverse order of their creation, or active would point at the wrong one.
PaintingSteps::~PaintingSteps() { active = outer; }

void PaintingSteps::paintNow() {
  progress.paintNow();
  // Restarted after the paint, so that its duration does not count towards the next interval.
  sincePaint.Start();
  if (paintWatcher()) paintWatcher()();
}

void PaintingSteps::passed(size_t done, size_t count) {
  if (sincePaint.Time() < PAINT_EVERY_MS) return;
  // Shows the bar once the work has taken a second.
  progress.update(static_cast<int>(done * 1000 / std::max<size_t>(1, count)));
  paintNow();
}

void PaintingSteps::passedInActive(size_t done, size_t count) {
  if (active) active->passed(done, count);
}

void PaintingSteps::paintNowInActive() {
  if (active) active->paintNow();
}

void PaintingSteps::setPaintWatcher(std::function<void()> watcher) {
  paintWatcher() = std::move(watcher);
}
