// Laying out the editor's text. The toolkit's own layout asks the display for its
// resolution whenever it converts a dimension (several times per paragraph), and on X11
// each of those questions is a round trip to the server: most of the time of a full
// layout of a long transcript went there. The layout here runs on a drawing context that
// answers with the resolution asked once per layout.
#include "editor/ZtRichTextCtrl.h"

#include <wx/dcgraph.h>
#include <wx/display.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <pango/pango.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

// Measures through the graphics context it is given, and answers the resolution it was
// given. The layout asks for the character height of a run's font once per run (and
// the width once per paragraph) and measures each run's "X" for its height; each
// question measures a text through the toolkit, so the answers are kept per font until
// the scale changes. The widths of whole runs come from the cache when it has them.
class FixedResolutionDC : public wxDC {
 public:
  FixedResolutionDC(wxGraphicsContext* context, const wxSize& ppi, TextWidthCache& widths,
                    const cairo_font_options_t* options)
      : wxDC(new Impl(this, context, ppi, widths, options)) {}

 private:
  class Impl : public wxGCDCImpl {
   public:
    Impl(wxDC* owner, wxGraphicsContext* context, const wxSize& ppi, TextWidthCache& widths,
         const cairo_font_options_t* options)
        : wxGCDCImpl(owner, context), ppi(ppi), widths(widths), options(options) {}
    wxSize GetPPI() const override { return ppi; }
    // The toolkit's layout sets each run's font before it measures the run, and a graphics
    // context builds a font of its own for each: the one a measure needs is set when it
    // reaches the graphics context, most measures being answered from the kept widths.
    void SetFont(const wxFont& font) override {
      m_font = font;
      fontToSet = true;
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override {
      setPendingFont();
      wxGCDCImpl::DoDrawText(text, x, y);
    }
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override {
      setPendingFont();
      wxGCDCImpl::DoDrawRotatedText(text, x, y, angle);
    }
    void SetUserScale(double x, double y) override {
      current = nullptr;
      charSizes.clear();
      shortExtents.clear();
      wxGCDCImpl::SetUserScale(x, y);
    }
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent,
                         wxCoord* externalLeading, const wxFont* theFont) const override {
      if (theFont || text.length() > 2) {
        setPendingFont();
        wxGCDCImpl::DoGetTextExtent(text, x, y, descent, externalLeading, theFont);
        return;
      }
      CharSize& font = entryFor(m_font);
      auto found = shortExtents.find(std::make_pair(font.font.GetRefData(), text));
      if (found == shortExtents.end()) {
        Extent extent;
        setPendingFont();
        wxGCDCImpl::DoGetTextExtent(text, &extent.x, &extent.y, &extent.descent, &extent.leading,
                                    nullptr);
        found = shortExtents.emplace(std::make_pair(font.font.GetRefData(), text), extent).first;
      }
      const Extent& extent = found->second;
      if (x) *x = extent.x;
      if (y) *y = extent.y;
      if (descent) *descent = extent.descent;
      if (externalLeading) *externalLeading = extent.leading;
    }
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& result) const override {
      if (text.empty() || !options) {
        setPendingFont();
        return wxGCDCImpl::DoGetPartialTextExtents(text, result);
      }
      const int font = fontNumberOf(m_font);
      const wchar_t* characters = text.wx_str();
      const size_t length = text.length();
      const TextWidthCache::Found found = widths.find(font, characters, length, known);
      if (found == TextWidthCache::Found::Yes) {
        result.Clear();
        result.SetCount(length);
        std::copy(known.begin(), known.end(), &result[0]);
        return true;
      }
      setPendingFont();
      const bool measured = wxGCDCImpl::DoGetPartialTextExtents(text, result);
      if (found == TextWidthCache::Found::ToCheck) {
        bool same = result.size() == known.size();
        for (size_t i = 0; same && i < known.size(); ++i) same = result[i] == known[i];
        widths.helperWasRight(font, same);
        if (same) return measured;
      }
      if (measured)
        widths.store(font, characters, length, std::vector<int>(result.begin(), result.end()),
                     false);
      return measured;
    }
    wxCoord GetCharHeight() const override {
      CharSize& entry = entryFor(m_font);
      if (entry.height < 0) {
        setPendingFont();
        entry.height = wxGCDCImpl::GetCharHeight();
      }
      return entry.height;
    }
    wxCoord GetCharWidth() const override {
      CharSize& entry = entryFor(m_font);
      if (entry.width < 0) {
        setPendingFont();
        entry.width = wxGCDCImpl::GetCharWidth();
      }
      return entry.width;
    }

   private:
    struct CharSize {
      wxFont font;  // held, so that its data (the key) cannot pass to another font
      wxCoord height = -1, width = -1;
      int number = -1;  // in the width cache
    };

    struct Extent {
      wxCoord x = 0, y = 0, descent = 0, leading = 0;
    };

    void setPendingFont() const {
      if (!fontToSet) return;
      fontToSet = false;
      const_cast<Impl*>(this)->wxGCDCImpl::SetFont(m_font);
    }

    // The layout sets a run's font and then asks several questions in it: the entry asked
    // for last is kept at hand (an element of the map stays where it is, and holds its
    // font, so that the data compared cannot belong to another).
    CharSize& entryFor(const wxFont& font) const {
      if (current && current->font.GetRefData() == font.GetRefData()) return *current;
      CharSize& entry = charSizes[font.GetRefData()];
      if (!entry.font.IsOk()) entry.font = font;
      current = &entry;
      return entry;
    }

