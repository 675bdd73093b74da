#include "editor/ZtRichTextCtrl.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/textctrl.h>

#include "controls/ScrollBar.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "dialogs/DropDownCtrl.h"
#include "editor/EditorEvents.h"
#include "editor/HighlightDrawingHandler.h"
#include "editor/PaintingSteps.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextCtrls.h"
#include "editor/ZtRichTextCaret.h"

wxDEFINE_EVENT(CHANGE_POS_AND_PLAY, wxCommandEvent);

namespace {

std::list<ZtRichTextCtrl*>& editors() {
  static std::list<ZtRichTextCtrl*> list;
  return list;
}


wxString pref(const wxString& key) { return mainPrefs ? mainPrefs->GetPref(key) : wxString(); }

wxFont basicFont() {
  wxFont font = textToFont(pref("TEXTPANEL_BASIC_FONT"));
  if (!font.IsOk()) font = Fonts::LARGE_FONT.IsOk() ? Fonts::LARGE_FONT : *wxNORMAL_FONT;
  return font;
}

wxColour basicColour() {
  wxColour colour = textToColour(pref("TEXTPANEL_BASIC_COLOUR"));
  return colour.IsOk() ? colour : *wxBLACK;
}

wxRichTextAttr styleOf(const wxFont& font, const wxColour& colour) {
  wxRichTextAttr style;
  style.SetFontFaceName(font.GetFaceName());
  style.SetFontSize(font.GetPointSize());
  style.SetFontWeight(font.GetWeight());
  style.SetFontStyle(font.GetStyle());
  style.SetFontUnderlined(font.GetUnderlined());
  style.SetTextColour(colour);
  return style;
}

// How far the ink of a glyph may reach beyond its line's box: the dots and accents of
// capitals stand above the font's ascent, by 8 pixels at 32 points.
constexpr int INK_OVERHANG = 24;

wxFont monoFont() {
  return Fonts::STANDARD_MONO_FONT.IsOk() ? Fonts::STANDARD_MONO_FONT
                                          : wxFont(12, wxFONTFAMILY_TELETYPE,
                                                   wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

}  // namespace

const std::list<ZtRichTextCtrl*>& ZtRichTextCtrl::allEditors() { return editors(); }

std::function<void(bool)>& ZtRichTextCtrl::waveformZoom() {
  static std::function<void(bool)> hook;
  return hook;
}

std::function<void()>& ZtRichTextCtrl::focusAway() {
  static std::function<void()> hook;
  return hook;
}

void ZtRichTextCtrl::setWaveformZoomHook(std::function<void(bool)> hook) {
  waveformZoom() = std::move(hook);
}

void ZtRichTextCtrl::setFocusAwayHook(std::function<void()> hook) {
  focusAway() = std::move(hook);
}

ZtRichTextCtrl::ZtRichTextCtrl(wxWindow* parent, int id, TextCtrls* textCtrls,
                               ScrollBar* scrollBar)
    : wxRichTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                     ZT_RICHTEXT_STYLE, wxDefaultValidator, "text"),
      scrollBar(scrollBar),
      textCtrls(textCtrls) {
  HighlightDrawingHandler::install();
  // Drawing contexts consult the drawing handlers only for controls that ask for it; the
  // highlight's colour rule lives in such a handler.
  EnableVirtualAttributes(true);
  editors().push_back(this);
  // The program's ScrollBar draws the bar; the toolkit's stay hidden (scrolling itself
  // stays enabled, the bar drives it).
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
  // The toolkit's accelerators stay: Ctrl+A, C, X, V, Z and Y are the editing keys, which
  // no configurable hotkey may take. There is no context menu.
  SetContextMenu(nullptr);

  SharedUndoHistory::getInstance().addProcessor(GetBuffer().GetCommandProcessor());

  SetBackgroundColour(*wxWHITE);
  SetForegroundColour(*wxBLACK);
  SetFocus();
  fontSizeOffset = 0;
  curTime = 0;
  GetBuffer().SetMargins(10);
  refreshDefaultStyle(0, textCtrls);
  GetBuffer().Modify(false);
  GlobalEventManager::registerCatcher(this, wxEVT_SET_FOCUS, false);

  // The toolkit's own caret is replaced: its paint, idle and scroll handlers assume their
  // private caret class, so this class handles those three events itself from now on.
  auto* caret = new ZtRichTextCaret(this, 2, 16);
  caret->setOwner(this);
  SetCaret(caret);
  caret->Show();

  Bind(wxEVT_PAINT, &ZtRichTextCtrl::onPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &ZtRichTextCtrl::onErase, this);
  Bind(wxEVT_CHAR, &ZtRichTextCtrl::onChar, this);
  Bind(wxEVT_KEY_DOWN, &ZtRichTextCtrl::onKey, this);
  Bind(wxEVT_KEY_UP, &ZtRichTextCtrl::onKeyUp, this);
  Bind(wxEVT_LEFT_UP, &ZtRichTextCtrl::onLeftUp, this);
  Bind(wxEVT_LEFT_DOWN, &ZtRichTextCtrl::onLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &ZtRichTextCtrl::onDoubleLeft, this);
  Bind(wxEVT_IDLE, &ZtRichTextCtrl::onIdle, this);
  Bind(wxEVT_CONTEXT_MENU, &ZtRichTextCtrl::onContextMenu, this);
  Bind(wxEVT_RICHTEXT_DELETE, &ZtRichTextCtrl::onRichtextEvent, this);
  Bind(wxEVT_RICHTEXT_CONTENT_DELETED, &ZtRichTextCtrl::onRichtextEvent, this);
  Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, &ZtRichTextCtrl::onRichtextEvent, this);
  Bind(wxEVT_RICHTEXT_STYLE_CHANGED, &ZtRichTextCtrl::onRichtextEvent, this);
  Bind(wxEVT_RICHTEXT_SELECTION_CHANGED, &ZtRichTextCtrl::onSelectionChanged, this);
  // Before the toolkit's own size handler, and in its place for a long text.
  Bind(wxEVT_SIZE, &ZtRichTextCtrl::onSize, this);
  Bind(wxEVT_RICHTEXT_BUFFER_RESET, [this](wxRichTextEvent& event) {
    ++paragraphEdits;
    event.Skip();
  });
  Bind(wxEVT_DISPLAY_CHANGED, [this](wxDisplayChangedEvent& event) {
    layoutPpi = wxSize();
    event.Skip();
  });
  Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
    layoutPpi = wxSize();
    event.Skip();
  });
  Bind(wxEVT_MOUSEWHEEL, &ZtRichTextCtrl::onWheel, this);
  for (const wxEventTypeTag<wxScrollWinEvent>& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
        wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
        wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    Bind(type, &ZtRichTextCtrl::onScrollWin, this);
  }
  if (scrollBar) {
    scrollBar->Bind(SCROLLBAR_UPDATED, &ZtRichTextCtrl::onScrollEvent, this,
                    ZT_EDITOR_SCROLLBAR_ID);
  }
}

