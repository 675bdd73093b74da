// The device table of known foot switches, report decoding and pedal keys.
#include "input/FootCtrl.h"
#include "input/FootswitchModel.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Passes the exact length along with the bytes, so a test can check reports that are too short,
// down to an empty one.
int decode(const FootswitchModel& m, std::vector<unsigned char> report) {
  return decodeFootswitchReport(m, report.data(), static_cast<int>(report.size()));
}
// Returns a reference into the table, so the caller must keep the table alive. An unknown name
// throws, which fails the test instead of yielding a wrong row.
const FootswitchModel& rowNamed(const std::vector<FootswitchModel>& table, const char* name) {
  for (const auto& m : table)
    if (m.name == name) return m;
  throw std::runtime_error(name);
}
}  // namespace

TEST(FootswitchModel, DeviceTableRows) {
  const auto table = footswitchDeviceTable();
  ASSERT_EQ(table.size(), 15u);
  struct Ids {
    int vendor, product, minRelease;
    bool supported;
  };
  // Order is part of what is checked. The 0x0911 rows that demand release 0x0303 stand before the
  // rows with the same ids and no minimum; the other way round, the search would stop at the
  // general row even for newer devices.
  const Ids ids[] = {{0x05F3, 0x00FF, -1, true},     {0x05F3, 0x00F7, -1, true},
                     {0x07B4, 0x0218, -1, true},     {0x07B4, 0x025F, -1, true},
                     {0x0911, 0x1844, 0x0303, true}, {0x0911, 0x091A, 0x0303, true},
                     {0x0911, 0x1844, -1, true},     {0x0911, 0x091A, -1, true},
                     {0x0911, 0x184C, -1, true},     {0x15D8, 0x0024, -1, true},
                     {0x1130, 0x660C, -1, false},    {0x0426, 0x3011, -1, false},
                     {0x0C45, 0x7403, -1, false},    {0x0C45, 0x7404, -1, false},
                     {0x0D50, 0x0040, -1, true}};
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(table[i].vendorId, ids[i].vendor);
    EXPECT_EQ(table[i].productId, ids[i].product);
    EXPECT_EQ(table[i].minRelease, ids[i].minRelease);
    EXPECT_EQ(table[i].supported, ids[i].supported);
    EXPECT_EQ(table[i].needsPollWrite(), ids[i].vendor == 0x0D50);
    if (!table[i].supported) {
      EXPECT_EQ(table[i].name, "UNKNOWN");
      for (const auto& k : table[i].keys) EXPECT_EQ(k, FootCtrl::NOT_DEFINED_FS_KEY);
    }
  }
  // A default row counts as unsupported, and its minimum of -1 lets even release 0 pass.
  const FootswitchModel plain;
  EXPECT_EQ(plain.name, "UNKNOWN");
  EXPECT_EQ(plain.minRelease, -1);
  EXPECT_FALSE(plain.supported);
  EXPECT_TRUE(plain.acceptsRelease(0));
  // The minimum is inclusive: 0x0303 passes and 0x0302 does not.
  EXPECT_TRUE(table[4].acceptsRelease(0x0303));
  EXPECT_FALSE(table[4].acceptsRelease(0x0302));
}

TEST(FootswitchModel, DecodingPrecedenceAndExactValues) {
  const auto table = footswitchDeviceTable();
  const auto& office = rowNamed(table, "VEC - OFFICE");
  // The pedal value and the state are different numbers: byte value 4 stands for state 2.
  EXPECT_EQ(decode(office, {4}), 2);
  EXPECT_EQ(decode(office, {1, 0}), 1);
  // Two pedals of the same byte: only exact values match.
  EXPECT_EQ(decode(office, {5}), 0);
  EXPECT_EQ(decode(office, {}), 0);

  // This model reports the two pedals in different bytes, the third and the fourth. When both
  // match, the result is the one state 8, not the sum 10.
  const auto& rs31 = rowNamed(table, "OLYMPUS - RS-31");
  EXPECT_EQ(decode(rs31, {0, 0, 1, 2}), 8);  // patterns 2 and 4: the fourth wins
  EXPECT_EQ(decode(rs31, {0, 0, 1}), 2);     // too short for the fourth pedal
  EXPECT_EQ(decode(rs31, {0, 0}), 0);

  // Rows sharing ids differ in what value 2 means.
  EXPECT_EQ(decode(rowNamed(table, "PHILIPS - ACC2310"), {2}), 2);
  // The same byte gave state 2 for the other model, so picking the wrong row would swap two
  // pedals.
  EXPECT_EQ(decode(rowNamed(table, "PHILIPS - LFH2310"), {2}), 4);

  // Bytes are compared unsigned.
  EXPECT_EQ(decode(rowNamed(table, "CLEWARE - Zt-Footswitch"), {0x81}), 4);
}

// The key number does not follow the state value: the right pedal has state 2 but key 03.
TEST(FootswitchModel, PedalKeys) {
  EXPECT_EQ(FootCtrl::FSButtonToKey(FootCtrl::FS_LEFT), "FS_FUNCTION01");
  EXPECT_EQ(FootCtrl::FSButtonToKey(FootCtrl::FS_CENTER), "FS_FUNCTION02");
  EXPECT_EQ(FootCtrl::FSButtonToKey(FootCtrl::FS_RIGHT), "FS_FUNCTION03");
  EXPECT_EQ(FootCtrl::FSButtonToKey(FootCtrl::FS_FOURTH), "FS_FUNCTION04");
  // No pedal, two pedals at once (3 = 1 + 2) and values outside the known set give an empty key.
  for (int other : {0, 3, 16, -1})
    EXPECT_EQ(FootCtrl::FSButtonToKey(static_cast<FootCtrl::FSButton>(other)), "") << other;
}
