/*
 * Swaps one name for another in the transcript and in the speaker record as one undo step. Do and
 * Undo share apply, which looks up the names on the first run and afterwards works from the stored
 * positions. As an observer of the speaker manager, the command learns when its speaker goes and
 * drops the pointer.
 */
#include "editor/RenameSpeakerCommand.h"

#include "core/TextConversionsUtf8.h"
#include "editor/PaintingSteps.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

RenameSpeakerCommand::RenameSpeakerCommand(TextPanel* panel, Speaker* speaker,
                                           std::string oldName, std::string newName)
    : wxCommand(true, "RENAME_SPEAKER"),
      panel(panel),
      speaker(speaker),
      oldName(std::move(oldName)),
      newName(std::move(newName)) {
  SpeakerManager::getInstance()->enregisterObserver(this);
}

RenameSpeakerCommand::~RenameSpeakerCommand() {
  SpeakerManager::getInstance()->deregisterObserver(this);
}

bool RenameSpeakerCommand::Do() {
  apply(true);
  return true;
}

bool RenameSpeakerCommand::Undo() {
  apply(false);
  return true;
}

void RenameSpeakerCommand::apply(bool forward) {
  // Each step takes a few hundredths of a second on a long transcript.
  PaintingSteps steps(panel);
  // Redo needs no new search: the text is then back as it was before the first Do, so the
  // positions still hold.
  if (!runBefore && speaker) {
    positions = panel->assignSpeakersAndFindNames(speaker, oldName);
    steps.paintNow();
  }
  runBefore = true;

  const long oldLength = static_cast<long>(utf8_strlen(oldName));
  const long newLength = static_cast<long>(utf8_strlen(newName));
  // For example, with names at 0, 50 and 100, going from a 2-character to a 4-character name
  // leaves them at 0, 52 and 104, and Undo looks there.
  std::vector<long> at = positions;
  if (!forward) {
    // Where the names stand after Do: each earlier replacement moved the later ones.
    for (size_t i = 0; i < at.size(); ++i) at[i] += static_cast<long>(i) * (newLength - oldLength);
  }

  wxRichTextBuffer& buffer = panel->GetBuffer();
  buffer.BeginSuppressUndo();
  panel->replaceNamesAt(at, forward ? oldLength : newLength,
                        wxString::FromUTF8((forward ? newName : oldName).c_str()));
  if (speaker) speaker->setName(forward ? newName : oldName);
  buffer.EndSuppressUndo();
  steps.paintNow();
  panel->assignSpeakers();
  panel->Refresh(true);
}

void RenameSpeakerCommand::notify(SpeakerEvent event) {
  if (event.code == SPEAKER_REMOVED && event.speaker == speaker) speaker = nullptr;
  if (event.code == SPEAKERS_CLEARED) speaker = nullptr;
}
