#include "app/StartupServices.h"

#include "app/ProgramUpdateCheck.h"
#include "app/ProgramVersionNews.h"
#include "editor/Mnemonics.h"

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
