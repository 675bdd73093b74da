#include "editor/LoadProgressDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <wx/progdlg.h>
#include <wx/window.h>

namespace {
// ZETTORA_PROGRESS_AFTER_MS replaces the second before the display shows (tests show it
// for loads of any length).
long showAfterMs() {
  const char* value = std::getenv("ZETTORA_PROGRESS_AFTER_MS");
  if (!value || !*value) return LoadProgressDisplay::SHOW_AFTER_MS;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  return *end == '\0' && ms >= 0 ? ms : LoadProgressDisplay::SHOW_AFTER_MS;
}
}  // namespace

LoadProgressDisplay::LoadProgressDisplay(wxWindow* parentWindow, const wxString& text)
    : parent(parentWindow), message(text), showAfter(showAfterMs()) {}

LoadProgressDisplay::~LoadProgressDisplay() = default;

void LoadProgressDisplay::update(int permille) {
  const long now = watch.Time();
  if (now < showAfter || (dialog && now - lastUpdateMs < UPDATE_EVERY_MS)) return;
  lastUpdateMs = now;
  if (!dialog) {
    // Without a parent, so that no window is disabled (and drawn again twice, which costs
    // a long transcript's window more than the load's rest); the caller's input lock keeps
    // a close away from the main window, and the updates handle no input.
    dialog = std::make_unique<wxGenericProgressDialog>(message, message, 1000, nullptr,
                                                       wxPD_SMOOTH | wxPD_AUTO_HIDE);
    if (parent && parent->IsShown()) {
      const wxRect area = parent->GetScreenRect();
      const wxSize size = dialog->GetSize();
      dialog->Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    }
  }
  // The full bar would end the dialog's run; the load's end ends it instead.
  dialog->Update(std::min(permille, 999));
}
