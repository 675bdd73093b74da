/*
 * Builds a drop-down menu whose entries are child windows, stacked in itemSizer and listed in the
 * same order in items; lookups by id walk that list. Entering an assigned trigger runs open(),
 * which settles separators, then width, then position, and shows the window last, since the shape
 * and the arrow painted by drawBG() depend on all of these. Leaving the trigger, choosing an
 * entry, pressing Escape or opening another menu hides it again. The static popups list ties the
 * menus together, so that the one being opened can hide the others.
 */
#include "dialogs/ZtMenuPopup.h"

#include "controls/PopupFocus.h"
#include "controls/TabOrder.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"

#include <algorithm>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// Holds plain pointers and owns nothing: the constructor enters each menu and the destructor takes
// it out.
std::vector<ZtMenuPopup*> ZtMenuPopup::popups;

ZtMenuPopup::ZtMenuPopup(wxWindow* parent)
    : ZtShapedDialog(parent, wxDefaultPosition, wxDefaultSize),
      textClr(32, 32, 32),
      backgroundClr(255, 255, 255),
      hoverClr(210, 210, 210),
      separatorClr(210, 210, 210)
{
    PopupFocus::makeNonFocusing(this);
    PopupFocus::keepFocusOnPress(this);
    SetBackgroundColour(wxColour(255, 255, 255));
    disableMoveable();
    setAutoCloseOnParentMoveOrResize(true);
    // During construction these virtual calls reach this class's versions, even when a derived
    // menu is being built. Overrides in a derived class run only through a later initialize().
    createComponents();
    connectComponents();
    popups.push_back(this);
}

// Ends the connections that assign() made on windows which may outlive the menu. Triggers
// destroyed earlier were already dropped from the list by onTriggerDestroyed(), so the loop does
// not touch them.
ZtMenuPopup::~ZtMenuPopup()
{
    popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
    for (wxWindow* trigger : triggers) {
        trigger->Unbind(wxEVT_ENTER_WINDOW, &ZtMenuPopup::onEnterAssigned, this);
        trigger->Unbind(wxEVT_LEAVE_WINDOW, &ZtMenuPopup::onLeaveAssigned, this);
        trigger->Unbind(wxEVT_DESTROY, &ZtMenuPopup::onTriggerDestroyed, this);
    }
}

// The fixed spacer keeps the entries below the strip where drawBG() paints the arrow. The column
// of entries takes the remaining room, inset by itemBorder on every side.
void ZtMenuPopup::createComponents()
{
    mainSizer = new wxBoxSizer(wxVERTICAL);
    itemSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(ARROW_SPACE, ARROW_SPACE);
    mainSizer->Add(itemSizer, 1, wxEXPAND | wxALL, itemBorder);
    SetSizer(mainSizer);
    setTabOrder(new TabOrder());
}

void ZtMenuPopup::connectComponents()
{
    // Bound once, however often initialize() runs.
    Unbind(wxEVT_BUTTON, &ZtMenuPopup::onCommand, this);
    Unbind(wxEVT_CHECKBOX, &ZtMenuPopup::onCommand, this);
    // Command events travel from a child to its parent, so one binding on the menu catches all its
    // buttons and check boxes.
    Bind(wxEVT_BUTTON, &ZtMenuPopup::onCommand, this);
    Bind(wxEVT_CHECKBOX, &ZtMenuPopup::onCommand, this);
}

void ZtMenuPopup::initComponents()
{
}

// initComponents() comes last so that a derived class can add its entries there, with itemSizer
// already in place.
void ZtMenuPopup::initialize()
{
    createComponents();
    connectComponents();
    initComponents();
}

// Fill and border share one colour at rest and another under the pointer, so a button melts into
// the menu until it is hovered. With the keyboard focus alone, only the border changes.
void ZtMenuPopup::updateLayout(ZtButton* button)
{
    button->setLabelClr(textClr);
    button->setLabelClrHovered(textClr);
    button->setInnerClr(backgroundClr);
    button->setInnerClrHovered(hoverClr);
    button->setBorderClr(backgroundClr);
    button->setBorderClrHovered(hoverClr);
    button->setBorderClrFocused(hoverClr);
    button->setBorderWidth(1);
    button->setAlignment(0);
}

