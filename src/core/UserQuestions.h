// The seam between program logic and the modal questions and notices it shows the user
// (crash recovery, update check, ...). The message dialogs install the program's own
// implementation; until then a plain toolkit dialog stands in. Tests install a fake that
// answers. User-interface thread only.
#pragma once
#include "core/MessageIds.h"

#include <wx/string.h>
class wxWindow;

class UserQuestions {
 public:
  virtual ~UserQuestions() = default;

  // Asks a yes/no question modally over parent (may be null) and waits for the answer:
  // MESSAGE_ID_YES, or MESSAGE_ID_NO (also when the dialog is closed any other way).
  virtual int askYesNo(wxWindow* parent, const wxString& text) = 0;

  // Asks a question with two buttons labelled yesLabel and noLabel, modally over parent
  // (may be null): MESSAGE_ID_YES or MESSAGE_ID_NO for the buttons, MESSAGE_ID_CANCEL when
  // the dialog is closed any other way (Escape, the window's close). Implementations that
  // cannot tell a close from "no" may keep this default, which asks askYesNo.
  virtual int askWithButtons(wxWindow* parent, const wxString& text, const wxString& yesLabel,
                             const wxString& noLabel) {
    return askYesNo(parent, text);
  }

  // Asks a question with the buttons yes, no and cancel, modally over parent (may be
  // null): MESSAGE_ID_YES, MESSAGE_ID_NO, or MESSAGE_ID_CANCEL for cancel and every other
  // way of closing it. Implementations without a third button may keep this default.
  virtual int askYesNoCancel(wxWindow* parent, const wxString& text) {
    return askWithButtons(parent, text, "Yes", "No");
  }

  // Shows a notification with one OK button modally over parent (may be null) and waits
  // until it is closed; returns MESSAGE_ID_OK.
  virtual int notify(wxWindow* parent, const wxString& text) = 0;

  // The implementation in use.
  static UserQuestions& get();
  // Installs an implementation (not owned; it must outlive its use); null restores the
  // stand-in.
  static void install(UserQuestions* questions);
};
