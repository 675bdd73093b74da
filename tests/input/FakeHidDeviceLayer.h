// A HidDeviceLayer for tests: devices are "attached" and "unplugged" by the test, each with a
// queue of recorded input reports that reads replay one per call. Every call is logged so a
// test can check what the reader asked of the library and in which order.
#pragma once

#include "input/HidDeviceLayer.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zt::test {

struct FakeHidState {
  struct Device {
    int vendorId = 0;
    int productId = 0;
    int releaseNumber = 0;
    std::string path;
    bool openable = true;
    bool unplugged = false;
    bool open = false;
    bool writesFail = false;
    // Queued read results: a report, or an empty vector for "no report waiting".
    std::deque<std::vector<unsigned char>> reports;
    std::vector<std::vector<unsigned char>> written;
    int reads = 0;
  };
  std::vector<std::shared_ptr<Device>> devices;
  // "init", "enumerate VVVV:PPPP", "open PATH", "nonblocking PATH", "write PATH 03",
  // "read PATH", "close PATH", "exit".
  std::vector<std::string> calls;

  std::shared_ptr<Device> attach(int vendor, int product, int release, const std::string& path);
  int count(const std::string& call) const;
};

class FakeHidDeviceLayer : public HidDeviceLayer {
 public:
  explicit FakeHidDeviceLayer(std::shared_ptr<FakeHidState> state) : state_(std::move(state)) {}
  void init() override;
  std::vector<HidDeviceInfo> enumerate(unsigned short vendorId,
                                       unsigned short productId) override;
  std::unique_ptr<HidDevice> open(const std::string& path) override;
  std::string lastOpenError() override { return "Permission denied"; }
  void exit() override;

 private:
  std::shared_ptr<FakeHidState> state_;
};

}  // namespace zt::test
