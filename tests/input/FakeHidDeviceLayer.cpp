/*
 * Simulates a HID library in memory, with one FakeHidState shared by the test, the layer and the
 * opened devices. Because the state is shared, a test can unplug a device or queue reports while
 * it is open, and the next call acts on the change. Opening marks a device as taken until its
 * handle is destroyed. Calls are logged before their outcome is decided, so failed attempts appear
 * in the log too.
 */
#include "FakeHidDeviceLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zt::test {

namespace {

// Separates the bytes with single spaces: {0x03, 0x0A} gives "03 0A". The four-byte buffer just
// fits a space, two digits and the terminator.
std::string hex(const unsigned char* data, std::size_t n) {
  std::string s;
  char buf[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", data[i]);
    s += buf;
  }
  return s;
}

class FakeDevice : public HidDevice {
 public:
  FakeDevice(std::shared_ptr<FakeHidState> state, std::shared_ptr<FakeHidState::Device> device)
      : state_(std::move(state)), device_(std::move(device)) {
    device_->open = true;
  }
  ~FakeDevice() override {
    // Clearing the flag lets the same path be opened again, which a reconnect after a loss depends
    // on.
    device_->open = false;
    state_->calls.push_back("close " + device_->path);
  }
  int setNonblocking(bool nonblocking) override {
    state_->calls.push_back("nonblocking " + device_->path);
    return 0;
  }
  int write(const unsigned char* data, std::size_t length) override {
    state_->calls.push_back("write " + device_->path + " " + hex(data, length));
    // Failing before the append keeps written to accepted reports, while calls also shows the
    // refused attempts.
    if (device_->unplugged || device_->writesFail) return -1;
    device_->written.emplace_back(data, data + length);
    return static_cast<int>(length);
  }
  int read(unsigned char* buffer, std::size_t length) override {
    state_->calls.push_back("read " + device_->path);
    ++device_->reads;
    if (device_->unplugged) return -1;
    // An exhausted queue and a queued empty report both return 0, but the queued one uses up an
    // entry and so delays the reports behind it by one read.
    if (device_->reports.empty()) return 0;
    std::vector<unsigned char> report = device_->reports.front();
    device_->reports.pop_front();
    // A report longer than the buffer is cut, and its tail is lost because the report has already
    // left the queue.
    const std::size_t n = std::min(length, report.size());
    if (n) std::memcpy(buffer, report.data(), n);
    return static_cast<int>(n);
  }

 private:
  std::shared_ptr<FakeHidState> state_;
  std::shared_ptr<FakeHidState::Device> device_;
};

}  // namespace

std::shared_ptr<FakeHidState::Device> FakeHidState::attach(int vendor, int product, int release,
                                                           const std::string& path) {
  auto d = std::make_shared<Device>();
  d->vendorId = vendor;
  d->productId = product;
  d->releaseNumber = release;
  d->path = path;
  devices.push_back(d);
  return d;
}

// Compares whole log lines, so the text must include the path and, for writes, the bytes.
int FakeHidState::count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeHidDeviceLayer::init() { state_->calls.push_back("init"); }

std::vector<HidDeviceInfo> FakeHidDeviceLayer::enumerate(unsigned short vendorId,
                                                         unsigned short productId) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "enumerate %04X:%04X", vendorId, productId);
  state_->calls.push_back(buf);
  std::vector<HidDeviceInfo> result;
  for (const auto& d : state_->devices) {
    // The release number does not filter here; it is passed on for the caller to judge.
    if (d->unplugged || d->vendorId != vendorId || d->productId != productId) continue;
    HidDeviceInfo info;
    info.path = d->path;
    info.releaseNumber = d->releaseNumber;
    result.push_back(info);
  }
  return result;
}

std::unique_ptr<HidDevice> FakeHidDeviceLayer::open(const std::string& path) {
  state_->calls.push_back("open " + path);
  for (const auto& d : state_->devices) {
    if (d->path != path || d->unplugged) continue;
    // A locked or already open device ends the lookup at once, even if a later entry has the same
    // path.
    if (!d->openable || d->open) return nullptr;
    return std::make_unique<FakeDevice>(state_, d);
  }
  return nullptr;
}

void FakeHidDeviceLayer::exit() { state_->calls.push_back("exit"); }

}  // namespace zt::test
