/*
 * Builds a combo box from a text field, an arrow button and a popup list that is created late.
 * Typing, the arrow keys and list clicks all end in selectedOption, which is kept as text, while
 * rows are found by looking that text up in the sorted options. Painting, hit testing and
 * scrolling share the rule that a row starts at index * optionHeight. A confirmed choice is queued
 * to the parent as wxEVT_TEXT with this control's id, an Escape as ABORT_DD_SELECTION. While
 * reactOnInput is false, changes to the field do not count as typing.
 */
#include "dialogs/DropDownCtrl.h"

#include "core/Fonts.h"
#include "controls/GuiUtils.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtButton.h"
#include "controls/ZtTextCtrl.h"
#include "dialogs/PopupCtrl.h"

#include <algorithm>
#include <climits>
#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/image.h>
#include <wx/sizer.h>

wxDEFINE_EVENT(ABORT_DD_SELECTION, wxCommandEvent);

wxBEGIN_EVENT_TABLE(DropDownCtrl, wxPanel)
    EVT_SIZE(DropDownCtrl::onSize)
    EVT_ERASE_BACKGROUND(DropDownCtrl::onErase)
wxEND_EVENT_TABLE()

namespace {

int alphabetical(const wxString& a, const wxString& b)
{
    // Cmp respects case, so "Zebra" sorts before "apple".
    return a.Cmp(b);
}

// The leading integer of a text as wxAtoi reads it (white space, sign, digits; 0 when
// there is none), kept inside the int range instead of overflowing.
long long leadingNumber(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                                 text[i] == '\r' || text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].GetValue() - '0');
        // Capped after each digit, so the next multiplication cannot overflow however long the
        // number is. The cap is one above INT_MAX so that -2147483648 stays exact; "99999999999"
        // stops at 2147483648 and the last line brings it to 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    return std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value));
}

}  // namespace