    int fontNumberOf(const wxFont& font) const {
      CharSize& entry = entryFor(font);  // keeps the font, and with it its data, alive
      if (entry.number < 0)
        entry.number = widths.fontNumber(measuredFontDescription(font), m_scaleX, options);
      return entry.number;
    }

    const wxSize ppi;
    TextWidthCache& widths;
    const cairo_font_options_t* options;
    mutable std::unordered_map<const wxObjectRefData*, CharSize> charSizes;
    mutable std::map<std::pair<const wxObjectRefData*, wxString>, Extent> shortExtents;
    mutable std::vector<int> known;
    mutable CharSize* current = nullptr;
    mutable bool fontToSet = false;
  };
};

}  // namespace

void ZtRichTextCtrl::withLayoutContext(
    const std::function<void(wxDC&, wxRichTextDrawingContext&)>& layOut) {
  // The toolkit's own context for this window gives the surface and font options to
  // measure with; only the resolution is answered from the one question here.
  wxClientDC client(this);
  wxRichTextDrawingContext drawing(&GetBuffer());
  auto prepared = [&](wxDC& dc) {
    PrepareDC(dc);
    dc.SetFont(GetFont());
    dc.SetUserScale(GetScale(), GetScale());
    layOut(dc, drawing);
  };
  wxGraphicsContext* own = client.GetGraphicsContext();
  wxGraphicsContext* context =
      own ? wxGraphicsContext::CreateFromNative(own->GetNativeContext()) : nullptr;
  if (!context) {
    prepared(client);
    return;
  }
  context->SetContentScaleFactor(client.GetContentScaleFactor());
  if (layoutPpi == wxSize()) layoutPpi = wxDisplay(static_cast<wxWindow*>(this)).GetPPI();
  // The widths of a few layouts of the text are kept: a zoom step and back, say.
  textWidths.limit(3 * size_t(std::max(0L, GetBuffer().GetOwnRange().GetEnd())) + 65536);
  measureOptions = measuredFontOptions(static_cast<cairo_t*>(own->GetNativeContext()));
  FixedResolutionDC dc(context, layoutPpi, textWidths, measureOptions.get());
  prepared(dc);
}

void ZtRichTextCtrl::layoutBuffer(const wxRect& available, int flags) {
  withLayoutContext([&](wxDC& dc, wxRichTextDrawingContext& drawing) {
    DoLayoutBuffer(GetBuffer(), dc, drawing, available, available, flags);
  });
}

bool ZtRichTextCtrl::LayoutContent(bool onlyVisibleRect) {
  // As the toolkit's version, on the context above (this editor loads no images late).
  if (!GetBuffer().IsDirty() && !onlyVisibleRect) return true;
  if (isLongText()) {
    if (!hasLayoutSize()) {
      // Hidden or a few pixels small for a moment (a view mode rearranging the window): a
      // layout at such a width would wrap every character and take minutes, and would lose
      // the reader's line. The layout in place stays, with whatever is due, until the
      // editor has a size. The toolkit's resize asked for a full layout, which would come
      // at the same size as before: only one already due stays due.
      if (onlyVisibleRect) SetFullLayoutRequired(fullLayoutWasRequired);
      return true;
    }
    // The range as the edit left it: widening it to whole paragraphs walks the text.
    const wxRichTextRange invalid = GetBuffer().GetInvalidRange();
    const bool dirty = GetBuffer().IsDirty();
    const bool wholeText =
        dirty && (invalid == wxRICHTEXT_ALL || invalid.GetLength() > GetDelayedLayoutThreshold());
    if (onlyVisibleRect) {
      if (!dirty && viewedArea().width == layoutWidth) {
        // A resize that keeps the width (the window manager's frame arriving, a height
        // change) leaves every line where it is: no layout now, and no full layout later
        // unless one was due before.
        SetFullLayoutRequired(fullLayoutWasRequired);
        return true;
      }
      if (!dirty || wholeText) {
        // A new width, or a text not laid out yet: the slices start again at once, from
        // the line at the top of the view. The toolkit would lay out the view now and
        // everything later, each with walks over the whole text.
        SetFullLayoutRequired(false);
        int offset = 0;
        const int top = getLocialScrollPos(offset);
        startPendingLayout(std::max(top, 0), offset);
        return true;
      }
    } else {
      if (wholeText) {
        // A restyle of the whole text (zoom, page width, speakers' fonts): the line at the
        // top of the view, found in the layout still in place, stays at the top.
        int offset = 0;
        const int top = getLocialScrollPos(offset);
        startPendingLayout(std::max(top, 0), offset);
        return true;
      }
      if (layOutEditedParagraphs(invalid)) return true;
    }
  }
  wxRect available(GetUnscaledSize(GetClientSize()));
  if (available.width == 0) available.width = 10;
  if (available.height == 0) available.height = 10;
  int flags = wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT;
  if (onlyVisibleRect) {
    flags |= wxRICHTEXT_LAYOUT_SPECIFIED_RECT;
    available.SetPosition(GetUnscaledPoint(GetLogicalPoint(wxPoint(0, 0))));
  }
  layoutPpi = wxSize();
  wxRichTextDrawingContext drawing(&GetBuffer());
  GetBuffer().Defragment(drawing);
  GetBuffer().UpdateRanges();
  layoutBuffer(available, flags);
  GetBuffer().Invalidate(wxRICHTEXT_NONE);
  layoutWidth = viewedArea().width;
  if (!IsFrozen() && !onlyVisibleRect) SetupScrollbars();
  return true;
}
