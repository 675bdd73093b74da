/*
 * Builds a MessageDlg for each question, runs it through runAndDestroy and narrows the raw result
 * to the ids that question may return.
 */
#include "dialogs/MessageDlgQuestions.h"

#include "dialogs/MessageDlg.h"

#include <wx/weakref.h>

namespace {

// Takes over the dialog. The answer comes from showModal's return value because the dialog may
// have been destroyed along with its parent while the modal loop ran.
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

int MessageDlgQuestions::askWithButtons(wxWindow* parent, const wxString& text,
                                        const wxString& yesLabel, const wxString& noLabel)
{
    // Neither button carries MESSAGE_ID_CANCEL, so using it as the closing id tells Escape apart
    // from a press on the second button.
    const int answer = runAndDestroy(MessageDlg::createQuestionDlg(
        parent ? parent : MessageDlg::getMainFrame(), text, yesLabel, noLabel, MESSAGE_ID_CANCEL));
    return answer == MESSAGE_ID_YES || answer == MESSAGE_ID_NO ? answer : MESSAGE_ID_CANCEL;
}

int MessageDlgQuestions::askYesNoCancel(wxWindow* parent, const wxString& text)
{
    const int answer = runAndDestroy(MessageDlg::createQuestionWithAbortDlg(
        parent ? parent : MessageDlg::getMainFrame(), text));
    return answer == MESSAGE_ID_YES || answer == MESSAGE_ID_NO ? answer : MESSAGE_ID_CANCEL;
}

int MessageDlgQuestions::notify(wxWindow* parent, const wxString& text)
{
    runAndDestroy(MessageDlg::createNotificationDlg(parent ? parent : MessageDlg::getMainFrame(), text));
    return MESSAGE_ID_OK;
}
