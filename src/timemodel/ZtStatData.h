// One result of the working-time measurement, as the statistics panel shows it: the
// measurement's state, the working minutes per minute of media and the estimated working
// minutes still needed for the whole media (-1: no value). A plain value.
#pragma once

#include <string>

enum StatComputerStatus { UNSTARTED = 0, COLLECTING = 1, RUNNING = 2, PAUSED = 3 };

class ZtStatData {
 public:
  ZtStatData(StatComputerStatus status, int work2MediaRatio, int etaMinutes)
      : status(status), work2MediaRatio(work2MediaRatio), etaMinutes(etaMinutes) {}

  StatComputerStatus getStatus() const { return status; }
  int getWork2MediaRatio() const { return work2MediaRatio; }
  int getEtaMinutes() const { return etaMinutes; }

  // The status name and a line feed ("RUNNING\n"); empty for an unknown status.
  std::string str() const;

 private:
  StatComputerStatus status;
  int work2MediaRatio;
  int etaMinutes;
};
