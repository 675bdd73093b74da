// MainFrame: opening transcripts and media (dialogs, drops, recent files, the command
// line), the save question before a transcript is replaced, a new transcript, the offer
// of a transcript's medium, and the folder the file dialogs start in.
#include "mainwindow/MainFrame.h"
#include "mainwindow/UiText.h"

#include <wx/filename.h>
#include <wx/log.h>

#include "core/CrashGuard.h"
#include "core/FileUtils.h"
#include "core/InputLock.h"
#include "core/PreferenceKeys.h"
#include "core/UserQuestions.h"
#include "dialogs/FileCheck.h"
#include "dialogs/FileChooser.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "documents/TranscriptMemo.h"
#include "editor/TextPanel.h"
#include "media/MediaAssoc.h"
#include "media/MediaDlg.h"
#include "timemodel/ZtStatComputer.h"

namespace {
// A path from the command line may be relative to the folder the program started in.
// Kept so, it would name another file once the lock file, the recent lists or the media
// associations are read by a program started elsewhere (a recovered save would land in
// the wrong file).
wxString absolutePath(const wxString& path) {
  if (path.empty()) return path;
  wxFileName name(path);
  name.MakeAbsolute();
  return name.GetFullPath();
}
}  // namespace

bool MainFrame::loadFile(const wxString& givenPath, bool lookUpMedia) {
  const wxString path = absolutePath(givenPath);
  if (!isSupportedTextFile(path)) return loadNamedMedia(path, 0);
  if (!FileCheck::checkWithNotification(mainPanel, path)) return false;

  if (!leaveTranscript()) return false;
  // The memo is replaced only by a transcript that loads: one that carries a memo fills
  // it while it is read, one without leaves none behind from the transcript before.
  const unsigned long memoReplacements = TranscriptMemo::replacementCount();
  // The medium still loaded is the old transcript's until this one's own is known.
  const bool mediaWasTranscripts = mediaIsTranscripts;
  mediaIsTranscripts = false;
  if (!loadTranscript(path)) {
    mediaIsTranscripts = mediaWasTranscripts;
    return false;
  }
  if (TranscriptMemo::replacementCount() == memoReplacements) memoCtrl->newText();
  setLastPath(path);
  markClean();
  // loadTranscript recorded the project; the medium it brings changes the record.
  if (lookUpMedia) {
    askForLoadingFurtherMedia();
    markClean();
    recordProjectState();
  }
  return true;
}

bool MainFrame::loadTranscript(const wxString& givenPath) {
  const wxString path = absolutePath(givenPath);
  if (!textPanel->loadTranscript(path)) return false;
  curTranscriptPath = path;
  recoveredFrom.clear();
  getRecentTranscriptsPopup()->addPath(path);
  markClean();
  recordProjectState();
  return true;
}

bool MainFrame::openInMediaWindow(const wxString& path, long startMs) {
  // The media window waits for its video window to map, and the toolkit hands out the
  // window events meanwhile: a close request is put off until the medium is open.
  const InputLock lock(nullptr);
  return mediaDlg->loadMedia(path, startMs);
}

bool MainFrame::loadMedia(const wxString& givenPath, long startMs) {
  const wxString path = absolutePath(givenPath);
  if (!openInMediaWindow(path, startMs)) return false;
  mediaIsTranscripts = true;
  setLastPath(path);
  getRecentMediaPopup()->addPath(path);
  if (isDirty() && !recoveringProject) {
    // Unsaved work is recovered from its latest copy, which the record already names (or
    // will at the next autosave): only the medium changes, never the copy it points to.
    CrashGuard::Entries media = recordedMedia();
    media["DIRTY_STATE"] = "DIRTY";
    CrashGuard::getInstance()->write(media);
  } else {
    recordProjectState();
  }
  return true;
}

bool MainFrame::loadNamedMedia(const wxString& givenPath, long startMs) {
  const wxString path = absolutePath(givenPath);
  if (!FileCheck::checkWithNotification(mainPanel, path)) return false;
  if (loadMedia(path, startMs)) return true;
  UserQuestions::get().notify(mainPanel, uiText("ERROR_LINUX_NO_MEDIA"));
  return false;
}

bool MainFrame::leaveTranscript() {
  bool declined = false;
  if (!checkForSavingAndProceed(&declined)) return false;
  // Declined work is still copied aside, but the record no longer offers it for the file
  // the user left.
  autosave();
  if (declined) forgetDeclinedWork();
  return true;
}