ZtRichTextCtrl::~ZtRichTextCtrl() {
  // The history may still hold steps of this buffer: they go with it.
  SharedUndoHistory::getInstance().removeProcessor(GetBuffer().GetCommandProcessor());
  if (scrollBar) {
    scrollBar->Unbind(SCROLLBAR_UPDATED, &ZtRichTextCtrl::onScrollEvent, this,
                      ZT_EDITOR_SCROLLBAR_ID);
  }
  editors().remove(this);
  forgetTypedAhead();
  numpadKeys.clear();
}

// ---------------------------------------------------------------- styles

void ZtRichTextCtrl::applyStyleToNextChar(const wxRichTextAttr& style) {
  pendingStyle = style;
  pendingStyleSet = true;
  pendingStylePos = GetCaretPosition();
  SetDefaultStyle(style);
  SetCaretPositionForDefaultStyle(GetCaretPosition());
}

bool ZtRichTextCtrl::ifCurrentStyleToApply() {
  return pendingStyleSet && pendingStylePos == GetCaretPosition();
}

void ZtRichTextCtrl::disableStyleOnNextCharIfNecessary() {
  if (GetCaretPosition() != pendingStylePos) {
    pendingStyleSet = false;
    pendingStylePos = -2;
  }
}

void ZtRichTextCtrl::refreshDefaultStyle(int offset, TextCtrls* bar) {
  wxFont font = basicFont();
  const wxFont barFont = font;
  font.SetPointSize(font.GetPointSize() + offset);
  const wxRichTextAttr style = styleOf(font, basicColour());
  SetBasicStyle(style);
  applyStyleToNextChar(style);
  if (bar) bar->setFont(barFont);
}

void ZtRichTextCtrl::SetBasicStyle(const wxRichTextAttr& style) {
  // The buffer keeps its margins in the same attributes as its basic style; a new basic
  // style must not take them away.
  wxRichTextAttr basic(style);
  basic.GetTextBoxAttr() = GetBuffer().GetAttributes().GetTextBoxAttr();
  GetBuffer().SetBasicStyle(basic);
  if (isEmpty()) {
    applyStyleToNextChar(style);
    updateFontCtrls();
  }
}

