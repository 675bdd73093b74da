// The program's RTF transcript handler (name "RTF", extension "rtf", type 4): writes
// the transcript in the program's RTF dialect with the memo, the time-stamp format and
// the speaker listing, and reads it back. One instance is registered by the transcript
// panel and lives as long as the toolkit's handler list; everything runs on the
// user-interface thread.
//
// The class is split by road: this file pair holds the handler itself (settings,
// registration, the safe save, the shared run appender writeText), RtfWriter.cpp the
// writing side, RtfStyle.cpp the character-formatting words shared by the reader and
// the speaker listing; the reading side lives in files of its own.
#pragma once

#include "core/PreferenceObserver.h"
#include "documents/RtfTables.h"

#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/strconv.h>

class wxRichTextRTFHandler : public wxRichTextFileHandler, public PreferenceObserver {
  wxDECLARE_DYNAMIC_CLASS(wxRichTextRTFHandler);

 public:
  wxRichTextRTFHandler(const wxString& name = "RTF", const wxString& extension = "rtf",
                       int type = 4);
  ~wxRichTextRTFHandler() override;

  bool CanHandle(const wxString& filename) const override;
  bool CanSave() const override { return true; }
  bool CanLoad() const override { return true; }

  // Every save by file name goes to a temporary file beside the target, which replaces
  // the target only when the whole write succeeded (see SafeFileSave).
  bool SaveFile(wxRichTextBuffer* buffer, const wxString& filename) override;
  using wxRichTextFileHandler::SaveFile;

  void onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) override;

  void setWithTimeStamps(bool with) { withTimeStamps = with; }
  void setAutosave(bool on) { autosave = on; }
  bool isWithTimeStamps() const { return withTimeStamps; }
  wxString getTimestampFormat() const { return timestampFormat; }
  // A file holding more than this many characters of text (0: any) fails to load before
  // anything is read from it, the buffer untouched; textLimitPassed then tells why.
  void setTextLimit(size_t characters) { textLimit = characters; }
  bool textLimitPassed() const { return limitPassed; }
  // The transcript editor's zoom, in points: subtracted from every size written (not
  // from the memo's), added to every size read.
  static void setFontSizeOffset(int offset) { fontSizeOffset = offset; }
  static int getFontSizeOffset() { return fontSizeOffset; }
  // The smallest font size met by the last read, in points (0 when none was met).
  static int getMinFontSize() { return minFontSize / 2; }

  // The control words by which attr differs from base (face, colour, underline,
  // weight, slant, size), with no blanks; faces and colours not yet in the tables are
  // entered. Used by the speaker listing. The zoom plays no part.
  static wxString getStyleDiff(const wxRichTextAttr& attr, const wxRichTextAttr& base,
                               fontMap& fonts, std::vector<wxColour>& colours);

  // Applies one character-formatting control word (without its backslash) to the
  // style, with the given tables; false when the word is not one of them.
  static bool readStyle(wxRichTextAttr& style, const wxString& word, fontMap& fonts,
                        std::vector<wxColour>& colours);

  // Appends text as one run of style to paragraph, after dropping the pending
  // fallback characters (skipChars); CR, LF and line breaks are removed and "\line"
  // becomes the toolkit's line break. Empties text.
  void writeText(wxRichTextParagraph* paragraph, wxRichTextBuffer* buffer, wxString& text,
                 const wxRichTextAttr& attr);

  // Writing steps, exposed for their own tests.
  void writeHead(std::string& out);
  // `joinEqualRuns`: neighbouring runs that the toolkit's defragmenting would join are
  // written as one run. A character the reader would not take back (see
  // RtfText::canCarry) ends its run there and is kept in refusedCharacter; the save
  // then fails. The transcript's own body (`joinEqualRuns`) reports its paragraphs to
  // LoadProgress.
  std::string bufferToRTF(wxRichTextBuffer* buffer, bool joinEqualRuns);
  void writeStyle(const wxRichTextAttr& attr, std::string& out);

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

  int skipChars = 0;
  wxString timestampFormat;
  fontMap fonts;
  std::vector<wxColour> colours;
  bool withTimeStamps = true;
  bool autosave = false;
  size_t textLimit = 0;
  bool limitPassed = false;
  wxUint32 refusedCharacter = 0;  // the first one met since the write began
  wxCSConv converter;

  static int fontSizeOffset;
  static int minFontSize;
};