DropDownCtrl::DropDownCtrl(wxWindow* parent, int id, wxString value, wxArrayString optionList,
                           const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      listBgColour(255, 255, 255),
      hoverColour(232, 232, 232),
      selectionColour(250, 122, 32),
      listFont(Fonts::STANDARD_FONT.IsOk() ? Fonts::STANDARD_FONT : *wxNORMAL_FONT)
{
    SetMinSize(size);
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    // Taken as given, without checking that it is among the options.
    selectedOption = value;

    textCtrl = new ZtTextCtrl(this, TEXT_FIELD_ID, value, wxSize(140, FIELD_HEIGHT),
                              wxColour(255, 255, 255));
    button = new ZtButton(this, BUTTON_ID, wxDefaultPosition, wxSize(-1, FIELD_HEIGHT), wxString());
    button->setGraphics(createArrowBitmap(false), wxNullBitmap, createArrowBitmap(true),
                        wxNullBitmap);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(textCtrl, 1, wxEXPAND, 0);
    sizer->Add(button, 0, 0, 0);
    SetSizer(sizer);

    options = optionList;
    options.Sort(alphabetical);

    Bind(wxEVT_BUTTON, &DropDownCtrl::onButtonClick, this, BUTTON_ID);
    // Bound after the text field's own handlers, so these run first.
    wxTextCtrl* field = textCtrl->getTextField();
    field->Bind(wxEVT_TEXT, &DropDownCtrl::onTextField, this);
    field->Bind(wxEVT_TEXT_ENTER, &DropDownCtrl::onTextField, this);
    field->Bind(wxEVT_KEY_DOWN, &DropDownCtrl::onKey, this);
    // A top-level window costs the toolkit several milliseconds: the list is built once
    // the program is idle, not while the window around it is being put together.
    CallAfter([this] { getPopup(); });
}

void DropDownCtrl::createPopup()
{
    // Size and place are provisional here: showPopup sets both again each time the list opens.
    const int width = GetMinSize().x;
    popup = new PopupCtrl(this, POPUP_ID, wxDefaultPosition,
                          wxSize(width, shownOptions * optionHeight + 1));
    popup->SetPosition(textCtrl->GetScreenPosition() + wxPoint(0, FIELD_HEIGHT));
    popup->SetSize(wxSize(width, shownOptions * optionHeight + 1));
    // The button toggles the list in onButtonClick, which relies on an open list still being open
    // when the click arrives.
    popup->addToIgnoreListForAutoClose(button);
    popup->Hide();

    // The list has no class of its own: its content panel's events are handled here, in the
    // panel's coordinates, so y / optionHeight gives the row.
    wxWindow* content = popup->getContentPanel();
    content->Bind(wxEVT_LEFT_UP, &DropDownCtrl::onListClick, this);
    content->Bind(wxEVT_PAINT, &DropDownCtrl::onListPaint, this);
    content->Bind(wxEVT_ERASE_BACKGROUND, &DropDownCtrl::onListErase, this);
    content->Bind(wxEVT_MOTION, &DropDownCtrl::onListMotion, this);
}

PopupCtrl* DropDownCtrl::getPopup()
{
    // Whichever comes first builds the list, the idle call queued by the constructor or an early
    // showPopup; the later one finds it ready.
    if (!popup)
        createPopup();
    return popup;
}

bool DropDownCtrl::isPopupShown() const
{
    return popup && popup->IsShown();
}

void DropDownCtrl::hidePopup()
{
    if (popup)
        popup->Hide();
}

DropDownCtrl::~DropDownCtrl()
{
    // The field is a child window and is destroyed by the base class after this body has run, so
    // its events must be cut off from the members that are gone by then.
    wxTextCtrl* field = textCtrl->getTextField();
    field->Unbind(wxEVT_TEXT, &DropDownCtrl::onTextField, this);
    field->Unbind(wxEVT_TEXT_ENTER, &DropDownCtrl::onTextField, this);
    field->Unbind(wxEVT_KEY_DOWN, &DropDownCtrl::onKey, this);
    if (popup) {
        // The popup reaches back into this object while it hides; it must not any more.
        popup->detachOwner();
        popup->Destroy();
        popup = nullptr;
    }
}

wxBitmap DropDownCtrl::createArrowBitmap(bool hovered)
{
    const unsigned char background = hovered ? 190 : 141;
    wxImage image(16, 24);
    image.SetRGB(wxRect(0, 0, 16, 24), background, background, background);
    // Rows 10 to 13 of the triangle: first column, last column, edge greys (left, right).
    struct Row {
        int y, from, to;
        unsigned char left, right;
    };
    static const Row normalRows[] = {
        {10, 4, 11, 202, 201}, {11, 5, 10, 200, 200}, {12, 6, 9, 198, 198}, {13, 7, 8, 196, 196}};
    static const Row hoveredRows[] = {
        {10, 4, 11, 225, 224}, {11, 5, 10, 224, 224}, {12, 6, 9, 223, 223}, {13, 7, 8, 222, 222}};
    for (const Row& row : hovered ? hoveredRows : normalRows) {
        // Only the columns between the two edge pixels turn white: row 10 has white at 5 to 10 and
        // greys at 4 and 11, while row 13 has just its two greys at 7 and 8.
        for (int x = row.from + 1; x < row.to; ++x)
            image.SetRGB(x, row.y, 255, 255, 255);
        image.SetRGB(row.from, row.y, row.left, row.left, row.left);
        image.SetRGB(row.to, row.y, row.right, row.right, row.right);
    }
    return wxBitmap(image);
}

void DropDownCtrl::Append(wxString text)
{
    // Sorting may shift the index of every option; the selection survives because it is held as
    // text.
    options.Add(text);
    sortOptions();
}

void DropDownCtrl::Clear()
{
    // The selected option and the text in the field stay as they are.
    options.Clear();
}

int DropDownCtrl::FindString(wxString text) const
{
    // Matches the whole text including case, and gives wxNOT_FOUND when there is no such option.
    return options.Index(text, true);
}

void DropDownCtrl::setNumeric(bool on)
{
    numeric = on;
    sortOptions();
}

void DropDownCtrl::sortOptions()
{
    options.Sort(numeric ? compareNumeric : alphabetical);
}

int DropDownCtrl::compareNumeric(const wxString& a, const wxString& b)
{
    const long long x = leadingNumber(a);
    const long long y = leadingNumber(b);
    // Puts "9 pt" before "10 pt", which the alphabetical order reverses. The values are compared,
    // not subtracted, because a difference may not fit the int result. Options with the same
    // leading number count as equal, so nothing fixes their order among themselves.
    return x < y ? -1 : (x > y ? 1 : 0);
}

wxString DropDownCtrl::GetValue() const
{
    // With free input the field is the value. Otherwise half-typed text is never returned, only
    // the option last chosen or matched.
    if (allowFreeInput)
        return textCtrl->getTextField()->GetValue();
    return selectedOption;
}

void DropDownCtrl::putIntoField(const wxString& text)
{
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so onTextField does not take this for
    // typing and open the list.
    textCtrl->getTextField()->ChangeValue(text);
}

// Also called while the list is open, at each typed character and arrow key, to refit it to the
// options and to the field's present place.
void DropDownCtrl::showPopup()
{
    const int count = static_cast<int>(options.GetCount());
    const int width = GetSize().x;
    // As tall as the options need, up to shownOptions rows: at 20 pixels a row and 8 rows shown, 3
    // options give 60 and 30 options give 160.
    const int height = std::min(count * optionHeight, shownOptions * optionHeight);
    PopupCtrl* list = getPopup();
    list->SetSize(wxSize(width, height));
    list->getScrollPanel()->setScrollSize(wxSize(width, count * optionHeight - 2));
    list->SetPosition(textCtrl->GetScreenPosition() + wxPoint(0, FIELD_HEIGHT));
    list->setAutoCloseOnParentScroll(true);
    if (!list->IsShown())
        list->Show(true);
    // Typing has to go on in the field while the list is open.
    focusField();
    list->getScrollPanel()->refresh();
}

void DropDownCtrl::focusField()
{
    // Focusing the field again while it has the focus would select its whole text, and
    // the next typed character would replace what was typed so far.
    wxTextCtrl* field = textCtrl->getTextField();
    if (wxWindow::FindFocus() != field)
        field->SetFocus();
}

void DropDownCtrl::revertSelection()
{
    // With free input the typed text is itself the value, so there is nothing to go back to.
    if (!allowFreeInput)
        putIntoField(selectedOption);
}

void DropDownCtrl::scrollToSelection()
{
    // A list not built yet starts at the top when it is.
    if (!popup)
        return;
    const int y = options.Index(selectedOption, true) * optionHeight;
    ScrollPanel* scrollPanel = popup->getScrollPanel();
    const int p = scrollPanel->getScrollBar()->getScrollPosition();
    // Aims one row past the selection in the direction of travel. With rows of 20 and the
    // selection at y 100, a list scrolled to 40 aims at 120, one scrolled to 200 aims at 80.
    const int target = p <= y ? y + optionHeight : y - optionHeight;
    scrollPanel->scrollTo(target, ScrollBar::SCROLL_CENTRE | ScrollBar::SCROLL_IF_HIDDEN);
}

void DropDownCtrl::queueToParent(wxEventType type)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The event carries the id but no text, so the parent has to ask GetValue. It is queued, not
    // sent directly, so the parent reacts after the current handler has finished and the field is
    // settled.
    wxCommandEvent event(type, GetId());
    parent->GetEventHandler()->AddPendingEvent(event);
}

