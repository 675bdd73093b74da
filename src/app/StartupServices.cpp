/*
 * Connects the start-up interfaces to the program's own classes: the autotext calls go to the
 * Mnemonics singleton, the language choice to a modal dialog.
 */
#include "app/StartupServices.h"

#include "app/ProgramUpdateCheck.h"
#include "app/ProgramVersionNews.h"
#include "editor/Mnemonics.h"
#include "options/LanguageDlg.h"

// These two are made here, where their classes are known; the other members get their defaults in
// the header.
StartupServices::StartupServices()
    : updateCheck(std::make_unique<ProgramUpdateCheck>()),
      versionNews(std::make_unique<ProgramVersionNews>()) {}

StartupServices::~StartupServices() = default;

StartupServices& StartupServices::get() {
  static StartupServices services;
  return services;
}

void ProgramAutotextMnemonics::loadFromPrefs() { Mnemonics::getInstance()->loadFromPrefs(); }

void ProgramAutotextMnemonics::saveToPrefs() { Mnemonics::getInstance()->saveToPrefs(); }

void ProgramAutotextMnemonics::onChange(std::function<void()> hook) {
  Mnemonics::getInstance()->setChangeHook(std::move(hook));
}

wxString ProgramLanguageChooser::chooseLanguage() {
  auto* dialog = new LanguageDlg();
  dialog->showModal();
  // Read before Destroy(), after which the dialog must not be used.
  const wxString code = dialog->getSelection();
  // A top-level window goes at the next idle time, after the loop that may still use it.
  dialog->Destroy();
  return code;
}
