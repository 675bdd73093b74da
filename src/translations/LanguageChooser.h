// Asks the user for the interface language on the first start. Implemented by the
// first-start language dialog; until that exists the do-nothing chooser below is wired and
// the program starts in English, leaving "LANGUAGE" as it is.
#pragma once

#include <wx/string.h>

class LanguageChooser {
 public:
  virtual ~LanguageChooser() = default;
  // The code of the chosen language ("de", "en", ...); empty when nothing was chosen.
  virtual wxString chooseLanguage() = 0;
};

class NoLanguageChooser : public LanguageChooser {
 public:
  wxString chooseLanguage() override { return wxString(); }
};
