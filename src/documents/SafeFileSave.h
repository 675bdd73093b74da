// The one way transcript files reach the disk: the content goes to a new temporary
// file beside the target, every write and the close are checked, the data is flushed
// to the device, and only then is the temporary file renamed over the target. Any
// failure removes the temporary file, leaves an existing target untouched and returns
// false. The file handlers route their save-by-name through it, so every caller of the
// toolkit's save (the editor's save, the autosave) gets the same guarantee. The work is
// core's replaceFileWith: a symbolic link is written through to its target, temporary
// files are named ".<name>.zt-save.<pid>.XXXXXX", those left by interrupted saves of
// earlier runs are removed at the next save into the folder, and the umask is never
// touched.
#pragma once

#include <functional>
#include <string>
#include <wx/stream.h>
#include <wx/string.h>

namespace SafeFileSave {

// Runs produce on a stream to the temporary file; the target is replaced only when
// produce returned true and the stream, the flush and the close all succeeded.
bool write(const wxString& target, const std::function<bool(wxOutputStream&)>& produce);

// The same for a copy the program keeps for itself (the autosave copies): the file is
// private to the user (0600) whatever its bits were.
bool writePrivate(const wxString& target, const std::function<bool(wxOutputStream&)>& produce);

// Collects, while it lives, why a write made through this file on the same thread failed:
// the toolkit's save by name answers only yes or no, and the user is to learn the cause.
// Watches may nest; a failure is told to the innermost one. User-interface thread.
class FailureWatch {
 public:
  FailureWatch();
  ~FailureWatch();
  FailureWatch(const FailureWatch&) = delete;
  FailureWatch& operator=(const FailureWatch&) = delete;

  // The errno of the failed step of the last failed write; 0 when no write failed, or
  // when the failure was no error of the system's (the content could not be produced).
  int systemError() const { return error; }

  // Why a handler refused to write the content, when it did: the key of the text that
  // says what the format cannot carry, and the character concerned (0: none). Empty key
  // when no handler refused.
  const std::string& refusalKey() const { return refusal; }
  wxUint32 refusedCharacter() const { return character; }

  // Called by a failing write.
  static void noteFailure(int systemError);
  // Called by a handler that will not write content which would read back otherwise.
  static void noteRefusal(const std::string& key, wxUint32 character = 0);

 private:
  FailureWatch* outer;
  int error = 0;
  std::string refusal;
  wxUint32 character = 0;
};

}  // namespace SafeFileSave
