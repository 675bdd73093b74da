// TextPanel: the speakers in the text. Paragraphs are assigned to speakers by the names
// that begin them; Enter writes the next speaker's name; renaming or restyling a speaker
// rewrites or restyles the names in the text.
#include "editor/TextPanel.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/TextConversionsUtf8.h"
#include "editor/BufferRestyle.h"
#include "editor/PaintingSteps.h"
#include "editor/ParagraphHeads.h"
#include "editor/RenameSpeakerCommand.h"
#include "editor/SharedUndoHistory.h"
#include "editor/SpeakerParagraphs.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <algorithm>

namespace {

// Keeps the order of the speakers, because assign uses an index into the names as an index into
// the speakers. The pointers must not be null.
std::vector<std::string> namesOf(const std::vector<Speaker*>& speakers) {
  std::vector<std::string> names;
  names.reserve(speakers.size());
  for (const Speaker* speaker : speakers) names.push_back(speaker->getName());
  return names;
}

// How much of each paragraph's head tells whether it begins with one of the names.
size_t headBytesFor(const std::vector<std::string>& names) {
  // Counted in UTF-8 bytes, not characters: "Ann" and "Robert" give 7, and no names at all give 1.
  size_t longest = 0;
  for (const std::string& name : names) longest = std::max(longest, name.size());
  return longest + 1;
}

// Rebuilds the assignments from the text alone: all earlier ones are cleared, so a paragraph for
// which no name is matched ends up without a speaker. Notification stays off from the clearing to
// the last assignment, while the assignments are incomplete.
void assign(const std::vector<Speaker*>& speakers, const std::vector<std::string>& names,
            const std::string& text, const std::vector<NumberedParagraph>& paragraphs) {
  SpeakerManager* manager = SpeakerManager::getInstance();
  manager->disableNotification();
  manager->clearSpeakerAssignments();
  for (const auto& [paragraph, index] : matchSpeakerNames(text, paragraphs, names))
    manager->assignSpeaker(paragraph, speakers[index]);
  manager->enableNotification(true);
}

}  // namespace

void TextPanel::assignSpeakers() {
  const std::vector<Speaker*> speakers = SpeakerManager::getInstance()->getKnownSpeakers();
  const std::vector<std::string> names = namesOf(speakers);
  const ParagraphHeads heads = readParagraphHeads(GetBuffer(), headBytesFor(names), PaintingSteps::passedInActive);
  assign(speakers, names, heads.text, heads.paragraphs);
}

// Works on text the caller already has, numbering its paragraphs itself instead of reading the
// heads from the buffer.
void TextPanel::assignSpeakers(const std::string& text) {
  const std::vector<Speaker*> speakers = SpeakerManager::getInstance()->getKnownSpeakers();
  assign(speakers, namesOf(speakers), text, numberParagraphs(text));
}

// Returns null when the preference is off, when the caret is in no paragraph or when there is no
// speaker to write. The assignments are refreshed first because the choice depends on who speaks
// in the paragraph before the caret.
Speaker* TextPanel::insertSpeaker() {
  if (!mainPrefs || !mainPrefs->GetPrefBool("SPEAKERCHANGE")) return nullptr;
  assignSpeakers();
  wxRichTextParagraph* caretParagraph =
      GetFocusObject()->GetParagraphAtPosition(GetCaretPosition(), true);
  if (!caretParagraph) return nullptr;

  // Speakers' paragraph numbers leave out empty paragraphs. A range includes the paragraph's end
  // mark, so an empty one starts and ends at the same position and is not counted. With three
  // paragraphs above the caret, one of them empty, before is 2: the speaker of paragraph 2 is
  // looked up and the next speaker gets paragraph 3.
  int before = 0;
  for (wxRichTextObjectList::compatibility_iterator node = GetFocusObject()->GetChildren().GetFirst();
       node && node->GetData() != caretParagraph; node = node->GetNext()) {
    const wxRichTextRange range = node->GetData()->GetRange();
    if (wxDynamicCast(node->GetData(), wxRichTextParagraph) && range.GetEnd() > range.GetStart())
      ++before;
  }

  SpeakerManager* manager = SpeakerManager::getInstance();
  BeginBatchUndo("Insert changed speaker");
  Speaker* speaker = manager->getSpeaker(before);
  if (speaker) {
    speaker = manager->next(speaker);
  } else {
    // Nobody speaks before the caret, as at the top of the text, so the first known speaker
    // begins.
    const std::vector<Speaker*> known = manager->getKnownSpeakers();
    speaker = known.empty() ? nullptr : known.front();
  }
  if (speaker) {
    addText(wxString::FromUTF8(speaker->getName().c_str()), speaker->getFont(),
            speaker->getFontClr(), false, true);
    // assignSpeakers ran before this name was in the text, so the new paragraph has to be entered
    // by hand.
    manager->assignSpeaker(before + 1, speaker);
  }
  EndBatchUndo();
  return speaker;
}

