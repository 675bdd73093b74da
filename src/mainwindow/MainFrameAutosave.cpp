// MainFrame: the periodic tasks (autosave, paragraph-time refresh) and the autosave
// copies. The scheduler's tick only queues an event; the work runs when the event loop
// delivers it, and an autosave that meets a bulk edit or a modal dialog (the input lock)
// waits for it to end.
#include "mainwindow/MainFrame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <wx/log.h>

#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "core/InputLock.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TaskScheduler.h"
#include "core/UserQuestions.h"
#include "documents/DocumentText.h"
#include "documents/LoadProgress.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/SafeFileSave.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "editor/LoadProgressDisplay.h"
#include "editor/TextPanel.h"
#include "mainwindow/AutosaveName.h"
#include "mainwindow/SaveFailureNotice.h"
#include "media/MediaDlg.h"
#include "media/MediaSliderPanel.h"
#include "timemodel/ParTimeManager.h"

wxDEFINE_EVENT(AUTOSAVE_EVENT, wxCommandEvent);
wxDEFINE_EVENT(PARTIME_REFRESH_EVENT, wxCommandEvent);

namespace {
constexpr long PARTIME_REFRESH_INTERVAL_MS = 2500;
// The main thread's share of the text read per turn of the event loop.
constexpr std::chrono::milliseconds PARTIME_READ_SLICE(10);
constexpr int PARTIME_LOCKED_RETRY_MS = 100;
constexpr int AUTOSAVE_RETRY_MS = 1000;
constexpr int RECORD_RETRY_MS = 1000;

// Whether the RTF reader would refuse the transcript's RTF copy for its amount of text
// (counted as it counts: characters and paragraph ends).
bool tooMuchTextForRtf() {
  return MainFrame::textPanel &&
         MainFrame::textPanel->GetLastPosition() + 1 >
             static_cast<long>(TextPanel::MAX_RTF_TEXT_MB) * 1024 * 1024;
}

// The transcript's paragraph count and length.
std::pair<size_t, long> textShape() {
  const wxRichTextBuffer& document = MainFrame::textPanel->GetBuffer();
  return {document.GetChildCount(), document.GetOwnRange().GetEnd()};
}

bool savingWithTimeStamps() {
  return mainPrefs && mainPrefs->GetPrefBool(SAVE_WITH_TIMESTAMPS);
}

// "AUTOSAVE_TIME" in minutes as milliseconds. The options page keeps it a whole number
// of minutes; the crash trials need a period of a few hundred milliseconds, which they
// set through ZETTORA_AUTOSAVE_MS (a positive number of milliseconds, at least 100: the
// scheduler ticks at the common divisor of its intervals).
long autosaveIntervalMs() {
  if (const char* forced = std::getenv("ZETTORA_AUTOSAVE_MS")) {
    char* end = nullptr;
    const long ms = std::strtol(forced, &end, 10);
    if (end != forced && *end == '\0' && ms > 0) return std::max(100L, ms);
  }
  return mainPrefs->GetPrefInt(AUTOSAVE_TIME) * 60000L;
}
}  // namespace

void MainFrame::onTask(int id) {
  if (id == AUTOSAVE_TASK)
    wxQueueEvent(GetEventHandler(), new wxCommandEvent(AUTOSAVE_EVENT, 0));
  else if (id == PARTIME_REFRESH_TASK)
    wxQueueEvent(GetEventHandler(), new wxCommandEvent(PARTIME_REFRESH_EVENT, 0));
}

void MainFrame::startPeriodicTasks() {
  Bind(AUTOSAVE_EVENT, &MainFrame::onAutosaveTask, this);
  Bind(PARTIME_REFRESH_EVENT, &MainFrame::onParTimeRefreshTask, this);
  parTimeTextSlice.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { readParTimeTextOn(); });
  autosaveRetry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    wxQueueEvent(GetEventHandler(), new wxCommandEvent(AUTOSAVE_EVENT, 0));
  });
  recordRetry.Bind(wxEVT_TIMER, &MainFrame::onRecordRetry, this);
  // Any write of the record may fail, from wherever it comes (a signal's work may write
  // off this thread): the retry and the notice run here, on the user-interface thread.
  CrashGuard::getInstance()->setWriteFailureHook([this] { CallAfter(&MainFrame::onRecordWriteFailed); });
  updateAutoSaveTask();
  TaskScheduler::getInstance()->addTask(PARTIME_REFRESH_INTERVAL_MS, this, PARTIME_REFRESH_TASK,
                                        -1);
}

