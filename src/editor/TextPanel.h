// The transcript editor of the main window (window id 206): the program's rich-text
// editor with what only the transcript has. It zooms in fixed steps (a font-size offset
// kept out of saved files, undoable on the shared history), lays the text out at a fixed
// page width on request, loads transcripts through the registered file handlers and
// recognises their time-stamp format, keeps the speaker assignments in step with the
// text, ends paragraphs with the configured stamps and the next speaker, follows the
// playback in synchro mode, and paints paragraph numbers, speaker marks and the margin
// bars under the text.
//
// Created and owned by the main window (tests make their own in a frame); the
// implementation is split by road: TextPanel.cpp (construction, zoom, fixed width),
// TextPanelLoading.cpp, TextPanelSpeakers.cpp, TextPanelEditing.cpp and
// TextPanelPaint.cpp and TextPanelSearch.cpp. User-interface thread only.
#pragma once

#include "core/PreferenceObserver.h"
#include "editor/ZoomSteps.h"
#include "editor/ZtRichTextCtrl.h"
#include "speakers/SpeakerObserver.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

struct ParagraphHeads;
class Speaker;
struct WholeFileRead;
class ZtAutoToolTip;

class TextPanel : public ZtRichTextCtrl, public SpeakerObserver, public PreferenceObserver {
 public:
  static constexpr int NO_ZOOM = ZoomSteps::NO_ZOOM;
  static constexpr int DEFAULT_CHARS_PER_LINE = 62;

  TextPanel(wxWindow* parent, TextCtrls* textCtrls, ScrollBar* scrollBar);
  ~TextPanel() override;

  // ---- file handlers (process-wide) ----
  // Registers the transcript file handlers once per process, in this order: the RTF
  // handler ahead of all others (the toolkit's own plain-text handler removed first),
  // then the plain-text handler, the SubRip export and the rich-text XML handler; and
  // fills the file types and the save dialog's wildcard. Later calls change nothing.
  static void initHandler();
  // (description, extension) of every writable type, UTF-8, in registration order.
  static const std::vector<std::pair<std::string, std::string>>& getFileTypes() {
    return fileTypes;
  }
  static const wxString& getFileWildcard() { return fileWildcard; }
  // Whether a registered handler loads files with this extension.
  static bool extSupported(const wxString& extension);

  // ---- zoom ----
  // Applies an offset to every font size of the transcript (no undo entry); ignored in
  // fixed page width when `userZoom` is set. Stores the step in "TEXTZOOMLEVEL" outside
  // fixed page width and tells the RTF handler the offset. With `explicitSizes`, every run
  // also gets the size it shows as its own, as increaseSize(0) after it would.
  void doZoom(int offset, bool userZoom, bool explicitSizes = false);
  // Zooms to the offset as one step of the shared undo history.
  void pushZoom(int offset);
  void increaseZoom();
  void decreaseZoom();
  // Applies a stored step without an undo entry; a step the table lacks applies 0.
  void setZoomLevel(int step);
  int getZoom(int step) const { return ZoomSteps::offsetForStep(step); }
  int getZoomLevel(int offset) const { return ZoomSteps::stepForOffset(offset); }
  // The step of the current offset; the default step when no step has it.
  int getZoomLevel() const;
  bool isZoomLevelExiting(int step) const { return ZoomSteps::isStepExisting(step); }
  int getNearestZoomLevel(int offset) const { return ZoomSteps::nearestStep(offset); }
  void resetMinZoom() { minZoomOffset = defaultMinZoomOffset; }
  int getMinZoomOffset() const { return minZoomOffset; }
  // Adds the points to the size of every run (0: gives every run its effective size).
  void increaseSize(int points);

  // ---- fixed page width ----
  void setStaticWidthMode(bool on) override;
  // Fits the zoom so that `chars` monospace characters fill the text width.
  void setZoomToCurrentWidth(int chars);
  void setCharsPerLine(int chars);
  int getCharsPerLine() const { return charsPerLine; }
  wxSize GetMinSize() const override;
  int getRightBarWidth() const { return rightBarWidth; }

  // ---- media ----
  void setMaxTime(long ms);
  long getMaxTime() const { return maxTime; }
  // MEDIA_LENGTH: the length in the extra-long field; the event travels on.
  void onMediaLengthChange(wxCommandEvent& event);
  // The file-name part of the media file loaded last.
  void mediaFileChange(const wxString& path);
  wxString getMediaFileName() const { return mediaFileName; }

  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

