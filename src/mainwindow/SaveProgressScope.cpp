/*
 * Members are built in the order lock, display, listening and destroyed in reverse, so the
 * listener whose lambda uses the display is gone before the display is.
 */
#include "mainwindow/SaveProgressScope.h"

#include <wx/filename.h>

SaveProgressScope::SaveProgressScope(wxWindow* window, const wxString& path)
    : lock(nullptr),
      display(window, wxFileName(path).GetFullName(), true),
      listening([this](int permille) { display.update(permille); }) {}
