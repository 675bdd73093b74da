// What the RTF reader needs from the rest of the program: the fixed-page-width setting and
// its question, the basic and fixed-pitch fonts, the editor's zoom offset, the speaker
// import, the memo document and the notice about a
// time-stamp format it refused. ProgramRtfReaderHost wires the real ones; tests and the
// fuzz target hand in their own. Called on the thread that runs the read (the
// user-interface thread in the program).
#pragma once

#include "documents/RtfTables.h"

#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/richtext/richtextbuffer.h>

// The font properties the reader puts into a style.
struct RtfFont {
  wxString face;
  int pointSize = 12;
  bool bold = false;
  bool italic = false;
  bool underlined = false;
};

class RtfReaderHost {
 public:
  enum class PageWidthQuestion {
    // Fixed page width is on, the file is not in it: convert the text (YES) or switch
    // fixed page width off (NO).
    CONVERT_ON_OPEN,
    // Fixed page width is off, the file seems to use it: switch it on (YES)?
    ENABLE_ON_OPEN
  };

  virtual ~RtfReaderHost() = default;

  // The "STATIC_PAGE_WIDTH" setting, read anew each time (the question may change it).
  virtual bool fixedPageWidth() = 0;
  virtual void setFixedPageWidth(bool on) = 0;
  // Asks the page-width question; MESSAGE_ID_YES, MESSAGE_ID_NO or MESSAGE_ID_CANCEL.
  virtual int askPageWidth(PageWidthQuestion question) = 0;

  // The fixed-pitch font of fixed page width, and the editor's basic font at its stored
  // size ("TEXTPANEL_BASIC_FONT").
  virtual RtfFont monoFont() = 0;
  virtual RtfFont basicFont() = 0;
  // Whether a font of that face is fixed-pitch.
  virtual bool isFixedPitch(const wxString& face) = 0;

  // The editor's zoom in points, added to every size read; the memo is read without it.
  virtual int fontSizeOffset() = 0;
  virtual void setFontSizeOffset(int offset) = 0;

  // The text of a document information group (UTF-8), for the speaker listing.
  virtual void importSpeakers(const std::string& text, fontMap& fonts,
                              std::vector<wxColour>& colours) = 0;

  // The memo document, or null when there is none (a memo read is then dropped).
  virtual wxRichTextBuffer* memo() = 0;
  // Called after the memo's content was replaced.
  virtual void memoReplaced() = 0;

  // The file named a time-stamp format that cannot be used; the current one stays.
  virtual void timestampFormatRejected(const wxString& format) = 0;
};
