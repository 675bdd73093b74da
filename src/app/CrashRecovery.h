// The start-up step that points the crash guard at the autosave folder and, when the
// start opened no file, offers to reopen the work of an instance that did not end
// normally, then deletes the lock files such instances left behind. Runs once, inside
// ZtApp::OnInit on the user-interface thread, after the main window is shown and the
// command line's files were opened. Questions go through UserQuestions.
#pragma once
#include "core/LockfileData.h"

#include <functional>
#include <string>

class CrashGuard;
class MainFrame;
class wxString;
class wxWindow;

// What ZtApp::OnInit calls: logs "INIT CRASHGUARD", takes "AUTOSAVE_DIR" from
// mainPrefs and the process-wide crash guard, asks over the main window, and recovers
// through MainFrame::recoverProject. fileOpened: start-up opened at least one file from
// the command line.
void initCrashGuard(MainFrame* mainFrame, bool fileOpened);

// The step itself, on any guard and with any recovery action:
// 1. The guard takes lockDirectory (setLockDirectoryWX). When it refuses (missing, not
//    readable or not writable), the notice "ERROR_AUTOSAVE_INVALID" is shown and nothing
//    else happens.
// 2. When a file was opened, nothing else happens: orphans stay for a later start.
// 3. Otherwise the running instances are listed once; the newest orphan, if its record
//    is valid, is offered with requestRecoverAction and on yes handed to recover; then
//    all orphaned lock files are deleted, unless recover reported that it could not
//    reopen the work: then they stay, so the work is offered again at the next start.
//    An orphan that cannot be read or asked about, like a listing of the folder that
//    failed, is reported once (tellAboutScanFaults) and kept; after a failed listing no
//    orphan is deleted. A record whose project was written
//    after it (CrashGuard::projectChangedSinceRecord) is offered with
//    requestRecoverOlderCopy, and on yes handed on without a project and as unsaved
//    work, so the older copy opens under no name.
void runCrashRecovery(CrashGuard& guard, const wxString& lockDirectory, bool fileOpened,
                      wxWindow* parent, const std::function<bool(LockfileData)>& recover);

// Tells the user once of the lock files (or the folder's listing) that the guard's scans
// could not ask about: "ERROR_CRASH_RECORD_UNREADABLE" with the first system error and
// every path. Nothing when there were none.
void tellAboutScanFaults(CrashGuard& guard, wxWindow* parent);

// Asks "LOAD_LAST_PROJECT" over parent; true on yes.
bool requestRecoverAction(wxWindow* parent);
// Asks "LOAD_LAST_PROJECT_CHANGED_LATER" about the project (UTF-8 path); true on yes.
bool requestRecoverOlderCopy(wxWindow* parent, const std::string& project);
