// The preset side of the autotext page: importing, exporting, the file dialogs and the
// recent preset files.
#include "editor/AutoTextOptPanel.h"

#include "core/AppGlobals.h"
#include "core/MessageIds.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "controls/CursorManager.h"
#include "controls/GuiUtils.h"
#include "controls/ScrollPanel.h"
#include "dialogs/FileChooser.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "editor/AutoTextList.h"
#include "editor/Mnemonics.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace {

const char* const IMPORT_WILDCARD =
    "Zettora Presets (*.pre) und (*.zSubstitutions)|*.[pP][rR][eE];"
    "*.[zZ][sS][uU][bB][sS][tT][iI][tT][uU][tT][iI][oO][nN][sS]";
const char* const EXPORT_WILDCARD = "Zettora Presets (*.zSubstitutions)|*.zSubstitutions";

// Falls back to the key itself while languagePrefs is null, so messages and dialog titles still
// have some text.
wxString translated(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString(key);
}

}  // namespace

void AutoTextOptPanel::tellUser(const char* key) {
  UserQuestions::get().notify(GetParent(), translated(key));
}

bool AutoTextOptPanel::importPreset(const wxString& path, bool reportFailure) {
  switch (AutoTextPreset::kindOf(path)) {
    case AutoTextPreset::Kind::Json:
      return importJsonPreset(path, reportFailure);
    case AutoTextPreset::Kind::Old:
      return importOldPreset(path, reportFailure);
    case AutoTextPreset::Kind::Unknown:
      break;
  }
  return false;
}

bool AutoTextOptPanel::importJsonPreset(const wxString& path, bool reportFailure) {
  // importFile takes no kind, so the check stands here: a ".pre" path ends with false before the
  // list or the cursor is touched.
  if (AutoTextPreset::kindOf(path) != AutoTextPreset::Kind::Json) return false;
  return importFile(path, reportFailure);
}

bool AutoTextOptPanel::importOldPreset(const wxString& path, bool reportFailure) {
  if (AutoTextPreset::kindOf(path) != AutoTextPreset::Kind::Old) return false;
  return importFile(path, reportFailure);
}

// Shared by both formats. The store is rewritten first and the rows are then rebuilt by index, so
// the entries read serve here only for their count. Past the first check, success and failure both
// reach Thaw() and reset(), which pair with Freeze() and busy().
bool AutoTextOptPanel::importFile(const wxString& path, bool reportFailure) {
  if (!mainPrefs) return false;
  CursorManager::getInstance()->busy(this, this);
  scrollPanel->Freeze();
  std::vector<AutoTextEntry> entries;
  // The stored rows change only once the whole file has been read.
  const bool read =
      storedList().replaceRowsFromFile(static_cast<int>(rows.size()), path, entries);
  if (read) {
    // The old row count has to go to the store above, before this empties `rows`. Three entries
    // then give rows 0, 1 and 2, added without a refresh because one layout below covers them all.
    retireAllRows();
    for (size_t n = 0; n < entries.size(); ++n) addAutoTextCtrl(static_cast<int>(n), false, 0);
  }
  scrollPanel->Thaw();
  if (read) {
    setBGColourings();
    scrollPanel->getContentPanel()->Layout();
    scrollPanel->scrollTo(0, 1);
    scrollPanel->refresh();
    scrollPanel->Layout();
    GuiUtils::ReLayoutParent(scrollPanel, 2);
  }
  // Comes before the user is told, so the busy cursor doesn't stay up over the message.
  CursorManager::getInstance()->reset();
  if (!read) {
    wxLogMessage("AutoTextOptPanel: the preset %s could not be read", path);
    if (reportFailure) tellUser("ERROR_FILE_NOT_READABLE");
  }
  return read;
}

bool AutoTextOptPanel::exportPreset(const wxString& path) {
  if (!mainPrefs) return false;
  wxString error;
  // The entries come from the store, asked for by the number of rows, not from the row windows. A
  // failure is only logged here; exportChosenFile tells the user.
  if (!AutoTextPreset::writeJsonFile(path, storedList().entries(static_cast<int>(rows.size())),
                                     error)) {
    wxLogMessage("AutoTextOptPanel: the preset %s could not be written: %s", path, error);
    return false;
  }
  return true;
}

bool AutoTextOptPanel::importChosenFile(const wxString& path) {
  if (!importPreset(path)) return false;
  presetMenu->addPath(path);
  return true;
}

bool AutoTextOptPanel::exportChosenFile(const wxString& chosen) {
  // The extension comes first, so the question is asked about the file really written.
  const wxString path = AutoTextPreset::withJsonExtension(chosen);
  // Exists() is true for a folder of that name too. Any answer but yes ends here without a
  // message, so false can also mean declined.
  if (wxFileName::Exists(path) &&
      UserQuestions::get().askYesNo(GetParent(), translated("OVERWRITE_FILE")) != MESSAGE_ID_YES)
    return false;
  if (!exportPreset(path)) {
    tellUser("SAVE_NO_SUCCESS");
    return false;
  }
  presetMenu->addPath(path);
  return true;
}

void AutoTextOptPanel::runImportDialog() {
  FileChooser::Request request;
  request.parent = this;
  request.message = translated("AUTOTEXT_IMPORT");
  request.folder = getLastPath();
  request.wildcard = IMPORT_WILDCARD;
  request.mustExist = true;
  const FileChooser::Answer answer = FileChooser::get().chooseToOpen(request);
  if (!answer.confirmed) return;
  importChosenFile(answer.path);
  // Runs whether or not the import worked, so the next dialog starts in the folder last browsed; a
  // cancelled dialog has already returned and changes nothing.
  setLastFolder(answer.folder);
}

void AutoTextOptPanel::runExportDialog() {
  FileChooser::Request request;
  request.parent = this;
  request.message = translated("AUTOTEXT_EXPORT");
  request.folder = getLastPath();
  request.wildcard = EXPORT_WILDCARD;
  const FileChooser::Answer answer = FileChooser::get().chooseToSave(request);
  if (!answer.confirmed) return;
  exportChosenFile(answer.path);
  setLastFolder(answer.folder);
}

void AutoTextOptPanel::setLastFolder(const wxString& folder) {
  if (mainPrefs && !folder.empty()) mainPrefs->ChangePref("LAST_PATH_AUTOTEXT", folder);
}

void AutoTextOptPanel::onRecentFileLoad(wxCommandEvent& event) {
  const wxString path = event.GetString();
  // Stored before the existence check, so the folder is remembered for a missing file too.
  setLastPath(path);
  if (wxFileName::FileExists(path)) {
    // Unlike importChosenFile, this doesn't add the path to the preset menu again.
    importPreset(path);
    return;
  }
  // The entry stays in the list: the file may come back (a drive not mounted).
  tellUser("ERROR_FILE_NOT_EXISTS");
}
