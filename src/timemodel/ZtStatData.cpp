/*
 * Renders a result as its state name alone; ratio and minutes are left out.
 */
#include "timemodel/ZtStatData.h"

std::string ZtStatData::str() const {
  switch (status) {
    case UNSTARTED: return "UNSTARTED\n";
    case COLLECTING: return "COLLECTING\n";
    case RUNNING: return "RUNNING\n";
    case PAUSED: return "PAUSED\n";
  }
  return std::string();
}
