// The file dialogs of the program, opening and saving, as one seam: the toolkit's file
// dialog stands behind it, tests install a fake that answers. While a dialog is open the
// main window's input lock is held, so no hotkey runs behind it. User-interface thread
// only.
#pragma once

#include <wx/string.h>

class wxWindow;

class FileChooser {
 public:
  struct Request {
    wxWindow* parent = nullptr;
    wxString message;
    wxString folder;    // where the dialog starts
    wxString name;      // the proposed file name (save)
    wxString wildcard;  // the toolkit's filter text: "description|patterns|..."
    bool mustExist = false;
  };
  struct Answer {
    bool confirmed = false;
    wxString path;      // the chosen file, as typed (no extension added)
    wxString folder;    // the folder the dialog showed when it closed
    int filterIndex = 0;
  };

  virtual ~FileChooser() = default;
  virtual Answer chooseToOpen(const Request& request) = 0;
  // Never asks about an existing file itself: the caller decides after it has settled
  // the final name.
  virtual Answer chooseToSave(const Request& request) = 0;
  // Asks for a folder, starting in request.folder with request.message as the prompt;
  // the answer's path is the chosen folder. The toolkit's folder dialog unless
  // overridden.
  virtual Answer chooseFolder(const Request& request);

  static FileChooser& get();
  // Installs an implementation (not owned); null restores the toolkit's dialog.
  static void install(FileChooser* chooser);
};
