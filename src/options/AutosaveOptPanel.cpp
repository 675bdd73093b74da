/*
 * Edits the backup settings and keeps the controls and mainPrefs in agreement in both directions.
 * User actions arrive in onAutosaveChange, which writes the preference; changes made elsewhere
 * arrive in onPreferenceEvent, which updates the controls. Both directions compare before they
 * write, or find nothing left to do, so a change does not circle between them. A new folder passes
 * through prepareFolder and the lock file move before the preference changes.
 */
#include "options/AutosaveOptPanel.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "controls/ZtNumberCtrl.h"
#include "controls/ZtSpinner.h"
#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "core/DesktopLauncher.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "dialogs/FileChooser.h"
#include "dialogs/MessageDlg.h"

namespace fs = std::filesystem;

namespace {

// A stored interval the scheduler reads as it stands: digits only, blanks around allowed.
bool isPlainNumber(wxString text) {
  // The text was passed by value, so trimming leaves the caller's string as it is.
  text.Trim(true).Trim(false);
  // Nine digits give at most 999999999, which fits a 32-bit int, so later conversions cannot
  // overflow.
  if (text.empty() || text.length() > 9) return false;
  for (wxUniChar c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The file system's bytes of a path; empty when the name cannot be converted.
std::string fileSystemPath(const wxString& path) {
  const wxCharBuffer bytes = path.fn_str();
  return bytes.data() ? std::string(bytes.data()) : std::string();
}

// stat follows symbolic links, so a link to a folder counts as one. Creating a file in a folder
// needs both write and search permission, hence the two access flags.
bool isUsableFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

AutosaveOptPanel::AutosaveOptPanel(wxWindow* parent) : OptionPanel(parent, wxID_ANY, wxString()) {
  setTitle(MessageDlg::translate("AUTOSAVE_PANEL_TITLE"));
  setInfoText(MessageDlg::translate("OPTION_INFO_AUTOSAVE"));

  checkBox = new ZtCheckBox(this, CHECKBOX_ID, MessageDlg::translate("AUTOSAVE_CB_LABEL"), 0,
                            wxALIGN_CENTER_VERTICAL);
  // The fallback is what the field shows when mainPrefs is null; otherwise showStoredInterval
  // replaces it below.
  intervalField = new ZtNumberCtrl(this, INTERVAL_ID, FALLBACK_INTERVAL, wxSize(26, 24));
  intervalField->setNumberRange(MIN_INTERVAL, MAX_INTERVAL);
  intervalField->setLeftMargin(0);
  // Shares the field's id, so the handler bound to INTERVAL_ID does not tell the two controls
  // apart.
  spinner = new ZtSpinner(this, INTERVAL_ID, intervalField);
  spinner->SetMinSize(wxSize(spinner->GetMinSize().x, 24));
  spinner->SetSize(wxSize(spinner->GetSize().x, 24));

  showFolderButton = new ZtButton(this, SHOW_FOLDER_ID, wxDefaultPosition, wxDefaultSize,
                                  MessageDlg::translate("AUTOSAVE_TOBUT_LABEL"));
  changeFolderButton = new ZtButton(this, CHANGE_FOLDER_ID, wxDefaultPosition, wxDefaultSize,
                                    MessageDlg::translate("AUTOSAVE_DIRBUT_LABEL"));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(checkBox, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(4, 4);
  row->Add(intervalField, 0, wxFIXED_MINSIZE);
  row->Add(spinner, 0, wxFIXED_MINSIZE);
  row->Add(4, 4);
  row->Add(new ZtLabel(this, MessageDlg::translate("AUTOSAVE_TIME_LABEL_POST"), wxDefaultSize,
                       false, 0),
           0, wxALIGN_CENTER_VERTICAL);
  wxBoxSizer* content = getContentSizer();
  content->Add(row, 0, wxEXPAND | wxRIGHT, 25);
  content->Add(7, 7);
  content->Add(showFolderButton, 0, wxEXPAND | wxLEFT, 20);
  content->Add(7, 7);
  content->Add(changeFolderButton, 0, wxEXPAND | wxLEFT, 20);

  // The stored values are shown before the handlers are bound and the observers registered, so a
  // correction written by showStoredInterval does not call back into the half-built page.
  if (mainPrefs) {
    checkBox->setChecked(mainPrefs->GetPrefBool(AUTOSAVE));
    showStoredInterval();
  }
  enableInterval(checkBox->isChecked());
  Fit();

  Bind(wxEVT_CHECKBOX, &AutosaveOptPanel::onAutosaveChange, this, CHECKBOX_ID);
  Bind(wxEVT_TEXT_ENTER, &AutosaveOptPanel::onAutosaveChange, this, INTERVAL_ID);
  Bind(wxEVT_BUTTON, &AutosaveOptPanel::onAutosaveChange, this, SHOW_FOLDER_ID);
  Bind(wxEVT_BUTTON, &AutosaveOptPanel::onAutosaveChange, this, CHANGE_FOLDER_ID);

  // The spinner is reached through the field's arrow keys, not by Tab.
  addKeyNavable(checkBox);
  addWindowToKeyNavigation(intervalField);
  addWindowToKeyNavigation(showFolderButton);
  addWindowToKeyNavigation(changeFolderButton);

  if (mainPrefs) {
    mainPrefs->registerObserver(this, AUTOSAVE, false);
    mainPrefs->registerObserver(this, AUTOSAVE_TIME, false);
  }
}

AutosaveOptPanel::~AutosaveOptPanel() {
  // Ends the notifications before the page and its control pointers go away.
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

// The limits are treated differently: "45" is cut to 30, while "0" gives the fallback 5, not the
// minimum 1.
int AutosaveOptPanel::usableInterval(const wxString& stored) {
  if (!isPlainNumber(stored)) return FALLBACK_INTERVAL;
  long value = 0;
  // ToLong fails on trailing blanks, which isPlainNumber allows, so they are stripped first.
  if (!stored.Strip(wxString::both).ToLong(&value)) return FALLBACK_INTERVAL;
  if (value < MIN_INTERVAL) return FALLBACK_INTERVAL;
  return value > MAX_INTERVAL ? MAX_INTERVAL : static_cast<int>(value);
}

// May leave newly created folders behind when a later step fails; existing folders keep their
// mode.
bool AutosaveOptPanel::prepareFolder(const wxString& folder) {
  const std::string bytes = fileSystemPath(folder);
  if (bytes.empty()) return false;
  std::error_code ec;
  // A relative path is resolved against the current directory, so the walk below starts at the
  // root.
  const fs::path path = fs::absolute(fs::path(bytes), ec);
  if (ec) return false;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // Only a missing path is worth creating. Other errors, such as a file standing where a parent
    // folder should be or a parent that may not be searched, end the attempt.
    if (errno != ENOENT) return false;
    // Every missing folder on the way is made private: they hold transcript copies.
    fs::path partial;
    // For /data/x/y with only /data present, "/" and "/data" are skipped, then /data/x and
    // /data/x/y are created in that order, as mkdir makes one level at a time.
    for (const fs::path& part : path) {
      partial /= part;
      if (::stat(partial.c_str(), &st) == 0) continue;
      // EEXIST is accepted because another process may create the folder between the stat and the
      // mkdir.
      if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  // Also rejects an existing path that is a file or a folder without write permission.
  return isUsableFolder(path.string());
}

void AutosaveOptPanel::enableInterval(bool on) {
  intervalField->Enable(on);
  spinner->Enable(on);
}

// Needs mainPrefs; both callers check it first.
void AutosaveOptPanel::showStoredInterval() {
  const wxString stored = mainPrefs->GetPref(AUTOSAVE_TIME);
  const int usable = usableInterval(stored);
  if (intervalField->getNumber() != usable) intervalField->setNumber(usable);
  // A stored "45" shows 30 and is rewritten as 30; a notification about that write then finds
  // equal values and stops. The text test comes first so that "5 min", shown as the fallback 5, is
  // replaced whatever GetPrefInt makes of it.
  if (!isPlainNumber(stored) || mainPrefs->GetPrefInt(AUTOSAVE_TIME) != usable)
    mainPrefs->ChangePref(AUTOSAVE_TIME, usable);
}

void AutosaveOptPanel::showFolderError() {
  MessageDlg::displayNotificationDlg(this, MessageDlg::translate("AUTOSAVE_DIR_ERROR"),
                                     wxString());
}

void AutosaveOptPanel::onAutosaveChange(wxCommandEvent& event) {
  if (mainPrefs == nullptr) return;
  switch (event.GetId()) {
    case CHECKBOX_ID:
      mainPrefs->ChangePref(AUTOSAVE, checkBox->isChecked());
      // Needed here because onPreferenceEvent finds the box already matching the setting and
      // leaves the interval controls alone.
      enableInterval(checkBox->isChecked());
      break;
    case INTERVAL_ID: {
      // Enter does not pass the field's own clamping, which runs when the focus leaves.
      intervalField->checkBounderies();
      const int minutes = intervalField->getNumber();
      if (minutes != mainPrefs->GetPrefInt(AUTOSAVE_TIME))
        mainPrefs->ChangePref(AUTOSAVE_TIME, minutes);
      break;
    }
    case SHOW_FOLDER_ID: {
      const wxString folder = mainPrefs->GetPref(AUTOSAVE_DIR);
      // Checked on each click, as the folder can vanish or lose its permissions after it was
      // chosen.
      if (!isUsableFolder(fileSystemPath(folder)))
        showFolderError();
      else
        DesktopLauncher::get().openFolder(folder);
      break;
    }
    case CHANGE_FOLDER_ID:
      setAutosaveDir();
      break;
    default:
      break;
  }
}

// Uses mainPrefs unchecked, so it must be set; onAutosaveChange returns early without it.
// Cancelling or any failure leaves the stored folder unchanged.
void AutosaveOptPanel::setAutosaveDir() {
  FileChooser::Request request;
  request.message = MessageDlg::translate("AUTOSAVE_DIR_MESSAGE");
  request.folder = mainPrefs->GetPref(AUTOSAVE_DIR);
  const FileChooser::Answer answer = FileChooser::get().chooseFolder(request);
  if (!answer.confirmed || answer.path.empty()) return;

  if (!prepareFolder(answer.path)) {
    showFolderError();
    return;
  }
  // The lock file moves first: should that fail, the old folder stays in use everywhere.
  if (!CrashGuard::getInstance()->moveLockDirectory(fs::path(fileSystemPath(answer.path)))) {
    showFolderError();
    return;
  }
  // Reached only once the folder is usable and the lock file has moved, so the setting never names
  // a folder that failed either step here.
  mainPrefs->ChangePref(AUTOSAVE_DIR, answer.path);
  mainPrefs->Save();
}

void AutosaveOptPanel::onPreferenceEvent(wxString key, PreferenceEventType) {
  if (mainPrefs == nullptr) return;
  if (key == AUTOSAVE && checkBox) {
    const bool on = mainPrefs->GetPrefBool(AUTOSAVE);
    // After a click on the box the two already agree, so only changes from elsewhere get past this
    // test.
    if (on != checkBox->isChecked()) {
      checkBox->setChecked(on);
      enableInterval(on);
    }
  } else if (key == AUTOSAVE_TIME && intervalField) {
    showStoredInterval();
  }
}
