#include "app/StartupServices.h"

StartupServices& StartupServices::get() {
  static StartupServices services;
  return services;
}