void DropDownCtrl::generateCommandTextUpdatedEvent()
{
    // Queued before the field is tidied up below, yet handled after it.
    queueToParent(wxEVT_TEXT);
    hidePopup();
    textCtrl->getTextField()->SetInsertionPoint(0);
    if (!allowFreeInput)
        putIntoField(selectedOption);
}

void DropDownCtrl::SetSelection(int index)
{
    wxTextCtrl* field = textCtrl->getTextField();
    // Any index outside the list, wxNOT_FOUND included, clears both the selection and the field.
    if (index >= 0 && index < static_cast<int>(options.GetCount())) {
        selectedOption = options[index];
        // Holds onTextField off until the field is completely updated; every path through this
        // block must set it back to true.
        reactOnInput = false;
        field->ChangeValue(selectedOption);
        // Showing position 0 after selecting would drop the selection here; the
        // selection itself leaves the caret at its start.
        field->ShowPosition(0);
        // Only the field the user is in shows the choice selected. Under X11 any selected
        // text becomes the desktop's primary selection, and the formatting bar follows
        // every caret move in the editors: the user's middle-click text would be lost.
        if (wxWindow::FindFocus() == field)
            field->SelectAll();
        textCtrl->Refresh();
        reactOnInput = true;
        scrollToSelection();
    } else {
        selectedOption = wxString();
        field->ChangeValue(wxString());
        textCtrl->Refresh();
    }
}

