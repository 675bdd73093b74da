// A toggle ZtButton in a radio group: pressing it switches the other members off
// (without their events); pressing the member that is already on does nothing. Each
// member holds its own copy of the group list; a member that is destroyed takes itself
// out of the lists of the members it knows. Owned by its parent window.
#pragma once

#include "controls/ZtButton.h"

#include <vector>

class ZtGroupedButton : public ZtButton {
public:
    ZtGroupedButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);
    ~ZtGroupedButton() override;

    void setButtonGroup(std::vector<ZtGroupedButton*> group);
    const std::vector<ZtGroupedButton*>& getButtonGroup() const { return buttonGroup; }

    void onPress() override;

private:
    std::vector<ZtGroupedButton*> buttonGroup;  // not owned
};
