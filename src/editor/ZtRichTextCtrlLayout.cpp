// Laying out the editor's text. The toolkit's own layout asks the display for its
// resolution whenever it converts a dimension (several times per paragraph), and on X11
// each of those questions is a round trip to the server: most of the time of a full
// layout of a long transcript went there. The layout here runs on a drawing context that
// asks this window, which answers from one question per layout.
#include "editor/ZtRichTextCtrl.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>

wxSize ZtRichTextCtrl::GetDPI() const {
  return layoutDpi.IsFullySpecified() ? layoutDpi : wxRichTextCtrl::GetDPI();
}

void ZtRichTextCtrl::layoutBuffer(const wxRect& available, int flags) {
  wxRichTextDrawingContext drawing(&GetBuffer());
  auto layOut = [&](wxDC& dc) {
    PrepareDC(dc);
    dc.SetFont(GetFont());
    dc.SetUserScale(GetScale(), GetScale());
    DoLayoutBuffer(GetBuffer(), dc, drawing, available, available, flags);
  };
  if (!GTKGetDrawingWindow()) {
    // Not realised yet: the toolkit's context measures without a window then.
    wxClientDC dc(this);
    layOut(dc);
    return;
  }
  wxGraphicsContext* context = wxGraphicsContext::Create(this);
  context->SetContentScaleFactor(GetContentScaleFactor());
  wxGCDC dc(context);
  layoutDpi = wxRichTextCtrl::GetDPI();
  layOut(dc);
  layoutDpi = wxDefaultSize;
}

bool ZtRichTextCtrl::LayoutContent(bool onlyVisibleRect) {
  // As the toolkit's version, on the context above (this editor loads no images late).
  if (!GetBuffer().IsDirty() && !onlyVisibleRect) return true;
  wxRect available(GetUnscaledSize(GetClientSize()));
  if (available.width == 0) available.width = 10;
  if (available.height == 0) available.height = 10;
  int flags = wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT;
  if (onlyVisibleRect) {
    flags |= wxRICHTEXT_LAYOUT_SPECIFIED_RECT;
    available.SetPosition(GetUnscaledPoint(GetLogicalPoint(wxPoint(0, 0))));
  }
  wxRichTextDrawingContext drawing(&GetBuffer());
  GetBuffer().Defragment(drawing);
  GetBuffer().UpdateRanges();
  layoutBuffer(available, flags);
  GetBuffer().Invalidate(wxRICHTEXT_NONE);
  if (!IsFrozen() && !onlyVisibleRect) SetupScrollbars();
  return true;
}
