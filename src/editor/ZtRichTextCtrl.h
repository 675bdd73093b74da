// The program's rich-text editor: the transcript editor (its subclass TextPanel, id 206)
// and the memo editor (id 207) are ZtRichTextCtrls. On top of the toolkit's control it
// keeps a pending style for the next typed character, shares one undo history with the
// other editor and the program's commands (SharedUndoHistory), scrolls through the
// program's own ScrollBar (the toolkit's bars never show), draws its own caret
// (ZtRichTextCaret) and can highlight the paragraph that holds the caret (dark mode). It
// handles the editor hotkeys of hotKeyPrefs, Alt+numpad characters, autotext expansion
// and inserts prepared text and time stamps ("%" tokens, stamp font and colour).
//
// Created and destroyed by the main window (tests make their own in a frame); the scroll
// bar and the formatting bar are given in and not owned. User-interface thread only.
#pragma once

#include <wx/weakref.h>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <limits>
#include <vector>

#include <wx/richtext/richtextctrl.h>

#include "core/GlobalEventCatcher.h"
#include "controls/Scrollable.h"
#include "editor/LayoutSlicing.h"
#include "editor/PointerSet.h"
#include "editor/TextWidthCache.h"
#include "editor/TextWidthWorkers.h"

class ScrollBar;
class TextCtrls;
class ZtRichTextCaret;

// The window style every editor is created with: no border, Tab and Enter reach the
// control's own handlers, wrapping at any character.
constexpr long ZT_RICHTEXT_STYLE = wxBORDER_NONE | wxWANTS_CHARS | wxTE_CHARWRAP;
// Id of the editors' scroll bars, whose SCROLLBAR_UPDATED events the editor follows.
constexpr int ZT_EDITOR_SCROLLBAR_ID = 7777;

class ZtRichTextCtrl : public wxRichTextCtrl, public GlobalEventCatcher, public Scrollable {
 public:
  ZtRichTextCtrl(wxWindow* parent, int id, TextCtrls* textCtrls, ScrollBar* scrollBar);
  ~ZtRichTextCtrl() override;

  // ---- hooks the main window installs (process-wide; empty: nothing happens) ----
  // Alt + wheel over an editor: true zooms the waveform in, false out.
  static void setWaveformZoomHook(std::function<void(bool zoomIn)> hook);
  // While stamps are rewritten, where the keyboard focus goes (away from the editor).
  static void setFocusAwayHook(std::function<void()> hook);

  // ---- styles ----
  void refreshDefaultStyle(int fontSizeOffset, TextCtrls* textCtrls);
  // The style the next typed or inserted text at the current caret position receives.
  void applyStyleToNextChar(const wxRichTextAttr& style);
  virtual bool ifCurrentStyleToApply();
  void disableStyleOnNextCharIfNecessary();
  virtual void updateFontCtrls();
  void onFontChange(wxCommandEvent& event);
  void SetBasicStyle(const wxRichTextAttr& style) override;
  bool isPendingStyleSet() const { return pendingStyleSet; }
  long getPendingStylePos() const { return pendingStylePos; }
  const wxRichTextAttr& getPendingStyle() const { return pendingStyle; }

  int getFontSizeOffset() const { return fontSizeOffset; }
  void setFontSizeOffset(int offset) { fontSizeOffset = offset; }
  TextCtrls* getTextCtrls() const { return textCtrls; }
  void setTextCtrls(TextCtrls* bar) { textCtrls = bar; }
  ScrollBar* getScrollBar() const { return scrollBar.get(); }

  // ---- document ----
  // Empties the editor for a new document and clears the whole shared history.
  virtual void newText();
  virtual bool isEmpty();
  virtual bool isDirty();
  void DiscardEdits() override;
  // On: every paragraph and run takes the monospace font, at its size plus the current
  // font-size offset.
  virtual void setStaticWidthMode(bool on);
  bool isStaticWidthMode() const { return staticWidthMode; }
  // Beyond the toolkit's delayed-layout threshold: laid out a slice at a time.
  bool isLongText() const;

