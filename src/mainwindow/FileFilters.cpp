/*
 * Puts together wildcard strings for file dialogs, each made of a description, "|" and patterns
 * separated by ";". build() gets the descriptions through description() and the patterns from
 * transcriptPatterns() and mediaPatterns(), which can also be called alone when only the patterns
 * are needed. The result holds finished strings, so a change of language shows only after another
 * build().
 */
#include "mainwindow/FileFilters.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"

namespace {
const wxString AUDIO_PATTERNS =
    "*.3[Gg][Aa];*.669;*.[Aa]52;*.[Aa][Aa][Cc];*.[Aa][Cc]3;*.[Aa][Dd][Tt];*.[Aa][Dd][Tt][Ss];"
    "*.[Aa][Ii][Ff];*.[Aa][Ii][Ff][Cc];*.[Aa][Ii][Ff][Ff];*.[Aa][Mm][Rr];*.[Aa][Oo][Bb];"
    "*.[Aa][Pp][Ee];*.[Aa][Ww][Bb];*.[Cc][Aa][Ff];*.[Dd][Tt][Ss];*.[Ff][Ll][Aa][Cc];*.[Ii][Tt];"
    "*.[Kk][Aa][Rr];*.[Mm]4[Aa];*.[Mm]4[Bb];*.[Mm]4[Pp];*.[Mm]5[Pp];*.[Mm][Kk][Aa];"
    "*.[Mm][Ll][Pp];*.[Mm][Oo][Dd];*.[Mm][Pp][Aa];*.[Mm][Pp]1;*.[Mm][Pp]2;*.[Mm][Pp]3;"
    "*.[Mm][Pp][Cc];*.[Mm][Pp][Gg][Aa];*.[Mm][Uu][Ss];*.[Oo][Gg][Aa];*.[Oo][Gg][Gg];"
    "*.[Oo][Mm][Aa];*.[Oo][Pp][Uu][Ss];*.[Qq][Cc][Pp];*.[Rr][Aa];*.[Rr][Mm][Ii];*.[Ss]3[Mm];"
    "*.[Ss][Ii][Dd];*.[Ss][Pp][Xx];*.[Tt][Hh][Dd];*.[Tt][Tt][Aa];*.[Vv][Oo][Cc];*.[Vv][Qq][Ff];"
    "*.[Ww]64;*.[Ww][Aa][Vv];*.[Ww][Mm][Aa];*.[Ww][Vv];*.[Xx][Aa];*.[Xx][Mm]";
// The leading ";" separates this list from the audio list that mediaPatterns() puts before it;
// without it "*.[Xx][Mm]" and "*.3[Gg]2" would run together into one pattern.
const wxString VIDEO_PATTERNS =
    ";*.3[Gg]2;*.3[Gg][Pp];*.3[Gg][Pp]2;*.3[Gg][Pp][Pp];*.[Aa][Mm][Vv];*.[Aa][Ss][Ff];"
    "*.[Aa][Vv][Ii];*.[Bb][Ii][Kk];*.[Dd][Ii][Vv][Xx];*.[Dd][Rr][Cc];*.[Dd][Vv];*.[Ff]4[Vv];"
    "*.[Ff][Ll][Vv];*.[Gg][Vv][Ii];*.[Gg][Xx][Ff];*.[Ii][Ss][Oo];*.[Mm]1[Vv];*.[Mm]2[Vv];"
    "*.[Mm]2[Tt];*.[Mm]2[Tt][Ss];*.[Mm]4[Vv];*.[Mm][Kk][Vv];*.[Mm][Oo][Vv];*.[Mm][Pp]2;"
    "*.[Mm][Pp]2[Vv];*.[Mm][Pp]4;*.[Mm][Pp]4[Vv];*.[Mm][Pp][Ee];*.[Mm][Pp][Ee][Gg];"
    "*.[Mm][Pp][Ee][Gg]1;*.[Mm][Pp][Ee][Gg]2;*.[Mm][Pp][Ee][Gg]4;*.[Mm][Pp][Gg];"
    "*.[Mm][Pp][Vv]2;*.[Mm][Tt][Ss];*.[Mm][Tt][Vv];*.[Mm][Xx][Ff];*.[Mm][Xx][Gg];"
    "*.[Nn][Ss][Vv];*.[Nn][Uu][Vv];*.[Oo][Gg][Gg];*.[Oo][Gg][Mm];*.[Oo][Gg][Vv];*.[Oo][Gg][Xx];"
    "*.[Pp][Ss];*.[Rr][Ee][Cc];*.[Rr][Mm];*.[Rr][Mm][Vv][Bb];*.[Rr][Pp][Ll];*.[Tt][Hh][Pp];"
    "*.[Tt][Oo][Dd];*.[Tt][Ss];*.[Tt][Tt][Ss];*.[Tt][Xx][Dd];*.[Vv][Oo][Bb];*.[Vv][Rr][Oo];"
    "*.[Ww][Ee][Bb][Mm];*.[Ww][Mm];*.[Ww][Mm][Vv];*.[Ww][Tt][Vv];*.[Xx][Ee][Ss][Cc]";

wxString description(const wxString& key) {
  const wxString text = languagePrefs ? languagePrefs->GetPref(key) : wxString();
  return text.empty() ? key : text;
}
}  // namespace

const wxString& FileFilters::transcriptPatterns() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const wxString patterns = "*.[Tt][Xx][Tt];*.[Rr][Tt][Ff]";
  return patterns;
}

// Both lists are built during static initialisation, so a static initialiser in another source
// file must not call this: the lists might not exist yet.
wxString FileFilters::mediaPatterns() { return AUDIO_PATTERNS + VIDEO_PATTERNS; }

FileFilters FileFilters::build() {
  FileFilters filters;
  filters.allFiles = description("SHOW_ALL_FILES") + "|*.*";
  filters.transcriptsAndMedia = description("SHOW_ALL_TRANSCRIPT_AND_MEDIA_FILES") + "|" +
                                transcriptPatterns() + ";" + mediaPatterns();
  filters.transcripts = description("SHOW_ALL_TRANSCRIPT_FILES") + "|" + transcriptPatterns();
  filters.media = description("SHOW_ALL_MEDIA_FILES") + "|" + mediaPatterns();
  return filters;
}
