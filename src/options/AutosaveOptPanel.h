// The "Automatic backup" page of the side bar: switches the periodic backup on and off
// ("AUTOSAVE", box 124), sets its interval in minutes ("AUTOSAVE_TIME", field and
// spinner 125, 1 to 30, the spinner wrapping), shows the backup folder in the desktop's
// file browser (184) and chooses another one (185, "AUTOSAVE_DIR"). The backup folder is
// also the folder of the crash-recovery lock files: a new folder takes this instance's
// lock file along. The main window runs the backups; the page only edits the settings.
// Built once by the side bar; its controls are child windows.
#pragma once

#include "core/PreferenceObserver.h"
#include "options/OptionPanel.h"

class ZtButton;
class ZtCheckBox;
class ZtNumberCtrl;
class ZtSpinner;

class AutosaveOptPanel : public OptionPanel, public PreferenceObserver {
 public:
  static constexpr int CHECKBOX_ID = 124;
  static constexpr int INTERVAL_ID = 125;
  static constexpr int SHOW_FOLDER_ID = 184;
  static constexpr int CHANGE_FOLDER_ID = 185;
  static constexpr int MIN_INTERVAL = 1;
  static constexpr int MAX_INTERVAL = 30;
  static constexpr int FALLBACK_INTERVAL = 5;

  explicit AutosaveOptPanel(wxWindow* parent);
  ~AutosaveOptPanel() override;

  void onPreferenceEvent(wxString key, PreferenceEventType type) override;
  void onAutosaveChange(wxCommandEvent& event);
  // Asks for a folder and makes it the backup and lock folder.
  void setAutosaveDir();

  // The interval a stored "AUTOSAVE_TIME" text stands for: a whole number from 1 to 30
  // as it is; above 30 gives 30; anything else (empty, not a number, below 1) the
  // default 5.
  static int usableInterval(const wxString& stored);
  // Creates the folder (and missing parents, mode 0700) when it does not exist; true
  // when the path then names a folder this user may write into and enter.
  static bool prepareFolder(const wxString& folder);

  ZtCheckBox* getCheckBox() const { return checkBox; }
  ZtNumberCtrl* getIntervalField() const { return intervalField; }
  ZtSpinner* getSpinner() const { return spinner; }
  ZtButton* getShowFolderButton() const { return showFolderButton; }
  ZtButton* getChangeFolderButton() const { return changeFolderButton; }

 private:
  void enableInterval(bool on);
  // Shows the stored interval; a stored value that is unusable is replaced by the one
  // shown, so that the box never claims backups the scheduler would refuse.
  void showStoredInterval();
  void showFolderError();

  ZtSpinner* spinner = nullptr;
  ZtNumberCtrl* intervalField = nullptr;
  ZtCheckBox* checkBox = nullptr;
  ZtButton* showFolderButton = nullptr;
  ZtButton* changeFolderButton = nullptr;
};
