// Edits over the whole of an editor's text that work on its paragraphs directly instead
// of through the toolkit's insertion and deletion, whose cost grows with the text (and
// faster than it: a replace-all over a 48-hour transcript took minutes). Each edit is
// one step of SharedUndoHistory that holds the paragraphs it took out, so its undo and
// redo only exchange paragraphs again; the editor lays the exchanged ones out (a long
// text the part in view at once, the rest a slice at a time when idle).
//
// The search reads the text paragraph by paragraph for the same reason: a copy of a long
// transcript's whole text (three of them, folded and wide) took tens of megabytes and a
// noticeable pause per typed letter.
//
// Used by the transcript panel's search and replace-all and by the editors' deletion of
// all their text; user-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/TextPanelSearchRules.h"

#include <wx/cmdproc.h>
#include <wx/richtext/richtextbuffer.h>

class ZtRichTextCtrl;

// The undo step: exchanges spans of the editor's paragraphs for others. Do puts the held
// paragraphs in and keeps the ones it took out, Undo does the same back; whichever set is
// out belongs to the step. Does nothing once the editor is gone.
class ParagraphExchange : public wxCommand {
 public:
  // The `taken` paragraphs from `index` on (an index in the text as Do finds it) give way
  // to `held` (owned by the step from now on).
  struct Span {
    size_t index = 0;
    size_t taken = 0;
    std::vector<wxRichTextParagraph*> held;
    // The editor's layout generation the held paragraphs were laid out in (0: none).
    unsigned long heldGeneration = 0;
    // Whether the held paragraphs (and their runs) already hold the ranges they take in
    // the text: a whole text put in then needs no renumbering, a walk over all of it.
    bool numbered = false;
  };
  // `spans` ascending and apart. `caretAfter` is the caret position Do leaves (-1: the
  // start); Undo puts back the one the editor has when Do first runs.
  ParagraphExchange(ZtRichTextCtrl& editor, const wxString& name, std::vector<Span> spans,
                    long caretAfter);
  ~ParagraphExchange() override;
  ParagraphExchange(const ParagraphExchange&) = delete;
  ParagraphExchange& operator=(const ParagraphExchange&) = delete;

  bool Do() override;
  bool Undo() override;

 private:
  bool exchange(long caret);
  void exchangeWholeText();
  void exchangeSpans();

  ZtRichTextCtrl* editor;
  std::vector<Span> spans;
  long caretAfter;
  long caretBefore = -2;
  // For a whole text held out: the width and margins it was laid out for (width -1: not
  // laid out wholly) and its height, so that putting it back needs no layout.
  struct Layout {
    int width = -1, leftMargin = 0, rightMargin = 0, height = 0;
  };
  Layout heldLayout;
};

namespace BufferOperations {

// SearchRules::find over the buffer's text (needle not folded; positions as the editor's):
// the same answer, read one paragraph at a time from `start` on, so that its cost follows
// the distance to the occurrence. A needle never spans paragraphs (it holds no line end).
long find(wxRichTextBuffer& buffer, const wxString& needle, bool caseSensitive, long start,
          int direction);

// Whether a text run of the box holds `character`: a read of the runs as they are, for
// a question most texts answer "no" to only once they have all been read.
bool holdsCharacter(const wxRichTextParagraphLayoutBox& box, wxUniChar character);

// Told the part of a long edit done, in thousandths, every few paragraphs (it may let
// the windows paint: LoadProgressDisplay::update).
using Progress = std::function<void(int permille)>;

// Calls `visit` with each paragraph that ends at or after `start`, in text order, and its
// text as the search reads it (positions from the paragraph's start; an object that is
// not text reads as U+FFFC), telling `progress` every few paragraphs.
void forEachParagraphText(
    wxRichTextParagraphLayoutBox& box, long start,
    const std::function<void(wxRichTextParagraph&, const std::wstring&)>& visit,
    const Progress& progress = {});

// SearchRules::planReplaceAll over the buffer's text, a paragraph at a time.
SearchRules::ReplacePlan planReplaceAll(wxRichTextBuffer& buffer, const wxString& needle,
                                        bool caseSensitive, long replacementLength, long caret,
                                        const Progress& progress = {});

// Replaces the `length` characters at each of `positions` (any order, not overlapping,
// each within one paragraph) by `replacement`, in the text runs that hold them: the
// replacement takes the style of the run where its occurrence starts, and every other
// run keeps its own. One undo step named `name`, the caret left at `caretAfter`. False,
// with nothing changed, when an occurrence does not lie in text runs of one paragraph
// or the replacement holds a line end. `progress` hears 1000 just before the exchange of
// the paragraphs, the step that cannot be cut.
bool replaceInRuns(ZtRichTextCtrl& editor, const wxString& name, std::vector<long> positions,
                   long length, const wxString& replacement, long caretAfter,
                   const Progress& progress = {});

// Replaces, in a paragraph whose runs are still numbered as in the text (a copy of one, or
// one of the buffer before it is numbered anew), the `length` characters at each of
// `positions` (descending, so that every edit lies behind the ones still to come and their
// ranges stay valid): the replacement goes into the run where its occurrence starts and
// takes its style; a run it empties goes unless it is the paragraph's last. False when
// one does not lie in text runs (some may have been replaced by then).
bool replaceInParagraph(wxRichTextParagraph& paragraph, const std::vector<long>& positions,
                        long length, const wxString& replacement);

// The toolkit's CopyFragment of `range` into `fragment` (empty), and the toolkit's
// GetTextForRange: the same answers, with the paragraphs copied or read one at a time and
// `progress` told every few (either in one go held a long transcript's window for a
// tenth to a third of a second).
void copyFragment(wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range,
                  wxRichTextParagraphLayoutBox& fragment, const Progress& progress = {});
wxString textOf(const wxRichTextParagraphLayoutBox& box, const wxRichTextRange& range,
                const Progress& progress = {});

// Numbers the paragraphs of `box` from `node` on anew, and the box's own range, as
// UpdateRanges does when the paragraphs before `node` kept their lengths: a walk over the
// paragraphs from there on only.
void renumberFrom(wxRichTextParagraphLayoutBox& box,
                  wxRichTextObjectList::compatibility_iterator node);

// Takes every paragraph out and leaves one empty paragraph in the style of the first
// character, as deleting the whole text with the toolkit does. One undo step.
void deleteAll(ZtRichTextCtrl& editor, const wxString& name);

// A paste as the toolkit's paste makes it, in place of the selection (without one, at
// the caret): plain text gets new paragraphs in the style of the paragraph it lands in,
// pasted paragraphs keep theirs. Only the paragraphs the selection begins and ends in
// are edited (on copies, with the toolkit); the ones between go out whole and the pasted
// ones come in whole, so the cost follows what is pasted and deleted, not the text
// around it. One undo step; the caret goes behind the pasted text.
// `progress` is told between the steps (each a walk over what is pasted at most), so that
// the windows may paint in between; it hears 1000 just before the exchange of the
// paragraphs, the step that cannot be cut.
void pasteText(ZtRichTextCtrl& editor, const wxString& name, const wxString& text,
               const Progress& progress = {});
void pasteParagraphs(ZtRichTextCtrl& editor, const wxString& name, wxRichTextBuffer& pasted,
                     const Progress& progress = {});
// Deletes the selection, as the toolkit's deletion of it does, in the same way.
void deleteSelection(ZtRichTextCtrl& editor, const wxString& name);

}  // namespace BufferOperations
