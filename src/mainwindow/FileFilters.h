// The wildcards of the open dialogs: all files, transcripts, media, and transcripts with
// media. Patterns match an extension in any mix of letter case ("*.[Mm][Pp]3"). Built once
// from the language texts when the main window is built.
#pragma once

#include <wx/string.h>

struct FileFilters {
  wxString allFiles;
  wxString transcripts;
  wxString media;
  wxString transcriptsAndMedia;

  // Descriptions from `languagePrefs` (the key itself when it has no text).
  static FileFilters build();
  // "*.[Tt][Xx][Tt];*.[Rr][Tt][Ff]"
  static const wxString& transcriptPatterns();
  // The 53 audio and 61 video patterns, separated by ";".
  static wxString mediaPatterns();
};
