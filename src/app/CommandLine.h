// The program's command line: "-M/--Media" (media file), "-J/--Jump" (its start position in
// milliseconds), "-T/--Transcript" (transcript file), "-h/--help" and one optional file.
// Usage and error messages go to the standard error stream; what the parser understood is
// returned even after an error, and every value found is logged as text.
#pragma once

#include <wx/string.h>

struct CommandLine {
  bool help = false;
  wxString mediaPath;
  long startMs = 0;  // only meaningful with a media path
  wxString transcriptPath;
  wxString filePath;

  // argv[0] is the program path; it names the program in the usage text.
  static CommandLine parse(int argc, wxChar** argv);
};