bool MainFrame::checkForSavingAndProceed(bool* declined) {
  if (declined) *declined = false;
  if (!isDirty()) return true;
  switch (UserQuestions::get().askYesNoCancel(mainPanel, uiText("SAVE_CHANGES"))) {
    case MESSAGE_ID_YES:
      return save(false);
    case MESSAGE_ID_NO:
      if (declined) *declined = true;
      return true;
    default:
      return false;
  }
}

void MainFrame::newTranscript() {
  if (!leaveTranscript()) return;
  curTranscriptPath.clear();
  recoveredFrom.clear();
  textPanel->newText();
  memoCtrl->newText();
  markClean();
  ZtStatComputer::getInstance()->reset();
  recordProjectState();
}

void MainFrame::onLoad(bool transcripts, bool media) {
  FileChooser::Request request;
  request.folder = getLastPath();
  wxLogMessage("OPEN DLG FROM %s", request.folder);
  if (transcripts && media)
    request.wildcard = fileFilters.transcriptsAndMedia + "|" + fileFilters.transcripts + "|" +
                       fileFilters.media;
  else if (transcripts)
    request.wildcard = fileFilters.transcripts;
  else if (media)
    request.wildcard = fileFilters.media;
  else
    request.wildcard = fileFilters.allFiles;
  request.parent = this;
  request.message = uiText("FILE_CHOOSER_TITLE");
  request.mustExist = true;
  const FileChooser::Answer answer = FileChooser::get().chooseToOpen(request);
  if (answer.confirmed) loadFile(answer.path, true);
  setLastFolder(answer.folder);
}

void MainFrame::onFileDrop(wxCommandEvent& event) { loadFile(event.GetString(), true); }

void MainFrame::onRecentFileLoad(wxCommandEvent& event) {
  const wxString path = event.GetString();
  const int id = event.GetId();
  if (FileCheck::checkWithNotification(mainPanel, path)) {
    if (id == RECENT_TRANSCRIPTS_ID || id == RECENT_MEDIA_ID) loadFile(path, true);
    return;
  }
  // Look for the file elsewhere; the entry stays in its list.
  onLoad(id == RECENT_TRANSCRIPTS_ID, id == RECENT_MEDIA_ID);
}

void MainFrame::askForLoadingFurtherMedia() {
  if (curTranscriptPath.empty()) return;
  MediaAssoc* associations = MediaAssoc::getInstance();
  const MediaAssoc::Entry entry = associations->getEntry(curTranscriptPath);
  if (entry.media.empty() && entry.position == 0) return;  // declined before
  if (!entry.media.empty() && wxFileName::FileExists(entry.media) &&
      openInMediaWindow(entry.media, entry.position)) {
    mediaIsTranscripts = true;
    associations->addAssoc(curTranscriptPath, entry.media, entry.position);
    getRecentMediaPopup()->addPath(entry.media);
    setLastPath(entry.media);
    return;
  }
  if (UserQuestions::get().askYesNo(mainPanel, uiText("LOAD_FURTHER_MEDIA")) == MESSAGE_ID_YES)
    openMediaFileWithDlg(true);
  else
    associations->addAssoc(curTranscriptPath, wxString(), 0);
}

void MainFrame::openMediaFileWithDlg(bool associate) {
  FileChooser::Request request;
  request.parent = this;
  request.message = uiText("FILE_CHOOSER_TITLE");
  request.folder = getLastPath();
  request.wildcard = fileFilters.media;
  const FileChooser::Answer answer = FileChooser::get().chooseToOpen(request);
  // A file that cannot be played is said so and not associated: the offer comes again.
  if (answer.confirmed) {
    if (!openInMediaWindow(answer.path, 0)) {
      UserQuestions::get().notify(mainPanel, uiText("ERROR_LINUX_NO_MEDIA"));
    } else {
      mediaIsTranscripts = true;
      if (associate) MediaAssoc::getInstance()->addAssoc(curTranscriptPath, answer.path, 0);
    }
  }
  setLastFolder(answer.folder);
}

wxString MainFrame::getLastPath() { return mainPrefs ? mainPrefs->GetPref(LAST_PATH) : wxString(); }

void MainFrame::setLastPath(const wxString& filePath) {
  if (filePath.empty() || !mainPrefs) return;
  mainPrefs->ChangePref(LAST_PATH, getDirectory(filePath));
}

void MainFrame::setLastFolder(const wxString& folder) {
  if (!folder.empty() && mainPrefs) mainPrefs->ChangePref(LAST_PATH, folder);
}
