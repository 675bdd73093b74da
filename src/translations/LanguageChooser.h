// Asks the user for the interface language on the first start ("LANGUAGE" is "NONE").
// The seam lets the language loader stay below the dialogs: the application wires the
// first-start language dialog, tests a chooser of their own.
#pragma once

#include <wx/string.h>

class LanguageChooser {
 public:
  virtual ~LanguageChooser() = default;
  // The code of the chosen language ("de", "en", ...); empty when nothing was chosen.
  virtual wxString chooseLanguage() = 0;
};
