// The option page of the connected foot switch: its model name and, per pedal of the
// model, a drop-down of six playback actions whose choice is stored in "FS_FUNCTION01" ..
// "FS_FUNCTION04" (the hotKeyPrefs key of the action). Hidden, with the separator above
// it, until a foot switch connects. Built once by the side bar, which forwards connect
// and loss; the drop-downs join the side bar's keyboard order at the page's place.
#pragma once

#include <map>
#include <utility>

#include "core/PreferenceObserver.h"
#include "input/FootCtrl.h"
#include "options/OptionPanel.h"

class DropDownCtrl;
class OptionSeparator;
class ZtLabel;

class FootSwitchOptPanel : public OptionPanel, public PreferenceObserver {
 public:
  static constexpr int FIRST_DROPDOWN_ID = 252;
  static constexpr int LAST_DROPDOWN_ID = 255;

  FootSwitchOptPanel(wxWindow* parent, OptionSeparator* separator);
  ~FootSwitchOptPanel() override;

  // A handle shows the page for that device (a rebuild when already shown); null hides it.
  void onFootSwitchConnect(FootCtrl::FootswitchHandle* handle, bool notSupported);
  void createDropDowns(FootCtrl::FootswitchHandle* handle, bool enabled);
  void clearDropDowns();
  void onFootswitchSetting(wxCommandEvent& event);
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

  // The six action keys a pedal can be given, in their offered order.
  static const std::vector<wxString>& pedalActions();

  DropDownCtrl* dropDownFor(int id) const;
  size_t rowCount() const { return dropDowns.size(); }
  ZtLabel* getNameLabel() const { return nameLabel; }

 private:
  wxString actionLabelOf(const wxString& prefKey) const;
  void addRow(int id, const wxString& key, const wxString& label, bool withLabel,
              bool enabled, const wxArrayString& options);

  ZtLabel* nameLabel = nullptr;
  OptionSeparator* separator;
  std::map<int, std::pair<DropDownCtrl*, wxString>> dropDowns;
  std::map<int, wxBoxSizer*> rowSizers;
};
