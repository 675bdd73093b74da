/*
 * Turns autotext preset files into entries and entries into a JSON preset file. For reading,
 * readFile picks a reader by extension; each reader takes in the file's bytes, and entries are
 * gathered in a local vector that replaces the caller's only on success. For writing,
 * writeJsonFile builds the complete JSON in memory before it touches the disk. Failures come back
 * as false, with nothing shown or logged here.
 */
#include "editor/AutoTextPreset.h"

#include "core/FileUtils.h"
#include "core/PreferenceManager.h"
#include "core/TextConversionsUtf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jansson.h>
#include <memory>
#include <wx/filename.h>

namespace AutoTextPreset {

const char* const JSON_EXTENSION = "zSubstitutions";

namespace {

const char* const KEY_TEXT = "text";
const char* const KEY_MNEMONIC = "mnemonic";
const wxString TEXT_PREFIX = "AUTOTEXT_";

struct JsonRelease {
  void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;

// Appends to `bytes`, so callers pass an empty string. An empty file counts as read; it is refused
// later, for want of a JSON root or a first key.
bool readWholeFile(const wxString& path, std::string& bytes) {
  const wxCharBuffer name = path.fn_str();
  if (!name.data() || name.length() == 0) return false;
  std::FILE* file = std::fopen(name.data(), "rb");
  if (!file) return false;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and must
  // be asked before fclose.
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// The member as text when it is a string without NUL; jansson has already checked that
// it is UTF-8, the strict decoder makes sure the toolkit takes it as such.
bool stringMember(json_t* object, const char* key, wxString& value) {
  json_t* member = json_object_get(object, key);
  if (!json_is_string(member)) return false;
  const char* bytes = json_string_value(member);
  const std::size_t length = json_string_length(member);
  if (std::memchr(bytes, '\0', length)) return false;
  return utf8_decode_strict(bytes, length, value);
}

}  // namespace

Kind kindOf(const wxString& path) {
  // The last dot is sought in the whole path, folders included: "list.PRE" is Old, but
  // "/x.pre/list" gives "pre/list" and so Unknown.
  const size_t dot = path.rfind('.');
  if (dot == wxString::npos) return Kind::Unknown;
  const wxString extension = path.Mid(dot + 1).Lower();
  if (extension == "pre") return Kind::Old;
  if (extension == wxString(JSON_EXTENSION).Lower()) return Kind::Json;
  return Kind::Unknown;
}

wxString withJsonExtension(const wxString& path) {
  wxString extension;
  wxFileName::SplitPath(path, nullptr, nullptr, &extension);
  // Another extension is kept, not replaced: "list.pre" becomes "list.pre.zSubstitutions".
  if (extension == JSON_EXTENSION) return path;
  return path + "." + JSON_EXTENSION;
}

bool parseJson(const std::string& bytes, std::vector<AutoTextEntry>& entries) {
  json_error_t error;
  // NUL inside strings is let through the parser so that one such element is skipped
  // rather than the whole preset refused.
  JsonPtr root(json_loadb(bytes.data(), bytes.size(), JSON_ALLOW_NUL, &error));
  if (!root || !json_is_array(root.get())) return false;
  std::vector<AutoTextEntry> read;
  size_t index;
  json_t* element;
  json_array_foreach(root.get(), index, element) {
    if (!json_is_object(element)) continue;
    AutoTextEntry entry;
    if (!stringMember(element, KEY_TEXT, entry.text)) continue;
    // A bad abbreviation costs only itself; the element's text is still taken.
    if (!stringMember(element, KEY_MNEMONIC, entry.mnemonic)) entry.mnemonic.clear();
    read.push_back(std::move(entry));
  }
  // An empty array is a valid preset without rows, while [1, 2] yields nothing from two elements
  // and is refused. [{"text": "a"}, 5] gives one entry.
  if (read.empty() && json_array_size(root.get()) > 0) return false;
  entries = std::move(read);
  return true;
}

bool buildJson(const std::vector<AutoTextEntry>& entries, std::string& bytes) {
  JsonPtr root(json_array());
  if (!root) return false;
  for (const AutoTextEntry& entry : entries) {
    std::string text;
    if (!utf8_encode_strict(entry.text, text)) return false;
    json_t* object = json_object();
    if (!object) return false;
    json_object_set_new(object, KEY_TEXT, json_stringn(text.data(), text.size()));
    if (!entry.mnemonic.empty()) {
      std::string mnemonic;
      if (!utf8_encode_strict(entry.mnemonic, mnemonic)) {
        // The object isn't in the array yet, so releasing root wouldn't free it.
        // json_array_append_new below takes it over even when it fails, so that return needs no
        // release.
        json_decref(object);
        return false;
      }
      json_object_set_new(object, KEY_MNEMONIC, json_stringn(mnemonic.data(), mnemonic.size()));
    }
    if (json_array_append_new(root.get(), object) != 0) return false;
  }
  // Flags 0: one line, ", " and ": " between items, UTF-8 left unescaped, members in
  // insertion order.
  char* text = json_dumps(root.get(), 0);
  if (!text) return false;
  // Stopping at the terminator loses nothing, since jansson writes a NUL inside a string as an
  // escape. The dump is malloc memory, hence free.
  bytes.assign(text);
  std::free(text);
  return true;
}

bool readJsonFile(const wxString& path, std::vector<AutoTextEntry>& entries) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) return false;
  return parseJson(bytes, entries);
}

bool readOldFile(const wxString& path, std::vector<AutoTextEntry>& entries) {
  // The store's loader says nothing about failure: the file is first read here, so that
  // a missing or unreadable file is told apart.
  std::string bytes;
  if (!readWholeFile(path, bytes)) return false;
  PreferenceManager preset{wxFileName(path)};
  preset.Load();
  std::vector<AutoTextEntry> read;
  // Keys 0, 1 and 3 give two entries, as the walk ends at the gap. A key present with an empty
  // value still counts.
  for (int i = 0;; ++i) {
    const wxString key = PreferenceManager::createKey(TEXT_PREFIX, i);
    if (!preset.keyExists(key)) break;
    read.push_back(AutoTextEntry{preset.GetPref(key), wxString()});
  }
  // Unlike an empty JSON array, an old file without entries is a failure; this also catches a file
  // in which the loader found no keys.
  if (read.empty()) return false;
  entries = std::move(read);
  return true;
}

bool readFile(const wxString& path, std::vector<AutoTextEntry>& entries) {
  switch (kindOf(path)) {
    case Kind::Json:
      return readJsonFile(path, entries);
    case Kind::Old:
      return readOldFile(path, entries);
    case Kind::Unknown:
      break;
  }
  return false;
}

bool writeJsonFile(const wxString& path, const std::vector<AutoTextEntry>& entries,
                   wxString& error) {
  std::string bytes;
  if (!buildJson(entries, bytes)) {
    error = "a text has no UTF-8 form";
    return false;
  }
  const wxCharBuffer name = path.fn_str();
  if (!name.data() || name.length() == 0) {
    error = "the file name has no form in the file system's encoding";
    return false;
  }
  return replaceFileSafely(name.data(), bytes, error);
}

}  // namespace AutoTextPreset
