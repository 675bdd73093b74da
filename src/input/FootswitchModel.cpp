/*
 * Builds the table of known foot switches and decodes a raw report against one row of it. A
 * pattern's position in its row decides the state it yields, so the table and the decoder must
 * agree on that order.
 */
#include "input/FootswitchModel.h"

namespace {

FootswitchModel row(int vendor, int product, int minRelease, const char* name, bool supported,
                    FSKeyPattern p1, FSKeyPattern p2, FSKeyPattern p3, FSKeyPattern p4) {
  FootswitchModel m;
  m.vendorId = vendor;
  m.productId = product;
  m.minRelease = minRelease;
  m.name = name;
  m.supported = supported;
  m.keys = {{p1, p2, p3, p4}};
  return m;
}

// Keeps the place of a missing pedal: a row with only {0, 2} in third position reports state 4,
// where the same pattern in first position would report 1.
constexpr FSKeyPattern none = kNotDefinedFsKey;
constexpr int kAny = -1;

}  // namespace

std::vector<FootswitchModel> footswitchDeviceTable() {
  return {
      row(0x05F3, 0x00FF, kAny, "VEC - OFFICE", true, {0, 1}, {0, 4}, {0, 2}, none),
      row(0x05F3, 0x00F7, kAny, "VEC - SCIENCEII", true, none, none, {0, 2}, none),
      row(0x07B4, 0x0218, kAny, "OLYMPUS - RS-28", true, {2, 1}, {2, 4}, {2, 2}, none),
      row(0x07B4, 0x025F, kAny, "OLYMPUS - RS-31", true, {2, 4}, {2, 1}, {2, 2}, {3, 2}),
      row(0x0911, 0x1844, 0x0303, "PHILIPS - ACC2310", true, {0, 1}, {0, 2}, {0, 4}, none),
      row(0x0911, 0x091A, 0x0303, "PHILIPS - ACC2330", true, {0, 4}, {0, 1}, {0, 2}, {0, 8}),
      row(0x0911, 0x1844, kAny, "PHILIPS - LFH2310", true, {0, 1}, {0, 4}, {0, 2}, none),
      row(0x0911, 0x091A, kAny, "PHILIPS - LFH2330", true, {0, 4}, {0, 1}, {0, 2}, {0, 8}),
      row(0x0911, 0x184C, kAny, "PHILIPS - LFH5220", true, {0, 1}, {0, 2}, {0, 4}, none),
      row(0x15D8, 0x0024, kAny, "GRUNDIG - GR540", true, {0, 1}, {0, 2}, {0, 4}, none),
      row(0x1130, 0x660C, kAny, "UNKNOWN", false, none, none, none, none),
      row(0x0426, 0x3011, kAny, "UNKNOWN", false, none, none, none, none),
      row(0x0C45, 0x7403, kAny, "UNKNOWN", false, none, none, none, none),
      row(0x0C45, 0x7404, kAny, "UNKNOWN", false, none, none, none, none),
      row(0x0D50, 0x0040, kAny, "CLEWARE - Zt-Footswitch", true, none, none, {0, 129}, none),
  };
}

// The loop does not stop at a match, so a later one overrides. With patterns {2, 4}, {2, 1}, {2,
// 2}, {3, 2}, a report with byte 2 = 4 and byte 3 = 2 first gives 1, then 8, and returns 8.
int decodeFootswitchReport(const FootswitchModel& model, const unsigned char* report,
                           int length) {
  static const int kOrder[4] = {0, 2, 1, 3};  // pattern 1, 3, 2, 4
  static const int kState[4] = {1, 2, 4, 8};
  int state = 0;
  for (int i : kOrder) {
    const FSKeyPattern& p = model.keys[i];
    if (p == kNotDefinedFsKey) continue;
    // A report too short to hold the byte skips the pattern instead of reading past `length`.
    if (p.first < 0 || p.first >= length) continue;
    // The byte is unsigned, so a pattern value such as 129 compares as 129 and not as a negative
    // number.
    if (static_cast<int>(report[p.first]) == p.second) state = kState[i];
  }
  return state;
}
