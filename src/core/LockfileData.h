// What an orphaned crash-guard lock file says about the work of an instance that did
// not end normally; read by CrashGuard, handed by value to MainFrame::recoverProject.
#pragma once
#include "core/SavedFileIdentity.h"

#include <string>

struct LockfileData {
  std::string lastSave;     // UTF-8 path of the file with the latest content
  std::string lastProject;  // UTF-8 path of the transcript the user saved the work under
  std::string mediaFile;    // UTF-8 path of the media file; empty when there was none
  long mediaPos = 0;        // media position in milliseconds
  bool dirty = false;       // the editors had unsaved changes
  // The transcript file as it stood when the record was written; unknown in records
  // without a project and in those of older versions.
  SavedFileIdentity project;
  // When the lock file itself was last written (nanoseconds since the epoch); -1: unknown.
  long long recordTimeNs = -1;
  // The transcript a copy came from when it is reopened without a name (it is older than
  // the file): a save proposes that name and folder. Never part of a record on disk.
  std::string formerProject;

  LockfileData() = default;
  LockfileData(std::string lastSave, std::string lastProject, std::string mediaFile,
               long mediaPos, bool dirty);
};
