#include "dialogs/FileChooser.h"

#include <gtk/gtk.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "controls/OpeningDialogKeys.h"
#include "core/InputLock.h"

namespace {
// The window the dialog belongs to: the top-level window of the control that asked.
wxWindow* ownerOf(const FileChooser::Request& request) {
  return request.parent ? wxGetTopLevelParent(request.parent) : nullptr;
}

// Over the window it belongs to: a dialog without a position is placed where the window
// manager likes, which can be the screen's corner far from the program.
void centreOnOwner(wxDialog& dialog) {
  if (dialog.GetParent())
    gtk_window_set_position(GTK_WINDOW(dialog.GetHandle()), GTK_WIN_POS_CENTER_ON_PARENT);
}

class ToolkitFileChooser : public FileChooser {
 public:
  Answer chooseToOpen(const Request& request) override {
    return run(request, wxFD_OPEN | (request.mustExist ? wxFD_FILE_MUST_EXIST : 0));
  }
  Answer chooseToSave(const Request& request) override { return run(request, wxFD_SAVE); }

 private:
  static Answer run(const Request& request, long style) {
    wxFileDialog dialog(ownerOf(request), request.message, request.folder, request.name,
                        request.wildcard, style);
    dialog.SetBackgroundColour(wxNullColour);
    centreOnOwner(dialog);
    // Hotkeys stay with the dialog; the dialog itself is the toolkit's own window.
    InputLock lock(nullptr);
    if (OpeningDialogKeys::askedForByUser()) OpeningDialogKeys::expect(&dialog);
    Answer answer;
    answer.confirmed = dialog.ShowModal() == wxID_OK;
    if (answer.confirmed) answer.path = dialog.GetPath();
    answer.folder = dialog.GetDirectory();
    answer.filterIndex = dialog.GetFilterIndex();
    return answer;
  }
};

FileChooser* installed = nullptr;
}  // namespace

FileChooser::Answer FileChooser::chooseFolder(const Request& request) {
  wxDirDialog dialog(ownerOf(request), request.message, request.folder);
  centreOnOwner(dialog);
  InputLock lock(nullptr);
  if (OpeningDialogKeys::askedForByUser()) OpeningDialogKeys::expect(&dialog);
  Answer answer;
  answer.confirmed = dialog.ShowModal() == wxID_OK;
  if (answer.confirmed) answer.path = dialog.GetPath();
  answer.folder = answer.path;
  return answer;
}

FileChooser& FileChooser::get() {
  static ToolkitFileChooser toolkit;
  return installed ? *installed : toolkit;
}

void FileChooser::install(FileChooser* chooser) { installed = chooser; }
