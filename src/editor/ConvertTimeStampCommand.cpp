/*
 * Do and Undo share one routine, convert, and differ only in which format they pass as the old
 * one. It sets the preferences first, has each living editor rewrite its stamps, restores the
 * offset preference and finally calls the process-wide focus hook.
 */
#include "editor/ConvertTimeStampCommand.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/ZtRichTextCtrl.h"

namespace {
std::function<void()>& focusBackHook() {
  // Built at first use, so a hook can be set before any command exists.
  static std::function<void()> hook;
  return hook;
}
}  // namespace

ConvertTimeStampCommand::ConvertTimeStampCommand(const wxString& oldFormat,
                                                 const wxString& newFormat)
    : wxCommand(true, "CONVERT_TIME_STAMP"), oldFormat(oldFormat), newFormat(newFormat) {}

void ConvertTimeStampCommand::addEditor(ZtRichTextCtrl* editor) {
  if (editor) editors.emplace_back(editor);
}

void ConvertTimeStampCommand::setFocusBackHook(std::function<void()> hook) {
  focusBackHook() = std::move(hook);
}

void ConvertTimeStampCommand::giveFocusBack() {
  if (focusBackHook()) focusBackHook()();
}

bool ConvertTimeStampCommand::Do() {
  convert(oldFormat, newFormat);
  return true;
}

bool ConvertTimeStampCommand::Undo() {
  convert(newFormat, oldFormat);
  return true;
}

void ConvertTimeStampCommand::convert(const wxString& from, const wxString& to) {
  // Editors render stamps with the settings as they are: with the offset off, each new
  // stamp shows exactly the time the old one showed.
  bool offsetOn = false;
  if (mainPrefs) {
    offsetOn = mainPrefs->GetPrefBool("OFFSET");
    mainPrefs->ChangePref("OFFSET", false);
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", to);
  }
  for (const wxWeakRef<ZtRichTextCtrl>& editor : editors)
    if (editor) editor->convertTimeStamps(from, 0);
  // Puts back the value read before the offset was switched off; TIMESTAMP_FORMAT stays at the new
  // form.
  if (mainPrefs) mainPrefs->ChangePref("OFFSET", offsetOn);
  giveFocusBack();
}
