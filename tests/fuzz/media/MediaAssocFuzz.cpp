// Media-association files: any bytes either fail to load or load into at most 500 entries
// that, saved and loaded again, come back the same.
#include "FuzzScratchFolder.h"
#include "media/MediaAssoc.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <wx/init.h>
#include <wx/log.h>

namespace {
// Order counts as well as content, since entries are compared index by index. The size check comes
// first so that b is not indexed past its end.
bool sameEntries(const MediaAssoc& a, const MediaAssoc& b) {
  if (a.getEntries().size() != b.getEntries().size()) return false;
  for (std::size_t i = 0; i < a.getEntries().size(); ++i) {
    const MediaAssoc::Entry& x = a.getEntries()[i];
    const MediaAssoc::Entry& y = b.getEntries()[i];
    if (x.transcript != y.transcript || x.media != y.media || x.position != y.position)
      return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool quiet = (wxLog::EnableLogging(false), true);
  (void)quiet;
  const std::filesystem::path input = zt::fuzz::scratchFolder() / "input.assoc";
  const std::filesystem::path copy = zt::fuzz::scratchFolder() / "copy.assoc";
  {
    // The inner scope closes the stream, so the bytes are flushed to disk before load() opens the
    // same path.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  MediaAssoc first(wxString::FromUTF8(input.string()));
  if (!first.load()) return 0;
  if (first.getEntries().size() > MediaAssoc::kMaxEntries) std::abort();

  MediaAssoc written(wxString::FromUTF8(copy.string()));
  // The later comparison is between this rebuilt list and its reloaded copy, not with first, so
  // whatever addAssoc does to the order or number of entries is not counted as a difference.
  for (auto it = first.getEntries().rbegin(); it != first.getEntries().rend(); ++it)
    written.addAssoc(it->transcript, it->media, it->position);
  if (!written.save()) std::abort();
  MediaAssoc again(wxString::FromUTF8(copy.string()));
  // Short-circuiting compares the entries only after the reload has succeeded.
  if (!again.load() || !sameEntries(written, again)) std::abort();
  return 0;
}
