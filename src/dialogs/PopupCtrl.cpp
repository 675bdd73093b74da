#include "dialogs/PopupCtrl.h"

#include "dialogs/DropDownCtrl.h"
#include "controls/PopupFocus.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtTextCtrl.h"

#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(PopupCtrl, wxFrame);

wxBEGIN_EVENT_TABLE(PopupCtrl, ZtDialog)
    EVT_LEAVE_WINDOW(PopupCtrl::onLeave)
wxEND_EVENT_TABLE()

PopupCtrl::PopupCtrl(wxWindow* parent, int id, wxPoint pos, wxSize size)
    : ZtDialog(parent, pos, size, false, 0),
      dropDown(dynamic_cast<DropDownCtrl*>(parent))
{
    // The image handlers are registered once at start-up, not here.
    PopupFocus::makeNonFocusing(this);
    SetId(id);
    const wxColour frameColour(232, 232, 232);
    SetBackgroundColour(frameColour);
    disableMoveable();
    disableAutoCloseOnMousemove();
    setAutoCloseOnParentMoveOrResize(true);

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    panel->SetBackgroundColour(frameColour);
    scrollPanel = new ScrollPanel(panel, wxDefaultPosition, wxDefaultSize, SCROLL_BAR_ID);
    scrollPanel->setScrollBarWidth(16, 16);
    scrollPanel->setKeepRightMargin(false);
    wxPanel* content = scrollPanel->getContentPanel();
    content->SetSizer(new wxBoxSizer(wxVERTICAL));
    // The rows are painted whole; nothing is cleared underneath first.
    content->SetBackgroundStyle(wxBG_STYLE_PAINT);

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(scrollPanel, 1, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, 1);
    panel->SetSizer(panelSizer);

    content->SetId(CONTENT_PANEL_ID);
    scrollPanel->Layout();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(sizer);

    if (wxPanel* keys = getKeyPanel()) {
        keys->Bind(wxEVT_CHAR, &PopupCtrl::onChar, this);
        keys->Bind(wxEVT_KEY_DOWN, &PopupCtrl::onKey, this);
    }
    content->Bind(wxEVT_LEAVE_WINDOW, &PopupCtrl::onLeave, this);
    // A press on the list must not pass the keyboard focus (as the toolkit sees it) to
    // the popup.
    PopupFocus::keepFocusOnPress(content);
    PopupFocus::keepFocusOnPress(panel);
}

PopupCtrl::~PopupCtrl() = default;

wxPanel* PopupCtrl::getContentPanel() const
{
    return scrollPanel->getContentPanel();
}

bool PopupCtrl::Show(bool show)
{
    if (!show && dropDown)
        dropDown->revertSelection();
    return ZtDialog::Show(show);
}

void PopupCtrl::Raise()
{
    PopupFocus::raise(this);
}

void PopupCtrl::onKey(wxKeyEvent& event)
{
    if (dropDown)
        dropDown->onKey(event);
}

bool PopupCtrl::isIgnoredCharKey(int unicodeKey, int keyCode)
{
    // Every named key (navigation, function, modifier and all numeric-keypad keys) has a
    // code from WXK_START on. Characters outside Latin-1 arrive with key code 0 and only
    // a Unicode key, so a character is judged by its Unicode key.
    if (keyCode >= WXK_START)
        return true;
    const int c = unicodeKey != WXK_NONE ? unicodeKey : keyCode;
    return c == WXK_NONE || c == WXK_BACK || c == WXK_TAB || c == WXK_RETURN ||
           c == WXK_ESCAPE || c == WXK_DELETE;
}

void PopupCtrl::onChar(wxKeyEvent& event)
{
    if (!dropDown || isIgnoredCharKey(event.GetUnicodeKey(), event.GetKeyCode()))
        return;
    dropDown->getTextCtrl()->getTextField()->EmulateKeyPress(event);
}

void PopupCtrl::onLeave(wxMouseEvent& event)
{
    if (dropDown)
        dropDown->resetHoveredOption();
    event.Skip();
}
