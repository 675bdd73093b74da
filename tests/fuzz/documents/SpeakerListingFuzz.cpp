// Speaker listings: any text imports without a crash; the listing of what was imported,
// imported again, gives the same speakers (names and colours) in the same order.
#include "documents/SpeakerListing.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

namespace {
std::vector<std::string> describe(SpeakerManager& manager) {
  std::vector<std::string> out;
  for (Speaker* speaker : manager.getKnownSpeakers())
    out.push_back(speaker->getName() + "|" + speaker->getColor());
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  static const bool quiet = (wxLog::EnableLogging(false), true);
  (void)quiet;
  SpeakerManager& manager = *SpeakerManager::getInstance();
  manager.clearSpeakers();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Raw bytes, and the same bytes as the Base64 text of a listing.
  for (const std::string& listing :
       {text, SpeakerListing::wrap(SpeakerListing::encodeBase64(text))}) {
    fontMap fonts;
    std::vector<wxColour> colours;
    SpeakerListing::import(manager, listing, fonts, colours);
    const std::vector<std::string> imported = describe(manager);
    const std::string written = SpeakerListing::build(manager, fonts, colours, false);
    SpeakerListing::import(manager, written, fonts, colours);
    if (describe(manager) != imported) std::abort();
  }
  return 0;
}