// An entry is registered in three places: the sizer, items and key navigation. removeMenuItems()
// has to undo all three. Ids need not be unique, because the lookups act on every match.
void ZtMenuPopup::addMenuItem(const wxString& label, const int& id, wxString toolTip)
{
    auto* button = new ZtButton(this, id, wxDefaultPosition, wxDefaultSize, label);
    button->SetToolTip(toolTip);
    updateLayout(button);
    itemSizer->Add(button, 0, wxEXPAND, 0);
    items.push_back(button);
    Layout();
    addWindowToKeyNavigation(button);
}

void ZtMenuPopup::addCheckBoxMenuItem(const wxString& label, const int& id, bool checked)
{
    auto* checkBox = new ZtCheckBox(this, id, label, indent, wxALIGN_CENTER_VERTICAL);
    checkBox->setChecked(checked);
    // Fixes only the least height; -1 leaves the width to the best size, which updateSize()
    // measures.
    checkBox->SetMinSize(wxSize(-1, 25));
    checkBox->setLabelClr(textClr);
    checkBox->SetBackgroundColour(backgroundClr);
    checkBox->setBackgroundClr(backgroundClr);
    checkBox->setBackgroundClrHovered(hoverClr);
    checkBox->setBorderClrFocused(hoverClr);
    checkBox->setBorderClrHovered(hoverClr);
    checkBox->setBorderWidth(1);
    checkBox->setTriggerOnExpanded(true);
    itemSizer->Add(checkBox, 0, wxEXPAND, 0);
    items.push_back(checkBox);
    Layout();
    // Registered as a KeyNavable rather than as a plain window; removeMenuItems() tells the two
    // apart by the same distinction.
    addKeyNavable(checkBox);
}

// A caption stays out of key navigation, and updateSize() does not measure it, so a long text does
// not widen the menu.
void ZtMenuPopup::addLabel(const wxString& text, const int& id, const wxFont& font)
{
    auto* label = new ZtLabel(this, text, wxDefaultSize, false, 0);
    label->SetId(id);
    label->SetFont(font);
    label->SetForegroundColour(textClr);
    label->SetBackgroundColour(backgroundClr);
    PopupFocus::keepFocusOnPress(label);
    itemSizer->Add(label, 0, wxEXPAND | wxLEFT, indent);
    items.push_back(label);
    Layout();
}

void ZtMenuPopup::addSeparator(int id)
{
    // A separator divides entries, so one ahead of the first entry would have nothing above it.
    if (items.empty())
        return;
    separatorIds.insert(id);
    auto* separator = new wxPanel(this, id, wxDefaultPosition, wxSize(GetSize().x, 2), wxNO_BORDER);
    separator->SetBackgroundColour(separatorClr);
    PopupFocus::keepFocusOnPress(separator);
    itemSizer->Add(separator, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    items.push_back(separator);
    Layout();
}

void ZtMenuPopup::removeMenuItems(const int& id)
{
    for (auto it = items.begin(); it != items.end();) {
        wxWindow* item = *it;
        if (item->GetId() != id) {
            ++it;
            continue;
        }
        // Key navigation must let go of the item while it still exists, through the call that
        // matches how it was added.
        if (auto* navable = dynamic_cast<KeyNavable*>(item))
            removeKeyNavable(navable);
        else
            removeWindowFromKeyNavigation(item);
        // Detach() only takes the window out of the sizer. The list entry goes next, and erase()
        // supplies the following position, so neither refers to the item when it is destroyed.
        itemSizer->Detach(item);
        it = items.erase(it);
        item->Destroy();
    }
    Layout();
}

void ZtMenuPopup::setToolTip(const int& id, const wxString& toolTip)
{
    for (wxWindow* item : items)
        if (item->GetId() == id)
            item->SetToolTip(toolTip);
}

void ZtMenuPopup::setSelected(const int& id, bool selected)
{
    for (wxWindow* item : items) {
        auto* checkBox = dynamic_cast<ZtCheckBox*>(item);
        if (checkBox && item->GetId() == id && checkBox->isChecked() != selected)
            checkBox->setChecked(selected);
    }
}

void ZtMenuPopup::enableItem(const int& id, bool enable)
{
    for (wxWindow* item : items) {
        if (item->GetId() == id) {
            item->Enable(enable);
            item->Refresh();
        }
    }
}

// Null leaves the menu without a trigger, and updatePosition() and drawBG() then return early.
// Windows assigned before stay in triggers, so that the destructor can disconnect them too.
void ZtMenuPopup::assign(wxWindow* trigger)
{
    assignedWindow = trigger;
    if (!trigger)
        return;
    trigger->Bind(wxEVT_ENTER_WINDOW, &ZtMenuPopup::onEnterAssigned, this);
    trigger->Bind(wxEVT_LEAVE_WINDOW, &ZtMenuPopup::onLeaveAssigned, this);
    if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end()) {
        trigger->Bind(wxEVT_DESTROY, &ZtMenuPopup::onTriggerDestroyed, this);
        triggers.push_back(trigger);
    }
}