wxRichTextAttr ZtRichTextCtrl::styleForBar() {
  wxRichTextAttr style;
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  if (HasSelection()) {
    GetStyleForRange(wxRichTextRange(from, to), style);
    return style;
  }
  if (ifCurrentStyleToApply()) return pendingStyle;
  const long i = GetCaretPosition() + 1;
  // Everything below is read from the caret's paragraph, found once: each of the
  // toolkit's lookups by text position walks the text from its start, and this runs for
  // every key.
  wxRichTextParagraph* para = paragraphAt(i);
  if (!para) {
    if (!GetStyle(i == 0 ? i : i - 1, style)) style = wxRichTextAttr();
    return style;
  }
  const wxRichTextRange range = para->GetRange();
  // A paragraph end reads as no character at all in the toolkit's text.
  auto charAt = [&](long pos) -> wxChar {
    if (pos < range.GetStart() || pos >= range.GetEnd()) return 0;
    const wxString s = para->GetTextForRange(wxRichTextRange(pos, pos));
    return s.empty() ? wxChar(0) : wxChar(s[0]);
  };
  auto isLineEnd = [](wxChar ch) { return ch == '\n' || ch == '\r'; };
  const wxChar c = charAt(i);
  const wxChar p = charAt(i - 1);
  const bool atParaEnd = i == range.GetEnd();
  const bool atParaStart = i == range.GetStart();
  long at = i - 1;
  if (i == 0 || atParaEnd || isLineEnd(c) || atParaStart || (!isLineEnd(c) && isLineEnd(p))) {
    at = i;
  }
  // The run holding the position, as the toolkit's style lookup finds it; `at` lies in
  // the paragraph, since it is i - 1 only away from the paragraph's start.
  const wxRichTextObject* run = nullptr;
  for (auto node = para->GetChildren().GetFirst(); node && !run; node = node->GetNext())
    if (node->GetData()->GetRange().Contains(at)) run = node->GetData();
  if (!run && at == range.GetEnd() && para->GetChildCount() > 0)
    run = para->GetChildren().GetLast()->GetData();
  return run ? para->GetCombinedAttributes(run->GetAttributes()) : wxRichTextAttr();
}

void ZtRichTextCtrl::updateFontCtrls() {
  disableStyleOnNextCharIfNecessary();
  if (!textCtrls) return;
  wxRichTextAttr style = styleForBar();
  if (style.GetFlags() == 0) return;
  if (style.HasFontSize()) style.SetFontSize(style.GetFontSize() - fontSizeOffset);
  textCtrls->setFont(style);
}

