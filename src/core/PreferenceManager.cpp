#include "core/PreferenceManager.h"

#include "core/FileUtils.h"
#include "core/SafeFileReplace.h"
#include "core/TextConversionsUtf8.h"
#include "core/WholeFileRead.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include <wx/log.h>
#include <wx/strconv.h>

namespace {

// Reading rule shared by the integer getters: leading white space, an optional sign, then
// decimal digits up to the first other character; saturates at the ends of the int range.
int leadingInt(const wxString& text) {
  auto it = text.begin();
  const auto end = text.end();
  while (it != end && (*it == ' ' || *it == '\t' || *it == '\n' || *it == '\v' ||
                       *it == '\f' || *it == '\r'))
    ++it;
  bool negative = false;
  if (it != end && (*it == '+' || *it == '-')) {
    negative = *it == '-';
    ++it;
  }
  long long magnitude = 0;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; it != end && *it >= '0' && *it <= '9'; ++it) {
    magnitude = magnitude * 10 + (static_cast<wxUniChar>(*it).GetValue() - '0');
    if (magnitude > limit) return negative ? INT_MIN : INT_MAX;  // the rest cannot matter
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

bool holdsLineBreak(const wxString& text) {
  return text.find_first_of(wxT("\r\n")) != wxString::npos;
}

// Whether every character is a Unicode scalar value, so the text has a UTF-8 form. Lone
// surrogates get through some of the toolkit's decoders and could not be written back.
bool isUnicodeText(const wxString& text) {
  for (wxUniChar c : text) {
    const wxUint32 code = c.GetValue();
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  }
  return true;
}

// Decodes a whole .pref file into lines. A byte-order mark selects UTF-8, UTF-16 or UTF-32
// (either byte order) and is dropped. UTF-8 text is split at its line-end bytes and each
// line decoded strictly; a line that is not UTF-8 is read as Latin-1, as the toolkit's
// automatic conversion would read such a file, so that no value is lost. Returns false
// when a UTF-16 or UTF-32 file does not decode; `latin1Lines` counts the lines read as
// Latin-1.
bool decodePrefFile(const std::string& bytes, wxString& text, int& latin1Lines) {
  latin1Lines = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  auto startsWith = [&](std::initializer_list<unsigned char> mark) {
    return size >= mark.size() && std::equal(mark.begin(), mark.end(), data);
  };

  wxMBConvUTF16LE utf16le;
  wxMBConvUTF16BE utf16be;
  wxMBConvUTF32LE utf32le;
  wxMBConvUTF32BE utf32be;
  const wxMBConv* conv = nullptr;
  size_t skip = 0;
  if (startsWith({0xEF, 0xBB, 0xBF})) {
    skip = 3;
  } else if (startsWith({0x00, 0x00, 0xFE, 0xFF})) {
    conv = &utf32be, skip = 4;
  } else if (startsWith({0xFF, 0xFE, 0x00, 0x00})) {
    conv = &utf32le, skip = 4;
  } else if (startsWith({0xFE, 0xFF})) {
    conv = &utf16be, skip = 2;
  } else if (startsWith({0xFF, 0xFE})) {
    conv = &utf16le, skip = 2;
  }

  text.clear();
  if (size == skip) return true;
  if (conv) {
    size_t outLen = 0;
    const wxWCharBuffer wide = conv->cMB2WC(bytes.data() + skip, size - skip, &outLen);
    if (!wide.data() || outLen == wxCONV_FAILED) return false;
    text.assign(wide.data(), outLen);
    return isUnicodeText(text);
  }

  // Line ends are single bytes in UTF-8 and Latin-1 alike, so the split is the same
  // whichever way a line is then read.
  for (size_t pos = skip; pos < size;) {
    size_t end = pos;
    while (end < size && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    wxString line;
    if (!utf8_decode_strict(bytes.data() + pos, end - pos, line)) {
      ++latin1Lines;
      std::wstring wide;
      wide.reserve(end - pos);
      for (size_t i = pos; i < end; ++i) wide.push_back(static_cast<wchar_t>(data[i]));
      line = wxString(wide);
    }
    text += line;
    // Keep the line end as it was; the reader below splits on it again.
    while (end < size && (bytes[end] == '\n' || bytes[end] == '\r')) text += bytes[end++];
    pos = end;
  }
  return true;
}

}  // namespace

PreferenceManager::PreferenceManager(wxFileName file) : file(std::move(file)) {}

PreferenceManager::~PreferenceManager() {
  std::unique_lock<std::shared_mutex> lock(observerLock);
  values.clear();
  labels.clear();
  observers.clear();
}

bool PreferenceManager::keyExists(const wxString& key) const {
  return values.find(key) != values.end();
}

bool PreferenceManager::labelExists(const wxString& key) const {
  return labels.find(key) != labels.end();
}

wxString PreferenceManager::GetPref(const wxString& key) const {
  const auto it = values.find(key);
  return it == values.end() ? wxString() : it->second;
}

bool PreferenceManager::GetPrefBool(const wxString& key) const { return GetPrefInt(key) == 1; }

int PreferenceManager::GetPrefInt(const wxString& key) const {
  const auto it = values.find(key);
  return it == values.end() ? 0 : leadingInt(it->second);
}

long PreferenceManager::GetPrefLong(const wxString& key) const { return GetPrefInt(key); }

wxString PreferenceManager::GetLabel(const wxString& key) const {
  const auto it = labels.find(key);
  return it == labels.end() ? wxString() : it->second;
}

wxString PreferenceManager::findByVal(const wxString& text) const {
  for (const auto& entry : values)
    if (entry.second == text) return entry.first;
  return wxString();
}

wxString PreferenceManager::findByLabel(const wxString& text) const {
  for (const auto& entry : labels)
    if (entry.second == text) return entry.first;
  return wxString();
}

std::vector<wxString> PreferenceManager::keysStartingWith(const wxString& prefix) const {
  std::vector<wxString> keys;
  for (const auto& entry : values)
    if (entry.first.StartsWith(prefix)) keys.push_back(entry.first);
  return keys;
}

void PreferenceManager::Add(const wxString& key, const wxString& value, bool resettable) {
  values[key] = value;
  defaults[key] = value;
  if (resettable) resettableKeys.push_back(key);
  valueChanged();
  notifyObservers(key, PreferenceObserver::PREF_CHANGED);
}

void PreferenceManager::Add(const wxString& key, const wchar_t* value, bool resettable) {
  Add(key, value ? wxString(value) : wxString(), resettable);
}

void PreferenceManager::Add(const wxString& key, const char* value, bool resettable) {
  Add(key, value ? wxString::FromUTF8(value) : wxString(), resettable);
}

void PreferenceManager::Add(const wxString& key, int value, bool resettable) {
  Add(key, wxString::Format("%i", value), resettable);
}

void PreferenceManager::Add(const wxString& key, long value, bool resettable) {
  Add(key, wxString::Format("%ld", value), resettable);
}

void PreferenceManager::Add(const wxString& key, bool value, bool resettable) {
  Add(key, wxString(value ? "1" : "0"), resettable);
}

void PreferenceManager::ChangePref(const wxString& key, const wxString& value) {
  auto it = values.find(key);
  if (it == values.end()) it = values.insert(preferenceMap::value_type(key, wxString())).first;
  if (it->second == value) return;
  it->second = value;
  valueChanged();
  notifyObservers(key, PreferenceObserver::PREF_CHANGED);
}

void PreferenceManager::ChangePref(const wxString& key, const wchar_t* value) {
  ChangePref(key, value ? wxString(value) : wxString());
}

void PreferenceManager::ChangePref(const wxString& key, const char* value) {
  ChangePref(key, value ? wxString::FromUTF8(value) : wxString());
}

void PreferenceManager::ChangePref(const wxString& key, int value) {
  ChangePref(key, wxString::Format("%i", value));
}

void PreferenceManager::ChangePref(const wxString& key, long value) {
  ChangePref(key, wxString::Format("%ld", value));
}

void PreferenceManager::ChangePref(const wxString& key, bool value) {
  ChangePref(key, wxString(value ? "1" : "0"));
}

void PreferenceManager::AddLabel(const wxString& key, const wxString& label) {
  labels[key] = label;
}

void PreferenceManager::ChangeLabel(const wxString& key, const wxString& label) {
  labels[key] = label;
  notifyObservers(key, PreferenceObserver::PREF_LABEL_CHANGED);
}

void PreferenceManager::Remove(const wxString& key) {
  const wxString removed = key;  // the caller's reference may point into a map
  values.erase(removed);
  labels.erase(removed);
  valueChanged();
  notifyObservers(removed, PreferenceObserver::PREF_REMOVED);
}

void PreferenceManager::ResetPref(const wxString& key) {
  if (key.empty()) return;
  const wxString target = defaults[key];
  ChangePref(key, target);
}

void PreferenceManager::ResetAll() {
  // Indexed with copies: a callback may add keys to the list or the maps meanwhile.
  for (size_t i = 0; i < resettableKeys.size(); ++i) {
    const wxString key = resettableKeys[i];
    if (key.empty()) continue;
    const wxString target = defaults[key];
    if (GetPref(key) != target) ChangePref(key, target);
  }
}

void PreferenceManager::SetPreferences(const preferenceMap& newValues) {
  for (const auto& entry : newValues) values[entry.first] = entry.second;
  if (!newValues.empty()) valueChanged();
}

wxString PreferenceManager::createKey(const wxString& base, int index) {
  return base + wxString::Format("%d", index);
}

void PreferenceManager::Load() {
  const wxString path = file.GetFullPath();
  wxLogMessage("%s", "LOAD PREFERENCE: " + path);
  if (path.empty()) return;
  const std::string name(path.fn_str());
  // A FIFO or a device would hold the start in its read: as before, the store starts
  // afresh there, as it does where no file is. A file that cannot even be asked about is
  // not known to be absent: it is treated as one that cannot be read.
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;
    refuseUnreadFile(path, errno);
    return;
  }
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return;

  WholeFileRead file = readWholeFile(name);
  if (file.fileMissing()) return;
  if (file.outcome != WholeFileRead::READ) {
    refuseUnreadFile(path, file.error);
    return;
  }
  std::string bytes = std::move(file.bytes);
  wxString text;
  int latin1Lines = 0;
  if (!decodePrefFile(bytes, text, latin1Lines)) {
    // Not read at all: the next save would replace it by what this run holds, so the
    // original is kept aside first.
    wxLogError("The preference file \"%s\" is not valid text; it was not read.", path);
    originalBytes = std::move(bytes);
    keepOriginalBeforeSave = true;
    return;
  }
  if (latin1Lines > 0) {
    wxLogWarning("The preference file \"%s\" holds %d line(s) that are not UTF-8; they were "
                 "read as Latin-1.", path, latin1Lines);
    originalBytes = std::move(bytes);
    keepOriginalBeforeSave = true;
  }

  const wxStringCharType* const begin = text.wx_str();
  const wxStringCharType* const end = begin + text.length();
  const wxStringCharType* line = begin;
  while (line < end) {
    const wxStringCharType* lineEnd = line;
    while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r') ++lineEnd;
    const wxStringCharType* equals = line;
    while (equals < lineEnd && *equals != '=') ++equals;
    if (equals > line) {
      wxString key(line, equals - line);
      values[key] = equals < lineEnd ? wxString(equals + 1, lineEnd - equals - 1) : wxString();
    }
    // A line ends at LF, CR LF or a lone CR.
    line = lineEnd;
    if (line < end && *line == '\r') ++line;
    if (line < end && *line == '\n') ++line;
  }
}

void PreferenceManager::refuseUnreadFile(const wxString& path, int error) {
  // Whatever the user keeps in it is unknown here; a save would put the defaults in its
  // place, so it is not written at all.
  unreadFileError = error;
  wxLogError("Cannot read the preference file \"%s\": %s. It is left as it is: this "
             "session does not save to it.", path, strerror(error));
}

bool PreferenceManager::Save(wxString* failure) {
  const wxString path = file.GetFullPath();
  // A file that was there but could not be read is left alone for the whole session; the
  // user was told at start-up, so this is no failure to report again.
  if (path.empty() || unreadFileError != 0) return true;

  preferenceMap adjusted;
  if (saveAdjustment) {
    adjusted = values;
    saveAdjustment(adjusted);
  }
  const preferenceMap& written = saveAdjustment ? adjusted : values;
  std::vector<std::string> lines;
  lines.reserve(written.size());
  for (const auto& entry : written) {
    const wxString& key = entry.first;
    const wxString& value = entry.second;
    // The format has no escape: such an entry would come back as other keys.
    if (key.find('=') != wxString::npos || holdsLineBreak(key) || holdsLineBreak(value)) {
      wxLogWarning("Preference \"%s\" cannot be stored in \"%s\" (a key with \"=\" or a line "
                   "break, or a value with a line break); it is kept for this session only.",
                   key, path);
      continue;
    }
    // A key starting with U+FEFF would, as the first line, read back as a byte-order mark.
    if (!isUnicodeText(key) || !isUnicodeText(value) || key.StartsWith(wxUniChar(0xFEFF))) {
      wxLogWarning("Preference \"%s\" holds text that cannot be written to \"%s\"; it is kept "
                   "for this session only.", key, path);
      continue;
    }
    std::string line;
    utf8_encode_strict(key + "=" + value, line);  // checked above: cannot fail
    lines.push_back(std::move(line));
  }
  // Byte order of UTF-8 is code-point order, so this is the order of the whole lines.
  std::sort(lines.begin(), lines.end());

  std::string content;
  size_t total = 0;
  for (const auto& l : lines) total += l.size() + 1;
  content.reserve(total);
  for (const auto& l : lines) {
    content += l;
    content += '\n';
  }

  const std::string target(path.fn_str());
  wxString error;
  saveFailureErrno = 0;
  if (keepOriginalBeforeSave && content != originalBytes) {
    // The file was not read faithfully: its bytes go aside before this save changes it,
    // and without that copy it is not changed at all.
    std::string copy;
    if (!keepCopyAside(target, originalBytes, copy, error, &saveFailureErrno)) {
      wxLogError("The preference file \"%s\" was not saved: its original content could "
                 "not be kept aside (%s).", path, error);
      if (failure) *failure = error;
      return false;
    }
    wxLogWarning("The original content of the preference file \"%s\" was kept as \"%s\".",
                 path, wxString(copy.c_str(), *wxConvFileName));
    keepOriginalBeforeSave = false;
    originalBytes.clear();
  }
  if (!replacePrivateFile(target, content, error, saveFailureErrno)) {
    wxLogError("Cannot save the preference file \"%s\": %s", path, error);
    if (failure) *failure = error;
    return false;
  }
  return true;
}

void PreferenceManager::registerObserver(PreferenceObserver* observer, const wxString& key,
                                         bool first) {
  std::unique_lock<std::shared_mutex> lock(observerLock);
  auto& list = observers[key];
  const Registration registration{++lastRegistrationId, observer};
  if (first)
    list.insert(list.begin(), registration);
  else
    list.push_back(registration);
}

void PreferenceManager::deregisterObserver(PreferenceObserver* observer) {
  std::unique_lock<std::shared_mutex> lock(observerLock);
  for (auto it = observers.begin(); it != observers.end();) {
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Registration& r) { return r.observer == observer; }),
               list.end());
    it = list.empty() ? observers.erase(it) : std::next(it);
  }
}

