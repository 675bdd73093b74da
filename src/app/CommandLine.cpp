/*
 * Describes the accepted options in a table, lets wxCmdLineParser read argv against it and copies
 * what was found into a CommandLine. A request for help ends the copying early, so the other
 * fields keep their defaults.
 */
#include "app/CommandLine.h"

#include <wx/cmdline.h>
#include <wx/log.h>
#include <wx/msgout.h>

namespace {
// The wxCMD_LINE_NONE entry marks the end of the table for the parser, so new entries belong
// before it.
const wxCmdLineEntryDesc COMMAND_LINE_DESC[] = {
    {wxCMD_LINE_OPTION, "M", "Media", "Media-File to load on start", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_OPTION, "J", "Jump", "Position if Media-File is loaded on start",
     wxCMD_LINE_VAL_NUMBER, 0},
    {wxCMD_LINE_OPTION, "T", "Transcript", "Transcript-File to load on start",
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_SWITCH, "h", "help", "Displays this help on the command line parameters",
     wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_PARAM, "i", "input", "input file", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
}  // namespace

CommandLine CommandLine::parse(int argc, wxChar** argv) {
  // A GUI application would send the usage text to a dialog; it belongs on stderr.
  delete wxMessageOutput::Set(new wxMessageOutputStderr());

  wxCmdLineParser parser(COMMAND_LINE_DESC, argc, argv);
  parser.Parse(true);  // the result is not looked at: errors were printed with the usage

  CommandLine result;
  if (parser.Found("h")) {
    result.help = true;
    return result;
  }
  if (parser.Found("M", &result.mediaPath)) {
    // Passed through "%s" so that a percent sign in a path is not taken as a format.
    wxLogMessage("%s", "Load with Media-File: " + result.mediaPath);
    long position = 0;
    // A position counts only with a media path: "-J 5000" alone leaves startMs at 0.
    if (!result.mediaPath.empty() && parser.Found("J", &position)) {
      result.startMs = position;
      wxLogMessage("%s", wxString::Format("Load with Media-File on position: %ld", position));
    }
  }
  if (parser.Found("T", &result.transcriptPath))
    wxLogMessage("%s", "Load with Transcript-File: " + result.transcriptPath);
  // The file is optional, and GetParam(0) may be asked for only when one was given.
  if (parser.GetParamCount() == 1) {
    result.filePath = parser.GetParam(0);
    wxLogMessage("%s", "Load with File: " + result.filePath);
  }
  return result;
}
