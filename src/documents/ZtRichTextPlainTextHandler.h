// The plain-text transcript handler (name "Text", extension "txt", type 1), in place of
// the toolkit's own: UTF-8 text, paragraphs separated by LF, the memo in a marked block
// at the top ("###comment_start###" ... "###comment_end###"). Registered once by the
// transcript panel; user-interface thread only.
#pragma once

#include "core/PreferenceObserver.h"

#include <string>
#include <wx/richtext/richtextbuffer.h>

class ZtRichTextPlainTextHandler : public wxRichTextFileHandler, public PreferenceObserver {
  wxDECLARE_CLASS(ZtRichTextPlainTextHandler);

 public:
  ZtRichTextPlainTextHandler(const wxString& name = "Text", const wxString& extension = "txt",
                             int type = 1);
  ~ZtRichTextPlainTextHandler() override;

  bool CanSave() const override { return true; }
  bool CanLoad() const override { return true; }

  // Saves by name go through a temporary file beside the target (see SafeFileSave).
  bool SaveFile(wxRichTextBuffer* buffer, const wxString& filename) override;
  using wxRichTextFileHandler::SaveFile;

  void onPreferenceEvent(wxString key, PreferenceObserver::PreferenceEventType type) override;
  void setWithTimeStamps(bool with) { withTimeStamps = with; }
  bool isWithTimeStamps() const { return withTimeStamps; }

  // The file's bytes for a transcript text and a memo text (either may be empty), with
  // time stamps taken out unless the handler keeps them. A text holding a character that
  // UTF-8 cannot carry (a lone surrogate, a value beyond U+10FFFF), or one whose own
  // marker lines would read back as another memo block (after a memo, a line
  // "###comment_end###" followed by an empty one, for example), gives no bytes and *ok
  // false: such a save must fail rather than write a file that reads back otherwise.
  std::string composeFile(const wxString& transcript, const wxString& memo,
                          bool* ok = nullptr) const;

  // Splits file bytes into memo and transcript: CR and NUL bytes are dropped; the memo
  // runs from the first start marker to the last end marker (followed by two LF) after
  // it, where end markers chained by a shared LF count as one, closed by the first (a
  // transcript may begin with the end marker and a blank line); hasMemo tells whether
  // there was one.
  static void splitFile(std::string bytes, std::string& transcript, std::string& memo,
                        bool& hasMemo);

  // Strict UTF-8 to text; each byte that starts no valid sequence (overlong forms,
  // surrogates and values beyond U+10FFFF included) is taken as its Windows-1252
  // character instead of losing the whole text, so whatever is read can be saved.
  static wxString decodeText(const std::string& bytes);

  // Appends one paragraph per line of the transcript's bytes (a final line feed ends the
  // last line), as the toolkit's AddParagraphs does with the decoded text; decoded line by
  // line, the text never takes four bytes per character as a whole.
  static void addLines(wxRichTextBuffer& buffer, const std::string& bytes);

 protected:
  bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
  bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;

 private:
  // A character of a document's text (paragraphs joined by LF) that the reader would not
  // give back as it was: CR or NUL (dropped on reading), or LF inside a paragraph (read as
  // a paragraph end); 0 when there is none.
  static wxUint32 characterNotReadBack(const wxString& text, const wxRichTextBuffer* document);
  // Tells the save's failure watch why composeFile refused the texts.
  static void noteRefusal(const wxString& transcript, const wxString& memo);

  bool withTimeStamps = true;
};
