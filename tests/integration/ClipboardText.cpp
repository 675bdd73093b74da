/*
 * Reads the clipboard through wxWidgets and returns its text as UTF-8, or an empty string if any
 * step fails.
 */
#include "ClipboardText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace zt::test {

std::string clipboardText() {
  std::string text;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
      text = std::string(data.GetText().utf8_str());
    wxTheClipboard->Close();
  }
  return text;
}

}  // namespace zt::test