  // Calls fn for every paragraph and, right after each, for each of its plain-text runs.
  // A long text's paragraphs around the view come last, and the windows may paint during
  // the walk (PaintingSteps::passedInActive).
  void processAllRichTextObjects(const std::function<void(wxRichTextObject*)>& fn);

  // ---- dark mode and the active-paragraph highlight ----
  void setDark(bool on);
  bool isDark() const { return dark; }
  // The highlight colours (a null colour: not set). The active colour switches the
  // highlight on; unset selection colours fall back to the system's highlight colours.
  void setActiveParagraphClr(const wxColour& colour);
  void setInactiveParagraphClr(const wxColour& colour);
  void setSelectionClrs(const wxColour& text, const wxColour& background);
  wxColour getActiveParaClr() const { return activeParagraphColour; }
  wxColour getInactiveParaClr() const { return inactiveParagraphColour; }
  wxColour getSelectionTextClr() const { return selectionTextColour; }
  wxColour getSelectionBGClr() const { return selectionBackgroundColour; }
  // Whether a text position lies in a paragraph the highlight draws as active.
  bool isPositionActive(long position);
  ZtRichTextCaret* getZtCaret() const;

  // ---- scrolling (Scrollable) ----
  wxSize getScrollViewSize() override;
  wxSize getScrollSize() override;
  // Scrolls to a position in pixels from the top.
  void scroll(int position) override;
  void AdjustScrollbars() override;
  void SetScrollbars(int pixelsPerUnitX, int pixelsPerUnitY, int noUnitsX, int noUnitsY,
                     int xPos = 0, int yPos = 0, bool noRefresh = false) override;
  void onScrollEvent(wxScrollEvent& event);
  // The first text position of the line at the top of the view and the pixels by which
  // the view lies below that line's top; 0 without a scroll bar, -1 when no line is there.
  int getLocialScrollPos(int& offset);
  void scrollToLogicalPos(int position, int offset);

  // ---- focus and undo ----
  void SetFocus() override;
  bool handleEvent(wxEvent& event) override;
  void Undo() override;
  void Redo() override;
  bool CanUndo() const override;
  bool CanRedo() const override;
  bool Newline();

  // ---- clipboard ----
  // The clipboard gets exactly the selected text: a copy of everything pastes without a
  // paragraph break after it.
  void Copy() override;
  void Cut() override;
  // Pastes the program's own rich text with the editor's zoom and static-width fonts.
  void Paste() override;

  // ---- input ----
  virtual void onChar(wxKeyEvent& event);
  virtual void onKey(wxKeyEvent& event);
  virtual void onKeyUp(wxKeyEvent& event);
  virtual void onContextMenu(wxContextMenuEvent& event);
  virtual void onLeftDown(wxMouseEvent& event);
  virtual void onLeftUp(wxMouseEvent& event);
  virtual void onDoubleLeft(wxMouseEvent& event);
  virtual void onWheel(wxMouseEvent& event);
  void clearNumpadKeyList();
  // Inserts the characters typed ahead and not yet in the text (see typeAhead), in any
  // editor. Every event does it first; callers outside the event loop (a signal's work)
  // call it themselves.
  static void insertTypedAhead();
  const std::list<int>& getNumpadKeys() const { return numpadKeys; }
  // Replaces the autotext abbreviation that ends at the caret by its text.
  void checkAndReplaceMnemonics();
  // The text without everything from the first "<--" on (and one space before it).
  static wxString removeComment(wxString text);

