// Keeper of this instance's crash-recovery lock file, "<pid>.lock" in the lock folder
// (the autosave folder, "AUTOSAVE_DIR"), and finder of the lock files that instances
// which no longer run left behind. The file holds one "KEY=value" line per key, sorted
// by key in byte order, LF line ends: "DIRTY_STATE", "LAST_PROJECT", "LAST_SAVE",
// "MEDIA_FILE", "MEDIA_POS", and the saved transcript's "PROJECT_MTIME" and
// "PROJECT_SIZE" (SavedFileIdentity). The main window writes it after saves, autosaves
// and a recovery; start-up (initCrashGuard) sets the folder and offers the newest orphan;
// ZtApp::OnExit removes it. User-interface thread only; no locks, no messages.
//
// Safety rules:
// - Only regular files named exactly like a lock file (a positive decimal pid without
//   leading zeros, then ".lock") are ever read or deleted; the user may point the
//   folder anywhere and nothing else in it is touched.
// - Nothing is read, written or deleted while no lock folder is set.
// - This instance's record lives in memory and the file is written from it; the file is
//   never read back, so a read that fails cannot drop a key from the record.
// - A failed call about a lock file is unknown, never absent: a lock file whose read,
//   fstat or lstat failed (not by its absence) is never deleted, as it may hold the only
//   record of work, which a later start can still offer; and when listing the folder
//   failed, no orphan at all is deleted, since the newest one may not have been seen.
// - A write that failed stays pending: the record in memory is written by the next write
//   or retryWrite, and until then the file on disk names an older state of the work.
// - A list of running instances without this process in it is unknown, not empty:
//   then no lock file counts as orphaned.
// - A file already named after this pid that this instance did not write was left by
//   an earlier process with the same (reused) pid: it is an orphan, and the first write
//   replaces it instead of merging its keys.
// - The file is written to a temporary file beside it (named as saveTemporaryName
//   names them), flushed and renamed over it; removing the orphans also removes such
//   files that crashed instances left.
// - A line feed in a value is written as U+FFFD (the replacement character), so a value
//   can never add a line or a key; a key must be non-empty and hold no "=" or line feed.
#pragma once
#include "core/LockfileData.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class wxString;

class CrashGuard {
 public:
  using Entries = std::map<std::string, std::string>;

  // The process-wide guard, with no lock folder and the process id; never destroyed
  // before the process ends, and never deletes a file on its own destruction.
  static CrashGuard* getInstance();
  // The same object behind a shared pointer that never deletes it.
  static std::shared_ptr<CrashGuard> getShPtr();

  // Tests build guards that stand for other process ids.
  explicit CrashGuard(int pid);

  // Takes dir as the lock folder only when it is an existing folder that can be read,
  // written and entered; otherwise returns false and keeps the old folder. Converts the
  // name to the file system's encoding.
  bool setLockDirectoryWX(const wxString& dir);
  // Takes dir without checks; returns whether it is an existing folder. Both forms
  // first delete this instance's lock file from the old folder (if this instance wrote
  // one), so the next write starts a fresh file holding only what is written from then.
  bool setLockDirectory(const std::filesystem::path& dir);
  // Moves the lock folder to dir (an existing folder) without losing the record: this
  // instance's lock file is written into dir first, and only then deleted from the old
  // folder, so a crash at any moment leaves the record in at least one of them. The
  // folder already set is left alone. False when dir is no folder or the record cannot
  // be written there; the old folder and its file then stay as they were.
  bool moveLockDirectory(const std::filesystem::path& dir);

  const std::filesystem::path& getLockDirectory() const { return lockDirectory_; }
  int getPid() const { return pid_; }

  // This instance's lock file; empty while no lock folder is set.
  std::filesystem::path getLockFile() const;
  // Deletes this instance's lock file if it wrote one (normal exit). Returns false only
  // when a file of ours was there and could not be deleted.
  bool removeLockFile();

  // Sets one key in this instance's record and rewrites the lock file from it. Returns
  // false when the file could not be written (no folder, no permission, an unusable key);
  // the old file then stays as it was, and the record keeps a usable change for the next
  // write that succeeds.
  bool write(const std::string& key, const std::string& value);
  // The number as decimal text, with a leading "-" when negative.
  bool write(const std::string& key, long value);
  // Sets several keys in one rewrite, so the file never holds half of a change.
  bool write(const Entries& changes);
  // Whether the last write of the record failed (writeError: the system's error number),
  // so the file lags behind the record until retryWrite or another write succeeds.
  bool writePending() const { return writePending_; }
  int writeError() const { return writeError_; }
  // Writes the record again when a write is pending; true when the file is up to date.
  bool retryWrite();
  // Called after every write of the record that failed, on the thread that wrote; the
  // main window retries and tells the user. Empty: none.
  void setWriteFailureHook(std::function<void()> hook) { writeFailureHook_ = std::move(hook); }

