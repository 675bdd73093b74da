// Lock-file reader: any bytes, read from text and from a file in a lock folder, must give
// a record without crashing, and writing what was read must read back the same.
#include "FuzzScratchFolder.h"
#include "core/CrashGuard.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const fs::path& lockFolder() { return zt::fuzz::scratchFolder(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const CrashGuard::Entries entries = CrashGuard::parseMap(text);
  const LockfileData record = CrashGuard::dataFromEntries(entries);
  if (CrashGuard::isValidLockfileData(record) != !record.lastSave.empty()) std::abort();

  // Round trip: every entry with a key the format can hold survives a rewrite.
  CrashGuard::Entries storable;
  for (const auto& [key, value] : entries)
    if (CrashGuard::isUsableKey(key)) storable[key] = value;
  if (CrashGuard::parseMap(CrashGuard::formatMap(entries)) != storable) std::abort();

  // The same bytes as an orphaned lock file, found and read by a guard.
  const fs::path file = lockFolder() / "1.lock";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  CrashGuard guard(2);
  guard.setLockDirectory(lockFolder());
  const LockfileData fromFile = guard.getOrphanLockData({2});
  if (size < (1u << 20) && (fromFile.lastSave != record.lastSave ||
                            fromFile.mediaPos != record.mediaPos ||
                            fromFile.dirty != record.dirty))
    std::abort();
  return 0;
}
