/*
 * Moves the texts into the record; project, recordTimeNs and formerProject keep their default
 * values.
 */
#include "core/LockfileData.h"

#include <utility>

LockfileData::LockfileData(std::string lastSave, std::string lastProject,
                           std::string mediaFile, long mediaPos, bool dirty)
    : lastSave(std::move(lastSave)),
      lastProject(std::move(lastProject)),
      mediaFile(std::move(mediaFile)),
      mediaPos(mediaPos),
      dirty(dirty) {}