  // ---- inserted text and time stamps ----
  // Inserts prepared text at the caret: "%time%" becomes the current media time, "%"
  // splits into tokens ("para"/"enter" paragraph break, "new" line break). A real font
  // (not wxNullFont) and its colour are given to the text; trailing white space comes
  // out as plain spaces. Opens no undo batch of its own.
  virtual void addText(wxString text, wxFont font, wxColour colour, bool leadingSpace,
                       bool trailingSpace);
  virtual void addText(wxString text, wxFont font, wxColour colour, bool spaces);
  // Inserts the stamp of ms (negative: the current media time) with the offset applied,
  // in the stamp font and colour; returns its length in characters, spaces not counted.
  virtual int addTimeStamp(bool leadingSpace, bool trailingSpace, long ms);
  virtual int addTimeStamp(bool spaces, long ms);
  virtual void addTimeArea(long a, long b);
  virtual void addDuration(long a, long b);
  // The time of the stamp under the pointer with the offset taken out, or -1.
  virtual long testForTimestamp(wxMouseEvent& event);
  // The time of the stamp around a text position with the offset taken out, or -1.
  long timestampAtPosition(long position);
  // Rewriting every stamp (format conversion, offset refresh): the stamps are found in one
  // pass over one copy of the text and rewritten from the last to the first with the
  // editor frozen, laid out once at the end (a long text: the visible part at once, the
  // rest when the editor is idle), without an event loop in between (no timer,
  // autosave or click can see a half-rewritten text). The main window's input is locked
  // and the "CONVERT_TIMESTAMPS" notice painted once for the duration. The rewriting
  // stays out of the editor's undo records (the calling command is the undo step); each
  // new stamp takes the character style of the old stamp's first character.
  //
  // Every stamp of oldFormat from position start on, rewritten in the current
  // "TIMESTAMP_FORMAT" with the time it shows passed through the current offset.
  virtual void convertTimeStamps(wxString oldFormat, int start);
  // Every stamp of the current format from start on: the old offset taken out (when it
  // was on), the current one applied; a result below zero is written as zero.
  virtual void refreshOffset(bool oldOn, long oldMs, bool oldNegative, int start);
  // Whether the text holds a stamp of the current format.
  virtual bool existsTimeStamp();
  // The smallest time, as written (offset included), of the stamps of the current
  // format; -1 when there is none.
  long getMinTimeStamp();
  virtual void setCurTime(long ms) { curTime = ms; }
  long getCurTime() const { return curTime; }
  void onMediaPosChange(wxCommandEvent& event);

