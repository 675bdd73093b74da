// Shared helpers of the dialog tests: the program's input filter (the main window's input
// lock, then the global event catchers), the preference stores and fonts the dialogs
// read, and running a modal dialog with an action performed inside its loop.
#pragma once

#include <functional>
#include <wx/event.h>
#include <wx/eventfilter.h>

class ZtDialog;
class wxWindow;

namespace zt::test {

// While alive: fonts built; mainPrefs and languagePrefs exist (in memory, with the button
// texts); every event passes the input lock and the global catchers as in the program.
class DialogEnvironment : public wxEventFilter {
public:
    DialogEnvironment();
    ~DialogEnvironment() override;
    int FilterEvent(wxEvent& event) override;

private:
    bool ownsPrefs = false;
};

// Shows the dialog modally and performs `action` inside its loop once it is shown;
// returns showModal's result. A dialog still modal after twice the wait bound is hidden and
// the test fails (instead of hanging).
int runModal(ZtDialog* dialog, const std::function<void()>& action);

// Runs `ask`, which shows a modal dialog and returns once it ends, and performs `answer`
// on that dialog inside its loop as soon as it is open; returns ask's result. The test
// fails instead of hanging when no modal dialog opens within the wait bound, or when one
// is still modal after twice the bound (it is hidden then).
int answerModal(const std::function<int()>& ask, const std::function<void(ZtDialog*)>& answer);

// Waits (inside whatever loop runs) until the window is mapped and, when a window manager
// runs, until it is the active window.
void waitShown(wxWindow* window);

// Shows the dialog at a screen position and waits until it stands there, on the X server
// and in the toolkit's own idea. (A window manager may place a new window itself now and
// then; the position is applied again once the window is on screen.)
void showAt(ZtDialog* dialog, const wxPoint& position);

// A key-down (and key-up) as the toolkit delivers it: through the event filters, with the
// window as event object.
bool sendKeyDown(wxWindow* window, int keyCode, int modifiers = 0);
bool sendKeyUp(wxWindow* window, int keyCode);

// Presses a key for real (X test extension) and waits until its press has been handled.
void pressKey(int keyCode, int modifiers = 0);
// Moves the pointer to the window's centre, clicks for real and waits until the release
// has been handled.
void clickOn(wxWindow* window);

}  // namespace zt::test
