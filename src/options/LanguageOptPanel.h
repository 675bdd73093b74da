// The option page of the interface language: one drop-down (id 191) of the built-in
// languages under their native names. A confirmed choice stores the language's code in
// "LANGUAGE" and tells the user that it takes effect at the next start (the texts are
// loaded once, at start-up). Built once by the side bar as a child of its content panel.
#pragma once

#include <map>
#include <vector>

#include <wx/event.h>

#include "options/LanguageList.h"
#include "options/OptionPanel.h"

class DropDownCtrl;

class LanguageOptPanel : public OptionPanel {
 public:
  static constexpr int LANGUAGE_DROPDOWN_ID = 191;

  explicit LanguageOptPanel(wxWindow* parent);
  ~LanguageOptPanel() override;

  DropDownCtrl* getLanguageCtrl() const { return languageCtrl; }

 private:
  void createLanguages();
  // A confirmed choice (a click in the list or Enter in the field), also of the
  // language already stored: the notice is shown every time.
  void onLanguage(wxCommandEvent& event);

  std::vector<LanguageEntry> languages;
  std::map<wxString, wxString> codeToName;
  std::map<wxString, wxString> nameToCode;
  DropDownCtrl* languageCtrl = nullptr;
};
