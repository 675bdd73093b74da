// Which media file was last used with which transcript, and at which position: a list of
// associations, the most recent first, at most 500, kept in "transcript-media.assoc" in
// the user preference folder as a JSON array of {"transcript", "media", "position"}.
// A process-wide instance that is never destroyed; the main window loads it once while
// it is built, adds to it on choosing media and on saving, and has it written soon after
// each change and at shutdown.
// Used on the user-interface thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <wx/string.h>

class MediaAssoc {
 public:
  struct Entry {
    wxString transcript;  // compared exactly, case-sensitively
    wxString media;
    long position = -1;  // ms
  };

  static const char* const KEY_TRANSCRIPT_PATH;  // "transcript"
  static const char* const KEY_MEDIA_PATH;       // "media"
  static const char* const KEY_MEDIA_POSITION;   // "position"
  static constexpr std::size_t kMaxEntries = 500;

  // The instance on "transcript-media.assoc" in the user preference folder (named after
  // the application, so the application name must be set before the first call). It reads
  // nothing until load().
  static MediaAssoc* getInstance();

  // A list kept in the given file (tests hand in a scratch folder).
  explicit MediaAssoc(const wxString& filePath);
  virtual ~MediaAssoc() = default;

  // Puts the association at the front, replacing an older one of the same transcript;
  // the oldest entry goes when the list would grow past 500.
  void addAssoc(const wxString& transcript, const wxString& media, long position);
  // Called after every addAssoc; empty: none.
  void setChangeHook(std::function<void()> hook) { changeHook = std::move(hook); }
  // The most recent association of the transcript, or ("", "", -1).
  Entry getEntry(const wxString& transcript) const;
  // Writes the whole list beside the file and renames it over the file, so a failed or
  // interrupted write keeps the old list. False (and a log line) when it failed. When the
  // last load read the file but could not use it, its bytes are first kept aside as
  // "transcript-media.assoc.bak-<date>" (logged), and nothing is written without that copy.
  // After a load that could not read the file at all (loadError), nothing is written for
  // the rest of the session and true is returned: the file is left alone on purpose.
  // The reason of a failure goes to `error` when given.
  bool save(wxString* error = nullptr);
  // Appends the file's entries after those in the list, in the file's order; false when
  // the file is missing, unreadable, not JSON or not an array.
  bool load();
  // The system's error (errno) of the load that found the file but could not read it; 0
  // when it was read or is missing.
  int loadError() const { return unreadFileError; }

  const std::deque<Entry>& getEntries() const { return entries; }
  const wxString& getFilePath() const { return filePath; }

 private:
  std::deque<Entry> entries;
  wxString filePath;
  // The errno of a load that found the file but could not read it: save leaves it alone.
  int unreadFileError = 0;
  std::function<void()> changeHook;
  // The bytes of a file that load() could not use, until a save has kept them aside.
  bool keepOriginalBeforeSave = false;
  std::string originalBytes;
};
