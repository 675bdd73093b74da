/*
 * Puts the program's modal questions and notices on screen with wxMessageDialog and translates the
 * toolkit's wxID_* results into MESSAGE_ID_* values. Callers go through UserQuestions::get(),
 * which returns the object last passed to install() or, while that pointer is null, a dialog-based
 * one built on first use. The pointer is plain shared state without a lock.
 */
#include "core/UserQuestions.h"

#include <wx/msgdlg.h>
#include <wx/string.h>

namespace {
// Until the program's own message dialogs exist: the toolkit's standard dialog.
class ToolkitQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow* parent, const wxString& text) override {
    wxMessageDialog dialog(parent, text, "Zettora", wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
    // Every result other than wxID_YES counts as no.
    return dialog.ShowModal() == wxID_YES ? MESSAGE_ID_YES : MESSAGE_ID_NO;
  }

  int askWithButtons(wxWindow* parent, const wxString& text, const wxString& yesLabel,
                     const wxString& noLabel) override {
    wxMessageDialog dialog(parent, text, "Zettora",
                           wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_QUESTION);
    dialog.SetYesNoLabels(yesLabel, noLabel);
    switch (dialog.ShowModal()) {
      case wxID_YES: return MESSAGE_ID_YES;
      case wxID_NO: return MESSAGE_ID_NO;
      // Cancel and any other result end here, so only an explicit press counts as yes or no.
      default: return MESSAGE_ID_CANCEL;
    }
  }

  int askYesNoCancel(wxWindow* parent, const wxString& text) override {
    wxMessageDialog dialog(parent, text, "Zettora",
                           wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_QUESTION);
    switch (dialog.ShowModal()) {
      case wxID_YES: return MESSAGE_ID_YES;
      case wxID_NO: return MESSAGE_ID_NO;
      default: return MESSAGE_ID_CANCEL;
    }
  }

  int notify(wxWindow* parent, const wxString& text) override {
    wxMessageDialog dialog(parent, text, "Zettora", wxOK | wxICON_INFORMATION);
    dialog.ShowModal();
    return MESSAGE_ID_OK;
  }
};

UserQuestions* installed = nullptr;
}  // namespace

UserQuestions& UserQuestions::get() {
  static ToolkitQuestions standIn;
  // Looked up on each call, so a reference fetched before an install() still names the earlier
  // object.
  return installed ? *installed : standIn;
}

void UserQuestions::install(UserQuestions* questions) { installed = questions; }
