#include "app/StartupServices.h"

#include "editor/Mnemonics.h"

StartupServices& StartupServices::get() {
  static StartupServices services;
  return services;
}

void ProgramAutotextMnemonics::loadFromPrefs() { Mnemonics::getInstance()->loadFromPrefs(); }

void ProgramAutotextMnemonics::saveToPrefs() { Mnemonics::getInstance()->saveToPrefs(); }
