// HidDeviceLayer on hidapi (libusb back end), the production device layer of FootCtrl.
#pragma once

#include "input/HidDeviceLayer.h"

class HidapiDeviceLayer : public HidDeviceLayer {
 public:
  void init() override;
  std::vector<HidDeviceInfo> enumerate(unsigned short vendorId,
                                       unsigned short productId) override;
  std::unique_ptr<HidDevice> open(const std::string& path) override;
  std::string lastOpenError() override;
  void exit() override;
};
