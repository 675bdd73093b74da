// Reads a file whole into memory with checked reads, for callers that must never take a
// part of a file for all of it (a transcript that is saved again, the preference files).
// A read interrupted by a signal is retried; any other failed read ends the read with its
// error. A file larger than the caller's limit is refused by its size before a byte is
// read, and a file that grows past the limit while it is read is refused then. Free
// function without state; it never asks or tells the user anything.
#pragma once

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

struct WholeFileRead {
  enum Outcome {
    READ,        // `bytes` holds the whole file
    NOT_OPENED,  // the file could not be opened (`error`)
    TOO_LARGE,   // more than the limit; nothing was kept
    READ_FAILED  // a read failed (`error`); nothing was kept
  };
  Outcome outcome = NOT_OPENED;
  std::string bytes;
  int error = 0;  // errno of the failed open or read

  // No file is there: none of that name, or a part of the path that is no folder. Any
  // other failure means a file may be there that could not be read.
  bool fileMissing() const {
    return outcome == NOT_OPENED && (error == ENOENT || error == ENOTDIR);
  }
};

WholeFileRead readWholeFile(const std::string& path,
                            std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());