void MainFrame::updateAutoSaveTask() {
  TaskScheduler* scheduler = TaskScheduler::getInstance();
  if (!mainPrefs || mainPrefs->GetPrefInt(AUTOSAVE) != 1) {
    scheduler->removeTask(this, AUTOSAVE_TASK);
    return;
  }
  const long interval = autosaveIntervalMs();
  if (scheduler->isTaskRegistered(this, AUTOSAVE_TASK))
    scheduler->changeInterval(interval, this, AUTOSAVE_TASK);
  else
    scheduler->addTask(interval, this, AUTOSAVE_TASK, -1);
}

void MainFrame::onAutosaveTask(wxCommandEvent&) {
  // In the middle of a conversion, a replace-all or a question the text is not the
  // user's yet: try again shortly, the task's next run waits until then.
  if (InputLock::isLocked()) {
    autosaveRetry.StartOnce(AUTOSAVE_RETRY_MS);
    return;
  }
  reportExecution(AUTOSAVE_TASK);
  // A long transcript's copies take a while to write: the windows paint between the
  // writers' pieces. The lock holds back the keys typed meanwhile (they go in after it, in
  // order), so the copies keep the text as it stood when the autosave began.
  const InputLock lock(nullptr);
  LoadProgressDisplay painting = LoadProgressDisplay::paintingOnly();
  autosave(true, &painting);
}

void MainFrame::onParTimeRefreshTask(wxCommandEvent&) {
  reportExecution(PARTIME_REFRESH_TASK);
  // A read under way takes the edits since it began in, starting anew.
  if (parTimeText || !textPanel->isParTimeRecalcRequired()) return;
  startParTimeText();
}

void MainFrame::startParTimeText() {
  textPanel->setParTimeRecalc(false);
  if (!parTimeText) parTimeText = std::make_unique<DocumentText::Utf8Reader>();
  parTimeText->restart();
  parTimeTextShape = textShape();
  readParTimeTextOn();
}

void MainFrame::readParTimeTextOn() {
  if (!parTimeText) return;
  // A command's work over the text (a replace-all, a save) lets the windows paint in
  // between its steps: the read waits until it is done.
  if (InputLock::isLocked()) {
    parTimeTextSlice.StartOnce(PARTIME_LOCKED_RETRY_MS);
    return;
  }
  if (textPanel->isParTimeRecalcRequired() || textShape() != parTimeTextShape) {
    startParTimeText();
    return;
  }
  if (!parTimeText->readOn(textPanel->GetBuffer(), PARTIME_READ_SLICE)) {
    parTimeTextSlice.StartOnce(1);
    return;
  }
  std::string text = parTimeText->take();
  parTimeText.reset();
  handParTimeTextOver(std::move(text));
}

void MainFrame::handParTimeTextOver(std::string text) {
  textPanel->assignSpeakers(text);
  const long length = mediaDlg->getMaxTime();
  // The worker takes the text over: a long transcript's is megabytes.
  ParTimeManager::getInstance()->calcParTimesInThread(std::move(text), length > 0 ? length : -1);
  mediaSliderPanel->Refresh();
  textPanel->Refresh();
}

void MainFrame::recordAutosaveCopy(const wxString& copy) {
  CrashGuard::Entries record = recordedMedia();
  record["LAST_SAVE"] = std::string(copy.utf8_str());
  record["DIRTY_STATE"] = isDirty() ? "DIRTY" : "CLEAN";
  CrashGuard::getInstance()->write(record);
}

void MainFrame::onRecordWriteFailed() {
  CrashGuard& guard = *CrashGuard::getInstance();
  if (!guard.writePending()) return;
  if (!recordRetry.IsRunning()) recordRetry.Start(RECORD_RETRY_MS);
  if (recordFailureShown) return;
  recordFailureShown = true;
  const wxString file(guard.getLockFile().c_str(), wxConvFile);
  wxLogError("The crash record \"%s\" could not be written: %s", file,
             wxString(std::strerror(guard.writeError())));
  UserQuestions::get().notify(
      mainPanel, saveFailureNotice("ERROR_CRASH_RECORD_NOT_WRITTEN", file, guard.writeError()));
}

