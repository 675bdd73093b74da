// The plain text of a copy on the clipboard, taken over instead of copied. The toolkit's
// text data object copies the text it is given; a long transcript's (megabytes of wide
// characters) took that copy in one block of the copy's window, most of it spent
// faulting in fresh memory. The text is copied only when a paste asks for it.
#pragma once

#include <wx/dataobj.h>

#include <utility>

class HeldTextData : public wxTextDataObject {
 public:
  explicit HeldTextData(wxString text) : held(std::move(text)) {}
  size_t GetTextLength() const override { return held.length() + 1; }
  wxString GetText() const override { return held; }
  void SetText(const wxString& text) override { held = text; }

 private:
  wxString held;
};
