#include "editor/SpeakerFontCommand.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/BufferRestyle.h"
#include "editor/PaintingSteps.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <algorithm>
#include <climits>
#include <set>
#include <wx/richtext/richtextbuffer.h>

namespace {

const char* const APPLY_FONT_TO_PARA = "APPLY_FONT_TO_PARA";

bool applyToParaNow() { return mainPrefs && mainPrefs->GetPrefBool(APPLY_FONT_TO_PARA); }

// Adds `delta` points to every font size stored in the object and below it.
void shiftFontSizes(wxRichTextObject* object, int delta) {
  wxRichTextAttr& attr = object->GetAttributes();
  if (attr.HasFontSize()) attr.SetFontSize(attr.GetFontSize() + delta);
  if (auto* composite = wxDynamicCast(object, wxRichTextCompositeObject)) {
    for (wxRichTextObject* child : composite->GetChildren()) shiftFontSizes(child, delta);
  }
}

}  // namespace

const char* const SpeakerFontCommand::STEP_NAME = "Set Speaker-Font";

SpeakerFontCommand::SpeakerFontCommand(TextPanel* panel, Speaker* speaker, const wxFont& font,
                                       const wxColour& fontClr, bool applyToPara)
    : SpeakerFontCommand(panel, std::vector<Change>{Change{speaker, font, fontClr}},
                         applyToPara) {}

SpeakerFontCommand::SpeakerFontCommand(TextPanel* panel, std::vector<Change> changes,
                                       bool applyToPara)
    : wxCommand(true, STEP_NAME),
      panel(panel),
      oldApplyToPara(applyToParaNow()),
      newApplyToPara(applyToPara) {
  for (Change& change : changes) {
    Entry entry{change.speaker, wxFont(), wxColour(), change.font, change.fontClr};
    if (change.speaker) {
      entry.oldFont = change.speaker->getFont();
      entry.oldFontClr = change.speaker->getFontClr();
    }
    entries.push_back(entry);
  }
  SpeakerManager::getInstance()->enregisterObserver(this);
}

SpeakerFontCommand::~SpeakerFontCommand() {
  SpeakerManager::getInstance()->deregisterObserver(this);
}

bool SpeakerFontCommand::submit(TextPanel* panel, Speaker* speaker, const wxFont& font,
                                const wxColour& fontClr, bool applyToPara) {
  return SharedUndoHistory::getInstance().submit(
      new SpeakerFontCommand(panel, speaker, font, fontClr, applyToPara));
}

bool SpeakerFontCommand::submit(TextPanel* panel, std::vector<Change> changes,
                                bool applyToPara) {
  return SharedUndoHistory::getInstance().submit(
      new SpeakerFontCommand(panel, std::move(changes), applyToPara));
}

TextPanel* SpeakerFontCommand::livePanel() const {
  return static_cast<TextPanel*>(panel.get());
}

std::vector<Speaker*> SpeakerFontCommand::getSpeakers() const {
  std::vector<Speaker*> speakers;
  for (const Entry& entry : entries) speakers.push_back(entry.speaker);
  return speakers;
}

bool SpeakerFontCommand::Do() {
  // Each step takes a few hundredths of a second on a long transcript.
  PaintingSteps steps(livePanel());
  takeSnapshot(steps);
  steps.paintNow();
  setValues(true, steps);
  return true;
}

bool SpeakerFontCommand::Undo() {
  PaintingSteps steps(livePanel());
  setValues(false, steps);
  steps.paintNow();
  restoreSnapshot();
  return true;
}

