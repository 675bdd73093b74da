// The seam between the foot-switch reader and the USB HID library: enumerate devices by
// vendor/product id, open one by path, and write/read reports without blocking. Production
// uses HidapiDeviceLayer; tests replay recorded reports through a fake. Owned by the input
// subsystem; used only by FootCtrl.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One attached device as the HID library lists it.
struct HidDeviceInfo {
  std::string path;
  int releaseNumber = 0;  // USB bcdDevice
};

// An open HID device; destroying it closes the device.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  // Switch reads to return at once (0 when no report is waiting). Result as the library's.
  virtual int setNonblocking(bool nonblocking) = 0;
  // Sends an output report; the number of bytes written, or -1.
  virtual int write(const unsigned char* data, std::size_t length) = 0;
  // Reads one input report into `buffer`: bytes read, 0 when none is waiting, -1 when the
  // device failed or is gone.
  virtual int read(unsigned char* buffer, std::size_t length) = 0;
  // The library's text for the last failure on this device (may be empty).
  virtual std::string lastError() { return std::string(); }
};

class HidDeviceLayer {
 public:
  virtual ~HidDeviceLayer() = default;
  virtual void init() = 0;
  // Devices attached with exactly these ids, in the library's order; empty when none.
  virtual std::vector<HidDeviceInfo> enumerate(unsigned short vendorId,
                                               unsigned short productId) = 0;
  // Opens the device at `path`; null on failure (see lastOpenError()).
  virtual std::unique_ptr<HidDevice> open(const std::string& path) = 0;
  virtual std::string lastOpenError() { return std::string(); }
  // Shuts the library down; devices must be closed before.
  virtual void exit() = 0;
};
