/*
 * Lays out a two-column grid of labels and key pickers, first the grouped actions, then ten
 * autotext slots, and keeps the pickers by preference key. The tables of keys, window ids and
 * tooltips are filled first, because the grid is built from them. The short and long forms show
 * and hide grid items by position, so they depend on the order in which rows were added. Changes
 * to the autotext texts in the main preferences flow into the row labels. The reset button writes
 * the default bindings to the hotkey preferences, after settling conflicts with speaker keys.
 */
#include "options/HotkeyOptPanel.h"

#include "controls/GuiUtils.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/MessageIds.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "input/HotkeyCommit.h"
#include "input/KeyUtils.h"
#include "options/KeyPicker.h"

namespace {
// Gives an empty text while there is no language store, so the page can still be built.
wxString lang(const wxString& key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}
// Slots count from 0 in the preferences and from 1 on screen: slot 0 is shown with the number 1.
wxString autotextName(int i) { return wxString::Format(lang("AUTOTEXT_LABEL"), i + 1); }

// Items 2 to 11 of the grid are the five rows of the short form.
constexpr size_t SHORT_FORM_FIRST = 2;
// One past the last item. Items 0 and 1 are the first heading and its blank partner, and five rows
// of two items each fill 2 to 11.
constexpr size_t SHORT_FORM_END = 12;
}  // namespace

HotkeyOptPanel::HotkeyOptPanel(wxWindow* parent, wxFrame*, ScrollPanel* scrollPanel)
    : OptionPanel(parent, wxID_ANY, wxString()), scrollPanel(scrollPanel) {
  setTitle(lang("HOTKEY_PANEL_TITLE"));
  setInfoText(lang("OPTION_INFO_HOTKEYS"));
  // These three tables must be filled before addBasicHotkeysToSizer reads them.
  createKeyList();
  createGlobalMap();
  createLabelToolTips();

  keySizer = new wxFlexGridSizer(2, 1, 1);
  // The label column takes the spare width; the pickers' column gets the width its pickers ask
  // for.
  keySizer->AddGrowableCol(0);
  addBasicHotkeysToSizer();
  addAutoTextHotkeysToSizer();

  moreButton = new ZtButton(this, MORE_BUTTON_ID, wxDefaultPosition, wxDefaultSize,
                            lang("HOTKEY_BUTTON_SHOW_MORE"));
  defaultButton = new ZtButton(this, DEFAULT_BUTTON_ID, wxDefaultPosition, wxDefaultSize,
                               lang("HOTKEY_BUTTON_SET_DEFAULT"));
  addWindowToKeyNavigation(moreButton);
  addWindowToKeyNavigation(defaultButton);

  wxBoxSizer* content = getContentSizer();
  content->Add(keySizer, 1, wxEXPAND | wxLEFT, 20);
  content->Add(7, 7);
  content->Add(moreButton, 0, wxEXPAND | wxLEFT, 20);
  content->Add(7, 7);
  content->Add(defaultButton, 0, wxEXPAND | wxLEFT, 20);

  // Needs the complete grid, since it works by position. It takes effect only if showAll starts
  // out true, because the method returns early when the flag already matches.
  showAllHotkeysPreferences(false);
  updateAutoTextKeyToolTips();
  registerForPreferenceEvents();
  Bind(wxEVT_BUTTON, &HotkeyOptPanel::onHotKeyButton, this, MORE_BUTTON_ID);
  Bind(wxEVT_BUTTON, &HotkeyOptPanel::onHotKeyButton, this, DEFAULT_BUTTON_ID);
  Fit();
}

