/*
 * Keeps one check box and one preference in step in both directions. A click runs through
 * onMediaSetting into the store, and a change made elsewhere comes back through onPreferenceEvent.
 * The page is registered as an observer from its constructor to its destructor.
 */
#include "options/MediaOptPanel.h"

#include "controls/ZtCheckBox.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/MessageDlg.h"

MediaOptPanel::MediaOptPanel(wxWindow* parent, MediaDlg*, InfoOptPanel*)
    : OptionPanel(parent, wxID_ANY, MessageDlg::translate("MEDIA_PANEL_TITLE")) {
  checkBox = new ZtCheckBox(this, CHECKBOX_ID, MessageDlg::translate("SHOW_VIDEO_ON_TOP"), 0,
                            wxALIGN_TOP);
  if (mainPrefs) checkBox->setChecked(mainPrefs->GetPrefBool(VIDEO_ON_TOP));
  getContentSizer()->Add(checkBox, 0, wxEXPAND, 0);
  Bind(wxEVT_CHECKBOX, &MediaOptPanel::onMediaSetting, this, CHECKBOX_ID);
  if (mainPrefs) mainPrefs->registerObserver(this, VIDEO_ON_TOP, false);
  addKeyNavable(checkBox);
}

MediaOptPanel::~MediaOptPanel() {
  // The store must not go on notifying a page that is being destroyed.
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

void MediaOptPanel::onMediaSetting(wxCommandEvent& event) {
  if (event.GetId() != CHECKBOX_ID || mainPrefs == nullptr) return;
  // If the store reports this change back to the page, onPreferenceEvent finds the box already at
  // the new value and leaves it alone.
  mainPrefs->ChangePref(VIDEO_ON_TOP, checkBox->isChecked());
  // Also when the box is back at the value the media window was built with: the user
  // learns when a change applies, not whether one is pending.
  MessageDlg::displayNotificationDlg(MessageDlg::translate("CHANGE_AFTER_RESTART"), wxString());
}

void MediaOptPanel::onPreferenceEvent(wxString key, PreferenceEventType type) {
  if (type != PREF_CHANGED || key != VIDEO_ON_TOP || checkBox == nullptr || !mainPrefs) return;
  const bool on = mainPrefs->GetPrefBool(VIDEO_ON_TOP);
  // Only a real difference touches the box.
  if (on != checkBox->isChecked()) checkBox->setChecked(on);
}
