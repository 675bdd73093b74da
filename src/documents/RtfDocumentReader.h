// The RTF reader: turns the bytes of an RTF file into the paragraphs and text runs of a
// rich-text buffer, each run with its character attributes. It reads the program's own
// transcripts (with their time-stamp format, speaker listing and memo) and RTF written by
// other programs, as far as its control words reach: a single pass over the bytes with a
// small tokeniser, a stack of group states and a dispatch on each control word.
//
// One reader serves one load: its tables, code page and Unicode state start afresh with
// every reader. wxRichTextRTFHandler::DoLoadFile creates one for each load; tests and the
// fuzz target drive it directly with a host of their own. The class is split by road:
// RtfDocumentReader.cpp holds the reading loop, the escapes and the plain control words,
// RtfDestinations.cpp the groups with readers of their own (font and colour tables,
// document information, fields, the memo block).
#pragma once

#include "documents/RtfReaderHost.h"
#include "documents/RtfStyle.h"
#include "documents/RtfTables.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <wx/colour.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/stream.h>

class RtfByteSource;
class RtfCodePage;
struct RtfToken;

class RtfDocumentReader {
 public:
  // One entry of the group stack: the state in force inside one group.
  struct RTFBlock {
    int unicodeSkip = 1;  // fallback characters that follow a \u in this group
    wxRichTextAttr style;
    int font = -1;               // the font number in force (its code page decodes \'hh)
    bool inFootnote = false;     // text of a footnote: paragraph ends read as blanks
    bool opensFootnote = false;  // this group is the footnote: its end closes the bracket
  };
  using BlockStack = std::vector<RTFBlock>;

  explicit RtfDocumentReader(RtfReaderHost& host);
  ~RtfDocumentReader();
  RtfDocumentReader(const RtfDocumentReader&) = delete;
  RtfDocumentReader& operator=(const RtfDocumentReader&) = delete;

  // Reads the file into buffer, appending to it (the caller has emptied it). Malformed
  // input is read as far as it goes; nothing fails. Ends with a notice to the host when
  // the file named a time-stamp format that cannot be used.
  void read(std::string_view bytes, wxRichTextBuffer& buffer);

  // Reads the whole stream; false when it cannot be used or a read fails before its end.
  static bool readAll(wxInputStream& stream, std::string& bytes);

  // The usable time-stamp format of the file's "TS:" entry; empty when it named none.
  const wxString& getTimestampFormat() const { return timestampFormat; }
  const fontMap& getFonts() const { return fonts; }
  const std::vector<wxColour>& getColours() const { return colours; }
  // The smallest size read, in half points; -1 when the file set none.
  int getMinHalfPoints() const { return minHalfPoints; }
  // The code page of the \'hh escapes written in the font, by its \fcharset or \cpg;
  // 0 when the font names none (the document's code page applies).
  long fontCodePage(int font) const;

  // Whether a format taken from a file may become the time-stamp format: at least one
  // time token (H, M, S, m), nothing but tokens and the separators the time-stamp
  // options page offers (, . : ; - _ / ( ) { } [ ] < > #), at most 32 characters.
  static bool isUsableTimestampFormat(const wxString& format);

  // Groups nested deeper than this are still matched but share their parent's state.
  static constexpr size_t MAX_GROUP_DEPTH = 1000;

 private:
  struct Call;

  // The reading loop over one run of bytes; pushes its own first entry onto stack.
  void readRTFStream(RtfByteSource& source, wxRichTextBuffer& buffer, BlockStack& stack);
  void readBackslash(Call& call);
  void dispatch(Call& call, const RtfToken& token, unsigned char lead);
  void applyEscape(Call& call, std::string_view word, unsigned char lead);
  void applyUnicode(Call& call, long code, std::string_view word);
  void applyPlain(Call& call);
  void readIgnorable(Call& call);
  void skipGroup(Call& call);
  void startFootnote(Call& call);
  // One character of text, or one fallback character after \u when any is due.
  void appendText(Call& call, wxUint32 code);

  void flush(Call& call);
  void closeRun(Call& call);
  void appendChar(Call& call, wxUint32 code);
  void newParagraph(Call& call);
  void finishParagraph(Call& call);
  void openGroup(Call& call);
  void closeGroup(Call& call);
  void setTopFont(Call& call, const RtfFont& font);

  // Destinations (RtfDestinations.cpp). Each returns whether it consumed the closing
  // brace of its group, which then closes the group's stack entry too.
  bool readFontTable(RtfByteSource& source);
  bool isFixedWith(RtfByteSource& source);
  void checkPageWidth(RtfByteSource& source);
  bool readColourTable(RtfByteSource& source, const wxColour& automatic);
  bool extractInfos(RtfByteSource& source);
  bool readField(RtfByteSource& source, wxString& result);
  bool readSpecialContent(Call& call);
  void filterEmptyParagraphAfterCommentEnd(RtfByteSource& source);
  // Skips to the end of the current group; -1 when it consumed the group's closing
  // brace, otherwise the brace count at the end of the bytes.
  static int ignoreCase(RtfByteSource& source);

  // The code page for \'hh escapes in the group's font.
  RtfCodePage& codePageFor(const Call& call);
  RtfCodePage& codePage(long number);
  void refreshStyleSettings();

  RtfReaderHost& host;
  fontMap fonts;
  std::vector<wxColour> colours;
  std::unordered_map<int, long> fontCodePages;  // font number to code page, when named
  long documentCodePage = 1252;                  // \ansicpg, 1252 until then
  std::map<long, std::unique_ptr<RtfCodePage>> codePages;
  RtfStyleSettings styleSettings;
  int minHalfPoints = -1;
  // Written by this program: its list numbers are made afresh at every save, so the
  // ones in the file are not text.
  bool ownFile = false;
  wxString timestampFormat;
  wxString rejectedFormat;
  bool pageWidthChecked = false;
  bool readingMemo = false;
  // Fields that start before this position hold no time stamps: a field that gave none
  // was read as ordinary text, and the fields nested in it need no second look.
  size_t plainFieldsUntil = 0;
  size_t totalBytes = 0;  // of the file, for the progress reports
};
