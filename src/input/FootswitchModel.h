// The USB foot-switch models the reader knows: ids, accepted release numbers, the name shown
// to the user, and where in an input report each pedal shows. Also the decoding of one
// report into a pedal state. Owned by the input subsystem; display-free.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// (byte index, byte value): the pedal is down when the report's byte at the index equals the
// value exactly.
typedef std::pair<int, int> FSKeyPattern;

inline constexpr FSKeyPattern kNotDefinedFsKey{-1, -1};

struct FootswitchModel {
  int vendorId = 0;
  int productId = 0;
  int minRelease = -1;  // lowest accepted bcdDevice; -1 accepts any
  std::string name = "UNKNOWN";
  bool supported = false;  // unsupported models are recognised and opened, never read
  // Patterns 1..4, giving the states 1, 2, 4 and 8.
  std::array<FSKeyPattern, 4> keys{{kNotDefinedFsKey, kNotDefinedFsKey, kNotDefinedFsKey,
                                    kNotDefinedFsKey}};

  // Whether a device of this release number may be taken for this row.
  bool acceptsRelease(int releaseNumber) const {
    return minRelease < 0 || minRelease <= releaseNumber;
  }
  // Models of this vendor answer only after an output report 0x03 before every read.
  bool needsPollWrite() const { return vendorId == 0x0D50; }
};

// The known models, in the order they are tried. Rows sharing ids are ordered newest release
// first.
std::vector<FootswitchModel> footswitchDeviceTable();

// The pedal state (0, 1, 2, 4 or 8) of a report of `length` bytes. Patterns are tried in the
// order 1, 3, 2, 4 and the last match wins; a report matching none gives 0 (all released).
int decodeFootswitchReport(const FootswitchModel& model, const unsigned char* report,
                           int length);