  // ---- painting ----
  virtual void onErase(wxEraseEvent& event);
  virtual void onPaint(wxPaintEvent& event);
  // What onPaint draws, into any context prepared for the scroll position (tests render
  // into a bitmap); update is the area to draw in logical coordinates.
  void paint(wxDC& dc, const wxRect& update);
  // A long text (beyond the toolkit's delayed-layout threshold) is laid out where the
  // user looks at once and elsewhere a slice at a time when idle (the paragraphs not laid
  // out yet hold an estimated height meanwhile); a short one at once, as the toolkit does.
  bool LayoutContent(bool onlyVisibleRect = false) override;
  void onIdle(wxIdleEvent& event);
  // Whether paragraphs still wait for their layout.
  bool isLayoutPending() const { return !estimatedParagraphs.empty(); }
  // How many characters' widths are kept measured for the layout (by it or ahead of it).
  size_t measuredCharacters() const { return textWidths.characters(); }
  // Takes paragraphs no longer wanted (an undo step's, dropped with the redo steps) and
  // frees them a few milliseconds at a time once no layout is under way, and the rest
  // when the editor goes: a whole long text's at once blocked the window for a quarter
  // of a second (ZtRichTextCtrlFreeLater.cpp).
  void freeWhenIdle(std::vector<wxRichTextParagraph*> paragraphs);
  // Whether paragraphs still wait to be freed.
  bool holdsParagraphsToFree() const { return !paragraphsToFree.empty(); }
  // The time one slice of the pending layout may take (LayoutSlicing::TARGET_MS); tests
  // give none, so that every slice stops after its first paragraph.
  void setSliceBudget(std::chrono::milliseconds budget) { layoutSlicing.setBudget(budget); }
  // The paragraph holding a text position, as the toolkit's GetParagraphAtPosition finds
  // it, but walked from the nearer end of the text: typing mostly happens near the end of
  // a long transcript, and this is asked for every key.
  wxRichTextParagraph* paragraphAt(long position);
  // The line the caret shows on, as the toolkit's GetVisibleLineForCaretPosition finds it,
  // from the caret's paragraph (the toolkit's walks every line before it: every paint asks).
  wxRichTextLine* caretLineAt(long caretPosition);
  // Takes the typing style from the run at the caret, as the toolkit's
  // SetDefaultStyleToCursorStyle, from the caret's paragraph (the toolkit's walks every
  // paragraph before it, twice).
  bool takeTypingStyleAtCaret();
  // The line at a height of the text (logical, unscaled), as the toolkit's
  // GetLineAtYPosition finds it (the first line reaching down to it; below the text, the
  // last line), walked from the nearer end.
  wxRichTextLine* lineAtY(int y);
  // The range of the paragraph the caret shows in (that of caretLineAt's line). Every paint
  // of the dark view asks, each caret blink included, and finding it walks the paragraphs
  // from the nearer end of the text (tens of milliseconds in the middle of a long
  // transcript): the answer is kept until the caret, the text or its layout changes.
  wxRichTextRange caretParagraphRange();
  // Lays out again the paragraphs a restyle or a rewrite in their runs changed (in text
  // order, within `range`). In a long text each keeps its place and height as an
  // estimate until its slice, and what the view shows is laid out at once: the rest of
  // the text keeps its layout. Otherwise the range is laid out as any change.
  void layOutRestyledParagraphs(const std::vector<wxRichTextParagraph*>& changed,
                                const wxRichTextRange& range);
  // Paragraphs that took the place of others (BufferOperations): where those began and
  // how tall they were together.
  struct ExchangedParagraphs {
    std::vector<wxRichTextParagraph*> paragraphs;
    int top = 0;
    int height = 0;
    // Whether the paragraphs still hold the layout this text's layout gave them
    // (laidOutGeneration), so that they only move into place.
    bool laidOut = false;
    // The paragraphs they replaced, out of the text now.
    std::vector<const wxRichTextParagraph*> takenOut;
  };
  // Lays them out (ascending, apart): a long text the ones in view at once and the rest a
  // slice at a time. Meanwhile a single paragraph keeps the height it took over, so that
  // nothing moves; several hold estimates, and the text below moves by the difference.
  void layOutExchangedParagraphs(const std::vector<ExchangedParagraphs>& exchanged);
  // Of a paragraph about to be taken out of a long text: the layout it holds, which stays
  // valid for it while laidOutGeneration() gives the same (0: none worth keeping). Every
  // layout of the whole text anew (a resize, a zoom, a restyle) starts a new generation.
  unsigned long laidOutGeneration(const wxRichTextParagraph& paragraph) const;
  unsigned long laidOutGeneration() const { return layoutGeneration; }
  // The width of the view the whole text stands laid out for, -1 while any of it waits.
  int laidOutWidth() const { return isLayoutPending() ? -1 : layoutWidth; }
  // Takes the paragraphs the buffer holds now, of `height` together, as laid out for a
  // view `width` wide: a whole text taken out while laid out and put back unchanged. The
  // view's width may differ by the scroll bar, which the text brings back; when it differs
  // once the bar is set up, the text is laid out again as after a resize.
  void adoptLaidOutText(int width, int height);
  // Marks the whole text for the next layout after a restyle or an exchange of all of it
  // (zoom, page width, a paste over everything). A long text's next layout replaces every
  // paragraph's by an estimate or lays it out anew anyway: only the buffer is marked,
  // without the toolkit's walk over every paragraph and run.
  void invalidateWholeText();
  bool ScrollIntoView(long position, int keyCode) override;
  void PositionCaret(wxRichTextParagraphLayoutBox* container = nullptr) override;
  // The page and text-end moves as the toolkit's, found from the nearer end of the text.
  bool KeyboardNavigate(int keyCode, int flags) override;
  bool PageUp(int noPages = 1, int flags = 0) override;
  bool PageDown(int noPages = 1, int flags = 0) override;
  bool MoveHome(int flags = 0) override;
  bool MoveEnd(int flags = 0) override;
  virtual void onRichtextEvent(wxRichTextEvent& event);

