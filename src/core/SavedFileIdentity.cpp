/*
 * Reads a file's size and modification time through stat and carries the pair to and from a map of
 * strings. A failed lookup or parse ends in the default identity, whose -1 fields make known()
 * false.
 */
#include "core/SavedFileIdentity.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <wx/string.h>

namespace {
// A value written by entries(): digits only, no sign; anything else is unknown.
long long decimal(const std::map<std::string, std::string>& entries, const char* key) {
  const auto it = entries.find(key);
  if (it == entries.end() || it->second.empty()) return -1;
  long long value = 0;
  for (char c : it->second) {
    // Tested before multiplying, so value * 10 + digit cannot pass LLONG_MAX; a longer number
    // gives -1 instead of overflowing.
    if (c < '0' || c > '9' || value > (LLONG_MAX - (c - '0')) / 10) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

SavedFileIdentity SavedFileIdentity::of(const std::filesystem::path& file, int* error) {
  if (error) *error = 0;
  struct stat st;
  if (file.empty()) return {};
  if (::stat(file.c_str(), &st) != 0) {
    if (error && errno != ENOENT && errno != ENOTDIR) *error = errno;
    return {};
  }
  if (!S_ISREG(st.st_mode)) return {};
  SavedFileIdentity identity;
  identity.size = static_cast<long long>(st.st_size);
  identity.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return identity;
}

SavedFileIdentity SavedFileIdentity::ofUtf8(const std::string& path, int* error) {
  if (error) *error = 0;
  if (path.empty()) return {};
  const wxCharBuffer narrow = wxString::FromUTF8(path.c_str()).fn_str();
  // Without a narrow name the system is never asked, so error stays 0.
  if (!narrow.data()) return {};
  return of(std::filesystem::path(narrow.data()), error);
}

std::map<std::string, std::string> SavedFileIdentity::entries() const {
  // The empty values read back through decimal() as -1, so unknown stays unknown.
  if (!known()) return {{SIZE_KEY, ""}, {MTIME_KEY, ""}};
  return {{SIZE_KEY, std::to_string(size)}, {MTIME_KEY, std::to_string(mtimeNs)}};
}

SavedFileIdentity SavedFileIdentity::fromEntries(const std::map<std::string, std::string>& entries) {
  SavedFileIdentity identity;
  identity.size = decimal(entries, SIZE_KEY);
  identity.mtimeNs = decimal(entries, MTIME_KEY);
  // One readable field is not enough: a half-filled identity would compare unequal to the default
  // unknown one.
  if (!identity.known()) return {};
  return identity;
}