  // ---- loading ----
  // Larger files are refused before a byte is read. The limits lie far above any
  // transcript (a 3-hour one is 0.6 MB) and keep a file just under them within about a
  // gigabyte: the editor takes some 35 bytes per byte of plain text, about half that per
  // byte of RTF, where markup and pictures (a word processor's files with photos run to
  // tens of MB) cost next to nothing (bench_mainwindow_open_memory). XML counts as text.
  static constexpr int MAX_RTF_FILE_MB = 40;
  static constexpr int MAX_OTHER_FILE_MB = 16;
  // An RTF file is refused, too, once the text read from it passes this many MB (in
  // characters): the editor's cost follows the pieces of differently formatted text, and
  // a word processor's file of text alone holds several per line (some 50 MB per MB of
  // its text, bench_mainwindow_long_transcript_open). A 48-hour transcript holds 4.7 MB.
  static constexpr int MAX_RTF_TEXT_MB = 8;
  // Loads the file into the editor with the zoom kept out of the file; false (the open
  // transcript untouched) when no handler loads it or it cannot be read. A file refused
  // before its handler ran (not a readable regular file, too large, a failed open or
  // read) leaves the notice that says why in `refusal`, when given.
  bool loadFile(const wxString& path, wxString* refusal = nullptr);
  // loadFile and what follows a load (caret, speakers, format detection, estimates);
  // tells the user when the file could not be loaded.
  bool loadTranscript(const wxString& path);
  // Detects the time-stamp format of the text (the editor's, as UTF-8) and offers it (or
  // says none was found).
  void findTimestampFormat(const std::string& transcript);
  bool isFormatFromFile() const { return formatFromFile; }

  // ---- speakers ----
  // Rebuilds every assignment of speakers to paragraphs from the text (the editor's, as
  // UTF-8, when the caller has it already).
  void assignSpeakers();
  void assignSpeakers(const std::string& text);
  // Writes the next speaker's name at the caret's paragraph; the speaker written or null.
  Speaker* insertSpeaker();
  void notify(SpeakerEvent event) override;
  // Renames the speaker and the names that begin its paragraphs as one undoable step of
  // the shared history. False when nothing was to be done.
  bool renameSpeaker(Speaker* speaker, const std::string& newName);
  // Replaces `oldName` by `newName` at the start of the speaker's assigned paragraphs,
  // keeping each name's style; returns how many names were replaced. Goes through the
  // editor's undo unless it is suppressed.
  int rewriteSpeakerNames(Speaker* speaker, const std::string& oldName,
                          const std::string& newName);
  // Character positions of the speaker's assigned paragraphs that begin with `name`.
  std::vector<long> speakerNamePositions(Speaker* speaker, const std::string& name);
  // Assigns the speakers anew and gives the speaker's name positions, from one read of
  // the paragraphs.
  std::vector<long> assignSpeakersAndFindNames(Speaker* speaker, const std::string& name);
  // Replaces `length` characters at each position (ascending) by `name`, last first,
  // giving each new name the style of the text it replaces.
  void replaceNamesAt(const std::vector<long>& positions, long length, const wxString& name);

  // ---- editing ----
  // Copies the selection with its sizes less the zoom (Cut copies through it too).
  void Copy() override;
  void onChar(wxKeyEvent& event) override;
  void onKey(wxKeyEvent& event) override;
  void onWheel(wxMouseEvent& event) override;
  using ZtRichTextCtrl::addText;
  void addText(wxString text, wxFont font, wxColour colour, bool leadingSpace,
               bool trailingSpace) override;
  using ZtRichTextCtrl::addTimeStamp;
  int addTimeStamp(bool leadingSpace, bool trailingSpace, long ms) override;
  void addTimeArea(long a, long b) override;
  void addDuration(long a, long b) override;
  void setCurTime(long ms) override;
  void newText() override;
  void insertOnParaStart();
  void insertOnParaEnd();
  // Ends the paragraph at the caret as Enter does (stamps, next speaker), inside one undo
  // batch; with `plain` only the paragraph break.
  void newParagraph(bool plain);
  void showMessage(const wxString& text);
  void showMessage(const wxString& text, int ms);
  ZtAutoToolTip* getMessageTip() const { return messageTip; }
  bool isParTimeRecalcRequired() const { return parTimeRecalc; }
  void setParTimeRecalc(bool required) { parTimeRecalc = required; }
  // Rewritten stamps change the text the paragraph times are estimated from.
  void onStampsRewritten() override { parTimeRecalc = true; }
  void setSynchro(bool on);
  bool isSynchro() const { return synchro; }
  wxRichTextRange getSynchroLine() const { return wxRichTextRange(synchroStart, synchroEnd); }
  // Switches synchro mode off; always true.
  bool quit();
  // Writes the estimated start and end times at the paragraphs' starts and ends, as
  // "TIMESTAMP_ON_PARASTART" and "TIMESTAMP_ON_PARAEND" ask, where no stamp stands yet;
  // one undo step. The estimator's entries must describe the current text
  // (TextPanelAutoStamps.cpp).
  void autoWriteTimestamps();