void TextPanel::notify(SpeakerEvent event) {
  switch (event.code) {
    case SPEAKER_RENAMING:
      // The old name is kept here because by SPEAKER_RENAMED the speaker already carries the new
      // one, while the text still shows the old.
      if (event.speaker) heldOldName = event.speaker->getName();
      break;
    case SPEAKER_RENAMED:
      // With the editor's undo suppressed the rename step rewrites the names itself and
      // assigns the speakers once it is done.
      if (!GetBuffer().SuppressingUndo()) {
        // The rewrite must come before assignSpeakers: it finds its paragraphs through the
        // assignments made under the old name, and matching the text against the new name first
        // would lose them.
        if (event.speaker) rewriteSpeakerNames(event.speaker, heldOldName, event.speaker->getName());
        assignSpeakers();
      }
      heldOldName.clear();
      Refresh(true);
      break;
    case SPEAKER_COLOUR_SET:
      Refresh(true);
      break;
    case SPEAKER_FONT_SET:
      if (event.speaker) restyleSpeakerNames(event.speaker);
      break;
    default:
      break;
  }
}

// A speaker without paragraphs costs no read of the buffer.
std::vector<long> TextPanel::speakerNamePositions(Speaker* speaker, const std::string& name) {
  if (SpeakerManager::getInstance()->getParagraphsForSpeaker(speaker).empty()) return {};
  return speakerNamePositions(speaker, name, readParagraphHeads(GetBuffer(), name.size(), PaintingSteps::passedInActive));
}

// The heads are read long enough for the known names and for the given name, which may be longer
// than any of them. The assignment has to come first, since the search for names looks only at the
// paragraphs assigned to the speaker.
std::vector<long> TextPanel::assignSpeakersAndFindNames(Speaker* speaker, const std::string& name) {
  const std::vector<Speaker*> speakers = SpeakerManager::getInstance()->getKnownSpeakers();
  const std::vector<std::string> names = namesOf(speakers);
  // One read of the heads serves both.
  const ParagraphHeads heads =
      readParagraphHeads(GetBuffer(), std::max(headBytesFor(names), name.size()),
                         PaintingSteps::passedInActive);
  assign(speakers, names, heads.text, heads.paragraphs);
  return speakerNamePositions(speaker, name, heads);
}

std::vector<long> TextPanel::speakerNamePositions(Speaker* speaker, const std::string& name,
                                                  const ParagraphHeads& heads) {
  std::vector<long> positions;
  const std::list<int> numbers = SpeakerManager::getInstance()->getParagraphsForSpeaker(speaker);
  if (numbers.empty()) return positions;
  for (const auto& paragraph : paragraphsBeginningWith(heads.text, heads.paragraphs, numbers, name))
    positions.push_back(paragraph.charStart);
  return positions;
}

// The positions must be ascending, because the caret's shift is found by binary search, and each
// must hold an old name of the same length, counted in characters.
void TextPanel::replaceNamesAt(const std::vector<long>& positions, long length,
                               const wxString& name) {
  if (positions.empty()) return;
  // Straight in the runs, in one walk (BufferRestyle): the toolkit's Remove and WriteText
  // per name renumber the whole text each, minutes over a long transcript.
  const long caret = GetCaretPosition();
  std::vector<wxRichTextParagraph*> paragraphs;
  const wxRichTextRange changed =
      BufferRestyle::replaceAt(GetBuffer(), positions, length, name, &paragraphs);
  // Nothing was replaced, so the selection, the caret and the modified state stay as they are.
  if (changed == wxRICHTEXT_NONE) return;
  ++paragraphEdits;
  // The caret stays at its character.
  const long moved = static_cast<long>(std::lower_bound(positions.begin(), positions.end(), caret) -
                                       positions.begin());
  SelectNone();
  // Each name that starts before the caret shifts it by the difference in length. With names at 0,
  // 20 and 40 growing from 3 to 5 characters, a caret at 30 has two before it and goes to 34. A
  // caret inside a shrinking first name could fall below the start, hence the limit of -1.
  SetCaretPosition(std::max(-1L, caret + moved * (static_cast<long>(name.length()) - length)));
  GetBuffer().Modify(true);
  layOutRestyledParagraphs(paragraphs, changed);
  parTimeRecalc = true;
}

