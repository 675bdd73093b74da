// The program's one dialog for notifications and questions: a grey frameless ZtDialog
// with wrapped white text rows, optional extra controls (a check box, a link) and a row
// of buttons. The id of the button that ends the dialog is its result (MESSAGE_ID_*).
// Callers use a factory (or build one with addLabel / addControl / addButton), call
// reLayout, run ZtDialog::showModal, read the result and destroy the dialog;
// displayNotificationDlg does all of that, with an optional never-show-again box.
// installUserQuestions() makes these dialogs answer the program's UserQuestions.
#pragma once

#include "core/MessageIds.h"
#include "dialogs/ZtDialog.h"

#include <utility>
#include <vector>
#include <wx/font.h>
#include <wx/sizer.h>

class ZtButton;
class ZtLabel;

class MessageDlg : public ZtDialog {
public:
    static constexpr int MESSAGE_LABEL_ID = 258;
    static const wxColour BACKGROUND_CLR;  // (116,116,116)

    MessageDlg(wxWindow* parent, const wxString& text);
    ~MessageDlg() override;

    // A text row (optionally with a bullet) above the buttons; its text is appended to
    // the window title. The row gets a gap of `border` above it (a bullet row without
    // one gets 3 pixels).
    ZtLabel* addLabel(wxString text, int border, bool withBullet);
    ZtLabel* addLabel(wxString text, wxFont& font, int border, bool withBullet);
    // A control row above the buttons; its focus order joins the dialog's.
    void addControl(wxWindow* control, int border);
    ZtButton* addButton(wxString label, int id);
    void addButtonSpace();
    void setButtonEqualSize(bool equal) { buttonEqualSize = equal; }
    int getLayoutMargin() const { return layoutMargin; }
    // Wraps the text rows to a width that suits the text and sizes the dialog to them.
    void reLayout();
    void focus(int id);
    // The result of Escape and of closing the window; focuses that button.
    void setIdForClosing(int id);
    int getIdForClosing() const { return idForClosing; }
    int getSelection() const { return result; }
    ZtButton* findButton(int id);
    // The main window (id 99), or null.
    static wxWindow* getMainFrame();

    void onCancel() override;

    static MessageDlg* createNotificationDlg(wxWindow* parent, const wxString& text);
    static MessageDlg* createNotificationDlg(const wxString& text);
    static MessageDlg* createOkCancelDlg(wxWindow* parent, const wxString& text);
    static MessageDlg* createQuestionDlg(wxWindow* parent, const wxString& text);
    static MessageDlg* createQuestionDlg(const wxString& text);
    // A question with two buttons of the given texts (ids MESSAGE_ID_YES and
    // MESSAGE_ID_NO); closing it any other way answers closingId.
    static MessageDlg* createQuestionDlg(wxWindow* parent, const wxString& text,
                                         const wxString& yesLabel, const wxString& noLabel,
                                         int closingId);
    static MessageDlg* createQuestionWithAbortDlg(wxWindow* parent, const wxString& text);

    // Shows a notification modally and destroys it. With a preference key, a key holding
    // "1" in mainPrefs suppresses it, one holding 0 (or nothing) offers the
    // never-show-again box and stores its state ("1"/"0") however the dialog ends.
    static void displayNotificationDlg(wxWindow* parent, const wxString& text,
                                       const wxString& prefKey);
    static void displayNotificationDlg(const wxString& text, const wxString& prefKey);

    // Installs these dialogs as the program's UserQuestions (start-up calls it once,
    // after the fonts and languagePrefs exist).
    static void installUserQuestions();

    // The user-visible text of a translation key ("" when there is none).
    static wxString translate(const wxString& key);

protected:
    void onButton(wxCommandEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);

private:
    void insertRow(wxSizer* row, int gap);

    wxColour backgroundClr;
    wxFont textFont;
    int buttonSpace = 9;
    int layoutMargin = 15;
    int topMargin = 15;
    int bulletIndent = 5;
    int bulletSpace = 5;
    int bulletGap = 3;
    wxString bullet;
    bool buttonEqualSize = true;
    wxBoxSizer* mainSizer = nullptr;
    ZtLabel* firstLabel = nullptr;
    wxBoxSizer* buttonSizer = nullptr;
    wxObject* keyDownSource = nullptr;
    int idForClosing = MESSAGE_ID_OK;
    // The message labels with the texts they were given (wrapping rewrites a label).
    std::vector<std::pair<ZtLabel*, wxString>> messageLabels;
    // The minimum size reLayout set last; a caller's own minimum is kept.
    wxSize autoMinSize = wxDefaultSize;

    wxDECLARE_EVENT_TABLE();
};