void ZtRichTextCtrl::onFontChange(wxCommandEvent& event) {
  SetFocus();
  wxRichTextAttr style;
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  const bool selection = HasSelection();
  if (selection) {
    GetStyleForRange(wxRichTextRange(from, to), style);
  } else if (ifCurrentStyleToApply()) {
    style = pendingStyle;
  } else {
    const long insertion = GetCaretPosition() + 1;
    wxRichTextParagraph* para = GetBuffer().GetParagraphAtPosition(insertion);
    GetStyle(para && para->GetRange().GetStart() == insertion ? insertion : GetCaretPosition(),
             style);
  }
  if (event.GetEventType() == ABORT_DD_SELECTION) {
    if (style.HasFontSize()) style.SetFontSize(style.GetFontSize() - fontSizeOffset);
    if (textCtrls) textCtrls->setFont(style);
    return;
  }
  if (!textCtrls) return;
  const wxFont font = textCtrls->getFont();
  wxRichTextAttr change;
  switch (event.GetId()) {
    case FORMAT_FACE_ID: change.SetFontFaceName(font.GetFaceName()); break;
    case FORMAT_BOLD_ID: change.SetFontWeight(font.GetWeight()); break;
    case FORMAT_ITALIC_ID: change.SetFontStyle(font.GetStyle()); break;
    case FORMAT_UNDERLINE_ID: change.SetFontUnderlined(font.GetUnderlined()); break;
    case FORMAT_SIZE_ID: change.SetFontSize(font.GetPointSize() + fontSizeOffset); break;
    case FORMAT_COLOUR_CHOSEN_ID: change.SetTextColour(textCtrls->getColour()); break;
    default: return;
  }
  if (selection) {
    SetStyleEx(wxRichTextRange(from, to), change,
               wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE |
                   wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
  } else {
    style.Apply(change);
    applyStyleToNextChar(style);
  }
  SharedUndoHistory::getInstance().sync();
}

void ZtRichTextCtrl::applyStyleRange(long from, long to, const wxRichTextAttr& style) {
  if (to <= from) return;
  SetStyleEx(wxRichTextRange(from, to), style,
             wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

// ---------------------------------------------------------------- document

void ZtRichTextCtrl::newText() {
  SetCaretPosition(-1);
  GetBuffer().ResetAndClearCommands();
  SharedUndoHistory::getInstance().clear();
  GetBuffer().Modify(false);
  GetBuffer().Invalidate(wxRICHTEXT_ALL);
  const wxFont font = basicFont();
  if (textCtrls) textCtrls->setFont(font);
  wxFont zoomed = font;
  zoomed.SetPointSize(font.GetPointSize() + fontSizeOffset);
  const wxRichTextAttr style = styleOf(zoomed, basicColour());
  SetBasicStyle(style);
  applyStyleToNextChar(style);
  highlightParagraphStart = -2;
  Refresh(true);
}

bool ZtRichTextCtrl::isEmpty() { return GetLastPosition() <= 0; }

bool ZtRichTextCtrl::isDirty() { return GetBuffer().IsModified(); }

void ZtRichTextCtrl::DiscardEdits() {
  SetCaretPositionForDefaultStyle(-2);
  GetBuffer().Modify(false);
}

namespace {
// Over a long transcript's runs the toolkit's cast, which walks the class hierarchy,
// costs more than the work: the exact class is checked first.
bool isA(wxRichTextObject* object, const wxClassInfo* info) {
  return object->GetClassInfo() == info || object->IsKindOf(info);
}

void visitParagraph(wxRichTextParagraph* paragraph,
                    const std::function<void(wxRichTextObject*)>& fn) {
  fn(paragraph);
  for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst();
       child; child = child->GetNext()) {
    if (isA(child->GetData(), wxCLASSINFO(wxRichTextPlainText))) fn(child->GetData());
  }
}

// Paragraphs visited between two chances for the windows to paint.
constexpr size_t PARAGRAPHS_BETWEEN_PAINTS = 256;
}  // namespace

void ZtRichTextCtrl::processAllRichTextObjects(
    const std::function<void(wxRichTextObject*)>& fn) {
  // A long text is walked in stretches, and the windows may paint between them (when a
  // PaintingSteps is active). The paragraphs in and around the view come last, so that
  // those paints show them as they were, never half changed.
  const bool inStretches = isLongText();
  const wxRect view = viewedArea();
  const int nearTop = view.y - view.height;
  const int nearBottom = view.y + 4 * view.height;
  std::vector<wxRichTextParagraph*> nearView;
  const size_t count = GetBuffer().GetChildCount();
  size_t done = 0;
  for (wxRichTextObjectList::compatibility_iterator node = GetBuffer().GetChildren().GetFirst();
       node; node = node->GetNext()) {
    if (!isA(node->GetData(), wxCLASSINFO(wxRichTextParagraph))) continue;
    auto* paragraph = static_cast<wxRichTextParagraph*>(node->GetData());
    if (inStretches) {
      const int top = paragraph->GetPosition().y;
      if (top + paragraph->GetCachedSize().y >= nearTop && top <= nearBottom) {
        nearView.push_back(paragraph);
        continue;
      }
      if (++done % PARAGRAPHS_BETWEEN_PAINTS == 0) PaintingSteps::passedInActive(done, count);
    }
    visitParagraph(paragraph, fn);
  }
  for (wxRichTextParagraph* paragraph : nearView) visitParagraph(paragraph, fn);
}

void ZtRichTextCtrl::setStaticWidthMode(bool on) {
  if (on && !staticWidthMode) {
    const wxFont mono = monoFont();
    const int size = mono.GetPointSize() + fontSizeOffset;
    wxRichTextAttr s;
    s.SetFontFaceName(mono.GetFaceName());
    s.SetFontSize(size);
    // Written straight into the paragraphs and runs: the toolkit's SetStyle over the whole
    // text finds each paragraph anew from the start of the text, which is quadratic and
    // froze a long transcript for minutes.
    processAllRichTextObjects([&s](wxRichTextObject* object) {
      object->GetAttributes().SetFontFaceName(s.GetFontFaceName());
      object->GetAttributes().SetFontSize(s.GetFontSize());
    });
    invalidateWholeText();
    applyStyleToNextChar(s);
    wxRichTextAttr def = GetDefaultStyleEx();
    def.SetFontFaceName(mono.GetFaceName());
    def.SetFontSize(size);
    def.SetFontWeight(mono.GetWeight());
    def.SetFontStyle(mono.GetStyle());
    def.SetFontUnderlined(mono.GetUnderlined());
    SetDefaultStyle(def);
    wxRichTextAttr basic = GetBuffer().GetBasicStyle();
    basic.SetFontFaceName(mono.GetFaceName());
    basic.SetFontSize(size);
    basic.SetFontWeight(mono.GetWeight());
    basic.SetFontStyle(mono.GetStyle());
    basic.SetFontUnderlined(mono.GetUnderlined());
    SetBasicStyle(basic);
    Refresh();
  }
  staticWidthMode = on;
  if (isEmpty()) GetBuffer().Modify(false);
}

// ---------------------------------------------------------------- scrolling

wxSize ZtRichTextCtrl::getScrollViewSize() { return GetSize(); }

wxSize ZtRichTextCtrl::getScrollSize() {
  return wxSize(-1, GetBuffer().GetCachedSize().y + GetBuffer().GetTopMargin());
}

void ZtRichTextCtrl::scroll(int position) {
  int ux = 0;
  int uy = 0;
  GetScrollPixelsPerUnit(&ux, &uy);
  if (uy <= 0) uy = 1;
  const int h = getScrollSize().y;
  SetScrollbars(0, uy, 0, static_cast<int>(std::floor(h / static_cast<double>(uy) + 0.5)), 0,
                position / uy, false);
}

void ZtRichTextCtrl::SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX,
                                   int noUnitsY, int xPos, int yPos, bool noRefresh) {
  wxRichTextCtrl::SetScrollbars(pixelsPerUnitX, pixelsPerUnitY, noUnitsX, noUnitsY, xPos, yPos,
                                noRefresh);
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
  if (scrollBar) scrollBar->setCurScrollPos(yPos * pixelsPerUnitY);
  hideCaretForScroll();
}

void ZtRichTextCtrl::AdjustScrollbars() {
  // On GTK the toolkit's adjustment ranges bound every scroll, so they are kept current
  // even though its bars never show.
  wxRichTextCtrl::AdjustScrollbars();
  if (!scrollBar) return;
  // The bar follows the text's height only while that height is known: a large text is
  // laid out only around the view after a resize until its full layout runs, and an
  // invalidated buffer reports no height at all. Showing or hiding the bar on either
  // resizes the editor, which starts the next partial and then full layout, so a long
  // transcript would be laid out again and again while the user types.
  // A text laid out a slice at a time has an estimated height meanwhile: far more than a
  // view (only long texts are sliced), so the bar's answer does not change with it.
  if (!GetFullLayoutRequired() && !GetBuffer().IsDirty()) scrollBar->autoShowHide();
  int ux = 0;
  int uy = 0;
  GetScrollPixelsPerUnit(&ux, &uy);
  int x = 0;
  int y = 0;
  GetViewStart(&x, &y);
  scrollBar->setCurScrollPos(y * uy);
}

bool ZtRichTextCtrl::hasLayoutSize() const {
  const wxSize client = GetClientSize();
  const double margins = GetScale() * (GetBuffer().GetLeftMargin() + GetBuffer().GetRightMargin());
  return client.y >= MIN_LAYOUT_SIZE && client.x - margins >= MIN_LAYOUT_SIZE;
}

void ZtRichTextCtrl::onSize(wxSizeEvent& event) {
  fullLayoutWasRequired = GetFullLayoutRequired();
  if (!isLongText()) {
    event.Skip();
    return;
  }
  // Below a usable size the toolkit's scrolling, which runs after this handler, clamps the
  // view to the top of the text; the layouts then would keep that line. The reader's line
  // is taken first, and scrolled back to (in the layout still in place) as soon as the
  // editor has its size again, before the text is laid out from it.
  if (!hasLayoutSize()) {
    if (heldTop.position < 0) heldTop.position = std::max(0, getLocialScrollPos(heldTop.offset));
  } else if (heldTop.position >= 0) {
    const HeldTop held = heldTop;
    heldTop = HeldTop{};
    scrollToLogicalPos(held.position, held.offset);
  }
  // The toolkit's own handler, which is not reached, does the same for a long text, and
  // first walks from the text's start to the view's top line for a position that only its
  // idle handler (replaced here) reads: over tens of thousands of paragraphs, tens of
  // milliseconds per size event. LayoutContent keeps the view's top line itself.
  SetFullLayoutRequired(true);
  SetFullLayoutTime(wxGetLocalTimeMillis());
  LayoutContent(true);
}

void ZtRichTextCtrl::onScrollEvent(wxScrollEvent& event) {
  // The bar queues its positions. One it has left by the time it arrives is stale: the
  // editor scrolled itself since (a restored view, the caret brought into view), or the
  // bar clamped a position to a text height that a layout has changed since.
  if (scrollBar && event.GetPosition() != scrollBar->getScrollPosition()) return;
  scroll(event.GetPosition());
}

void ZtRichTextCtrl::onScrollWin(wxScrollWinEvent& event) {
  // Handled here without the base: its handler assumes the toolkit's caret class.
  hideCaretForScroll();
}

void ZtRichTextCtrl::hideCaretForScroll() {
  ZtRichTextCaret* caret = getZtCaret();
  if (!caret || caret->isHiddenByScroll()) return;
  caret->Hide();
  caret->setHiddenByScroll(true);
}

int ZtRichTextCtrl::getLocialScrollPos(int& offset) {
  if (!scrollBar) return 0;
  offset = 0;
  const int y = scrollBar->getScrollPosition();
  wxRichTextLine* line = lineAtY(y);
  if (!line) return -1;
  const long p = line->GetAbsoluteRange().GetStart();
  wxRichTextLine* visible = caretLineAt(p - 1);
  if (!visible) visible = line;
  offset = y - visible->GetAbsolutePosition().y;
  return static_cast<int>(p);
}

void ZtRichTextCtrl::scrollToLogicalPos(int position, int offset) {
  wxRichTextLine* line = caretLineAt(position - 1);
  if (!line) line = GetBuffer().GetLineAtPosition(position);
  if (line) scrollToLine(*line, offset);
}

void ZtRichTextCtrl::scrollToLine(const wxRichTextLine& line, int offset) {
  // The view moves by whole scroll units: rounding up keeps the line itself at the top.
  int ux = 0;
  int uy = 0;
  GetScrollPixelsPerUnit(&ux, &uy);
  if (uy <= 0) uy = 1;
  const int target = line.GetAbsolutePosition().y + offset;
  scroll((target + uy - 1) / uy * uy);
}

// ---------------------------------------------------------------- painting

ZtRichTextCaret* ZtRichTextCtrl::getZtCaret() const {
  return dynamic_cast<ZtRichTextCaret*>(GetCaret());
}

void ZtRichTextCtrl::onErase(wxEraseEvent&) {}

void ZtRichTextCtrl::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PrepareDC(dc);
  if (IsFrozen()) return;
  wxRect update = GetUpdateRegion().GetBox();
  update.SetPosition(GetLogicalPoint(update.GetPosition()));
  paint(dc, update);
}