  // Every live editor, in creation order (undo drops the selection of all of them).
  static const std::list<ZtRichTextCtrl*>& allEditors();

 protected:
  // Watches the caret paragraph and the selection after input and repaints what the
  // highlight needs (the toolkit's SetCaretPosition is not virtual).
  void checkHighlightChange();
  // Takes a plain typed character that has more key presses queued behind it into
  // `typedAhead` instead of the text, so that a burst typed while the editor is busy (a
  // long transcript costs a walk of the whole text per insertion) goes in as one
  // insertion. Returns whether the character was taken: false leaves it to the usual path.
  bool typeAhead(const wxKeyEvent& event);
  void insertOwnTypedAhead();
  void forgetTypedAhead();
  // After edits made while frozen: scrolls the caret into view and repaints from the line
  // of the text position `from` down.
  void showInsertion(long from);
  // The selection as the clipboard takes it (internal positions, both ends included).
  wxRichTextRange copiedRange() const;
  // Applies a style to [from, to) with undo.
  void applyStyleRange(long from, long to, const wxRichTextAttr& style);
  // Called after convertTimeStamps or refreshOffset changed the text.
  virtual void onStampsRewritten() {}
  wxRichTextAttr styleForBar();
  // Types a plain character (see TypedCharacters::isPlainTyping) into the text run before
  // the caret, as the toolkit's own typing does, when the toolkit would give it that
  // run's style; false leaves the key to the toolkit (ZtRichTextCtrlCaretRun.cpp).
  bool typeIntoCaretRun(const wxKeyEvent& key);
  // The paragraph, and the run before the caret, that typed text can go straight into.
  struct CaretRun {
    wxRichTextObjectList::compatibility_iterator node;
    wxRichTextParagraph* paragraph = nullptr;
    wxRichTextPlainText* run = nullptr;
  };
  bool caretRunTakesTyping(CaretRun& place);
  // Inserts text without line ends at the caret into place.run: one undo step, the
  // toolkit's notices, the paragraph laid out and repainted, the caret after the text and
  // the style there for what comes next.
  void insertIntoCaretRun(const CaretRun& place, const wxString& text);
  void hideCaretForScroll();
  // Draws the buffer; with selection colours set, the selection is painted in a second
  // pass clipped to the selected text, since the toolkit draws selections in the
  // system's colours.
  void drawSelectionAware(wxDC& dc, wxRichTextDrawingContext& context, const wxRect& update);
  // Draws the buffer's paragraphs that reach into rect (logical coordinates).
  void drawBuffer(wxDC& dc, wxRichTextDrawingContext& context,
                  const wxRichTextSelection& selection, const wxRect& rect, int flags);
  // (x, y, width, height) of the selected part of each laid-out line, logical coordinates.
  std::vector<wxRect> selectionRects(wxDC& dc, wxRichTextDrawingContext& context);

  bool dark = false;
  // The bar is a sibling that the parent may destroy first.
  wxWeakRef<ScrollBar> scrollBar;
  bool staticWidthMode = false;
  int fontSizeOffset = 0;
  long curTime = 0;
  TextCtrls* textCtrls = nullptr;
  wxRichTextAttr pendingStyle;
  bool pendingStyleSet = false;
  long pendingStylePos = -2;
  std::list<int> numpadKeys;
  // Counts the edits that may add, remove, empty or fill a paragraph: every insertion and
  // deletion and every new text, but not typing into a run, which always lands after a
  // character of its paragraph.
  unsigned long paragraphEdits = 0;
  bool typingIntoRun = false;

 protected:
  static std::function<void()>& focusAway();