void SpeakerFontCommand::setValues(bool forward, PaintingSteps& steps) {
  TextPanel* editor = livePanel();
  // The restyle the speakers' events cause is this command's business, not a step of
  // the editor's own.
  if (editor) editor->GetBuffer().BeginSuppressUndo();
  const bool applyToPara = forward ? newApplyToPara : oldApplyToPara;
  if (mainPrefs && mainPrefs->GetPrefBool(APPLY_FONT_TO_PARA) != applyToPara)
    mainPrefs->ChangePref(APPLY_FONT_TO_PARA, applyToPara);
  // Each speaker's restyle is a step of its own.
  bool first = true;
  const auto set = [&](Speaker* speaker, const wxFont& font, const wxColour& colour) {
    if (!speaker) return;
    if (!first) steps.paintNow();
    first = false;
    speaker->setFont(font, colour);
  };
  if (forward) {
    for (const Entry& entry : entries) set(entry.speaker, entry.newFont, entry.newFontClr);
  } else {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      set(it->speaker, it->oldFont, it->oldFontClr);
  }
  if (editor) editor->GetBuffer().EndSuppressUndo();
}

void SpeakerFontCommand::takeSnapshot(PaintingSteps& steps) {
  snapshot.clear();
  TextPanel* editor = livePanel();
  if (!editor) return;
  snapshotOffset = editor->getFontSizeOffset();
  // The panel restyles exactly the assigned paragraphs that begin with the name.
  std::set<long> starts;
  for (const Entry& entry : entries) {
    if (!entry.speaker) continue;
    for (long start : editor->speakerNamePositions(entry.speaker, entry.speaker->getName()))
      starts.insert(start);
    steps.paintNow();
  }
  const std::vector<long> positions(starts.begin(), starts.end());
  const std::vector<wxRichTextParagraph*> paragraphs =
      BufferRestyle::paragraphsAt(editor->GetBuffer(), positions);
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    wxRichTextParagraph* paragraph = paragraphs[i];
    if (i % 64 == 63) steps.passed(i, paragraphs.size());
    if (!paragraph) continue;
    if (!snapshot.empty() && snapshot.back()->GetRange() == paragraph->GetRange()) continue;
    snapshot.emplace_back(new wxRichTextParagraph(*paragraph));
  }
}

void SpeakerFontCommand::restoreSnapshot() {
  TextPanel* editor = livePanel();
  if (!editor || snapshot.empty()) return;
  wxRichTextBuffer& buffer = editor->GetBuffer();
  const int delta = editor->getFontSizeOffset() - snapshotOffset;
  long first = LONG_MAX;
  long last = -1;
  std::vector<long> starts;
  std::vector<wxRichTextParagraph*> restored;
  starts.reserve(snapshot.size());
  for (const auto& copy : snapshot) starts.push_back(copy->GetRange().GetStart());
  const std::vector<wxRichTextParagraph*> paragraphs = BufferRestyle::paragraphsAt(buffer, starts);
  for (size_t i = 0; i < snapshot.size(); ++i) {
    const auto& copy = snapshot[i];
    const wxRichTextRange range = copy->GetRange();
    wxRichTextParagraph* existing = paragraphs[i];
    // The history is last in, first out, so the text is as the snapshot saw it; should
    // it not be (a document replaced behind the history's back), leave it alone.
    if (!existing || existing->GetRange() != range ||
        existing->GetTextForRange(range) != copy->GetTextForRange(range))
      continue;
    // The paragraph object stays and gets the copy's content: it keeps its laid-out
    // lines, without which the toolkit lays out every such paragraph at once, visible or
    // not.
    existing->DeleteChildren();
    for (wxRichTextObject* child : copy->GetChildren()) existing->AppendChild(child->Clone());
    existing->SetAttributes(copy->GetAttributes());
    existing->SetProperties(copy->GetProperties());
    if (delta != 0) shiftFontSizes(existing, delta);
    restored.push_back(existing);
    first = std::min(first, range.GetStart());
    last = std::max(last, range.GetEnd());
  }
  if (last < 0) return;
  buffer.Modify(true);
  editor->layOutRestyledParagraphs(restored, wxRichTextRange(first, last));
}

void SpeakerFontCommand::notify(SpeakerEvent event) {
  // Clearing destroys the records; a removed speaker's record stays valid.
  if (event.code != SPEAKERS_CLEARED) return;
  for (Entry& entry : entries) entry.speaker = nullptr;
}