void ZtRichTextCtrl::paint(wxDC& dc, const wxRect& update) {
  dc.SetFont(GetFont());
  PaintBackground(dc);

  wxRichTextDrawingContext context(&GetBuffer());
  const wxSize client = GetClientSize();
  wxRect available(0, 0, client.x, client.y);
  if (GetBuffer().IsDirty()) {
    LayoutContent();
    SetupScrollbars(false);
  }
  // What the view shows is laid out before it is drawn; the paragraphs below it may have
  // moved since the area to draw was chosen, so the whole view is drawn again.
  if (isLayoutPending() && hasLayoutSize() && layOutEstimatedIn(update.GetTop() - client.y, update.GetBottom() + client.y))
    Refresh(false);
  // Clipped at the side margins only. A line is as high as its font's ascent and descent,
  // and the dots and accents of capitals (Ä, Ö, É) reach above that: a clip at the top
  // margin cuts them off the first line. The vertical margins belong to the scrolled text
  // (space above the first line and below the last), so they need no clip of their own.
  wxRect clip(available.x + GetBuffer().GetLeftMargin(), available.y,
              available.width - GetBuffer().GetLeftMargin() - GetBuffer().GetRightMargin(),
              available.height);
  clip.SetPosition(GetLogicalPoint(clip.GetPosition()));
  dc.SetClippingRegion(clip);
  // The lines next to the area are drawn too: their ink that reaches into it would
  // otherwise be painted over by the background and lost (the dots of a line's capitals
  // when the line above it is repainted). The paint context clips to the damage.
  wxRect lines = update;
  lines.Inflate(0, INK_OVERHANG);
  HighlightDrawingHandler::beginPaint(this);
  drawSelectionAware(dc, context, lines);
  HighlightDrawingHandler::endPaint();
  dc.DestroyClippingRegion();
  ZtRichTextCaret* caret = getZtCaret();
  if (caret && caret->IsVisible()) caret->DoDraw(&dc);
}

