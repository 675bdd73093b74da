// The main window's input lock while modal work runs (a modal dialog, a time-stamp
// conversion, a replace-all). Constructing a token takes the lock, destroying it releases
// it, so a lock lasts exactly as long as the scope that holds the token. While any token is
// held, the application's input filter withholds input aimed at the main window outside
// the newest token's exception window. User-interface thread only.
#pragma once

#include <vector>

class wxWindow;

class InputLock {
 public:
  explicit InputLock(wxWindow* exceptionWindow);
  ~InputLock();
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;

  // Gives the lock up before the token dies (a dialog destroyed inside its modal loop);
  // the destructor then does nothing more.
  void release();

  static bool isLocked();
  // The newest token's exception window; null while unlocked.
  static wxWindow* getException();
  // Whether input aimed at `target` is withheld: it lies inside `mainWindow` (by the parent
  // chain, which for dialogs leads to the window they were made for) and outside the
  // exception window.
  static bool blocks(const wxWindow* mainWindow, const wxWindow* target);

  wxWindow* const exceptionWindow;

 private:
  static std::vector<InputLock*> tokens;
};
