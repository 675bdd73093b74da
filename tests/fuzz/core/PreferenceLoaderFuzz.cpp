// Preference files: any bytes loaded, saved, loaded into a fresh store and saved again give
// the same file, so a value read from a file can never come back as a key of its own.
#include "FuzzScratchFolder.h"
#include "core/PreferenceManager.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <wx/init.h>
#include <wx/log.h>

namespace {
void write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loads the file into a new store with one registered default and saves it to `to`.
void loadAndSave(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  PreferenceManager store{wxFileName(wxString::FromUTF8(to.string()))};
  store.Add("TIMESTAMP_FORMAT", "#HH:MM:SS-m#", true);
  store.Load();
  store.Save();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool quiet = (wxLog::EnableLogging(false), true);
  (void)quiet;
  const std::filesystem::path& dir = zt::fuzz::scratchFolder();
  // A load that read Latin-1 lines keeps the original aside at its first save: start each
  // input in an empty folder, so those copies do not pile up.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    std::filesystem::remove_all(entry.path());
  const auto input = dir / "input.pref", first = dir / "first.pref", second = dir / "second.pref";
  write(input, std::string(reinterpret_cast<const char*>(data), size));

  loadAndSave(input, first);
  loadAndSave(first, second);
  if (read(first) != read(second)) std::abort();
  return 0;
}
