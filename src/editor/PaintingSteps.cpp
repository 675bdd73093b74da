#include "editor/PaintingSteps.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

#include <wx/toplevel.h>

namespace {
wxString title() {
  const wxString text = languagePrefs ? languagePrefs->GetPref("SPEAKER") : wxString();
  return text.empty() ? wxString("Speaker") : text;
}
}  // namespace

PaintingSteps::PaintingSteps(wxWindow* editor)
    : lock(nullptr), progress(editor ? wxGetTopLevelParent(editor) : nullptr, title(), true) {}

void PaintingSteps::passed(size_t done, size_t count) {
  progress.update(static_cast<int>(done * 1000 / std::max<size_t>(1, count)));
}
