/*
 * Builds message dialogs row by row, sizes them to their text and turns a button, a key or a close
 * into a result id. The constructor sets up a vertical sizer that ends in a spacer and the button
 * row; labels and controls are slipped in above these two. The static factories add the buttons,
 * choose the focus and call reLayout last, since it measures what has been added so far. The
 * button, cancel and key handlers store the result and hide the dialog but do not destroy it;
 * displayNotificationDlg does that for its own dialog.
 */
#include "dialogs/MessageDlg.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "core/WindowIds.h"
#include "core/Fonts.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "dialogs/MessageDlgQuestions.h"

#include <algorithm>
#include <cmath>
#include <wx/weakref.h>

const wxColour MessageDlg::BACKGROUND_CLR(116, 116, 116);

wxBEGIN_EVENT_TABLE(MessageDlg, ZtDialog)
    EVT_KEY_DOWN(MessageDlg::onKeyDown)
    EVT_KEY_UP(MessageDlg::onKeyUp)
wxEND_EVENT_TABLE()

wxString MessageDlg::translate(const wxString& key)
{
    return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

MessageDlg::MessageDlg(wxWindow* parent, const wxString& text)
    : ZtDialog(parent, wxDefaultPosition, wxSize(440, -1), false, 0),
      backgroundClr(BACKGROUND_CLR),
      textFont(Fonts::DIALOG_TEXT_FONT.IsOk() ? Fonts::DIALOG_TEXT_FONT : *wxNORMAL_FONT),
      bullet(wxString::FromUTF8("\xE2\x80\xA2"))
{
    SetBackgroundColour(backgroundClr);
    disableAutoCloseOnMouseclick();
    disableAutoCloseOnMousemove();

    mainSizer = new wxBoxSizer(wxVERTICAL);
    // Rows are inserted before this spacer, so it ends up between the last row and the buttons.
    mainSizer->Add(topMargin, topMargin);
    buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(buttonSizer, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, layoutMargin);
    if (!text.empty())
        addLabel(text, layoutMargin, false);
    SetSizer(mainSizer);
    centreOn(parent);
    setTabOrder(new TabOrder());
    Hide();
}

MessageDlg::~MessageDlg() = default;

// Counts from the end so that rows keep the order they were added in: with only the spacer and the
// button row the count is 2 and a gap goes to index 0; the count is then 3 and the row goes to
// index 1.
void MessageDlg::insertRow(wxSizer* row, int gap)
{
    if (gap > 0)
        mainSizer->Insert(mainSizer->GetItemCount() - 2, gap, gap);
    mainSizer->Insert(mainSizer->GetItemCount() - 2, row, 0, wxEXPAND | wxRIGHT, layoutMargin);
}

ZtLabel* MessageDlg::addLabel(wxString text, int border, bool withBullet)
{
    SetTitle(GetTitle() + text);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(layoutMargin, layoutMargin);
    if (withBullet) {
        row->Add(bulletIndent, bulletIndent);
        auto* bulletLabel = new ZtLabel(this, bullet, wxDefaultSize, false, 0);
        bulletLabel->SetFont(textFont);
        row->Add(bulletLabel, 0, wxRIGHT, bulletSpace);
    }
    auto* label = new ZtLabel(this, text, wxDefaultSize, false, 0);
    label->SetId(MESSAGE_LABEL_ID);
    label->SetFont(textFont);
    row->Add(label, 1, wxEXPAND);
    messageLabels.emplace_back(label, text);

    const int gap = border > 0 ? border : (withBullet ? bulletGap : 0);
    insertRow(row, gap);
    mainSizer->Layout();
    // The first label's unwrapped size decides the wrap width of all labels in reLayout.
    if (!firstLabel)
        firstLabel = label;
    return label;
}

// The row is laid out with the dialog's font before this one is set, so call reLayout afterwards
// to measure with the new font.
ZtLabel* MessageDlg::addLabel(wxString text, wxFont& font, int border, bool withBullet)
{
    ZtLabel* label = addLabel(text, border, withBullet);
    label->SetFont(font);
    return label;
}

void MessageDlg::addControl(wxWindow* control, int border)
{
    mainSizer->Insert(mainSizer->GetItemCount() - 2, border, border);
    mainSizer->Insert(mainSizer->GetItemCount() - 2, control, 0, wxEXPAND | wxLEFT | wxRIGHT, 15);
    if (auto* navigable = dynamic_cast<KeyNavable*>(control))
        getTabOrder()->addTabOrder(navigable->getTabOrder());
    else
        getTabOrder()->addWindow(control);
    Layout();
}

ZtButton* MessageDlg::addButton(wxString label, int id)
{
    auto* button = new ZtButton(this, id, wxDefaultPosition, wxSize(-1, 24), label);
    button->setLabel(label, wxNullFont, wxNullColour);
    // Only windows count: a stretch from addButtonSpace is a spacer, so the first button after it
    // gets no gap.
    bool first = true;
    for (wxSizerItem* item : buttonSizer->GetChildren())
        if (item->IsWindow())
            first = false;
    // The gap before a button is a spacer of its own rather than the button's border: a
    // sizer shares the row out border included, and equal buttons must be equally wide.
    if (!first)
        buttonSizer->Add(buttonSpace, 0, 0);
    // The proportion is fixed here, so setButtonEqualSize affects only buttons added after it.
    buttonSizer->Add(button, buttonEqualSize ? 1 : 0, wxEXPAND, 0);
    Bind(wxEVT_BUTTON, &MessageDlg::onButton, this, id);
    getTabOrder()->addWindow(button);
    Layout();
    return button;
}

// The stretch has proportion 1, the same as an equal-width button, so one of each share the row
// about evenly.
void MessageDlg::addButtonSpace()
{
    buttonSizer->Add(0, 0, 1);
    Layout();
}

// Measures the first label unwrapped, derives a wrap width from its area, applies that width to
// all labels and then fits the window. Call it after the last change to rows, fonts or buttons,
// because the add methods lay out their contents without resizing the window.
void MessageDlg::reLayout()
{
    // From the unwrapped texts and without the minimum sizes of a previous run, so that
    // laying out again (after adding a row) gives the same width for the same content.
    for (const auto& entry : messageLabels) {
        entry.first->SetMinSize(wxDefaultSize);
        entry.first->SetMaxSize(wxDefaultSize);
        entry.first->SetLabel(entry.second);
    }
    // A minimum left by the last run would act as a floor for the new width; one set differently
    // since then stays and does act as a floor.
    if (GetMinSize() == autoMinSize)
        SetMinSize(wxDefaultSize);

    int minWidth = buttonSizer->GetMinSize().x;
    if (GetMinSize().x > minWidth)
        minWidth = GetMinSize().x;
    const wxSize unwrapped = firstLabel ? firstLabel->GetBestSize() : GetBestSize();
    // Aims at a wide, low block: with g = sqrt(area / 24), a block 16 g wide is about 1.5 g high.
    // A 1000x16 text gives 16000 / 24 = 666, g = 25 and a wrap width of 400, about three lines. A
    // 100x16 text gives g = 8 and 128, so its own width of 100 is kept unless the buttons or the
    // minimum need more.
    const long area = static_cast<long>(unwrapped.x) * unwrapped.y / 24;
    const int g = static_cast<int>(std::sqrt(static_cast<double>(area)));
    int wrap = std::min(unwrapped.x, 16 * g);
    if (wrap < minWidth)
        wrap = minWidth;

    for (const auto& entry : messageLabels) {
        ZtLabel* label = entry.first;
        label->Wrap(wrap);
        label->SetSize(wrap, -1);
        label->SetMaxSize(wxSize(wrap, -1));
        label->SetMinSize(wxSize(wrap, -1));
        label->Layout();
    }

    const wxSize best = GetBestSize();
    SetSize(best);
    SetMinSize(best);
    autoMinSize = GetMinSize();
    buttonSizer->Layout();
    Layout();
    Refresh();
    centreOn(GetParent());
}

ZtButton* MessageDlg::findButton(int id)
{
    for (wxSizerItem* item : buttonSizer->GetChildren())
        if (item->IsWindow() && item->GetWindow()->GetId() == id)
            return dynamic_cast<ZtButton*>(item->GetWindow());
    return nullptr;
}

void MessageDlg::focus(int id)
{
    if (ZtButton* button = findButton(id))
        button->SetFocus();
}

// The id need not belong to a button: focus() then does nothing and Escape still reports the id.
// As the focus can move here, a factory that wants another button focused calls focus()
// afterwards.
void MessageDlg::setIdForClosing(int id)
{
    idForClosing = id;
    focus(id);
}

wxWindow* MessageDlg::getMainFrame()
{
    return wxWindow::FindWindowById(MAIN_FRAME_ID);
}

void MessageDlg::onButton(wxCommandEvent& event)
{
    result = event.GetId();
    Hide();
}

void MessageDlg::onCancel()
{
    result = idForClosing;
    Hide();
}

void MessageDlg::onKeyDown(wxKeyEvent& event)
{
    // Kept only to be compared with the source of the release; it is never dereferenced.
    keyDownSource = event.GetEventObject();
}

void MessageDlg::onKeyUp(wxKeyEvent& event)
{
    // Only the release of a key pressed here counts: the release of the key that opened
    // the dialog must not answer it.
    if (!keyDownSource || event.GetEventObject() != keyDownSource)
        return;
    const int code = event.GetKeyCode();
    if (code == WXK_ESCAPE) {
        result = idForClosing;
        Hide();
    } else if (code == WXK_RETURN || code == WXK_SPACE || code == WXK_NUMPAD_ENTER) {
        // Only a button's id is an answer; the key panel's or a label's is not.
        if (!findButton(event.GetId()))
            return;
        result = event.GetId();
        Hide();
    }
}

// No closing id is set, so it keeps its default and Escape also gives MESSAGE_ID_OK.
MessageDlg* MessageDlg::createNotificationDlg(wxWindow* parent, const wxString& text)
{
    auto* dialog = new MessageDlg(parent, text);
    dialog->addButton(translate("OK"), MESSAGE_ID_OK);
    dialog->focus(MESSAGE_ID_OK);
    dialog->reLayout();
    return dialog;
}

MessageDlg* MessageDlg::createNotificationDlg(const wxString& text)
{
    return createNotificationDlg(getMainFrame(), text);
}

MessageDlg* MessageDlg::createOkCancelDlg(wxWindow* parent, const wxString& text)
{
    auto* dialog = new MessageDlg(parent, text);
    dialog->addButton(translate("OK"), MESSAGE_ID_OK);
    dialog->addButton(translate("CANCEL"), MESSAGE_ID_CANCEL);
    dialog->setIdForClosing(MESSAGE_ID_CANCEL);
    dialog->focus(MESSAGE_ID_OK);
    dialog->reLayout();
    return dialog;
}

MessageDlg* MessageDlg::createQuestionDlg(wxWindow* parent, const wxString& text)
{
    return createQuestionDlg(parent, text, translate("YES"), translate("NO"), MESSAGE_ID_NO);
}

MessageDlg* MessageDlg::createQuestionDlg(wxWindow* parent, const wxString& text,
                                          const wxString& yesLabel, const wxString& noLabel,
                                          int closingId)
{
    auto* dialog = new MessageDlg(parent, text);
    dialog->addButton(yesLabel, MESSAGE_ID_YES);
    dialog->addButton(noLabel, MESSAGE_ID_NO);
    dialog->setIdForClosing(closingId);
    dialog->focus(MESSAGE_ID_YES);
    dialog->reLayout();
    return dialog;
}

MessageDlg* MessageDlg::createQuestionDlg(const wxString& text)
{
    return createQuestionDlg(getMainFrame(), text);
}

MessageDlg* MessageDlg::createQuestionWithAbortDlg(wxWindow* parent, const wxString& text)
{
    auto* dialog = new MessageDlg(parent, text);
    dialog->addButton(translate("YES"), MESSAGE_ID_YES);
    dialog->addButton(translate("NO"), MESSAGE_ID_NO);
    dialog->addButton(translate("CANCEL"), MESSAGE_ID_CANCEL);
    dialog->setIdForClosing(MESSAGE_ID_CANCEL);
    dialog->focus(MESSAGE_ID_YES);
    dialog->reLayout();
    return dialog;
}

void MessageDlg::displayNotificationDlg(wxWindow* parent, const wxString& text,
                                        const wxString& prefKey)
{
    const bool keyed = !prefKey.empty() && mainPrefs;
    if (keyed && mainPrefs->GetPrefInt(prefKey) == 1)
        return;

    MessageDlg* dialog = createNotificationDlg(parent, text);
    // The dialog's parent may be destroyed while the modal loop runs, taking the dialog.
    wxWeakRef<MessageDlg> alive(dialog);
    // A stored 1 has already returned above; any other value except 0, such as 2, shows the notice
    // without the box.
    if (!keyed || mainPrefs->GetPrefInt(prefKey) != 0) {
        dialog->reLayout();
        dialog->showModal();
    } else {
        auto* box = new ZtCheckBox(dialog, wxID_ANY, translate("NEVER_SHOW_AGAIN"), 0,
                                   static_cast<wxAlignment>(0));
        if (Fonts::STANDARD_FONT.IsOk())
            box->SetFont(Fonts::STANDARD_FONT);
        box->SetForegroundColour(wxColour(255, 255, 255));
        box->setChecked(false);
        dialog->addControl(box, 15);
        // The factory laid the dialog out before the box existed, so it must be sized again.
        dialog->reLayout();
        dialog->showModal();
        // The box is a child of the dialog, so once that is gone its state cannot be read and the
        // preference stays as it was.
        if (!alive)
            return;
        mainPrefs->ChangePref(prefKey, wxString::Format("%d", box->isChecked() ? 1 : 0));
    }
    if (alive)
        dialog->Destroy();
}

void MessageDlg::displayNotificationDlg(const wxString& text, const wxString& prefKey)
{
    displayNotificationDlg(getMainFrame(), text, prefKey);
}

void MessageDlg::installUserQuestions()
{
    // Static because install() is given its address: the object lasts until the program ends, and
    // a repeated call passes the same one.
    static MessageDlgQuestions questions;
    UserQuestions::install(&questions);
}