void DropDownCtrl::SetSelection(const wxString& text)
{
    // Ignores case, unlike FindString: "arial" selects "Arial". An unknown text goes into the
    // field with free input and otherwise changes nothing.
    const int index = options.Index(text, false);
    if (index != wxNOT_FOUND)
        SetSelection(index);
    else if (allowFreeInput)
        putIntoField(text);
}

void DropDownCtrl::refreshList()
{
    if (!popup)
        return;
    popup->Refresh();
    popup->getContentPanel()->Refresh();
}

void DropDownCtrl::refresh(int row)
{
    if (!popup)
        return;
    wxWindow* content = popup->getContentPanel();
    // Invalidates one row only; onListPaint then redraws just the rows that touch this area.
    content->RefreshRect(wxRect(0, row * optionHeight, content->GetSize().x, optionHeight));
}

void DropDownCtrl::setHoveredOption(wxString text)
{
    // Mouse moves within one row arrive in numbers and need no repaint.
    if (text == hoveredOption)
        return;
    // Looked up before hoveredOption is overwritten, as the row that loses the highlight must be
    // redrawn too.
    const int oldRow = options.Index(hoveredOption, true);
    hoveredOption = text;
    const int newRow = options.Index(hoveredOption, true);
    if (oldRow != wxNOT_FOUND)
        refresh(oldRow);
    if (newRow != wxNOT_FOUND)
        refresh(newRow);
}

void DropDownCtrl::resetHoveredOption()
{
    setHoveredOption(wxString());
}

bool DropDownCtrl::Enable(bool enable)
{
    textCtrl->Enable(enable);
    return wxPanel::Enable(enable);
}

void DropDownCtrl::Hide()
{
    // The list is a window of its own and would stay on screen if only this panel were hidden.
    hidePopup();
    Show(false);
}

void DropDownCtrl::onSize(wxSizeEvent& event)
{
    Layout();
    textCtrl->Layout();
    event.Skip();
}

void DropDownCtrl::onErase(wxEraseEvent&)
{
}

void DropDownCtrl::onButtonClick(wxCommandEvent&)
{
    if (isPopupShown())
        hidePopup();
    else
        showPopup();
    // Comes after showPopup, which may first have to build the list and sets the height that
    // scrolling works with.
    scrollToSelection();
    focusField();
}

void DropDownCtrl::onTextField(wxCommandEvent& event)
{
    // The Enter event is bound to this handler as well and ends here without effect; onKey does
    // the confirming.
    if (event.GetEventType() != wxEVT_TEXT)
        return;
    const wxString text = textCtrl->GetValue();
    // Emptying the field neither opens the list nor changes the selection.
    if (!reactOnInput || text.empty())
        return;
    showPopup();
    const wxString typed = text.Lower();
    for (const wxString& option : options) {
        // The first match in list order wins, whatever the case: "t" picks "Tahoma" before
        // "Times". Only selectedOption moves; the field keeps what was typed, so that typing can
        // continue.
        if (option.Lower().StartsWith(typed)) {
            selectedOption = option;
            scrollToSelection();
            break;
        }
    }
    refreshList();
}

void DropDownCtrl::deleteInField(bool backward)
{
    wxTextCtrl* field = textCtrl->getTextField();
    // Remove changes the text and would otherwise count as typing: shortening "Ari" to "Ar" would
    // open the list and match an option again.
    reactOnInput = false;
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    if (from != to) {
        field->Remove(from, to);
    } else {
        // Without a selection one character goes: with the caret at 3, backspace removes position
        // 2 and delete removes position 3. At either end of the text nothing happens.
        const long caret = field->GetInsertionPoint();
        if (backward && caret > 0)
            field->Remove(caret - 1, caret);
        else if (!backward && caret < field->GetLastPosition())
            field->Remove(caret, caret + 1);
    }
    reactOnInput = true;
}

