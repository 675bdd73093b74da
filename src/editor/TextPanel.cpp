#include "editor/TextPanel.h"

#include "controls/GuiUtils.h"
#include "controls/ZtAutoToolTip.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "documents/DocumentText.h"
#include "documents/RichTextRTFHandler.h"
#include "editor/PaintingSteps.h"
#include "editor/ShownFontSize.h"
#include "editor/SharedUndoHistory.h"
#include "editor/ZoomCommand.h"
#include "speakers/SpeakerManager.h"

#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/log.h>

TextPanel::TextPanel(wxWindow* parent, TextCtrls* textCtrls, ScrollBar* scrollBar)
    : ZtRichTextCtrl(parent, TRANSCRIPT_EDITOR_ID, textCtrls, scrollBar) {
  offsetBeforeStaticWidth = fontSizeOffset;
  messageTip = new ZtAutoToolTip(this);
  initHandler();
  GetBuffer().SetMargins(leftMargin, rightMargin, 10, 10);
  Bind(wxEVT_SIZE, &TextPanel::onSize, this);
  SpeakerManager::getInstance()->enregisterObserver(this);
  if (mainPrefs) {
    mainPrefs->registerObserver(this, "SPEAKERMARK", false);
    mainPrefs->registerObserver(this, "TEXTZOOMLEVEL", false);
  }
}

