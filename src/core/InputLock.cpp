/*
 * Keeps the live tokens in a static list, oldest first; the last entry decides which window stays
 * usable. Tokens may go in any order, since each removes itself by address.
 */
#include "core/InputLock.h"

#include <algorithm>
#include <wx/window.h>

std::vector<InputLock*> InputLock::tokens;

InputLock::InputLock(wxWindow* exception) : exceptionWindow(exception) { tokens.push_back(this); }

InputLock::~InputLock() { release(); }

void InputLock::release() { tokens.erase(std::remove(tokens.begin(), tokens.end(), this), tokens.end()); }

bool InputLock::isLocked() { return !tokens.empty(); }

wxWindow* InputLock::getException() { return tokens.empty() ? nullptr : tokens.back()->exceptionWindow; }

namespace {
bool isInside(const wxWindow* outer, const wxWindow* window) {
  for (const wxWindow* w = window; w; w = w->GetParent())
    if (w == outer) return true;
  return false;
}
}  // namespace

bool InputLock::blocks(const wxWindow* mainWindow, const wxWindow* target) {
  const wxWindow* exception = getException();
  // A newest token with a null exception window blocks nothing here, although isLocked is true.
  if (!mainWindow || !target || !exception) return false;
  // Tested first, because a dialog parented to the main window lies inside both.
  if (isInside(exception, target)) return false;
  return isInside(mainWindow, target);
}