void MainFrame::onRecordRetry(wxTimerEvent&) {
  if (!CrashGuard::getInstance()->retryWrite()) return;
  recordRetry.Stop();
  recordFailureShown = false;
  wxLogMessage("%s", "The crash record is up to date again.");
}

bool MainFrame::autosave(bool tellUserOfFailure, LoadProgressDisplay* painting) {
  wxLogMessage("%s", "TEXTPANEL => AUTOSAVE - START");
  if (!isDirty() || isEmptyTranscript()) {
    wxLogMessage("%s", "\tAUTOSAVE - NO MODIFICATION");
    wxLogMessage("%s", "TEXTPANEL => AUTOSAVE - END");
    return true;
  }
  const wxString folder = mainPrefs ? mainPrefs->GetPref(AUTOSAVE_DIR) : wxString();
  const wxString base = AutosaveName::basePath(folder, curTranscriptPath, wxDateTime::Now());

  // The copies are written by the handlers straight from the document, so the editor's
  // file name and modified state stay as they are. Both always keep the time stamps, and
  // both are private to the user, like everything else the program keeps for itself.
  wxRichTextBuffer& document = textPanel->GetBuffer();
  bool plainWritten = false, rtfWritten = false;
  wxString failedCopy;
  int failure = 0;
  // The first copy that failed is the one the user hears of.
  constexpr int COPIES = 2;
  const auto writeCopy = [&](int index, const wxString& path,
                             const std::function<bool(wxOutputStream&)>& produce) {
    // Without painting (a close, a signal) nothing else runs before the copies are
    // written: not even through the listener of a save the signal came in.
    const LoadProgress::Scope reporting(painting ? painting->stage(index, COPIES)
                                                 : LoadProgress::Listener());
    SafeFileSave::FailureWatch watch;
    const bool ok = SafeFileSave::writePrivate(path, produce);
    if (!ok && failedCopy.empty()) {
      failedCopy = path;
      failure = watch.systemError();
    }
    return ok;
  };
  auto* plain = dynamic_cast<ZtRichTextPlainTextHandler*>(wxRichTextBuffer::FindHandler("Text"));
  auto* rtf = dynamic_cast<wxRichTextRTFHandler*>(wxRichTextBuffer::FindHandler("RTF"));
  if (plain && rtf) {
    plain->setWithTimeStamps(true);
    plainWritten = writeCopy(
        0, base + ".txt", [&](wxOutputStream& out) { return plain->SaveFile(&document, out); });
    plain->setWithTimeStamps(savingWithTimeStamps());
    rtf->setAutosave(true);
    rtf->setWithTimeStamps(true);
    rtfWritten = writeCopy(
        1, base + ".rtf", [&](wxOutputStream& out) { return rtf->SaveFile(&document, out); });
    rtf->setWithTimeStamps(savingWithTimeStamps());
    rtf->setAutosave(false);
  }
  // A recovery opens the RTF copy, and only a copy that exists may be what it opens. The
  // record follows that copy even when the plain-text one failed (a text its format cannot
  // carry, for example); the user still hears of the failure.
  if (rtfWritten && !tooMuchTextForRtf()) recordAutosaveCopy(base + ".rtf");
  // A plain-text transcript longer than the RTF reader takes comes back from its own kind.
  if (plainWritten && tooMuchTextForRtf()) recordAutosaveCopy(base + ".txt");
  const bool written = plainWritten && rtfWritten;
  if (written) {
    autosaveFailureShown = false;
  } else {
    // A full disk or a folder that went away: the earlier copies stay as they were, and
    // the user learns that the backup did not happen: once while it keeps failing, not
    // with a notice for every period.
    wxLogMessage("\tAUTOSAVE - NOT WRITTEN: %s", base);
    if (tellUserOfFailure && !autosaveFailureShown) {
      autosaveFailureShown = true;
      UserQuestions::get().notify(
          mainPanel, saveFailureNotice("ERROR_AUTOSAVE_FAILED", failedCopy, failure));
    }
  }
  wxLogMessage("%s", "TEXTPANEL => AUTOSAVE - END");
  return written;
}