// Destroy events also travel up from a trigger's children, hence the search: only a listed window
// counts. If it is the current trigger, the menu closes, having nothing left to hang from.
void ZtMenuPopup::onTriggerDestroyed(wxWindowDestroyEvent& event)
{
    wxWindow* gone = event.GetWindow();
    if (gone && std::find(triggers.begin(), triggers.end(), gone) != triggers.end()) {
        triggers.erase(std::remove(triggers.begin(), triggers.end(), gone), triggers.end());
        if (assignedWindow == gone) {
            assignedWindow = nullptr;
            Hide();
        }
    }
    event.Skip();
}

void ZtMenuPopup::open()
{
    // Sized first: the position centres the popup under its trigger and keeps it on the
    // display, which needs its real width (a popup that never opened still has the
    // frame's default size, and near the right edge its arrow would end up outside it).
    // Showing renews the shape at the final position.
    updateSeparators();
    updateSize();
    updatePosition();
    Show(true);
    // Check boxes start without the hover look, whatever state they had when the menu last closed.
    for (wxWindow* item : items)
        if (auto* checkBox = dynamic_cast<ZtCheckBox*>(item))
            checkBox->setMouseOver(false);
    // The menu opens on hover: the keyboard focus stays with whatever the user types in.
    Refresh();
    // Walks a copy, so the loop's iterators stay valid even if hiding a menu leads to a change in
    // popups.
    for (ZtMenuPopup* other : std::vector<ZtMenuPopup*>(popups))
        if (other != this && other->IsShown())
            other->Hide();
}

// Works in screen coordinates, with the menu's top at the trigger's bottom edge. For a trigger at
// x 100, 40 wide, and a menu 250 wide, x is 100 + (40 - 250) / 2 = -5; with the parent at 0 that
// is nearer than LEFT_MARGIN, so x becomes 35.
void ZtMenuPopup::updatePosition()
{
    if (!assignedWindow)
        return;
    const wxPoint trigger = assignedWindow->GetScreenPosition();
    const wxSize triggerSize = assignedWindow->GetSize();
    const wxSize size = GetSize();
    int x = trigger.x + (triggerSize.x - size.x) / 2;
    const int y = trigger.y + triggerSize.y;
    if (wxWindow* parent = GetParent()) {
        const int parentX = parent->GetScreenPosition().x;
        if (x - parentX < LEFT_MARGIN)
            x = parentX + LEFT_MARGIN;
    }
    ZtDialog::SetPosition(wxPoint(x, y));
}

// Goes by id and not by window type, so any entry that shares a separator's id is treated as one.
bool ZtMenuPopup::isSeparator(wxWindow* item) const
{
    const int id = item->GetId();
    return id == SAVE_MENU_SEPARATOR_ID || separatorIds.count(id) > 0;
}

// All separators are shown first, because one hidden at an earlier opening may have entries after
// it by now. Then a separator in last place is hidden, so that the menu does not end in a line.
void ZtMenuPopup::updateSeparators()
{
    if (items.empty())
        return;
    for (wxWindow* item : items)
        if (isSeparator(item))
            item->Show(true);
    if (isSeparator(items.back()))
        items.back()->Hide();
    Layout();
}

