/*
 * A press switches the other listed members off directly and only then runs the base press, so
 * exclusion reaches just as far as the pressed button's own list.
 */
#include "controls/ZtGroupedButton.h"

#include <algorithm>

ZtGroupedButton::ZtGroupedButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : ZtButton(parent, id, pos, size, wxString())
{
    enableToggleButton(true);
}

ZtGroupedButton::~ZtGroupedButton()
{
    for (ZtGroupedButton* member : buttonGroup) {
        if (member && member != this) {
            auto& others = member->buttonGroup;
            // Removes every occurrence, duplicates included, and changes nothing if that member
            // never listed this button.
            others.erase(std::remove(others.begin(), others.end(), this), others.end());
        }
    }
}

void ZtGroupedButton::setButtonGroup(std::vector<ZtGroupedButton*> group)
{
    buttonGroup = std::move(group);
}

void ZtGroupedButton::onPress()
{
    if (toggleButton && switched)
        return;
    for (ZtGroupedButton* member : buttonGroup) {
        if (!member || member == this)
            continue;
        member->switched = false;
        if (member->toggleButton && !member->toolTipOff.empty())
            member->SetToolTip(member->toolTipOff);
        member->Refresh();
        // Paints the refreshed member now, before the base press below runs.
        member->Update();
    }
    ZtButton::onPress();
}
