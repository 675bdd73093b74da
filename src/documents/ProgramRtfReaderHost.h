// The RTF reader's host in the program: the settings in mainPrefs, the shared fonts, the
// speaker manager, the memo editor (through TranscriptMemo), the page-width question and
// the notice about an unusable time-stamp format through UserQuestions (which tests
// answer) and the zoom of wxRichTextRTFHandler.
// One host serves one load (it keeps the fonts it has read); user-interface thread only.
#pragma once

#include "documents/RtfReaderHost.h"

#include <memory>

class ProgramRtfReaderHost : public RtfReaderHost {
 public:
  bool fixedPageWidth() override;
  void setFixedPageWidth(bool on) override;
  int askPageWidth(PageWidthQuestion question) override;

  RtfFont monoFont() override;
  RtfFont basicFont() override;
  bool isFixedPitch(const wxString& face) override;

  int fontSizeOffset() override;
  void setFontSizeOffset(int offset) override;

  void importSpeakers(const std::string& text, fontMap& fonts,
                      std::vector<wxColour>& colours) override;

  wxRichTextBuffer* memo() override;
  void memoReplaced() override;

  void timestampFormatRejected(const wxString& format) override;

 private:
  std::unique_ptr<RtfFont> mono;
  std::unique_ptr<RtfFont> basic;
};