TextPanel::~TextPanel() {
  SpeakerManager::getInstance()->deregisterObserver(this);
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

wxString TextPanel::text(const wxString& key) const {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

std::string TextPanel::utf8Text() const { return DocumentText::utf8Of(GetBuffer()); }

// ---- zoom ----

void TextPanel::doZoom(int offset, bool userZoom, bool explicitSizes) {
  if (userZoom && staticWidthMode) return;
  offset = std::max(offset, minZoomOffset);
  const int delta = offset - fontSizeOffset;
  // The zoom changes nothing that is saved (files hold unzoomed sizes): the document
  // keeps its modified state.
  const bool modified = IsModified();

  // A long text is walked in stretches, and the windows may paint between them with the
  // paragraphs in view as they were (those come last). A frozen editor would take no part
  // in those paints: its area would show as an empty block until the zoom ends.
  const bool paintsBetween = isLongText();
  if (!paintsBetween) Freeze();
  wxLogMessage("TEXTPANEL => DO ZOOM %d", offset);
  // Merging equal runs only saves work in the walk below; over a long transcript the
  // merge is a walk of its own, and its edits have merged their paragraphs' runs already.
  if (!isLongText()) {
    wxRichTextDrawingContext context(&GetBuffer());
    GetBuffer().Defragment(context);
  }

  if (pendingStyle.HasFontSize()) {
    pendingStyle.SetFontSize(pendingStyle.GetFontSize() + delta);
    pendingStyle.SetFlags(pendingStyle.GetFlags() | wxTEXT_ATTR_FONT);
  }

  GetBuffer().BeginSuppressUndo();
  // With explicitSizes, a run without a size of its own gets the one it shows (its
  // paragraph's, else the basic style's), as increaseSize(0) gives it, in the same walk.
  const wxRichTextAttr& basic = GetBasicStyle();
  const int basicSize = basic.HasFontSize() ? basic.GetFontSize() + delta : 0;
  const wxRichTextParagraph* paragraph = nullptr;
  processAllRichTextObjects([&](wxRichTextObject* object) {
    wxRichTextAttr& attr = object->GetAttributes();
    const bool isParagraph = object->GetClassInfo() == wxCLASSINFO(wxRichTextParagraph);
    if (attr.HasFontSize()) {
      attr.SetFontSize(attr.GetFontSize() + delta);
    } else if (explicitSizes && !isParagraph) {
      const int size = paragraph && paragraph->GetAttributes().HasFontSize()
                           ? paragraph->GetAttributes().GetFontSize()
                           : basicSize;
      if (size > 0) attr.SetFontSize(size);
    }
    if (isParagraph) paragraph = static_cast<const wxRichTextParagraph*>(object);
  });
  wxRichTextAttr defaultStyle = GetDefaultStyleEx();
  if (defaultStyle.HasFontSize()) {
    defaultStyle.SetFontSize(defaultStyle.GetFontSize() + delta);
    defaultStyle.SetFlags(defaultStyle.GetFlags() | wxTEXT_ATTR_FONT);
    SetDefaultStyle(defaultStyle);
  }
  wxRichTextAttr basicStyle = GetBasicStyle();
  fontSizeOffset = offset;
  if (basicStyle.HasFontSize()) {
    basicStyle.SetFontSize(basicStyle.GetFontSize() + delta);
    basicStyle.SetFlags(basicStyle.GetFlags() | wxTEXT_ATTR_FONT);
    SetBasicStyle(basicStyle);
  }
  GetBuffer().EndSuppressUndo();

  // Laid out again by the next paint (once, however many passes come before it).
  invalidateWholeText();
  if (paintsBetween) {
    // The view is laid out for the new sizes as the editor paints, between the walk and
    // the rest of the layout, when the zoom runs in steps.
    PaintingSteps::paintNowInActive();
    LayoutContent();
  } else {
    Thaw();
  }
  GetBuffer().Modify(modified);

  fontSizeOffset = offset;
  if (!staticWidthMode && mainPrefs) mainPrefs->ChangePref("TEXTZOOMLEVEL", getZoomLevel(offset));
  wxRichTextRTFHandler::setFontSizeOffset(offset);
  Refresh(false);
  wxLogMessage("TEXTPANEL => ZOOM - ENDE");
}

void TextPanel::pushZoom(int offset) {
  if (staticWidthMode) return;
  offset = std::max(offset, minZoomOffset);
  if (offset == fontSizeOffset) return;
  SharedUndoHistory::getInstance().submit(new ZoomCommand(this, fontSizeOffset, offset));
}

void TextPanel::increaseZoom() {
  const int offset = ZoomSteps::neighbourOffset(fontSizeOffset, 1);
  if (offset != NO_ZOOM) pushZoom(offset);
}

void TextPanel::decreaseZoom() {
  const int offset = ZoomSteps::neighbourOffset(fontSizeOffset, -1);
  if (offset != NO_ZOOM) pushZoom(offset);
}

void TextPanel::setZoomLevel(int step) {
  if (staticWidthMode) return;
  const int stepOffset = getZoom(step);
  const int offset = stepOffset == NO_ZOOM ? defaultZoom : stepOffset;
  doZoom(offset, true);
  refreshDefaultStyle(fontSizeOffset, textCtrls);
  updateFontCtrls();
}

int TextPanel::getZoomLevel() const {
  const int step = getZoomLevel(fontSizeOffset);
  return step == NO_ZOOM ? defaultZoom : step;
}

void TextPanel::increaseSize(int points) {
  Freeze();
  wxLogMessage("TEXTPANEL => CHANGE FONTSIZE - START");
  wxRichTextDrawingContext context(&GetBuffer());
  GetBuffer().Defragment(context);
  // Every run gets the size it shows (its own, else its paragraph's, else the basic
  // style's) as its own attribute, plus the points. Written straight into the runs:
  // going through the control's SetStyle per run costs a layout pass each.
  const wxRichTextAttr& basic = GetBasicStyle();
  wxRichTextParagraph* paragraph = nullptr;
  GetBuffer().BeginSuppressUndo();
  processAllRichTextObjects([&](wxRichTextObject* object) {
    if (auto* asParagraph = wxDynamicCast(object, wxRichTextParagraph)) {
      paragraph = asParagraph;
      return;
    }
    wxRichTextAttr& attr = object->GetAttributes();
    const int size = shownFontSize(attr, paragraph, basic);
    if (size > 0) attr.SetFontSize(size + points);
  });
  GetBuffer().EndSuppressUndo();
  invalidateWholeText();
  Thaw();
  wxLogMessage("TEXTPANEL => CHANGE FONTSIZE - ENDE");
}

void TextPanel::onPreferenceEvent(wxString key, PreferenceEventType type) {
  if (key == "SPEAKERMARK") {
    Refresh(true);
  } else if (key == "TEXTZOOMLEVEL" && type == PREF_CHANGED && mainPrefs) {
    const int step = mainPrefs->GetPrefInt("TEXTZOOMLEVEL");
    // A step the table lacks (a fitted zoom stores none) is no request to zoom.
    if (step != getZoomLevel() && isZoomLevelExiting(step)) pushZoom(getZoom(step));
  }
}

// ---- fixed page width ----

void TextPanel::setStaticWidthMode(bool on) {
  // Only a real switch moves the zoom: the window applies the setting at every start,
  // after the stored zoom, and "off" again would go back to the offset of the new
  // editor (and store it); "on" again would take the fitted zoom as the one to return to.
  if (on == staticWidthMode) return;
  if (on) {
    expandTabsForStaticWidth();
    // Each step walks a long transcript: the windows may paint between them.
    PaintingSteps::paintNowInActive();
    offsetBeforeStaticWidth = fontSizeOffset;
    // The monospace font goes into every run at the fitted size in one walk: a zoom
    // after it would walk every run once more. The margins change after the walk, which
    // lets the windows paint the text as it was meanwhile.
    const WidthFit fit = fitToWidth(charsPerLine);
    fontSizeOffset = fit.offset;
    wxRichTextRTFHandler::setFontSizeOffset(fontSizeOffset);
    ZtRichTextCtrl::setStaticWidthMode(true);
    GetBuffer().SetMargins(leftMargin, fit.rightMargin, 10, 10);
  } else {
    ZtRichTextCtrl::setStaticWidthMode(false);
    GetBuffer().SetMargins(leftMargin, rightMargin, 10, 10);
    doZoom(offsetBeforeStaticWidth, true);
  }
  // The zoom has laid the text out for the new fonts and margins where it changed them;
  // a second layout of a long text would cost another walk over it.
  if (GetBuffer().IsDirty()) LayoutContent();
  if (isEmpty()) DiscardEdits();
}

namespace {
int monoWidth(int chars, int offset) {
  wxFont font = Fonts::STANDARD_MONO_FONT;
  if (!font.IsOk()) font = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
  const int size = font.GetPointSize() + offset;
  if (size < 1) return 0;
  font.SetPointSize(size);
  wxMemoryDC* dc = GuiUtils::getNullDC();
  dc->SetFont(font);
  return chars * dc->GetTextExtent("M").GetWidth();
}
}  // namespace

TextPanel::WidthFit TextPanel::fitToWidth(int chars) const {
  const int available = GetClientSize().GetWidth() - (leftMargin + rightMargin + 10);
  int d = 0;
  if (available > monoWidth(chars, 0)) {
    // The width is the only limit; the bound only guards against a font that does not grow.
    while (d < 400 && available > monoWidth(chars, d + 1)) ++d;
  } else {
    while (monoWidth(chars, d) > available && d - 1 >= minZoomOffset) --d;
  }
  const int rest = std::max(0, available - monoWidth(chars, d));
  return {d, rightMargin + rest + 10};
}

void TextPanel::setZoomToCurrentWidth(int chars) {
  const WidthFit fit = fitToWidth(chars);
  const int d = fit.offset;
  const bool marginsChanged =
      GetBuffer().GetLeftMargin() != leftMargin || GetBuffer().GetRightMargin() != fit.rightMargin;
  GetBuffer().SetMargins(leftMargin, fit.rightMargin, 10, 10);
  if (d != fontSizeOffset) {
    doZoom(d, false);
    return;
  }
  // A size the editor already had (GTK sends a size again, a view mode passes through the
  // same size) changes nothing: laying a long text out again would cost seconds of slices.
  if (!marginsChanged) return;
  // Only the margins changed: the layout that follows the size change takes them.
  invalidateWholeText();
  Refresh(false);
}

void TextPanel::setCharsPerLine(int chars) {
  if (chars == charsPerLine || chars <= 0) return;
  charsPerLine = chars;
  if (staticWidthMode) {
    setZoomToCurrentWidth(chars);
    invalidateWholeText();
  }
}

wxSize TextPanel::GetMinSize() const {
  wxSize size = ZtRichTextCtrl::GetMinSize();
  if (mainPrefs && mainPrefs->GetPrefBool("STATIC_PAGE_WIDTH"))
    size.SetWidth(monoWidth(DEFAULT_CHARS_PER_LINE, minZoomOffset) + leftMargin + rightMargin + 10);
  return size;
}

void TextPanel::onSize(wxSizeEvent& event) {
  if (staticWidthMode) setZoomToCurrentWidth(charsPerLine);
  event.Skip();
}

// ---- media ----

void TextPanel::setMaxTime(long ms) {
  if (ms == maxTime) return;
  maxTime = ms;
  setSynchro(synchro);
}

void TextPanel::onMediaLengthChange(wxCommandEvent& event) {
  setMaxTime(event.GetExtraLong());
  event.Skip();
}

void TextPanel::mediaFileChange(const wxString& path) {
  const int separator = path.Find('/', true);
  mediaFileName = separator == wxNOT_FOUND ? path : path.Mid(separator + 1);
}

void TextPanel::onErase(wxEraseEvent&) {}