void DropDownCtrl::onKey(wxKeyEvent& event)
{
    const int count = static_cast<int>(options.GetCount());
    // Keys with a case of their own are not skipped, so the field never acts on them a second
    // time; all others pass on to it as normal typing.
    switch (event.GetKeyCode()) {
    case WXK_DELETE:
        deleteInField(false);
        break;
    case WXK_BACK:
        deleteInField(true);
        break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        generateCommandTextUpdatedEvent();
        break;
    case WXK_ESCAPE:
        queueToParent(ABORT_DD_SELECTION);
        hidePopup();
        if (!allowFreeInput)
            putIntoField(selectedOption);
        break;
    case WXK_UP: {
        showPopup();
        // From the first row this gives -1 and from an option not in the list -2; both wrap to the
        // last row. With no options the result is -1, which makes SetSelection clear the field.
        int j = options.Index(selectedOption, true) - 1;
        if (j < 0)
            j = count - 1;
        SetSelection(j);
        break;
    }
    case WXK_DOWN: {
        showPopup();
        // An option not in the list gives -1 + 1 = 0, so the first press of Down starts at the
        // top.
        int j = options.Index(selectedOption, true) + 1;
        if (j >= count)
            j = 0;
        SetSelection(j);
        break;
    }
    default:
        event.Skip();
        break;
    }
    refreshList();
}

void DropDownCtrl::onKillFocus(wxCommandEvent&)
{
    if (GuiUtils::isChildOf(textCtrl, wxWindow::FindFocus()))
        textCtrl->SetFocus();
}

void DropDownCtrl::onListClick(wxMouseEvent& event)
{
    // The position counts from the top of the whole list, so no scroll offset is added: at 20
    // pixels a row, y 45 is row 2.
    SetSelection(event.GetPosition().y / optionHeight);
    queueToParent(wxEVT_TEXT);
    if (GetParent())
        GetParent()->Refresh();
    popup->Hide();
    textCtrl->getTextField()->SetInsertionPoint(0);
    popup->Refresh();
}

void DropDownCtrl::onListMotion(wxMouseEvent& event)
{
    const int y = event.GetPosition().y;
    // Integer division rounds towards zero, so a y of -5 would otherwise count as row 0.
    if (y < 0)
        return;
    const int row = y / optionHeight;
    if (row < static_cast<int>(options.GetCount()))
        setHoveredOption(options[row]);
}

// onListPaint fills the exposed area from a buffer, so erasing it beforehand would only flicker.
void DropDownCtrl::onListErase(wxEraseEvent&)
{
}

void DropDownCtrl::onListPaint(wxPaintEvent&)
{
    wxWindow* content = popup->getContentPanel();
    const int width = popup->GetSize().x;
    wxBufferedPaintDC paintDC(content);
    wxGCDC dc(paintDC);
    dc.SetFont(listFont);
    dc.SetBrush(wxBrush(listBgColour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxRect box = content->GetUpdateRegion().GetBox();
    dc.DrawRectangle(box);

    const int count = static_cast<int>(options.GetCount());
    const int first = box.y / optionHeight;
    // One past the last row touched, cut to the number of options. With rows of 20, a box from y
    // 30 with height 40 gives first 1 and end 69 / 20 + 1 = 4, so rows 1 to 3 are drawn.
    const int end = std::min((box.y + box.height - 1) / optionHeight + 1, count);
    for (int row = std::max(first, 0); row < end; ++row) {
        const wxString& option = options[row];
        const int textHeight = dc.GetTextExtent(option).y;
        const wxRect rowRect(0, row * optionHeight, width, optionHeight);
        // Selection takes precedence over hover. Rows are matched by text, so options with the
        // same text light up together.
        if (option == selectedOption) {
            dc.SetBrush(wxBrush(selectionColour, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(rowRect);
        } else if (option == hoveredOption) {
            dc.SetBrush(wxBrush(hoverColour, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(rowRect);
        }
        dc.SetTextForeground(*wxBLACK);
        // Centres the text in its row: a height of 14 in a row of 20 starts 3 pixels down.
        dc.DrawText(option, 4, row * optionHeight + (optionHeight - textHeight) / 2);
    }
}