void ZtRichTextCtrl::onIdle(wxIdleEvent& event) {
  // The toolkit's delayed layout of long documents, done here because the base idle
  // handler cannot run with this caret installed.
  // Without a usable size (a view mode rearranging the window) a long text waits for one.
  const bool canLayOut = !isLongText() || hasLayoutSize();
  if (GetFullLayoutRequired() && canLayOut &&
      wxGetLocalTimeMillis() > GetFullLayoutTime() + wxRICHTEXT_DEFAULT_LAYOUT_INTERVAL) {
    SetFullLayoutRequired(false);
    SetFullLayoutTime(0);
    // The line at the top of the view stays there while the text around it is laid out
    // anew (the toolkit only keeps a position somewhere in view, a line or more off).
    int offset = 0;
    const int top = getLocialScrollPos(offset);
    if (isLongText()) {
      // Every paragraph is laid out anew whatever it holds: no walk to invalidate them.
      startPendingLayout(std::max(top, 0), offset);
    } else {
      GetBuffer().Invalidate(wxRICHTEXT_ALL);
      LayoutContent();
      if (top > 0) scrollToLogicalPos(top, offset);
    }
    Refresh(false);
  } else if (isLayoutPending() && canLayOut && !IsFrozen() && layOutNextSlice()) {
    event.RequestMore();
  }
  ZtRichTextCaret* caret = getZtCaret();
  if (caret && caret->isHiddenByScroll()) {
    caret->setHiddenByScroll(false);
    PositionCaret();
    caret->Show();
  }
}

// ---------------------------------------------------------------- dark mode

void ZtRichTextCtrl::setActiveParagraphClr(const wxColour& colour) {
  activeParagraphColour = colour;
}
void ZtRichTextCtrl::setInactiveParagraphClr(const wxColour& colour) {
  inactiveParagraphColour = colour;
}
void ZtRichTextCtrl::setSelectionClrs(const wxColour& text, const wxColour& background) {
  selectionTextColour = text;
  selectionBackgroundColour = background;
}

void ZtRichTextCtrl::setDark(bool on) {
  dark = on;
  const wxColour light(218, 217, 205);
  if (ZtRichTextCaret* caret = getZtCaret()) caret->setColour(on ? light : *wxBLACK);
  if (on) {
    setActiveParagraphClr(light);
    setInactiveParagraphClr(wxColour(106, 106, 106));
    setSelectionClrs(light, wxColour(104, 104, 104));
    SetBackgroundColour(wxColour(60, 60, 60));
  } else {
    setActiveParagraphClr(wxNullColour);
    setInactiveParagraphClr(wxNullColour);
    setSelectionClrs(wxNullColour, wxNullColour);
    SetBackgroundColour(*wxWHITE);
  }
  highlightParagraphStart = -2;
  Refresh(true);
}

