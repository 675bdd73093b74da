// The toolkit log: every wxLog message of the program, at any level, becomes one line of
// "log.txt" in the preference directory, with CR LF line ends, flushed at once. The file is
// emptied at each start. Set up once by ZtApp; the stream lives until the process ends.
#pragma once

#include <boost/iostreams/filtering_stream.hpp>
#include <string>
#include <wx/string.h>

// Completes an empty output filtering stream with a DOS newline filter (every LF, CR or
// CR LF written becomes CR LF) and a file-descriptor sink on the path, created or
// truncated and private to the user (0600; an existing file with wider bits is narrowed,
// as the log names the files opened). Throws std::ios_base::failure ("failed opening
// file" and the system's reason) when the file cannot be opened.
void initFileOutStream(boost::iostreams::filtering_ostream& stream, const std::string& path);

class ToolkitLog {
 public:
  // Makes "path" the toolkit's active log target. Returns false, leaving the previous
  // target active, when the file cannot be opened.
  static bool install(const wxString& path);
};
