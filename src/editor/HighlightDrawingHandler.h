// The colour rule of the active-paragraph highlight, attached to the toolkit's drawing of
// text runs through its virtual-attribute hook: while an editor with highlight colours
// paints, runs of the active paragraphs get the active colour, all others the inactive
// colour, and (in the selection pass) selected text the selection text colour. Registered
// once per process with the rich-text buffer class, which owns and deletes it.
#pragma once

#include <wx/richtext/richtextbuffer.h>

class ZtRichTextCtrl;

class HighlightDrawingHandler : public wxRichTextDrawingHandler {
 public:
  static void install();
  // The editor that paints now; the active ranges are worked out once per paint.
  static void beginPaint(ZtRichTextCtrl* editor);
  static void endPaint();
  // While set, every run is drawn in the selection text colour.
  static void setSelectionPass(bool on);

  bool HasVirtualAttributes(wxRichTextObject* obj) const override;
  bool GetVirtualAttributes(wxRichTextAttr& attr, wxRichTextObject* obj) const override;
  int GetVirtualSubobjectAttributesCount(wxRichTextObject*) const override { return 0; }
  int GetVirtualSubobjectAttributes(wxRichTextObject*, wxArrayInt&,
                                    wxRichTextAttrArray&) const override {
    return 0;
  }
  bool HasVirtualText(const wxRichTextPlainText*) const override { return false; }
  bool GetVirtualText(const wxRichTextPlainText*, wxString&) const override { return false; }

 private:
  HighlightDrawingHandler() : wxRichTextDrawingHandler("ZtHighlight") {}
};
