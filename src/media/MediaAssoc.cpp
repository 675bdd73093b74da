#include "media/MediaAssoc.h"

#include "core/EnvironmentInfo.h"
#include "core/FileUtils.h"

#include <cstdlib>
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

std::string toUtf8(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}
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
}

MediaAssoc::Entry MediaAssoc::getEntry(const wxString& transcript) const {
  for (const Entry& entry : entries)
    if (entry.transcript == transcript) return entry;
  return Entry{wxString(), wxString(), -1};
}

bool MediaAssoc::save() const {
  JsonPtr root(json_array());
  if (!root) return false;
  for (const Entry& entry : entries) {
    const std::string transcript = toUtf8(entry.transcript);
    const std::string media = toUtf8(entry.media);
    json_t* object = json_object();
    if (!object) return false;
    json_object_set_new(object, KEY_TRANSCRIPT_PATH,
                        json_stringn(transcript.data(), transcript.size()));
    json_object_set_new(object, KEY_MEDIA_PATH, json_stringn(media.data(), media.size()));
    json_object_set_new(object, KEY_MEDIA_POSITION, json_integer(entry.position));
    json_array_append_new(root.get(), object);
  }
  // Default layout: one line, ", " and ": " as separators, non-ASCII left as it is.
  char* text = json_dumps(root.get(), JSON_PRESERVE_ORDER);
  if (!text) return false;
  const std::string bytes(text);
  std::free(text);
  const wxCharBuffer name = filePath.fn_str();
  wxString error;
  if (!name.data() || !replaceFileSafely(name.data(), bytes, error)) {
    wxLogMessage("MediaAssignments::save: Can't write %s", filePath);
    return false;
  }
  return true;
}

bool MediaAssoc::load() {
  json_error_t error;
  const wxCharBuffer name = filePath.fn_str();
  JsonPtr root(name.data() ? json_load_file(name.data(), 0, &error) : nullptr);
  if (!root) {
    wxLogMessage("MediaAssignments::load: Can't load assignment file!");
    return false;
  }
  if (!json_is_array(root.get())) {
    wxLogMessage("MediaAssignments::load: Can't load assignment file! No root array!");
    return false;
  }
  std::size_t index;
  json_t* element;
  json_array_foreach(root.get(), index, element) {
    if (!json_is_object(element)) continue;
    json_t* transcript = json_object_get(element, KEY_TRANSCRIPT_PATH);
    json_t* media = json_object_get(element, KEY_MEDIA_PATH);
    if (!json_is_string(transcript) || !json_is_string(media)) continue;
    json_t* position = json_object_get(element, KEY_MEDIA_POSITION);
    entries.push_back(Entry{
        wxString::FromUTF8(json_string_value(transcript), json_string_length(transcript)),
        wxString::FromUTF8(json_string_value(media), json_string_length(media)),
        json_is_integer(position) ? static_cast<long>(json_integer_value(position)) : 0L});
  }
  return true;
}
