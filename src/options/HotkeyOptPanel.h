// The option page of the keyboard shortcuts: one row per configurable action under six
// bold headings (the last one the ten autotext shortcuts), each a label and a KeyPicker
// bound to the action's hotKeyPrefs key. Starts in a short form with five playback rows;
// "show more..." (id 238) switches to all rows and back; "set to default" (id 239) writes
// every default binding, asking first where a speaker holds a default. Built once by the
// side bar; its child windows go with it.
#pragma once

#include <map>
#include <vector>

#include <wx/sizer.h>

#include "core/PreferenceObserver.h"
#include "options/OptionPanel.h"

class KeyPicker;
class ScrollPanel;
class ZtButton;
class ZtLabel;
class wxFrame;

class HotkeyOptPanel : public OptionPanel, public PreferenceObserver {
 public:
  static constexpr int MORE_BUTTON_ID = 238;
  static constexpr int DEFAULT_BUTTON_ID = 239;

  HotkeyOptPanel(wxWindow* parent, wxFrame* mainFrame, ScrollPanel* scrollPanel);
  ~HotkeyOptPanel() override;

  // Writes every default binding into hotKeyPrefs; where a speaker key holds a default,
  // asks first whether the speakers keep theirs.
  void resetDefaultHotkeys();
  void showAllHotkeysPreferences(bool show);
  bool isShowingAll() const { return showAll; }
  void onHotKeyButton(wxCommandEvent& event);
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;
  void updateAutoTextKeyToolTips();

  // Keeps the pickers' column narrow enough to leave the labels their room first.
  bool Layout() override;

  // The width the row labels keep however long a binding is: room for the labels of the
  // short form, whole.
  static constexpr int LABEL_MIN_WIDTH = 90;

  // The picker of a hotKeyPrefs key on this page; null when it has no row.
  KeyPicker* pickerFor(const wxString& key) const;
  const std::vector<ZtLabel*>& getAutoTextLabels() const { return autoTextLabels; }
  wxFlexGridSizer* getKeySizer() const { return keySizer; }
  ZtButton* getMoreButton() const { return moreButton; }

 private:
  void createKeyList();
  void createGlobalMap();
  void createLabelToolTips();
  void addHeading(const wxString& text);
  // One row of the grid: the action's label, then its picker.
  void addRow(ZtLabel* label, KeyPicker* picker);
  void addBasicHotkeysToSizer();
  void addAutoTextHotkeysToSizer();
  void registerForPreferenceEvents();
  // Gives every picker the widest it may grow in the grid's width; returns whether any
  // picker's size changed.
  bool limitPickerWidths();

  wxSize keyPickerSize{-1, 25};
  wxSize labelSize{-1, 25};
  int rowBorder = 5;
  bool showAll = true;
  ScrollPanel* scrollPanel;
  wxFlexGridSizer* keySizer = nullptr;
  ZtButton* moreButton = nullptr;
  ZtButton* defaultButton = nullptr;
  std::map<wxString, std::vector<wxString>> keyList;
  std::vector<wxString> groupOrder;
  std::map<wxString, int> globalMap;
  std::map<wxString, wxString> labelToolTips;
  std::vector<ZtLabel*> autoTextLabels;
  std::map<wxString, KeyPicker*> pickers;
};
