// The memo as the transcript file handlers see it: its text travels inside RTF and
// plain-text transcripts, so writers read it and readers replace it. The main window hands
// in its memo editor when it builds it; tests hand in a document of their own.
// User-interface thread only.
#pragma once

#include <wx/richtext/richtextctrl.h>
#include <wx/weakref.h>

class TranscriptMemo {
 public:
  // The memo document, or null when there is no memo.
  static wxRichTextBuffer* buffer();

  // Whether there is a memo and it holds any text.
  static bool hasText();

  // To be called after a handler replaced the memo's content: lays the editor out
  // again and repaints it (nothing to do for a document handed in by a test).
  static void contentReplaced();
  // How often a handler replaced the memo's content so far: a load that leaves it
  // unchanged brought no memo.
  static unsigned long replacementCount() { return replacements; }

  // The memo editor whose document is the memo; forgotten when the editor dies.
  static void setEditor(wxRichTextCtrl* editor);

  // Uses the given document as the memo instead of the memo editor; null goes back to
  // the editor. The caller keeps ownership.
  static void setBuffer(wxRichTextBuffer* buffer);

 private:
  static wxWeakRef<wxRichTextCtrl> editor;
  static wxRichTextBuffer* handedIn;
  static unsigned long replacements;
};
