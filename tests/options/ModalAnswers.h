// Answers the program's own message dialogs from inside their modal loop, as a user
// would: records the texts each one shows, optionally ticks its never-show-again box,
// and presses its first button. Also the launcher that records instead of opening.
#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>
#include <wx/timer.h>

#include "core/DesktopLauncher.h"

class MessageDlg;

namespace zt::test {

class ModalAnswers {
 public:
  ModalAnswers();
  ~ModalAnswers();

  // What one dialog showed: its text rows (bullets left out, line breaks of the wrapping
  // undone), in order.
  struct Seen {
    std::vector<wxString> rows;
    bool hadNeverShowBox = false;
  };
  std::vector<Seen> seen;
  // Tick the never-show-again box before answering.
  bool tickNeverShow = false;
  // Runs inside the loop of each dialog before it is answered.
  std::function<void(MessageDlg*)> inside;

 private:
  void onTimer(wxTimerEvent& event);
  wxTimer timer;
};

class RecordingLauncher : public DesktopLauncher {
 public:
  RecordingLauncher() { DesktopLauncher::install(this); }
  ~RecordingLauncher() override { DesktopLauncher::install(nullptr); }
  bool openAddress(const wxString& address) override {
    addresses.push_back(address);
    return true;
  }
  bool openFolder(const wxString& folder) override {
    folders.push_back(folder);
    return true;
  }
  std::vector<wxString> addresses;
  std::vector<wxString> folders;
};

}  // namespace zt::test
