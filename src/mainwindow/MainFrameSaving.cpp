// MainFrame: saving the transcript (under its name or a new one, SubRip as an export),
// the dirty state of the two editors, and the project keys of the lock file.
#include "mainwindow/MainFrame.h"
#include "mainwindow/UiText.h"

#include <wx/filename.h>
#include <wx/log.h>

#include "core/CrashGuard.h"
#include "core/SavedFileIdentity.h"
#include "core/UserQuestions.h"
#include "dialogs/FileChooser.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "documents/SafeFileSave.h"
#include "editor/TextPanel.h"
#include "mainwindow/SaveAsName.h"
#include "mainwindow/SaveFailureNotice.h"
#include "mainwindow/SaveProgressScope.h"
#include "media/MediaAssoc.h"
#include "media/MediaDlg.h"

namespace {
// SubRip holds the stamps and texts only: writing it leaves the transcript as it was.
bool isExport(const wxString& path) {
  return wxFileName(path).GetExt().Lower() == "srt";
}
}  // namespace

bool MainFrame::save(bool saveAs) {
  wxWindow* focused = wxWindow::FindFocus();
  if (!saveAs && !curTranscriptPath.empty()) return saveTranscript(curTranscriptPath, focused);

  FileChooser::Request request;
  request.parent = textPanel;
  request.message = uiText("FILE_CHOOSER_TITLE");
  request.folder = getLastPath();
  request.name = SaveAsName::proposedName(textPanel->getMediaFileName());
  if (curTranscriptPath.empty() && !recoveredFrom.empty()) {
    // An older copy of that transcript: its own name, where the user kept it. The file
    // itself is newer, so saving over it is asked below like any other.
    request.folder = wxFileName(recoveredFrom).GetPath();
    request.name = SaveAsName::proposedName(recoveredFrom);
  }
  request.wildcard = TextPanel::getFileWildcard();
  const FileChooser::Answer answer = FileChooser::get().chooseToSave(request);
  if (!answer.confirmed) return false;
  setLastFolder(answer.folder);

  const auto& types = TextPanel::getFileTypes();
  wxString extension;
  if (answer.filterIndex >= 0 && answer.filterIndex < static_cast<int>(types.size()))
    extension = wxString::FromUTF8(types[answer.filterIndex].second.c_str());
  const wxString path = SaveAsName::withFilterExtension(answer.path, extension);
  // Asked here, once the final name is known, not by the dialog about the typed one.
  if (wxFileName::Exists(path) &&
      UserQuestions::get().askYesNo(mainPanel, uiText("OVERWRITE_FILE") + "\n" + path) !=
          MESSAGE_ID_YES)
    return false;
  return saveTranscript(path, focused);
}

bool MainFrame::saveTranscript(const wxString& path, wxWindow* focusWindow) {
  if (path.empty()) {
    wxLogWarning("%s", "MainFrame::saveTranscript: Call with empty location");
    textPanel->showMessage(uiText("SAVE_NO_SUCCESS"));
    return false;
  }
  const bool exportOnly = isExport(path);
  const bool wasDirty = textPanel->isDirty();
  SafeFileSave::FailureWatch failure;
  bool written = false;
  {
    const SaveProgressScope progress(this, path);
    written = textPanel->SaveFile(path, wxRICHTEXT_TYPE_ANY);
  }
  if (!written) {
    wxLogError("MainFrame::saveTranscript: Failed to save transcript to %s", path);
    // A tip that fades could go unseen, and the work is not safe: the notice stays until
    // the user closes it.
    UserQuestions::get().notify(mainPanel,
                                saveFailureNotice("ERROR_SAVE_FAILED", path, failure));
    focus(focusWindow);
    return false;
  }
  focus(focusWindow);
  textPanel->showMessage(uiText("SAVE_SUCCESS"));
  if (exportOnly) {
    if (wasDirty) textPanel->MarkDirty();
    wxLogMessage("MainFrame::saveTranscript: Transcript exported to %s", path);
    return true;
  }

  getRecentTranscriptsPopup()->addPath(path);
  curTranscriptPath = path;
  recoveredFrom.clear();
  if (!mediaDlg->getMediaFile().empty()) {
    MediaAssoc::getInstance()->addAssoc(path, mediaDlg->getMediaFile(), mediaDlg->getCurTime());
    mediaIsTranscripts = true;
  }
  markClean();
  wxLogMessage("MainFrame::saveTranscript: Transcript saved to %s", path);
  recordProjectState();
  return true;
}

bool MainFrame::isDirty() const { return textPanel->isDirty() || memoCtrl->isDirty(); }

void MainFrame::markDirty() {
  textPanel->MarkDirty();
  memoCtrl->MarkDirty();
}

void MainFrame::markClean() {
  textPanel->DiscardEdits();
  memoCtrl->DiscardEdits();
}

bool MainFrame::isEmptyTranscript() const {
  // Without building the text: a signal's work asks this for a transcript of megabytes.
  return textPanel->isEmpty() && memoCtrl->isEmpty();
}

void MainFrame::recordProjectState() {
  if (recoveringProject) return;
  CrashGuard& guard = *CrashGuard::getInstance();
  const bool dirty = isDirty();
  if (guard.write(projectRecord(dirty)) || dirty) return;
  // Everything is in the file just saved or opened, and the old record names an older
  // state, perhaps of another file the user chose to keep as it was (a save-as): a
  // recovery must not bring that back. The retry writes the record anew.
  guard.removeLockFile();
}

void MainFrame::forgetDeclinedWork() {
  CrashGuard& guard = *CrashGuard::getInstance();
  if (!guard.write(projectRecord(false))) guard.removeLockFile();
}

CrashGuard::Entries MainFrame::projectRecord(bool dirty) const {
  const std::string project(curTranscriptPath.utf8_str());
  // The transcript as it stands on disk now: a recovery of a later copy compares it, so
  // that a save whose record update failed is not overwritten by that older copy.
  CrashGuard::Entries record = SavedFileIdentity::ofUtf8(project).entries();
  const CrashGuard::Entries media = recordedMedia();
  record.insert(media.begin(), media.end());
  record["LAST_SAVE"] = project;
  record["LAST_PROJECT"] = project;
  record["DIRTY_STATE"] = dirty ? "DIRTY" : "CLEAN";
  return record;
}

std::map<std::string, std::string> MainFrame::recordedMedia() const {
  const wxString media = mediaDlg->getMediaFile();
  if (!mediaIsTranscripts || media.empty()) return {{"MEDIA_FILE", ""}, {"MEDIA_POS", "0"}};
  return {{"MEDIA_FILE", std::string(media.utf8_str())},
          {"MEDIA_POS", std::to_string(mediaDlg->getCurTime())}};
}
