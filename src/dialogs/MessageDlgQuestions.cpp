#include "dialogs/MessageDlgQuestions.h"

#include "dialogs/MessageDlg.h"

#include <wx/weakref.h>

namespace {

int runAndDestroy(MessageDlg* dialog)
{
    wxWeakRef<MessageDlg> alive(dialog);
    const int answer = dialog->showModal();
    if (alive)
        dialog->Destroy();
    return answer;
}

}  // namespace

int MessageDlgQuestions::askYesNo(wxWindow* parent, const wxString& text)
{
    MessageDlg* dialog = MessageDlg::createQuestionDlg(parent ? parent : MessageDlg::getMainFrame(), text);
    return runAndDestroy(dialog) == MESSAGE_ID_YES ? MESSAGE_ID_YES : MESSAGE_ID_NO;
}

int MessageDlgQuestions::notify(wxWindow* parent, const wxString& text)
{
    runAndDestroy(MessageDlg::createNotificationDlg(parent ? parent : MessageDlg::getMainFrame(), text));
    return MESSAGE_ID_OK;
}
