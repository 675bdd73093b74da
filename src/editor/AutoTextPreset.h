// Autotext preset files without windows: reading the JSON presets (".zSubstitutions") and
// the older preference-format presets (".pre"), and writing JSON presets. A preset is the
// whole autotext list in row order; each entry is a text with an optional abbreviation.
// The program reads and writes the bytes itself and hands jansson only memory, since
// jansson's file functions take paths in the C library's encoding. Free functions
// without state; safe on any thread.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

struct AutoTextEntry {
  wxString text;
  wxString mnemonic;  // empty: the row has no abbreviation

  bool operator==(const AutoTextEntry& other) const {
    return text == other.text && mnemonic == other.mnemonic;
  }
};

namespace AutoTextPreset {

// The extension of JSON presets, as written.
extern const char* const JSON_EXTENSION;  // "zSubstitutions"

enum class Kind { Json, Old, Unknown };

// By the text after the last "." of the path, ignoring case: "zsubstitutions" is JSON,
// "pre" the old format, anything else (or no "." at all) is unknown.
Kind kindOf(const wxString& path);

// The path with "." + JSON_EXTENSION appended unless its extension already is exactly
// that (compared case-sensitively, so "a.ZSUBSTITUTIONS" gets it appended too).
wxString withJsonExtension(const wxString& path);

// Reads a JSON preset from memory. The root must be an array; each element that is an
// object with a "text" string becomes an entry, others are skipped; a "mnemonic" that is
// not a string counts as absent. Strings must be UTF-8 without NUL (such a string counts
// as not a string). Returns false, with `entries` untouched, when the bytes are not JSON,
// the root is no array, or a non-empty array yields no entry at all.
bool parseJson(const std::string& bytes, std::vector<AutoTextEntry>& entries);

// The JSON form of the entries: one array of objects with "text" and, only where set,
// "mnemonic"; on one line, ", " and ": " as separators, non-ASCII unescaped, no newline at
// the end. False when a text holds a character that has no UTF-8 form.
bool buildJson(const std::vector<AutoTextEntry>& entries, std::string& bytes);

// Reads the file and parses it (parseJson). False when the file cannot be read.
bool readJsonFile(const wxString& path, std::vector<AutoTextEntry>& entries);

// Reads an old preset: the values of "AUTOTEXT_0", "AUTOTEXT_1", ... up to the first
// missing key, without abbreviations. False (and `entries` untouched) when the file cannot
// be read or holds no "AUTOTEXT_0".
bool readOldFile(const wxString& path, std::vector<AutoTextEntry>& entries);

// Either reader, by the path's extension; false for an unknown extension too.
bool readFile(const wxString& path, std::vector<AutoTextEntry>& entries);

// Writes the JSON form beside the target and renames it over it. False with `error`
// telling which step failed; an old file then stays as it was.
bool writeJsonFile(const wxString& path, const std::vector<AutoTextEntry>& entries,
                   wxString& error);

}  // namespace AutoTextPreset