bool ZtRichTextCtrl::isPositionActive(long position) {
  wxRichTextParagraph* own = GetBuffer().GetParagraphAtPosition(position);
  if (!own) return false;
  const wxRichTextRange ownRange = own->GetRange();
  wxRichTextLine* line = GetVisibleLineForCaretPosition(GetCaretPosition());
  wxRichTextParagraph* caretPara = line ? line->GetParent() : nullptr;
  if (!caretPara) caretPara = GetBuffer().GetParagraphAtPosition(GetCaretPosition(), true);
  if (caretPara && caretPara->GetRange().Contains(position)) return true;
  if (!HasSelection()) return false;
  const wxRichTextRange sel = GetInternalSelectionRange();
  return !(ownRange.GetEnd() < sel.GetStart() || ownRange.GetStart() > sel.GetEnd());
}

void ZtRichTextCtrl::checkHighlightChange() {
  if (!activeParagraphColour.IsOk()) return;
  wxRichTextParagraph* para = GetBuffer().GetParagraphAtPosition(GetCaretPosition(), true);
  const long start = para ? para->GetRange().GetStart() : -1;
  const wxRichTextRange sel = HasSelection() ? GetInternalSelectionRange() : wxRICHTEXT_NONE;
  if (start != highlightParagraphStart || sel != highlightSelection) {
    const bool spansParagraphs =
        start != highlightParagraphStart ||
        GetBuffer().GetParagraphAtPosition(sel.GetStart()) !=
            GetBuffer().GetParagraphAtPosition(sel.GetEnd()) ||
        GetBuffer().GetParagraphAtPosition(highlightSelection.GetStart()) !=
            GetBuffer().GetParagraphAtPosition(highlightSelection.GetEnd()) ||
        (sel == wxRICHTEXT_NONE) != (highlightSelection == wxRICHTEXT_NONE);
    highlightParagraphStart = start;
    highlightSelection = sel;
    if (spansParagraphs) Refresh(true);
  }
}

void ZtRichTextCtrl::onSelectionChanged(wxRichTextEvent& event) {
  checkHighlightChange();
  event.Skip();
}

// ---------------------------------------------------------------- focus and undo

void ZtRichTextCtrl::SetFocus() {
  wxRichTextCtrl::SetFocus();
  if (textCtrls) {
    textCtrls->setHandler(this, [this](wxCommandEvent& e) { onFontChange(e); });
  }
}

bool ZtRichTextCtrl::handleEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_SET_FOCUS || !HasSelection()) return true;
  auto* target = wxDynamicCast(event.GetEventObject(), wxWindow);
  if (!target || target == this) return true;
  bool drop = false;
  if (auto* field = wxDynamicCast(target, wxTextCtrl)) {
    auto* owner = dynamic_cast<ZtTextCtrl*>(field->GetParent());
    drop = owner && owner->isKillExternalSelections();
  } else if (dynamic_cast<ZtRichTextCtrl*>(target)) {
    drop = true;
  }
  if (drop) {
    SelectNone();
    Refresh(false);
  }
  return true;
}

void ZtRichTextCtrl::Undo() {
  for (ZtRichTextCtrl* editor : editors()) {
    if (editor->HasSelection()) editor->SelectNone();
  }
  SharedUndoHistory::getInstance().undo();
  checkHighlightChange();
}

void ZtRichTextCtrl::Redo() {
  for (ZtRichTextCtrl* editor : editors()) {
    if (editor->HasSelection()) editor->SelectNone();
  }
  SharedUndoHistory::getInstance().redo();
  checkHighlightChange();
}

bool ZtRichTextCtrl::CanUndo() const { return SharedUndoHistory::getInstance().canUndo(); }

bool ZtRichTextCtrl::CanRedo() const { return SharedUndoHistory::getInstance().canRedo(); }

bool ZtRichTextCtrl::Newline() {
  const long before = GetCaretPosition();
  const bool ok = GetBuffer().InsertNewlineWithUndo(
      before + 1, this, wxRICHTEXT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE);
  if (ok) {
    // The insert action already moves the caret behind the break when it runs with this
    // control; setting the place from the old position keeps it from running one further
    // (the next text would then open yet another paragraph).
    SetCaretPosition(before + 1);
    takeTypingStyleAtCaret();
  }
  SharedUndoHistory::getInstance().sync();
  return ok;
}

void ZtRichTextCtrl::onRichtextEvent(wxRichTextEvent& event) {
  const wxEventType type = event.GetEventType();
  if ((type == wxEVT_RICHTEXT_CONTENT_INSERTED && !typingIntoRun) ||
      type == wxEVT_RICHTEXT_CONTENT_DELETED)
    ++paragraphEdits;
  if (type == wxEVT_RICHTEXT_CONTENT_DELETED) {
    wxRichTextAttr style;
    const long caret = GetCaretPosition();
    if (GetStyle(caret <= 1 ? caret + 1 : caret, style)) applyStyleToNextChar(style);
  }
  SharedUndoHistory::getInstance().sync();
  updateFontCtrls();
  event.Skip();
}

