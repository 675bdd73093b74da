// The program's own rich text on the clipboard (the transcript editor's copy and cut).
// While the clipboard still holds it (no other program and no other copy took the
// clipboard since), a paste in this program takes a copy of the copied paragraphs as they
// are, instead of asking the clipboard: that asks the program itself through the X
// server, and the toolkit writes the paragraphs as XML and reads them back, which took
// seconds for a long transcript. Other programs get the XML as before. User-interface
// thread only.
#pragma once

#include <functional>
#include <wx/richtext/richtextbuffer.h>

class ZtRichTextCtrl;

class OwnRichTextData : public wxRichTextBufferDataObject {
 public:
  // Takes the fragment; the clipboard owns the data object (and deletes it once it holds
  // something else). The fragment's paragraphs go to `copiedFrom` to be freed when idle,
  // while that editor lives: a long transcript's at once held the next copy's window for
  // a tenth of a second.
  explicit OwnRichTextData(wxRichTextBuffer* fragment, ZtRichTextCtrl* copiedFrom = nullptr);
  ~OwnRichTextData() override;
  OwnRichTextData(const OwnRichTextData&) = delete;
  OwnRichTextData& operator=(const OwnRichTextData&) = delete;

  // A copy of the paragraphs the clipboard holds when they are the program's own (the
  // caller owns it), null otherwise. The paragraphs are copied one at a time, each handed
  // to `eachCopied` once it is in the copy, with `progress` told the part done, in
  // thousandths, every few.
  static wxRichTextBuffer* copyOfHeld(
      const std::function<void(int permille)>& progress = {},
      const std::function<void(wxRichTextParagraph&)>& eachCopied = {});
  // The length of the text held, 0 when the clipboard holds none of the program's own.
  static long heldLength();

 private:
  ZtRichTextCtrl* copiedFrom;
};
