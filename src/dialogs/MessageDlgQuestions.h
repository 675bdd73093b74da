// The program's answer to UserQuestions: each question or notice is a MessageDlg shown
// modally (over the main window when no parent is given) and destroyed afterwards.
// One instance is installed at start-up through MessageDlg::installUserQuestions().
#pragma once

#include "core/UserQuestions.h"

class MessageDlgQuestions : public UserQuestions {
public:
    // MESSAGE_ID_YES, or MESSAGE_ID_NO for every other way of ending the question.
    int askYesNo(wxWindow* parent, const wxString& text) override;
    int askWithButtons(wxWindow* parent, const wxString& text, const wxString& yesLabel,
                       const wxString& noLabel) override;
    int askYesNoCancel(wxWindow* parent, const wxString& text) override;
    int notify(wxWindow* parent, const wxString& text) override;
};