 private:
  // One stamp to rewrite: its position in the text, its text there, its new text and the
  // paragraph whose text runs hold it (null: not known to lie in text runs).
  struct StampEdit {
    long position;
    wxString original;
    wxString replacement;
    wxRichTextParagraph* paragraph;
  };
  // The edits that rewrite every stamp of `format` from `start` on; `rewrite` gives a
  // stamp's new text from the time it shows. A paragraph at a time, telling `progress`.
  std::vector<StampEdit> planStampEdits(const wxString& format, long start,
                                        const std::function<wxString(long ms)>& rewrite,
                                        const std::function<void(int permille)>& progress);
  // Plans and carries out the rewrite of every stamp of `format` from `start` on, with the
  // input held and its progress shown (once it takes a second) while the windows paint.
  void rewriteEveryStamp(const char* what, const wxString& format, long start,
                         const std::function<wxString(long ms)>& rewrite);
  // Carries out the edits (ascending, not overlapping) as one frozen rewrite, calling
  // `paintBetween` every few hundredths of a second with the text numbered whole, and
  // `progress` as it checks which paragraphs keep their lines.
  void rewriteStamps(const std::vector<StampEdit>& edits, const std::function<void()>& paintBetween,
                     const std::function<void(int permille)>& progress);

  // ---- lines kept through a stamp rewrite (ZtRichTextCtrlStampLines.cpp) ----
  struct ChangedRun {
    wxRichTextPlainText* run;
    int font;               // its number in textWidths
    uint64_t widthsBefore;  // a hash of the widths the layout measured it at
  };
  struct LinesToKeep {
    wxRichTextParagraph* paragraph;
    std::vector<ChangedRun> runs;
  };
  // Before the edits: the paragraphs laid out in place whose edits all keep their stamp's
  // shape, each changed run with its text as measured before.
  // `between` is called after each paragraph.
  std::vector<LinesToKeep> linesToKeep(const std::vector<StampEdit>& edits,
                                       const std::function<void()>& between);
  // After the edits: whether each changed run measures as it did, character by character
  // (measured on the layout's `dc` where the helpers have not yet; without helpers, not
  // kept), so that the lines stay as they are.
  bool keepsLines(const LinesToKeep& check, wxDC& dc);
  static std::function<void(bool)>& waveformZoom();
  void onScrollWin(wxScrollWinEvent& event);
  void onSelectionChanged(wxRichTextEvent& event);
  void repaintParagraphsOf(const wxRichTextRange& range);
  // Repaints a paragraph an edit changed in place, and below it when it moved or grew.
  void refreshEditedParagraph(const wxRect& before, const wxRichTextParagraph& paragraph);
  // The node of paragraphAt's paragraph.
  wxRichTextObjectList::compatibility_iterator paragraphNodeAt(long position);
  // What caretParagraphRange found last, and for which caret, text and layout.
  struct CaretParagraph {
    long caret = -2;
    bool atLineStart = false;
    unsigned long edits = 0, generation = 0;
    size_t paragraphs = 0;
    long textEnd = -1;
    wxRichTextRange range = wxRICHTEXT_NONE;
  } caretParagraph;
  // Moves the caret (extending the selection with Shift) as the toolkit's MoveHome and
  // MoveEnd do; false where it stands there already.
  bool moveCaretTo(long position, int flags);
  // Scrolls the line to `offset` pixels above the view's top.
  void scrollToLine(const wxRichTextLine& line, int offset);
  // The caret's rectangle at a caret position, as the toolkit's GetCaretPositionForIndex
  // finds it, from the position's paragraph; false where only the toolkit can tell.
  bool caretRectAt(long position, wxRect& rect);
  // Lays out the buffer's invalid part within `available` (logical, unscaled).
  void layoutBuffer(const wxRect& available, int flags);
  // Runs layOut with the context the layout measures with.
  void withLayoutContext(const std::function<void(wxDC&, wxRichTextDrawingContext&)>& layOut);
  // The display's resolution the layout measures with: asking for it is a round trip to
  // the X server, so it is asked once per layout of the whole text (and again after the
  // displays change), not once per slice or edit. Unset: ask at the next layout.
  wxSize layoutPpi;

