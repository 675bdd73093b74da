/*
 * Gathers one line for each settings file whose store holds a load error, then logs the list and
 * shows it in a single notice.
 */
#include "app/UnreadSettingsNotice.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/SystemErrorText.h"
#include "core/UserQuestions.h"
#include "media/MediaAssoc.h"

#include <wx/log.h>

namespace {
void addFile(wxString& list, const wxString& path, int error) {
  if (error == 0) return;
  list << "\n" << path << ": " << systemErrorText(error);
}
}  // namespace

void tellAboutUnreadSettingsFiles(wxWindow* parent) {
  wxString files;
  if (mainPrefs) addFile(files, mainPrefs->getFile().GetFullPath(), mainPrefs->loadError());
  if (hotKeyPrefs)
    addFile(files, hotKeyPrefs->getFile().GetFullPath(), hotKeyPrefs->loadError());
  const MediaAssoc* associations = MediaAssoc::getInstance();
  addFile(files, associations->getFilePath(), associations->loadError());
  if (files.empty()) return;

  const char* const key = "ERROR_SETTINGS_FILE_UNREADABLE";
  // Without a language store, or when it gives an empty text, the key itself heads the notice, so
  // the file list still reaches the user.
  wxString text = languagePrefs ? languagePrefs->GetPref(key) : wxString();
  if (text.empty()) text = key;
  wxLogMessage("Settings files left unread and unsaved:%s", files);
  UserQuestions::get().notify(parent, text + "\n" + files);
}