int TextPanel::rewriteSpeakerNames(Speaker* speaker, const std::string& oldName,
                                   const std::string& newName) {
  const std::vector<long> positions = speakerNamePositions(speaker, oldName);
  // The length is in characters, as the positions are. The byte count would be too long for a name
  // with accented letters and would take text behind it as well.
  replaceNamesAt(positions, static_cast<long>(utf8_strlen(oldName)),
                 wxString::FromUTF8(newName.c_str()));
  return static_cast<int>(positions.size());
}

// A null speaker or an unchanged name submits nothing and returns false. The name is not set here:
// the step receives both the old and the new one.
bool TextPanel::renameSpeaker(Speaker* speaker, const std::string& newName) {
  if (!speaker || speaker->getName() == newName) return false;
  return SharedUndoHistory::getInstance().submit(
      new RenameSpeakerCommand(this, speaker, speaker->getName(), newName));
}

void TextPanel::restyleSpeakerNames(Speaker* speaker) {
  SpeakerManager* manager = SpeakerManager::getInstance();
  const std::list<int> numbers = manager->getParagraphsForSpeaker(speaker);
  if (numbers.empty()) return;

  wxFont font = speaker->getFont();
  if (!font.IsOk()) return;
  // Only face and size are replaced, so the speaker's weight and slant remain. font is a copy, and
  // changing it leaves the speaker's own font alone.
  if (staticWidthMode && Fonts::STANDARD_MONO_FONT.IsOk()) {
    font.SetFaceName(Fonts::STANDARD_MONO_FONT.GetFaceName());
    font.SetPointSize(Fonts::STANDARD_MONO_FONT.GetPointSize());
  }
  // Added after the fixed-width choice, so the offset applies to either font.
  font.SetPointSize(font.GetPointSize() + fontSizeOffset);
  wxRichTextAttr style;
  style.SetFont(font);
  style.SetTextColour(speaker->getFontClr());

  const bool wholeParagraph = mainPrefs && mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA");
  const std::string name = speaker->getName();
  const long nameLength = static_cast<long>(utf8_strlen(name));
  const long textEnd = GetLastPosition();
  const ParagraphHeads heads = readParagraphHeads(GetBuffer(), name.size(), PaintingSteps::passedInActive);
  // With the editor's undo suppressed (the speaker font step keeps what it replaces) the
  // runs are styled in the buffer directly and laid out once: a layout per run takes
  // seconds over a long transcript.
  const bool direct = GetBuffer().SuppressingUndo();
  std::vector<wxRichTextRange> ranges;
  for (const auto& paragraph : paragraphsBeginningWith(heads.text, heads.paragraphs, numbers, name)) {
    long end = paragraph.charStart + nameLength;
    // end is exclusive, and the extra 1 takes in the paragraph's end mark: a paragraph at 10 with
    // 20 characters gives 31, unless the text ends sooner.
    if (wholeParagraph) end = std::min(paragraph.charStart + paragraph.charLength + 1, textEnd);
    if (end <= paragraph.charStart) continue;
    if (!direct) {
      SetStyle(paragraph.charStart, end, style);
      continue;
    }
    // The control's SetStyle above takes an exclusive end, while a buffer range includes its last
    // position, hence end - 1.
    ranges.emplace_back(paragraph.charStart, end - 1);
  }
  // In one walk over the paragraphs: the buffer's SetStyle per name looks its paragraph up
  // from the start of the text.
  std::vector<wxRichTextParagraph*> paragraphs;
  // ranges is empty here when the control has already styled the names one by one in the loop.
  const wxRichTextRange changed = BufferRestyle::styleRanges(GetBuffer(), ranges, style, &paragraphs);
  if (changed != wxRICHTEXT_NONE) {
    GetBuffer().Modify(true);
    layOutRestyledParagraphs(paragraphs, changed);
  }
  Refresh(true);
}
