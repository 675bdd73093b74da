// The keys typed for a dialog that is not on screen yet. A busy program shows a dialog some
// time after the key (or click, or close request) that asked for it, and the window manager
// activates it later still; until then the keyboard stays with the window the user was in,
// while everything the user types is meant for the dialog. Those keys are handed to the
// dialog as if typed there (its focused control takes them as it takes any key), in
// order, until the dialog is first active or hidden. A dialog that the program opens on
// its own (a notice from a timer) takes nothing: the user typed for the window they were in.
// Free functions on the user-interface thread; they own nothing.
#pragma once

class wxKeyEvent;
class wxTopLevelWindow;

namespace OpeningDialogKeys {

// Whether a dialog shown now was asked for by the user: the toolkit is handling the user's
// key, click or close request, or the program is still opening what it starts with (see
// StartUp).
bool askedForByUser();

// `dialog` is being shown (or is about to be) and takes the keys typed elsewhere in the
// program until it is first active or hidden. Nothing when it is active already.
void expect(wxTopLevelWindow* dialog);

// The dialog that takes the keys typed elsewhere now; null when none.
wxTopLevelWindow* opening();

// Hands the key being dispatched (its char hook, which comes first, or its release) to the
// opening dialog when it is aimed at a window outside it; true when handed over. The rest
// of the press (key-down, character) then never comes to the window it was typed in.
bool handOver(const wxKeyEvent& key);

// Held while the program opens the files and asks the questions it starts with: the user,
// who just started it, types for those questions.
class StartUp {
 public:
  StartUp();
  ~StartUp();
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;
};

}  // namespace OpeningDialogKeys