  // ---- text widths measured ahead (ZtRichTextCtrlMeasureAhead.cpp) ----
  // Hands the runs of the estimated paragraphs ahead of the slices to the helper threads.
  void measureAhead();
  // Hands the runs of paragraphs an edit changed to the helpers, in their order (a
  // rewrite of the whole text, before its slices reach them), calling `between` after
  // each handful.
  void measureAheadOf(const std::vector<wxRichTextParagraph*>& paragraphs,
                      const std::function<void()>& between);
  // Whether the runs of the next estimated paragraphs from `node` on are all measured.
  bool widthsKnownFrom(wxRichTextObjectList::compatibility_iterator node);
  // The number of a run's font in textWidths.
  int runFontNumber(const wxRichTextParagraph& paragraph, const wxRichTextPlainText& run);
  // Whether the layout measures a run's text whole (as the helpers do).
  static bool measurable(const wxString& text);
  // Adds the paragraph's runs the helpers can measure, each with its font's number.
  void addRunsToMeasure(const wxRichTextParagraph& paragraph,
                        std::vector<TextWidthWorkers::Run>& runs);
  TextWidthCache textWidths;
  // The font options the last layout measured with (its surface's).
  std::shared_ptr<cairo_font_options_t> measureOptions;
  // Where measureAhead goes on: valid as SliceStart is, and for one layout generation.
  struct MeasuredAhead {
    wxRichTextObjectList::compatibility_iterator node;
    unsigned long edits = 0;
    size_t paragraphs = 0;
    unsigned long generation = 0;
    bool atEnd = false;
  } measuredAhead;
  // The font number of runs by their own and their paragraph's font attributes.
  struct RunFont {
    wxRichTextAttr paragraph, run;
    int number;
  };
  std::vector<RunFont> runFonts;
  double runFontsScale = 0;
  std::unique_ptr<TextWidthWorkers> widthWorkers;  // after textWidths: ends first

  // ---- paragraphs freed when idle (ZtRichTextCtrlFreeLater.cpp) ----
  void freeSomeParagraphs(wxIdleEvent& event);
  std::vector<std::unique_ptr<wxRichTextParagraph>> paragraphsToFree;

  // Whether the key deletes the whole of a long text (BufferOperations::deleteAll).
  bool deletesWholeLongText(const wxKeyEvent& event);
  // Pastes the clipboard's plain text into a long text, or a long one into any text
  // (BufferOperations::pasteText); false when that is not the case.
  bool pasteLongPlainText();
  // Whether the text is long, or becomes long with that much pasted.
  bool makesLongText(long pastedLength) const;

