// Reads one RTF file through the program's RTF handler and prints its paragraph count: the
// program's side of the whole-process comparison with unrtf (RtfVersusUnrtfBenchmark).
// Settings as the benchmarks use them; no display, every question answered "no".
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "documents/RichTextRTFHandler.h"

#include <cstdio>
#include <wx/init.h>
#include <wx/wfstream.h>

namespace {
class SilentQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString&) override { return MESSAGE_ID_NO; }
  int notify(wxWindow*, const wxString&) override { return MESSAGE_ID_OK; }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.rtf\n", argv[0]);
    return 2;
  }
  wxInitializer toolkit;
  SilentQuestions silent;
  UserQuestions::install(&silent);
  mainPrefs = new PreferenceManager(wxFileName());
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "0");
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Liberation Serif:12:0:0:0");

  wxFileInputStream stream(wxString::FromUTF8(argv[1]));
  wxRichTextRTFHandler handler;
  wxRichTextBuffer buffer;
  if (!stream.IsOk() || !handler.LoadFile(&buffer, stream)) return 1;
  std::printf("%zu\n", static_cast<size_t>(buffer.GetChildCount()));
  return 0;
}
