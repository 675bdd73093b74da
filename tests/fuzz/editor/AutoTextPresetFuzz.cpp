// JSON autotext presets: any bytes either fail to read (and leave the list alone) or give
// entries that, written and read again, come back the same.
#include "editor/AutoTextPreset.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/init.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<AutoTextEntry> untouched{{"kept", "k"}};
  std::vector<AutoTextEntry> entries = untouched;
  if (!AutoTextPreset::parseJson(bytes, entries)) {
    if (!(entries == untouched)) std::abort();
    return 0;
  }
  std::string written;
  if (!AutoTextPreset::buildJson(entries, written)) std::abort();
  if (written.find('\n') != std::string::npos) std::abort();
  std::vector<AutoTextEntry> again;
  // What was written always reads back: "[]" for no rows, a string text in every object.
  if (!AutoTextPreset::parseJson(written, again)) std::abort();
  if (!(again == entries)) std::abort();
  return 0;
}
