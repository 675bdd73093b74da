#include "options/FootSwitchOptPanel.h"

#include "controls/GuiUtils.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "dialogs/DropDownCtrl.h"
#include "options/OptionSeparator.h"

namespace {
wxString lang(const wxString& key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

bool isOrContains(wxWindow* page, wxWindow* window) {
  return window == page || GuiUtils::isChildOf(page, window);
}

// The first window in the bar's order that belongs to a page shown after the page in
// their common sizer; null when there is none.
wxWindow* firstWindowOfALaterPage(wxWindow* page, const std::vector<wxWindow*>& barWindows) {
  wxSizer* sizer = page->GetContainingSizer();
  if (!sizer) return nullptr;
  bool after = false;
  for (wxSizerItem* item : sizer->GetChildren()) {
    wxWindow* later = item->GetWindow();
    if (later == page) {
      after = true;
      continue;
    }
    if (!after || later == nullptr) continue;
    for (wxWindow* candidate : barWindows)
      if (isOrContains(later, candidate)) return candidate;
  }
  return nullptr;
}

// Where a window added to the page belongs in the side bar's keyboard order: before the
// returned window, or at the end for null. That is right after the page's own windows,
// or, while none of them is in the order, before the first window of a later page.
wxWindow* barWindowAfter(wxWindow* page, const std::vector<wxWindow*>& barWindows) {
  bool inPage = false;
  for (wxWindow* w : barWindows) {
    if (isOrContains(page, w))
      inPage = true;
    else if (inPage)
      return w;
  }
  return inPage ? nullptr : firstWindowOfALaterPage(page, barWindows);
}
}  // namespace

const std::vector<wxString>& FootSwitchOptPanel::pedalActions() {
  static const std::vector<wxString> actions = {"PLAY_HOTKEY",   "PLAYPAUSE_HOTKEY",
                                                "STOP_HOTKEY",   "REWIND_HOTKEY",
                                                "FORWARD_HOTKEY", "TIMESTAMP_HOTKEY"};
  return actions;
}

FootSwitchOptPanel::FootSwitchOptPanel(wxWindow* parent, OptionSeparator* separator)
    : OptionPanel(parent, wxID_ANY, lang("FOOTSWITCH_PANEL_TITLE")), separator(separator) {
  nameLabel = new ZtLabel(this, " - ", wxSize(-1, 24), false, 0);
  getContentSizer()->Add(nameLabel, 0, wxEXPAND | wxLEFT, 20);
  getContentSizer()->Add(7, 7);
  Fit();
  Hide();
  if (separator) separator->Hide();
  Bind(wxEVT_TEXT, &FootSwitchOptPanel::onFootswitchSetting, this, FIRST_DROPDOWN_ID,
       LAST_DROPDOWN_ID);
}

FootSwitchOptPanel::~FootSwitchOptPanel() {
  dropDowns.clear();
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

wxString FootSwitchOptPanel::actionLabelOf(const wxString& prefKey) const {
  const wxString action = mainPrefs ? mainPrefs->GetPref(prefKey) : wxString();
  if (action.empty() || hotKeyPrefs == nullptr) return wxString();
  return hotKeyPrefs->GetLabel(action);
}

DropDownCtrl* FootSwitchOptPanel::dropDownFor(int id) const {
  const auto it = dropDowns.find(id);
  return it == dropDowns.end() ? nullptr : it->second.first;
}

void FootSwitchOptPanel::onFootSwitchConnect(FootCtrl::FootswitchHandle* handle,
                                             bool notSupported) {
  clearDropDowns();
  if (handle == nullptr) {
    if (separator) separator->Hide();
    Hide();
  } else {
    // A connect while the page is shown rebuilds it for the device now connected.
    if (separator) separator->Show();
    if (notSupported) {
      nameLabel->SetLabel(lang("FOOTSWITCH_NOT_SUPPORTED"));
    } else {
      // A name that is not UTF-8 gives an empty text rather than garbage.
      nameLabel->SetLabel(wxString::FromUTF8(handle->model.name.c_str()));
      createDropDowns(handle, true);
    }
    Show();
  }
  Fit();
  GuiUtils::ReLayoutParent(this, 3);
}

void FootSwitchOptPanel::addRow(int id, const wxString& key, const wxString& label,
                                bool withLabel, bool enabled, const wxArrayString& options) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* dropDown =
      new DropDownCtrl(this, id, actionLabelOf(key), options, wxDefaultPosition, wxSize(108, 24));
  dropDowns[id] = {dropDown, key};
  rowSizers[id] = row;
  dropDown->Enable(enabled);
  addWindowToKeyNavigation(dropDown->getTextCtrl());
  // The side bar took this page's order over; a row added later joins it at the page's
  // place in the bar's order.
  if (KeyNavable* bar = getParentNavable()) {
    TabOrder single;
    single.addWindow(dropDown->getTextCtrl());
    TabOrder* barOrder = bar->getTabOrder();
    barOrder->addTabOrder(&single, barWindowAfter(this, barOrder->getWindows()));
  }
  if (withLabel) {
    // Centred, not stretched: a label draws its text at its top.
    row->Add(new ZtLabel(this, label, wxSize(-1, 24), false, 0), 1, wxALIGN_CENTER_VERTICAL, 0);
  }
  row->Add(dropDown, 1, wxEXPAND | wxBOTTOM, 1);
  getContentSizer()->Add(row, 0, wxEXPAND | wxLEFT, 20);
  if (mainPrefs) mainPrefs->registerObserver(this, key, false);
}

void FootSwitchOptPanel::createDropDowns(FootCtrl::FootswitchHandle* handle, bool enabled) {
  if (handle == nullptr) return;
  wxArrayString options;
  for (const wxString& action : pedalActions())
    options.Add(hotKeyPrefs ? hotKeyPrefs->GetLabel(action) : action);
  int defined = 0;
  for (const FSKeyPattern& pattern : handle->model.keys)
    if (!(pattern == FootCtrl::NOT_DEFINED_FS_KEY)) ++defined;
  if (defined == 0) return;
  if (defined == 1) {
    addRow(253, "FS_FUNCTION02", wxString(), false, enabled, options);
    return;
  }
  for (int i = 1; i <= defined; ++i)
    addRow(251 + i, PreferenceManager::createKey("FS_FUNCTION0", i),
           lang(wxString::Format("FOOTSWITCH_CONFIG_0%d", i)), true, enabled, options);
}

void FootSwitchOptPanel::clearDropDowns() {
  for (auto& entry : dropDowns) {
    wxWindow* field = entry.second.first->getTextCtrl();
    removeWindowFromKeyNavigation(field);
    if (KeyNavable* bar = getParentNavable()) bar->getTabOrder()->removeWindow(field);
    wxBoxSizer* row = rowSizers[entry.first];
    row->Clear(true);
    getContentSizer()->Remove(row);
  }
  dropDowns.clear();
  rowSizers.clear();
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

void FootSwitchOptPanel::onFootswitchSetting(wxCommandEvent& event) {
  const auto it = dropDowns.find(event.GetId());
  if (it == dropDowns.end() || mainPrefs == nullptr) return;
  const wxString picked = it->second.first->GetValue();
  // Only the six pedal actions may come back from a label: another key with the same
  // label must never end up as a pedal's action.
  wxString action;
  for (const wxString& candidate : pedalActions()) {
    if (hotKeyPrefs && hotKeyPrefs->GetLabel(candidate) == picked) {
      action = candidate;
      break;
    }
  }
  mainPrefs->ChangePref(it->second.second, action);
}

void FootSwitchOptPanel::onPreferenceEvent(wxString key, PreferenceEventType type) {
  if (type != PREF_CHANGED) return;
  for (auto& entry : dropDowns) {
    if (entry.second.second != key) continue;
    const wxString label = actionLabelOf(key);
    if (entry.second.first->GetValue() != label) entry.second.first->SetSelection(label);
    return;
  }
}