std::vector<wxRect> ZtRichTextCtrl::selectionRects(wxDC& dc, wxRichTextDrawingContext& context) {
  std::vector<wxRect> rects;
  if (!HasSelection()) return rects;
  const wxRichTextRange sel = GetInternalSelectionRange();  // inclusive
  wxRichTextParagraph* para = GetBuffer().GetParagraphAtPosition(sel.GetStart());
  if (!para) return rects;
  for (wxRichTextObjectList::compatibility_iterator node = GetBuffer().GetChildren().Find(para);
       node; node = node->GetNext()) {
    auto* p = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (!p) continue;
    if (p->GetRange().GetStart() > sel.GetEnd()) break;
    for (wxRichTextLine* line : p->GetLines()) {
      const wxRichTextRange lr = line->GetAbsoluteRange();
      const long from = std::max(lr.GetStart(), sel.GetStart());
      const long to = std::min(lr.GetEnd(), sel.GetEnd());
      if (from > to) continue;
      const wxPoint pos = line->GetAbsolutePosition();
      auto widthOf = [&](long a, long b) {
        if (b < a) return 0;
        wxSize size;
        int descent = 0;
        p->GetRangeSize(wxRichTextRange(a, b), size, descent, dc, context,
                        wxRICHTEXT_UNFORMATTED, pos);
        return size.x;
      };
      const int x1 = pos.x + widthOf(lr.GetStart(), from - 1);
      int x2 = pos.x + widthOf(lr.GetStart(), to);
      if (to == lr.GetEnd() && to == p->GetRange().GetEnd()) x2 += 4;  // the paragraph end
      rects.emplace_back(x1, pos.y, std::max(1, x2 - x1), line->GetSize().y);
    }
  }
  return rects;
}

void ZtRichTextCtrl::drawBuffer(wxDC& dc, wxRichTextDrawingContext& context,
                                const wxRichTextSelection& selection, const wxRect& rect,
                                int flags) {
  // As the toolkit's Draw of the whole box, but the paragraphs above the rectangle are
  // skipped from the nearer end of the text instead of from its start: a paint at the end
  // of a long transcript walked every paragraph above it.
  wxRichTextBuffer& buffer = GetBuffer();
  context.SetLayingOut(false);
  if (!buffer.IsShown()) return;
  wxRichTextAttr attr(buffer.GetAttributes());
  buffer.AdjustAttributes(attr, context);
  // The top-level box draws no guidelines of its own.
  wxRichTextObject::DrawBoxAttributes(dc, &buffer, attr,
                                      wxRect(buffer.GetPosition(), buffer.GetCachedSize()),
                                      flags & ~wxRICHTEXT_DRAW_GUIDELINES, &buffer);
  const wxRichTextRange range = buffer.GetOwnRange();
  if (wxRichTextBuffer::GetFloatingLayoutMode())
    buffer.DrawFloats(dc, context, range, selection, rect, 0, flags);
  const wxRichTextObjectList& children = buffer.GetChildren();
  auto node = children.GetFirst();
  if (rect.GetTop() > buffer.GetCachedSize().y / 2) {
    // Paragraphs lie from top to bottom in text order.
    for (auto above = children.GetLast(); above; above = above->GetPrevious()) {
      const wxRichTextObject* child = above->GetData();
      if (child->GetPosition().y + child->GetCachedSize().y - 1 < rect.GetTop()) break;
      node = above;
    }
  }
  for (; node; node = node->GetNext()) {
    wxRichTextObject* child = node->GetData();
    if (!child->IsShown() || child->GetRange().IsOutside(range)) continue;
    const wxRect childRect(child->GetPosition(), child->GetCachedSize());
    if (childRect.GetTop() > rect.GetBottom()) break;
    if (childRect.GetBottom() < rect.GetTop()) continue;
    child->Draw(dc, context, child->IsTopLevel() ? child->GetOwnRange() : range, selection, rect, 0,
                flags);
  }
}

void ZtRichTextCtrl::drawSelectionAware(wxDC& dc, wxRichTextDrawingContext& context,
                                        const wxRect& update) {
  const int flags = (GetExtraStyle() & wxRICHTEXT_EX_NO_GUIDELINES) ? 0 : wxRICHTEXT_DRAW_GUIDELINES;
  const bool ownSelection = HasSelection() && selectionBackgroundColour.IsOk();
  if (!ownSelection) {
    drawBuffer(dc, context, GetSelection(), update, flags);
    return;
  }
  drawBuffer(dc, context, wxRichTextSelection(), update, flags);
  wxRect clipBox;
  dc.GetClippingBox(clipBox);
  for (const wxRect& rect : selectionRects(dc, context)) {
    const wxRect area = rect.Intersect(update);
    if (area.IsEmpty()) continue;
    dc.DestroyClippingRegion();
    wxRect clipped = area;
    if (!clipBox.IsEmpty()) clipped = clipped.Intersect(clipBox);
    if (clipped.IsEmpty()) continue;
    dc.SetClippingRegion(clipped);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(selectionBackgroundColour));
    dc.DrawRectangle(clipped);
    HighlightDrawingHandler::setSelectionPass(true);
    drawBuffer(dc, context, wxRichTextSelection(), clipped, flags);
    HighlightDrawingHandler::setSelectionPass(false);
  }
  dc.DestroyClippingRegion();
  if (!clipBox.IsEmpty()) dc.SetClippingRegion(clipBox);
}
