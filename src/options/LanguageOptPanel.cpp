/*
 * Translates between stored codes and displayed names through two maps filled from the same list.
 * The constructor turns the stored code into the name to show, so createLanguages has to run
 * before that lookup; onLanguage turns the name in the control back into a code and stores it.
 */
#include "options/LanguageOptPanel.h"

#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "core/WindowIds.h"
#include "dialogs/DropDownCtrl.h"

namespace {
wxString lang(const wxString& key) {
  // Without loaded texts the labels are empty instead of the page failing.
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}
const wxString FALLBACK_CODE = wxT("en");
const wxString FALLBACK_NAME = wxT("English");
}  // namespace

LanguageOptPanel::LanguageOptPanel(wxWindow* parent) : OptionPanel(parent, wxID_ANY, wxString()) {
  setTitle(lang("LANGUAGE_PANEL_TITLE"));
  createLanguages();

  // "NONE" (nothing chosen yet) and codes outside the table show English.
  wxString shown = FALLBACK_NAME;
  if (mainPrefs) {
    auto found = codeToName.find(mainPrefs->GetPref(LANGUAGE));
    if (found != codeToName.end()) shown = found->second;
  }
  wxArrayString names;
  for (const LanguageEntry& language : languages) names.Add(language.second);

  languageCtrl = new DropDownCtrl(this, LANGUAGE_DROPDOWN_ID, shown, names, wxDefaultPosition,
                                  wxSize(200, 24));
  getContentSizer()->Add(languageCtrl, 1, wxEXPAND | wxLEFT, 20);
  Fit();

  // Bound once languageCtrl is set, because onLanguage reads the control; a text event sent during
  // its construction neither stores a code nor shows the notice.
  Bind(wxEVT_TEXT, &LanguageOptPanel::onLanguage, this, LANGUAGE_DROPDOWN_ID);
  addWindowToKeyNavigation(languageCtrl->getTextCtrl());
}

LanguageOptPanel::~LanguageOptPanel() = default;

void LanguageOptPanel::createLanguages() {
  languages = builtInLanguages();
  for (const LanguageEntry& language : languages) {
    codeToName.emplace(language.first, language.second);
    nameToCode.emplace(language.second, language.first);
  }
}

void LanguageOptPanel::onLanguage(wxCommandEvent&) {
  // Text that matches no name in the table stores "en", the counterpart of the English name the
  // constructor falls back to.
  wxString code = FALLBACK_CODE;
  auto found = nameToCode.find(languageCtrl->GetValue());
  if (found != nameToCode.end()) code = found->second;
  // Nobody follows "LANGUAGE" while the program runs: the texts are read at the next start.
  if (mainPrefs) mainPrefs->ChangePref(LANGUAGE, code);
  UserQuestions::get().notify(wxWindow::FindWindowById(MAIN_FRAME_ID), lang("CHANGE_AFTER_RESTART"));
  Refresh(true);
}
