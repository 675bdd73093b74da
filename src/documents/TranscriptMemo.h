// The memo as the transcript file handlers see it: its text travels inside RTF and
// plain-text transcripts, so writers read it and readers replace it. By default this
// is the main window's memo editor (MainFrame::memoCtrl); tests hand in a document of
// their own. User-interface thread only.
#pragma once

class wxRichTextBuffer;

class TranscriptMemo {
 public:
  // The memo document, or null when there is no memo editor.
  static wxRichTextBuffer* buffer();

  // Whether there is a memo and it holds any text.
  static bool hasText();

  // To be called after a handler replaced the memo's content: lays the editor out
  // again and repaints it (nothing to do for a document handed in by a test).
  static void contentReplaced();

  // Uses the given document as the memo instead of the main window's memo editor;
  // null goes back to the editor. The caller keeps ownership.
  static void setBuffer(wxRichTextBuffer* buffer);

 private:
  static wxRichTextBuffer* handedIn;
};