  // The value of key in the lock file, or empty text.
  static std::string read(const std::string& key, const std::filesystem::path& file);
  // The value of key in this instance's own record, or empty text.
  std::string read(const std::string& key) const;

  // The entries of a lock file; empty for an empty path or a file that is missing, not
  // a regular file or unreadable. Reads at most the first MiB. When the file is there
  // but could not be read (open or read failed other than by its absence), error
  // receives the system's error number; otherwise 0.
  static Entries readMap(const std::filesystem::path& file, int* error = nullptr);
  // The entries of lock-file text: one per line holding "=" (key before the first "=",
  // value after it, a CR staying in the value), later lines replacing earlier ones.
  static Entries parseMap(const std::string& text);
  // The lock-file text of the entries: sorted, LF line ends, line feeds in values
  // replaced; entries whose key cannot be stored (see isUsableKey) are left out.
  static std::string formatMap(const Entries& entries);
  // A key that a lock file can hold: not empty, no "=", no line feed.
  static bool isUsableKey(const std::string& key);
  // Replaces this instance's lock file by the entries.
  bool writeMap(const Entries& entries);

  // The process ids of the running instances (ProcessList::current()).
  static std::vector<int> getRunningPids();

  // The orphaned lock file modified last (whole seconds; the first listed wins a tie),
  // or an empty path.
  std::filesystem::path getNewestOrphanedLockFile(std::vector<int> pids) const;
  bool foundOrphanedLocks(std::vector<int> pids) const;
  // The newest orphan: its path (empty when there is none), its record, and the error
  // number when it is there but could not be read (then the record is empty and the
  // file is spared by removeOrphanedLockFiles).
  struct OrphanRecord {
    std::filesystem::path file;
    LockfileData data;
    int readError = 0;
  };
  OrphanRecord readNewestOrphan(std::vector<int> pids);
  // A lock file, or the folder, that a scan could not ask about: it is kept, and the
  // user is told with the path and the system's error number.
  struct Fault {
    std::filesystem::path path;
    int error = 0;
  };
  // Every such failure of the scans of this folder so far, the folder's listing first.
  std::vector<Fault> scanFaults() const;
  // The record of the newest orphan; not valid when there is none or it cannot be read.
  LockfileData getOrphanLockData(std::vector<int> pids);
  // Deletes every orphaned lock file but those that a scan could not ask about; nothing
  // when a listing of the folder failed. Returns how many were deleted.
  int removeOrphanedLockFiles(std::vector<int> pids);

  static bool isValidLockfileData(const LockfileData& data);
  // Whether the record's project may have been written again after the record: it
  // names a copy other than the project, and the file there now differs from the
  // identity the record knew (a save whose record update failed, or another program) or,
  // in a record without that identity (earlier versions), was modified after the record
  // itself; also when the project could not be asked about. Opening the copy as the
  // project would then put an older state over newer work. A project that is gone now has
  // nothing to lose.
  static bool projectChangedSinceRecord(const LockfileData& data);
  // The record a lock file's entries describe; a value that is not strict UTF-8 counts as
  // absent.
  static LockfileData dataFromEntries(const Entries& entries);

  // The pid a directory entry of this name stands for, or 0 when it is no lock file.
  static int lockFilePid(const std::string& fileName);

 private:
  bool isOrphan(int filePid, const std::vector<int>& pids) const;
  struct Orphan {
    std::filesystem::path file;
    long long mtimeNs;
  };
  // Orphaned lock files in the folder, in listing order, with their modification times;
  // those that cannot be asked about, and a failed listing, are noted as faults.
  std::vector<Orphan> orphans(const std::vector<int>& pids) const;
  void noteFault(const std::filesystem::path& path, int error) const;
  // Writes the record, noting whether it is pending and calling the failure hook.
  bool writeRecord();

  std::filesystem::path lockDirectory_;
  int pid_;
  // This instance wrote the lock file in the current folder (so it is ours, not a
  // leftover of an earlier process with the same pid).
  bool wroteOwnFile_ = false;
  // What this instance's lock file holds, or should hold once a write succeeds.
  Entries record_;
  // Files and listings of the folder that could not be asked about in this process, in
  // the order met; such files are never deleted, and after a failed listing none is.
  mutable std::vector<Fault> faults_;
  mutable bool listingFailed_ = false;
  bool writePending_ = false;
  int writeError_ = 0;
  std::function<void()> writeFailureHook_;
};