  // ---- layout a slice at a time (ZtRichTextCtrlPendingLayout.cpp) ----
  // The view's width at the last layout (of the whole text, its estimates or the part in
  // view), and whether a full layout was already due when the last resize came.
  int layoutWidth = -1;
  bool fullLayoutWasRequired = false;
  // Counts the layouts of the whole text anew (see laidOutGeneration).
  unsigned long layoutGeneration = 1;
  // The client area in logical, unscaled coordinates.
  wxRect viewedArea() const;
  // Whether the client area leaves room to lay a long text out in. A view mode rearranging
  // the window passes the editor through no size or a few pixels for a moment, where a
  // layout would wrap every character (minutes for a long text).
  bool hasLayoutSize() const;
  static constexpr int MIN_LAYOUT_SIZE = 40;
  // The view's top line (its text position and the pixels into it) while the editor has
  // no size to lay out in; position -1 when none is held.
  struct HeldTop {
    int position = -1;
    int offset = 0;
  } heldTop;
  void onSize(wxSizeEvent& event);
  // Gives every paragraph an estimated height and lays out what the view shows: around
  // keepPosition's line (which is then scrolled to offset pixels above the top), or, with
  // keepPosition 0, where the view stands.
  void startPendingLayout(long keepPosition, int keepOffset);
  // Lays out one paragraph with its top at y, as the toolkit's layout of the whole box
  // would, and gives its height.
  using ParagraphLayout = std::function<int(wxRichTextParagraph& paragraph, int y)>;
  // Runs body with a ParagraphLayout, set up once for all the paragraphs it lays out.
  void withParagraphLayout(const std::function<void(const ParagraphLayout&)>& body);
  // The estimated height of a paragraph not laid out in this layout. The first paragraph
  // of a kind the layout has not met (by its margins and spacing) is laid out to learn
  // what they add; not within withParagraphLayout.
  int estimatedHeightOf(wxRichTextParagraph& paragraph);
  // Lays out the estimated paragraphs between the y positions top and bottom; whether any.
  bool layOutEstimatedIn(int top, int bottom);
  // Lays out the paragraph at a text position, and a screen around it, when estimated.
  bool layOutEstimatedAt(long position);
  // Lays out the paragraphs from first's node to last (in text order) and returns how many
  // it laid out; with estimatesOnly, the laid-out ones among them only move. The change
  // in height goes to the nearest estimate below, or moves the text below where none can
  // take it; watchedShift gets how far the paragraph at watchedY (below last) moved.
  int layOutParagraphs(wxRichTextObjectList::compatibility_iterator first,
                       const wxRichTextParagraph* last, bool estimatesOnly = false,
                       int watchedY = std::numeric_limits<int>::max(),
                       int* watchedShift = nullptr);
  // layOutParagraphs of the estimates among the paragraphs from first to last, keeping the
  // view's top line when they begin above it.
  int layOutEstimates(wxRichTextObjectList::compatibility_iterator first,
                      const wxRichTextParagraph* last);
  // One slice from the first estimated paragraph on; whether any estimate is left.
  bool layOutNextSlice();
  // Fits the scroll range to the text's height after a slice, and, when the paragraphs
  // laid out lay wholly above the view and moved what it shows by movedAbove pixels,
  // follows that text, without walking the text or drawing it again.
  void fitScrollRange(int movedAbove);
  // Lays out only the paragraphs an edit touched (the buffer's invalid range) in a long
  // text; false when they could not be found, and the whole layout is left to do.
  bool layOutEditedParagraphs(const wxRichTextRange& invalid);
  // Marks an edit inside one paragraph for the next layout.
  void invalidateEdit(wxRichTextParagraph& paragraph, const wxRichTextRange& range);

  wxColour activeParagraphColour;
  wxColour inactiveParagraphColour;
  wxColour selectionTextColour;
  wxColour selectionBackgroundColour;
  // The paragraph (its start position) and selection the highlight was last drawn for.
  long highlightParagraphStart = -2;
  wxRichTextRange highlightSelection = wxRICHTEXT_NONE;
  int batchDepth = 0;
  // Characters typed ahead, inserted at the caret before any other event is handled.
  wxString typedAhead;
  // The paragraphs holding an estimate. Only compared with live paragraphs, never
  // dereferenced: an edit may have deleted one (a new paragraph at its address is laid
  // out once more, which does no harm).
  PointerSet<wxRichTextParagraph> estimatedParagraphs;
  LayoutSlicing layoutSlicing;
  // Where the next slice looks for estimates first, valid while no edit or new layout
  // may have removed that paragraph (the edits and paragraphs counted then).
  struct SliceStart {
    wxRichTextObjectList::compatibility_iterator node;
    unsigned long edits = 0;
    size_t paragraphs = 0;
  } sliceStart;
  // The view's top in pixels as the slices above it keep it, exact where the scroll
  // position can only be a whole scroll unit; valid while the view stands at `shown`.
  struct KeptTop {
    int exact = -1;
    int shown = -1;
  } keptTop;
  int layoutSamples = 0;
  int slicesSinceScrollbars = 0;
};
