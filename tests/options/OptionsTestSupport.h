// Stores, answers and key presses shared by the option page tests.
#pragma once

#include <vector>

#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "core/MessageIds.h"
#include "core/UserQuestions.h"

namespace zt::test {

// The three stores as the program fills them: English texts, the default bindings with
// their labels, and main preferences with the pedal defaults.
struct OptionStores {
  OptionStores();
  ~OptionStores();
};

// Answers every question with `answer` and records what was asked.
class RecordingQuestions : public UserQuestions {
 public:
  RecordingQuestions() { UserQuestions::install(this); }
  ~RecordingQuestions() override { UserQuestions::install(nullptr); }
  int askYesNo(wxWindow*, const wxString& text) override {
    questions.push_back(text);
    return answer;
  }
  int notify(wxWindow*, const wxString& text) override {
    notices.push_back(text);
    return MESSAGE_ID_OK;
  }
  int answer = MESSAGE_ID_NO;
  std::vector<wxString> questions;
  std::vector<wxString> notices;
};

// What the screen shows in the rectangle (screen coordinates) now.
wxImage screenShot(const wxRect& area);
// The smallest rectangle, in the image's coordinates, that holds every pixel whose
// brightness (the mean of red, green and blue) lies 60 or more levels from `paper`'s: the
// text drawn on it. Empty when there is none.
wxRect inkBounds(const wxImage& image, const wxColour& paper);

// A key event as the application's input filter delivers it: first to the global
// catchers, then, unless one consumed it, to the focused window.
void pressKey(wxEventType type, int keyCode, int modifiers = 0);
// Down and up of one key with the modifiers held.
void tapKey(int keyCode, int modifiers = 0);

}  // namespace zt::test