  // ---- painting ----
  void PaintBackground(wxDC& dc) override;
  void onErase(wxEraseEvent& event) override;
  // The font of the margin numbers: 10 points, smaller where numbers of `digits` digits
  // would not fit into the number bar beside the speaker's mark.
  static wxFont numberFont(wxDC& dc, int digits);
  // Calls visit(number, paragraph, isLastOfBuffer) for every numbered paragraph that lies
  // in the visible band, top to bottom.
  void forEachVisibleNumberedParagraph(
      const std::function<void(int, wxRichTextParagraph*, bool)>& visit);
  // How many paragraphs are numbered (those holding text), counted again only after an
  // edit that may change it.
  int numberedParagraphCount();
  struct NumberedCount {
    int count = -1;
    unsigned long edits = 0;
    size_t paragraphs = 0;
  } numberedCount;

  // ---- search and replace (TextPanelSearch.cpp) ----
  // Finds the literal text from the selection's start plus the direction, or from the
  // caret (direction 1 forwards, -1 backwards, 0 from the current occurrence on), wrapping
  // once; with `select` selects and shows what it found, and clears the selection on a
  // miss. Stores the text and the case flag as the search state and repaints. Returns the
  // position found or -1.
  long findString(const wxString& text, bool caseSensitive, int direction, bool select);
  // Marks every occurrence of the search text (on) or none, and repaints.
  void highlightString(bool on);
  // Replaces the selection when it is the search text, then finds the next occurrence
  // (as findString) behind the replacement; returns its position or -1.
  long replaceCurrentSearchString(const wxString& replacement, int direction);
  // Replaces every occurrence of the search text as one undo step ("REPLACE_ALL"), with
  // the main window's input locked and a notice shown; the caret stays by the same text.
  void replaceAllSearchStrings(const wxString& replacement);
  const wxString& getSearchString() const { return searchString; }
  bool isSearchCaseSensitive() const { return searchCaseSensitive; }
  bool isHighlightAll() const { return highlightAll; }
  // The positions of every occurrence of the search text, ascending, found once per
  // change of text or search and kept for painting; empty while nothing is marked.
  const std::vector<long>& getSearchMarks();

  // The margins' geometry.
  static constexpr int LEFT_MARGIN = 50;
  static constexpr int RIGHT_MARGIN = 10;

 private:
  void onSize(wxSizeEvent& event);
  // The paragraph end of Enter and of the "enter" token, without a batch of its own.
  void endParagraph();
  void expandTabsForStaticWidth();
  // The zoom offset at which `chars` monospace characters fill the text width, and the
  // right margin that takes the rest of it.
  struct WidthFit {
    int offset;
    int rightMargin;
  };
  WidthFit fitToWidth(int chars) const;
  void handleStaticWidthTab();
  void followSynchroTime(long ms);
  void restyleSpeakerNames(Speaker* speaker);
  std::string utf8Text() const;
  std::vector<long> speakerNamePositions(Speaker* speaker, const std::string& name,
                                         const ParagraphHeads& heads);
  wxString text(const wxString& key) const;
  // The notice for a file refused before its handler ran: the reason, then the path.
  wxString refusalNotice(const WholeFileRead& file, const wxString& path, int limitMb) const;
  // Search helpers (TextPanelSearch.cpp).
  long findFrom(const wxString& text, bool caseSensitive, int direction, bool select, long start);
  // Replaces the selection by the text when it equals the search text; its start or -1.
  long replaceSelectedOccurrence(const wxString& replacement);
  void paintSearchMarks(wxDC& dc);
  void watchTextForMarks();
  void onTextChangedForMarks(wxEvent& event);
  void onContentChangedForMarks(wxRichTextEvent& event);

  static std::vector<std::pair<std::string, std::string>> fileTypes;
  static wxString fileWildcard;

  int charsPerLine = DEFAULT_CHARS_PER_LINE;
  int offsetBeforeStaticWidth = 0;
  int defaultZoom = ZoomSteps::DEFAULT_STEP;
  int defaultMinZoomOffset = ZoomSteps::DEFAULT_MIN_OFFSET;
  int leftMargin = LEFT_MARGIN;
  int rightMargin = RIGHT_MARGIN;
  int minZoomOffset = ZoomSteps::DEFAULT_MIN_OFFSET;
  long maxTime = 0;
  ZtAutoToolTip* messageTip = nullptr;
  int rightBarWidth = 0;

  bool formatFromFile = false;
  bool parTimeRecalc = false;
  bool synchro = false;
  long synchroStart = 0;
  long synchroEnd = 0;
  wxString mediaFileName;
  std::string heldOldName;

  wxString searchString;
  bool searchCaseSensitive = false;
  bool highlightAll = false;
  // The marks of highlight-all, valid for the text length and paragraph count they were
  // found at (edits between are caught by the control's change events).
  std::vector<long> searchMarks;
  bool searchMarksValid = false;
  long searchMarksTextLength = -1;
  size_t searchMarksParagraphs = 0;
  bool watchingTextForMarks = false;
};
