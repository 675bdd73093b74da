#include "media/MediaAssoc.h"

#include "core/EnvironmentInfo.h"
#include "core/FileUtils.h"
#include "core/SafeFileReplace.h"
#include "core/SystemErrorText.h"
#include "core/TextConversionsUtf8.h"
#include "core/WholeFileRead.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <jansson.h>
#include <memory>
#include <string>
#include <wx/filename.h>
#include <wx/log.h>

const char* const MediaAssoc::KEY_TRANSCRIPT_PATH = "transcript";
const char* const MediaAssoc::KEY_MEDIA_PATH = "media";
const char* const MediaAssoc::KEY_MEDIA_POSITION = "position";

namespace {
struct JsonRelease {
  void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;
}  // namespace

MediaAssoc* MediaAssoc::getInstance() {
  static MediaAssoc* const instance = new MediaAssoc(
      wxFileName(EnvironmentInfo::getInstance()->getPreferenceDirectory().GetPath(),
                 "transcript-media.assoc")
          .GetFullPath());
  return instance;
}

MediaAssoc::MediaAssoc(const wxString& path) : filePath(path) {}

void MediaAssoc::addAssoc(const wxString& transcript, const wxString& media, long position) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->transcript == transcript) {
      entries.erase(it);
      break;
    }
  }
  entries.push_front(Entry{transcript, media, position});
  if (entries.size() > kMaxEntries) entries.pop_back();
  if (changeHook) changeHook();
}

MediaAssoc::Entry MediaAssoc::getEntry(const wxString& transcript) const {
  for (const Entry& entry : entries)
    if (entry.transcript == transcript) return entry;
  return Entry{wxString(), wxString(), -1};
}

bool MediaAssoc::save(wxString* failure) {
  // The user reads the system's own words, in the interface's language where the C
  // library has it; the log line keeps the step that failed.
  auto fail = [failure](int systemError) {
    if (failure) *failure = systemErrorText(systemError);
    return false;
  };
  if (unreadFileError != 0) return true;
  JsonPtr root(json_array());
  if (!root) return fail(ENOMEM);
  for (const Entry& entry : entries) {
    std::string transcript, media;
    if (!utf8_encode_strict(entry.transcript, transcript) ||
        !utf8_encode_strict(entry.media, media))
      continue;  // no path the program opened can hold such a character
    json_t* object = json_object();
    if (!object) return fail(ENOMEM);
    json_object_set_new(object, KEY_TRANSCRIPT_PATH,
                        json_stringn(transcript.data(), transcript.size()));
    json_object_set_new(object, KEY_MEDIA_PATH, json_stringn(media.data(), media.size()));
    json_object_set_new(object, KEY_MEDIA_POSITION, json_integer(entry.position));
    json_array_append_new(root.get(), object);
  }
  // Default layout: one line, ", " and ": " as separators, non-ASCII left as it is.
  char* text = json_dumps(root.get(), JSON_PRESERVE_ORDER);
  if (!text) return fail(ENOMEM);
  const std::string bytes(text);
  std::free(text);
  const wxCharBuffer name = filePath.fn_str();
  if (!name.data()) return fail(EILSEQ);  // the name has no form in this locale
  wxString error;
  int systemError = 0;
  if (keepOriginalBeforeSave && bytes != originalBytes) {
    // The file could not be read: its bytes go aside before this save replaces them, and
    // without that copy the file is left alone.
    std::string copy;
    if (!keepCopyAside(name.data(), originalBytes, copy, error, &systemError)) {
      wxLogMessage("MediaAssignments::save: Can't keep %s aside (%s); not written", filePath,
                   error);
      return fail(systemError);
    }
    wxLogMessage("MediaAssignments::save: the unreadable %s was kept as %s", filePath,
                 wxString(copy.c_str(), *wxConvFileName));
    keepOriginalBeforeSave = false;
    originalBytes.clear();
  }
  if (!replacePrivateFile(name.data(), bytes, error, systemError)) {
    wxLogMessage("MediaAssignments::save: Can't write %s: %s", filePath, error);
    return fail(systemError != 0 ? systemError : EIO);
  }
  return true;
}

bool MediaAssoc::load() {
  json_error_t error;
  const wxCharBuffer name = filePath.fn_str();
  WholeFileRead file;  // a name without a form in the file system's encoding: error 0
  if (name.data()) file = readWholeFile(name.data());
  if (file.outcome != WholeFileRead::READ && !file.fileMissing() && file.error != 0) {
    // Every link of a transcript to its recording is in it: a save would put this
    // session's list in its place, so it is not written at all.
    unreadFileError = file.error;
    wxLogMessage("MediaAssignments::load: Can't read %s (%s); it is left as it is", filePath,
                 systemErrorText(file.error));
  }
  const bool read = file.outcome == WholeFileRead::READ;
  std::string& bytes = file.bytes;
  JsonPtr root(read ? json_loadb(bytes.data(), bytes.size(), 0, &error) : nullptr);
  if (!root || !json_is_array(root.get())) {
    // A file that is there but not a list of ours would be replaced by the next save:
    // its content is kept aside first (see save()).
    if (read && !bytes.empty()) {
      originalBytes = std::move(bytes);
      keepOriginalBeforeSave = true;
    }
    wxLogMessage(root ? "MediaAssignments::load: Can't load assignment file! No root array!"
                      : "MediaAssignments::load: Can't load assignment file!");
    return false;
  }
  std::size_t index;
  json_t* element;
  json_array_foreach(root.get(), index, element) {
    if (!json_is_object(element)) continue;
    json_t* transcript = json_object_get(element, KEY_TRANSCRIPT_PATH);
    json_t* media = json_object_get(element, KEY_MEDIA_PATH);
    if (!json_is_string(transcript) || !json_is_string(media)) continue;
    wxString transcriptPath, mediaPath;
    if (!utf8_decode_strict(json_string_value(transcript), json_string_length(transcript),
                            transcriptPath) ||
        !utf8_decode_strict(json_string_value(media), json_string_length(media), mediaPath))
      continue;
    json_t* position = json_object_get(element, KEY_MEDIA_POSITION);
    entries.push_back(Entry{
        transcriptPath, mediaPath,
        json_is_integer(position) ? static_cast<long>(json_integer_value(position)) : 0L});
  }
  return true;
}
