/*
 * Carries a changed time offset into the settings and into the stamps already written, and back
 * again. Do and Undo both end in refresh and differ just in which of the two stored offsets is
 * left and which is entered. Editors have to be added before the command is submitted, because
 * submitting runs Do.
 */
#include "editor/RefreshTimestampOffsetCommand.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/ConvertTimeStampCommand.h"
#include "editor/TimeOffsetView.h"
#include "editor/ZtRichTextCtrl.h"

RefreshTimestampOffsetCommand::RefreshTimestampOffsetCommand(bool oldOn, long oldTime,
                                                             bool oldNegative, bool newOn,
                                                             long newTime, bool newNegative,
                                                             TimeOffsetView* page)
    : wxCommand(true, "REFRESH_OFFSET"), page(page), oldOffset{oldOn, oldTime, oldNegative},
      newOffset{newOn, newTime, newNegative} {}

void RefreshTimestampOffsetCommand::addEditor(ZtRichTextCtrl* editor) {
  if (editor) editors.emplace_back(editor);
}

bool RefreshTimestampOffsetCommand::Do() {
  refresh(oldOffset, newOffset);
  return true;
}

bool RefreshTimestampOffsetCommand::Undo() {
  refresh(newOffset, oldOffset);
  return true;
}

void RefreshTimestampOffsetCommand::refresh(const Offset& from, const Offset& to) {
  // The settings first: the editors write each stamp with the offset in force.
  if (page) {
    page->setOffset(to.on, to.time, to.negative);
  } else if (mainPrefs) {
    mainPrefs->ChangePref("OFFSET_NEG", to.negative);
    mainPrefs->ChangePref("OFFSET", to.on);
    mainPrefs->ChangePref("OFFSET_TIME", to.time);
  }
  // The editors get just the offset being left, since the one entered is already in force. With a
  // time of 500 before and 800 after, Do passes 500 here and Undo passes 800.
  for (const wxWeakRef<ZtRichTextCtrl>& editor : editors)
    if (editor) editor->refreshOffset(from.on, from.time, from.negative, 0);
  ConvertTimeStampCommand::giveFocusBack();
}
