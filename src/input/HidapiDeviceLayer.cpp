/*
 * Adapts hidapi's C calls to the device layer interface. Lists and error texts are copied into C++
 * values, and an opened device is wrapped in an object that closes it when destroyed, so callers
 * never handle hidapi's own pointers.
 */
#include "input/HidapiDeviceLayer.h"

#include <hidapi/hidapi.h>

#include <cwchar>

#include <wx/string.h>

namespace {

std::string narrow(const wchar_t* text) {
  // Building a string from a null pointer would be undefined, so no text becomes an empty string.
  if (!text) return std::string();
  return std::string(wxString(text).utf8_str());
}

class HidapiDevice : public HidDevice {
 public:
  // Takes over the handle, which must not be null; copying is deleted because two owners would
  // close it twice.
  explicit HidapiDevice(hid_device* device) : device_(device) {}
  ~HidapiDevice() override { hid_close(device_); }
  HidapiDevice(const HidapiDevice&) = delete;
  HidapiDevice& operator=(const HidapiDevice&) = delete;

  int setNonblocking(bool nonblocking) override {
    return hid_set_nonblocking(device_, nonblocking ? 1 : 0);
  }
  int write(const unsigned char* data, std::size_t length) override {
    return hid_write(device_, data, length);
  }
  int read(unsigned char* buffer, std::size_t length) override {
    return hid_read(device_, buffer, length);
  }
  std::string lastError() override { return narrow(hid_error(device_)); }

 private:
  hid_device* device_;
};

}  // namespace

void HidapiDeviceLayer::init() { hid_init(); }

std::vector<HidDeviceInfo> HidapiDeviceLayer::enumerate(unsigned short vendorId,
                                                        unsigned short productId) {
  std::vector<HidDeviceInfo> result;
  hid_device_info* list = hid_enumerate(vendorId, productId);
  for (hid_device_info* d = list; d; d = d->next) {
    HidDeviceInfo info;
    if (d->path) info.path = d->path;
    info.releaseNumber = d->release_number;
    result.push_back(info);
  }
  // The entries were copied above, so nothing in `result` points into the freed list.
  hid_free_enumeration(list);
  return result;
}

std::unique_ptr<HidDevice> HidapiDeviceLayer::open(const std::string& path) {
  hid_device* device = hid_open_path(path.c_str());
  if (!device) return nullptr;
  return std::make_unique<HidapiDevice>(device);
}

// After a failed open there is no device to ask, so this passes null for the library's global
// error.
std::string HidapiDeviceLayer::lastOpenError() { return narrow(hid_error(nullptr)); }

void HidapiDeviceLayer::exit() { hid_exit(); }