// Only buttons and check boxes count towards the width. If none is wider than MIN_ITEM_WIDTH, the
// result is 240 + 2 * 5 = 250. The height of -1 is filled in from the best size by
// SetInitialSize().
void ZtMenuPopup::updateSize()
{
    int width = MIN_ITEM_WIDTH;
    for (wxWindow* item : items)
        if (dynamic_cast<ZtButton*>(item) || dynamic_cast<ZtCheckBox*>(item))
            width = std::max(width, item->GetBestSize().x);
    ZtShapedDialog::SetSize(wxSize(width + 2 * itemBorder, -1));
}

// Also runs on the bitmaps from which ZtShapedDialog takes the window's shape, so whatever stays
// unpainted here, such as the strip beside the arrow, is not part of the window.
void ZtMenuPopup::drawBG(wxDC& dc)
{
    if (!assignedWindow)
        return;
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    // The trigger's centre in the menu's own coordinates, so the arrow still points at it after
    // updatePosition() has shifted the menu. With the trigger at 100, 40 wide, and the menu at 35,
    // this is 100 + 20 - 35 = 85, not the menu's middle at 125.
    const int tipX =
        assignedWindow->GetScreenPosition().x + assignedWindow->GetSize().x / 2 - GetScreenPosition().x;
    const wxColour white(255, 255, 255);
    const wxColour border = BORDER_CLR;

    dc.SetPen(wxPen(itemBorder != 0 ? border : white, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(white, wxBRUSHSTYLE_SOLID));
    const wxPoint arrow[] = {wxPoint(tipX, 7), wxPoint(tipX - 8, 15), wxPoint(tipX + 8, 15)};
    dc.DrawPolygon(3, arrow);

    // The arrow's base reaches down to y 15, into the body. Painting the body over it removes that
    // part of the outline and leaves only the slanted sides above y 13.
    dc.SetPen(wxPen(white, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 13, w, h - 13);
    dc.DrawLine(tipX - 8, 14, tipX + 8, 14);

    // The top edge is drawn in two pieces, open where the arrow joins. At y 13 the arrow's sides
    // are 6 pixels from tipX; as DrawLine() leaves out its end point, a tipX of 85 ends the left
    // piece at 79 and starts the right one at 91.
    if (itemBorder != 0) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(border, 1, wxPENSTYLE_SOLID));
        dc.DrawLine(0, 13, 0, h - 1);
        dc.DrawLine(0, h - 1, w - 1, h - 1);
        dc.DrawLine(w - 1, 13, w - 1, h - 1);
        dc.DrawLine(0, 13, tipX - 5, 13);
        dc.DrawLine(tipX + 6, 13, w - 1, 13);
    }
}

void ZtMenuPopup::Raise()
{
    PopupFocus::raise(this);
}

bool ZtMenuPopup::handleEvent(wxEvent& event)
{
    // The type test has to stay ahead of the cast, since any kind of event can arrive here.
    if (event.GetEventType() == wxEVT_KEY_DOWN && IsShown() &&
        static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
        // Only hidden: the window typed in keeps the keyboard and its place in the stack.
        Hide();
        return false;
    }
    return ZtShapedDialog::handleEvent(event);
}

void ZtMenuPopup::onCommand(wxCommandEvent& event)
{
    // The dialog turns a close request into hiding; the event then goes on to the
    // menu's parent, which acts on the entry's id.
    Close(false);
    event.Skip();
}

// With the left button held, the pointer is dragging something across the trigger, and the menu
// stays shut. Skip() lets the trigger's own hover handling run as well.
void ZtMenuPopup::onEnterAssigned(wxMouseEvent& event)
{
    if (!wxGetMouseState().LeftIsDown())
        open();
    event.Skip();
}

void ZtMenuPopup::onLeaveAssigned(wxMouseEvent& event)
{
    // The position is relative to the trigger. On one 30 pixels high, leaving at y 26 or more
    // counts as going down into the menu and keeps it open, while a smaller y hides it.
    if (!assignedWindow || event.GetPosition().y < assignedWindow->GetSize().y - 4)
        Hide();
    event.Skip();
}
