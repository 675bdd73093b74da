// The transcript editor of the main window (window id 206). So far only its share of
// the transcript files stands here: registering the file handlers with the toolkit and
// the file types offered by the save dialog. The editor window itself comes with the
// rest of the editor.
#pragma once

#include <string>
#include <utility>
#include <vector>
#include <wx/string.h>

class TextPanel {
 public:
  // Registers the transcript file handlers once per process, in this order: the RTF
  // handler ahead of all others (the toolkit's own plain-text handler removed first),
  // then the plain-text handler, the SubRip export and the rich-text XML handler; and
  // fills the file types and the save dialog's wildcard. Later calls change nothing.
  static void initHandler();

  // (description, extension) of every writable type, UTF-8, in registration order.
  static const std::vector<std::pair<std::string, std::string>>& getFileTypes() {
    return fileTypes;
  }
  static const wxString& getFileWildcard() { return fileWildcard; }

 private:
  static std::vector<std::pair<std::string, std::string>> fileTypes;
  static wxString fileWildcard;
};
