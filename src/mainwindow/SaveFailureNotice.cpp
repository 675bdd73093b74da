/*
 * Builds the message from language texts: the template for the key is looked up, its "%error%" is
 * filled, and the path is added last, so a path that happens to contain a placeholder stays
 * unchanged. The overload with a watch falls back to the plain one when no handler refused the
 * content.
 */
#include "mainwindow/SaveFailureNotice.h"

#include "core/SystemErrorText.h"
#include "documents/SafeFileSave.h"
#include "mainwindow/UiText.h"

namespace {
// The key itself while no texts are loaded.
wxString textOf(const wxString& key) {
  const wxString text = uiText(key);
  return text.empty() ? key : text;
}
}  // namespace

wxString saveFailureNotice(const wxString& key, const wxString& path, int systemError) {
  wxString notice = textOf(key);
  notice.Replace("%error%",
                 systemError != 0 ? systemErrorText(systemError) : textOf("ERROR_SAVE_CONTENT"));
  return notice + "\n" + path;
}

wxString saveFailureNotice(const wxString& key, const wxString& path,
                           const SafeFileSave::FailureWatch& failure) {
  if (failure.refusalKey().empty()) return saveFailureNotice(key, path, failure.systemError());
  wxString reason = textOf(wxString::FromUTF8(failure.refusalKey().c_str()));
  // The reason is completed before it goes into the notice. The character is shown as at least
  // four hexadecimal digits, so 7 reads "U+0007".
  reason.Replace("%char%", wxString::Format("U+%04X", failure.refusedCharacter()));
  wxString notice = textOf(key);
  notice.Replace("%error%", reason);
  return notice + "\n" + path;
}
