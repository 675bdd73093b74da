// The application's input filter: what ZtApp::FilterEvent does with every event before the
// toolkit dispatches it. In order: the main window's input lock (input aimed at the main
// window outside the newest lock's exception window is swallowed, and no hotkey runs while
// any lock is held) after a dialog still opening has taken the keys typed for it, then the
// global event catchers, the help key, then the configurable
// hotkeys of hotKeyPrefs: global actions go to the main window's onKeyDown, autotext and
// speaker hotkeys insert their text into the focused editor. Bindings are read at every
// key press, so a changed binding works with the next key.
//
// Owned by the application object; user-interface thread only. The target (the main
// window) is handed in with each event and may be null (before it exists, after it died):
// then events only pass through the catchers.
#pragma once

#include <functional>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/string.h>

class wxWindow;

// A text a hotkey puts into an editor, in one undo batch of the given name.
struct EditorInsertion {
  wxString text;
  wxFont font;      // invalid: keep the editor's current style
  wxColour colour;  // invalid: keep the editor's current colour
  bool blankAfter = false;
  wxString undoName;
};

// What the filter needs of the main window.
class InputFilterTarget {
 public:
  virtual ~InputFilterTarget() = default;
  // Whether any input lock token is held.
  virtual bool isLocked() const = 0;
  // Whether an input event aimed at the window is withheld under the newest lock.
  virtual bool blockEventsFor(wxWindow* window) const = 0;
  // The newest lock's exception window (null when it has none); only while locked.
  virtual wxWindow* getLockException() const = 0;
  // Carries out the global hotkey the event matched (a key-down), or ends spooling (the
  // key-up of rewind or forward).
  virtual void onKeyDown(wxKeyEvent& event) = 0;
  // Inserts into the focused window when it is one of the program's editors and says
  // whether it was one.
  virtual bool insertIntoEditor(wxWindow* focused, const EditorInsertion& insertion) = 0;
  // Hands a key (its char hook, or its release) aimed at another window to a dialog that
  // the user asked for and that does not hold the keyboard focus yet; true when the dialog
  // took it. The keys typed right after the request are meant for the dialog, also when
  // it locks the window they were typed in.
  virtual bool keyForOpeningDialog(wxKeyEvent&) { return false; }
  // A close request of the window while long work holds a lock without exception window
  // (a load, a conversion): true when it is put off until that work is done, to be
  // carried out then. Under a modal dialog's lock a close request is swallowed instead.
  virtual bool deferClose(wxWindow*) { return false; }
  // A key press or click aimed at the window was refused under a modal dialog's lock: the
  // user hears and sees at once that the input went nowhere, and where it must go.
  virtual void tellInputRefused() {}
};

class InputFilter {
 public:
  // The toolkit's answers: go on with normal processing, or stop (event processed).
  static constexpr int SKIP = -1;
  static constexpr int PROCESSED = 1;

  // Opens a web address (the manual); production uses the desktop's browser.
  using LinkOpener = std::function<void(const wxString& url)>;

  InputFilter();

  // The decision for one event (SKIP or PROCESSED).
  int filter(wxEvent& event, InputFilterTarget* target);

  void setLinkOpener(LinkOpener opener) { linkOpener = std::move(opener); }

  // The global hotkeys handed to the main window on key-down, in the order compared.
  static const wxString* globalHotkeys(std::size_t* count);
  // The types a lock withholds: mouse buttons, keys (with the char hook) and close requests.
  static bool isLockType(wxEventType type);

  wxObject* getLastLeftDownObject() const { return lastLeftDownObject; }

 private:
  int applyLockRule(wxEvent& event, InputFilterTarget* target);
  int matchHotkeys(wxKeyEvent& key, InputFilterTarget* target);

  // The object of the last left-button press seen while unlocked: its release passes a
  // lock taken in between (a button pressed before a dialog opened still gets its
  // release). Compared as a pointer only, never dereferenced.
  wxObject* lastLeftDownObject = nullptr;
  LinkOpener linkOpener;
};
