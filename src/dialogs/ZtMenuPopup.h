// The program's drop-down menu: a shaped popup that hangs below a trigger window (usually
// a tool-bar button) with an arrow pointing up at it, holding a column of entries: push
// buttons, check boxes, captions and separators. It opens when the pointer enters the
// trigger, closes when the pointer leaves the trigger other than down into the menu, when
// an entry is chosen, and by the auto-close rules of ZtDialog. At most one menu is open at
// a time. The menu does not act on a chosen entry: the entry's command event travels on
// to the menu's parent window, which acts on the entry's id. An open menu never takes the
// keyboard focus (typing in the editor goes on while it is open). Created hidden as a
// child of its parent window, reused, destroyed with the parent.
#pragma once

#include "dialogs/ZtShapedDialog.h"

#include <set>
#include <vector>
#include <wx/colour.h>
#include <wx/font.h>

class ZtButton;
class wxBoxSizer;

class ZtMenuPopup : public ZtShapedDialog {
public:
    // Id of the main window's save-menu separator, a separator in every menu.
    static constexpr int SAVE_MENU_SEPARATOR_ID = 147;
    static constexpr int MIN_ITEM_WIDTH = 240;
    // Room above the entries for the arrow.
    static constexpr int ARROW_SPACE = 13;
    // Nearest the left edge may come to the parent's left edge.
    static constexpr int LEFT_MARGIN = 35;

    explicit ZtMenuPopup(wxWindow* parent);
    ~ZtMenuPopup() override;

    virtual void createComponents();
    virtual void connectComponents();
    virtual void initComponents();
    virtual void initialize();
    virtual void addMenuItem(const wxString& label, const int& id, wxString toolTip);
    virtual void setToolTip(const int& id, const wxString& toolTip);
    virtual void addCheckBoxMenuItem(const wxString& label, const int& id, bool checked);
    virtual void addLabel(const wxString& text, const int& id, const wxFont& font);
    // Nothing while the menu has no entry yet.
    virtual void addSeparator(int id);
    // Removes (and destroys) every entry with the id.
    virtual void removeMenuItems(const int& id);
    // Sets the check-box entries with the id, without an event.
    virtual void setSelected(const int& id, bool selected);

    void enableItem(const int& id, bool enable);
    // The trigger: entering it opens the menu, leaving it other than downwards hides it.
    void assign(wxWindow* trigger);
    void open();
    void updatePosition();
    void updateSeparators();
    void updateSize();

    void drawBG(wxDC& dc) override;
    // Raises without asking for the keyboard focus.
    void Raise() override;

    // Escape closes the open menu wherever it was typed: the menu never holds the
    // keyboard focus, so the key arrives in the window the user types in.
    bool handleEvent(wxEvent& event) override;

    void onCommand(wxCommandEvent& event);
    void onEnterAssigned(wxMouseEvent& event);
    void onLeaveAssigned(wxMouseEvent& event);

    const std::vector<wxWindow*>& getItems() const { return items; }
    wxWindow* getAssignedWindow() const { return assignedWindow; }
    static const std::vector<ZtMenuPopup*>& getPopups() { return popups; }

protected:
    // Gives a button entry the menu's colours and settings.
    void updateLayout(ZtButton* button);
    bool isSeparator(wxWindow* item) const;

    wxColour textClr;
    wxColour backgroundClr;
    wxColour hoverClr;
    wxColour separatorClr;
    int itemBorder = 5;
    int indent = 9;
    std::vector<wxWindow*> items;
    std::set<int> separatorIds;
    wxWindow* assignedWindow = nullptr;
    wxBoxSizer* itemSizer = nullptr;
    wxBoxSizer* mainSizer = nullptr;

private:
    void onTriggerDestroyed(wxWindowDestroyEvent& event);

    // Every window assign() connected to, so the connections end with the menu.
    std::vector<wxWindow*> triggers;

    static std::vector<ZtMenuPopup*> popups;
};