HotkeyOptPanel::~HotkeyOptPanel() {
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

// groupOrder records the sequence of the groups, and the grid is built by walking it. The first
// five keys of the first group are also the short form, so reordering them changes what the
// collapsed page shows.
void HotkeyOptPanel::createKeyList() {
  // Group names are language keys, the strings inside are hotkey preference keys. The space at the
  // end of "STATIC_PAGE_WITH_KEY " is part of the key; without it the picker would address a
  // different preference.
  const std::pair<const char*, std::vector<wxString>> groups[] = {
      {"CONTROL_PLAYBACK",
       {"PLAYPAUSE_HOTKEY", "FORWARD_HOTKEY", "REWIND_HOTKEY", "STOP_HOTKEY",
        "PLAY_ON_POS_HOTKEY", "PLAY_HOTKEY", "JUMP_KEY", "VOLUME_PLUS_KEY", "VOLUME_MINUS_KEY",
        "RATE_PLUS_KEY", "RATE_MINUS_KEY", "KEY_SEEK_PLUS", "KEY_SEEK_MINUS"}},
      {"TIMESTAMP_PANEL_TITLE",
       {"TIMESTAMP_HOTKEY", "TIMESTAMP_AREA_HOTKEY", "TIMESTAMP_DURATION_HOTKEY",
        "COPY_TIME_KEY"}},
      {"EDIT_TEXT", {"BOLD_KEY", "ITALIC_KEY", "UNDERLINE_KEY", "SEARCH_KEY"}},
      {"VIEW",
       {"TEXTZOOM_PLUS_KEY", "TEXTZOOM_MINUS_KEY", "TEXTZOOM_DEFAULT_KEY", "WAVE_MINUS_KEY",
        "WAVE_PLUS_KEY", "FULLSCREEN_KEY", "STATIC_PAGE_WITH_KEY ", "KEY_FOCUS_EDITOR",
        "KEY_FOCUS_COMMENT"}},
      {"TRANSCRIPT", {"SAVE_KEY", "SAVEAS_KEY", "LOAD_KEY", "NEW_KEY"}},
  };
  for (const auto& group : groups) {
    groupOrder.push_back(group.first);
    keyList[group.first] = group.second;
  }
}

// Gives some pickers a fixed window id; keys not listed here get wxID_ANY.
void HotkeyOptPanel::createGlobalMap() {
  globalMap = {{"PLAY_HOTKEY", 189},
               {"PLAYPAUSE_HOTKEY", 164},
               {"FORWARD_HOTKEY", 166},
               {"REWIND_HOTKEY", 165},
               {"COPY_TIME_KEY", 163}};
}

void HotkeyOptPanel::createLabelToolTips() {
  labelToolTips = {{"COPY_TIME_KEY", "COPY_TIME_LABEL_TOOLTIP"},
                   {"TIMESTAMP_AREA_HOTKEY", "TIMESTAMP_AREA_KEYLABEL_TOOLTIP"},
                   {"TIMESTAMP_DURATION_HOTKEY", "DURATION_LABEL_TOOLTIP"}};
}

void HotkeyOptPanel::addHeading(const wxString& text) {
  auto* heading = new ZtLabel(this, text, labelSize, true);
  heading->SetFont(Fonts::STANDARD_FONT_BOLD);
  // Like the row labels, a heading never holds the label column wider than the grid
  // leaves it: the pickers would be pushed out of the page. Cut, it has its tooltip.
  heading->SetMinSize(wxSize(0, -1));
  keySizer->Add(heading, 1, wxEXPAND | wxTOP | wxBOTTOM, 3 * rowBorder);
  // A blank label fills the second cell. Without it the following rows would shift by one cell,
  // and the positions used for the short form would be wrong.
  keySizer->Add(new ZtLabel(this, wxString()), 0, 0, 0);
}

void HotkeyOptPanel::addRow(ZtLabel* label, KeyPicker* picker) {
  // A long binding widens the pickers' column, as far as the labels keep their minimum
  // width (see Layout); the labels give up the rest of their room and are cut.
  label->SetMinSize(wxSize(0, -1));
  // The gap on the right keeps a cut label's text off its field.
  keySizer->Add(label, 1, wxEXPAND | wxTOP | wxRIGHT, rowBorder);
  keySizer->Add(picker, 0, wxEXPAND, 0);
}

void HotkeyOptPanel::addBasicHotkeysToSizer() {
  for (const wxString& heading : groupOrder) {
    addHeading(lang(heading));
    for (const wxString& key : keyList[heading]) {
      const auto id = globalMap.find(key);
      auto* picker = new KeyPicker(this, key, wxDefaultPosition, keyPickerSize,
                                   id == globalMap.end() ? wxID_ANY : id->second);
      auto* label = new ZtLabel(this, hotKeyPrefs ? hotKeyPrefs->GetLabel(key) : wxString(),
                                labelSize, true);
      const auto tip = labelToolTips.find(key);
      if (tip != labelToolTips.end()) label->SetToolTip(lang(tip->second));
      addRow(label, picker);
      addWindowToKeyNavigation(picker);
      // Kept for pickerFor and for limitPickerWidths, which must reach every picker.
      pickers[key] = picker;
    }
  }
}

void HotkeyOptPanel::addAutoTextHotkeysToSizer() {
  addHeading(lang("AUTOTEXT_PANEL_TITLE"));
  for (int i = 0; i < 10; ++i) {
    // "AUTOTEXTKEY_" names the key binding of a slot, "AUTOTEXT_" the text it belongs to.
    const wxString key = PreferenceManager::createKey("AUTOTEXTKEY_", i);
    auto* picker = new KeyPicker(this, key, wxDefaultPosition, keyPickerSize, wxID_ANY);
    auto* label = new ZtLabel(this, autotextName(i), labelSize, true);
    // The place in this list is the slot number; updateAutoTextKeyToolTips builds the preference
    // key from it.
    autoTextLabels.push_back(label);
    addRow(label, picker);
    addWindowToKeyNavigation(picker);
    pickers[key] = picker;
  }
}

void HotkeyOptPanel::registerForPreferenceEvents() {
  if (mainPrefs == nullptr) return;
  for (int i = 0; i < 10; ++i)
    mainPrefs->registerObserver(this, PreferenceManager::createKey("AUTOTEXT_", i), false);
}

// Can run before the constructor has created the grid, hence the null check.
bool HotkeyOptPanel::Layout() {
  bool done = OptionPanel::Layout();
  // The limit follows the grid's width, which only the layout gives; a picker that
  // changes its size needs a second pass.
  if (keySizer != nullptr && limitPickerWidths()) done = OptionPanel::Layout();
  return done;
}

bool HotkeyOptPanel::limitPickerWidths() {
  const int gridWidth = keySizer->GetSize().x;
  if (gridWidth <= 0) return false;  // not laid out yet
  // What is left for a picker once the label's minimum, its right border and the column gap are
  // taken off. With a grid of 300, a label minimum of 100, a border of 2 and the gap of 1, the
  // limit would be 197.
  const int limit = gridWidth - LABEL_MIN_WIDTH - rowBorder - keySizer->GetHGap();
  bool changed = false;
  // The call stands left of the "or" on purpose: the other way round, the first changed picker
  // would short-circuit the rest and they would keep their old limit.
  for (const auto& entry : pickers) changed = entry.second->setWidthLimit(limit) || changed;
  return changed;
}

KeyPicker* HotkeyOptPanel::pickerFor(const wxString& key) const {
  const auto it = pickers.find(key);
  return it == pickers.end() ? nullptr : it->second;
}

void HotkeyOptPanel::showAllHotkeysPreferences(bool show) {
  if (showAll == show) return;
  showAll = show;
  const wxSizerItemList& items = keySizer->GetChildren();
  size_t position = 0;
  for (wxSizerItem* item : items) {
    // The short form hides the first heading too: items 0 and 1 go, 2 to 11 stay, and everything
    // from 12 on goes.
    if (position < SHORT_FORM_FIRST || position >= SHORT_FORM_END) item->Show(show);
    ++position;
  }
  GuiUtils::ReLayoutParent(this, 3);
  // Comes after the new layout, which settles the page's position, and brings the top of the page
  // back into view.
  if (scrollPanel) scrollPanel->scrollTo(GetPosition().y, 1);
}

void HotkeyOptPanel::onHotKeyButton(wxCommandEvent& event) {
  if (event.GetId() == MORE_BUTTON_ID) {
    showAllHotkeysPreferences(!showAll);
    // Reads showAll after the toggle, so the button names what the next click does.
    moreButton->setLabel(lang(showAll ? "HOTKEY_BUTTON_SHOW_LESS" : "HOTKEY_BUTTON_SHOW_MORE"),
                         wxNullFont, wxNullColour);
  } else if (event.GetId() == DEFAULT_BUTTON_ID) {
    resetDefaultHotkeys();
  }
}

void HotkeyOptPanel::onPreferenceEvent(wxString key, PreferenceEventType) {
  // The underscore matters: "AUTOTEXTKEY_0" does not match. The event type is ignored, so any kind
  // of change refreshes the labels.
  if (key.StartsWith("AUTOTEXT_")) updateAutoTextKeyToolTips();
}

void HotkeyOptPanel::updateAutoTextKeyToolTips() {
  bool changed = false;
  for (size_t i = 0; i < autoTextLabels.size(); ++i) {
    ZtLabel* label = autoTextLabels[i];
    const wxString text =
        mainPrefs ? mainPrefs->GetPref(PreferenceManager::createKey("AUTOTEXT_", int(i)))
                  : wxString();
    const wxString name = autotextName(int(i));
    // With the name "Text 1" and the stored text "Hello" the label reads "Text 1: Hello"; an empty
    // slot shows the bare name.
    const wxString newLabel = text.empty() ? name : name + ": " + text;
    if (newLabel != label->getLabel()) {
      label->SetLabel(newLabel);
      changed = true;
    }
    // After the label: a cut label gives itself its full text as tooltip.
    if (text.empty())
      label->UnsetToolTip();
    else
      label->SetToolTip(newLabel);
  }
  // A new layout is made once for all labels, and not at all when no text differs.
  if (changed) {
    Layout();
    Refresh();
  }
}

// Works in two passes over the defaults: the first collects the speaker keys in the way, so the
// user is asked once and before anything is written; the second writes the bindings according to
// the answer.
void HotkeyOptPanel::resetDefaultHotkeys() {
  if (hotKeyPrefs == nullptr) return;
  const std::map<wxString, wxString> defaults = KeyUtils::getDefaultHotkeys();
  const std::vector<wxString> known(KeyPicker::perPrefConfigurableKeys.begin(),
                                    KeyPicker::perPrefConfigurableKeys.end());
  // Finds the speaker keys that hold a default hotkey. Holders of other kinds are left out, so
  // they are neither listed in the question nor cleared as a conflict.
  auto speakerHolders = [&](const wxString& action, const wxString& hotkey) {
    std::vector<wxString> speakers;
    for (const wxString& holder :
         HotkeyCommit::findHolders(hotkey, HotkeyStoreAccess::forHotkeyPrefs(known), action))
      if (HotkeyCommit::isSpeakerKey(holder)) speakers.push_back(holder);
    return speakers;
  };

  wxArrayString used;
  for (const auto& entry : defaults) {
    for (const wxString& holder : speakerHolders(entry.first, entry.second)) {
      wxString label = hotKeyPrefs->GetLabel(holder);
      // A speaker key without a label is listed by its preference key; line breaks are removed so
      // that it stays on one line of the list.
      if (label.empty()) label = holder;
      label.Replace("\r", wxString());
      label.Replace("\n", wxString());
      used.Add(label);
    }
  }

  // Stays false when nothing conflicts, and any answer other than yes also lets the defaults win.
  bool keep = false;
  if (!used.empty()) {
    wxString text = lang("RESET_HOTKEYS_USED") + "\n\n" + lang("SPEAKER") + "\n";
    for (const wxString& label : used) text += wxString::FromUTF8("\xE2\x80\xA2 ") + label + "\n";
    text += "\n" + lang("RESET_HOTKEYS_KEEP");
    keep = UserQuestions::get().askYesNo(GetParent(), text) == MESSAGE_ID_YES;
  }

  for (const auto& entry : defaults) {
    // Looked up again for each entry, because the writes of earlier rounds may have changed who
    // holds a hotkey.
    const std::vector<wxString> speakers = speakerHolders(entry.first, entry.second);
    if (!speakers.empty() && keep) {
      // The speaker keeps the hotkey, so the action is left without a binding rather than sharing
      // it.
      hotKeyPrefs->Add(entry.first, wxString(), false);
      continue;
    }
    // The speaker's binding is emptied before the default is written, so the two never hold the
    // same hotkey in between.
    for (const wxString& speaker : speakers) hotKeyPrefs->Add(speaker, wxString(), false);
    hotKeyPrefs->Add(entry.first, entry.second, false);
  }
}
