// The SubRip export (name "SRT", extension "srt", type 6; saving only): the text
// between two consecutive time stamps becomes one subtitle cue shown from the first
// stamp's time to the second's. Registered once by the transcript panel; runs on the
// user-interface thread.
#pragma once

#include <functional>
#include <string>
#include <wx/richtext/richtextbuffer.h>

class wxRichTextSRTHandler : public wxRichTextFileHandler {
  wxDECLARE_DYNAMIC_CLASS(wxRichTextSRTHandler);

 public:
  wxRichTextSRTHandler(const wxString& name = "SRT", const wxString& extension = "srt",
                       int type = 6);

  bool CanHandle(const wxString& filename) const override;
  bool CanSave() const override { return true; }
  bool CanLoad() const override { return false; }

  // Saves by name go through a temporary file beside the target (see SafeFileSave).
  bool SaveFile(wxRichTextBuffer* buffer, const wxString& filename) override;
  using wxRichTextFileHandler::SaveFile;

  // The cues of a transcript's plain text for stamps of the format, as UTF-8 bytes. A cue
  // text that UTF-8 cannot carry (a lone surrogate, a value beyond U+10FFFF) ends the
  // export with no bytes and *ok false, so the save fails instead of writing a damaged
  // file. `progress`, when given, hears how many characters of the text are done.
  static std::string exportText(const wxString& text, const wxString& format,
                                bool* ok = nullptr,
                                const std::function<void(size_t done)>& progress = {});

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

 private:
  wxRichTextBuffer* exportBuffer = nullptr;
};