void PreferenceManager::deregisterObserver(PreferenceObserver* observer, const wxString& key) {
  std::unique_lock<std::shared_mutex> lock(observerLock);
  const auto it = observers.find(key);
  if (it == observers.end()) return;
  auto& list = it->second;
  const auto pos = std::find_if(list.begin(), list.end(),
                                [&](const Registration& r) { return r.observer == observer; });
  if (pos != list.end()) list.erase(pos);
  if (list.empty()) observers.erase(it);
}

bool PreferenceManager::isRegistered(const wxString& key, unsigned long long id) const {
  std::shared_lock<std::shared_mutex> lock(observerLock);
  const auto it = observers.find(key);
  if (it == observers.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const Registration& r) { return r.id == id; });
}

void PreferenceManager::notifyObservers(wxString key,
                                        PreferenceObserver::PreferenceEventType type) {
  // The registrations are copied under the shared lock and called outside it, so a callback
  // may change values of this store (notifying again) and register or deregister observers.
  // A registration removed by an earlier callback is not called any more (its observer may
  // be gone); one made during the walk hears from the next notification on.
  std::vector<Registration> snapshot;
  {
    std::shared_lock<std::shared_mutex> lock(observerLock);
    const auto it = observers.find(key);
    if (it == observers.end()) return;
    snapshot = it->second;
  }
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    if (i > 0 && !isRegistered(key, snapshot[i].id)) continue;
    snapshot[i].observer->onPreferenceEvent(key, type);
  }
}
