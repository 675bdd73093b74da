#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "editor/PointerSet.h"

namespace {

struct Item {
  int value = 0;
};

TEST(PointerSetTest, InsertCountEraseAndClear) {
  std::vector<Item> items(3);
  PointerSet<Item> set;
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(set.count(&items[0]), 0u);
  EXPECT_EQ(set.erase(&items[0]), 0u);
  EXPECT_TRUE(set.insert(&items[0]));
  EXPECT_FALSE(set.insert(&items[0]));
  EXPECT_TRUE(set.insert(&items[1]));
  EXPECT_FALSE(set.insert(nullptr));
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(set.count(&items[1]), 1u);
  EXPECT_EQ(set.count(&items[2]), 0u);
  EXPECT_EQ(set.erase(&items[1]), 1u);
  EXPECT_EQ(set.count(&items[1]), 0u);
  EXPECT_EQ(set.count(&items[0]), 1u);
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(set.count(&items[0]), 0u);
  EXPECT_TRUE(set.insert(&items[0]));
}

// Erasing from the middle of runs of neighbouring entries must keep every other entry
// findable: compared with a std::set over a fixed sequence of inserts and erases across
// growth, with the dense addresses of an array (the paragraphs of a text lie close).
TEST(PointerSetTest, MatchesAStandardSetThroughGrowthAndErasure) {
  std::vector<Item> items(5000);
  PointerSet<Item> set;
  std::set<const Item*> model;
  unsigned state = 12345;
  for (int step = 0; step < 60000; ++step) {
    state = state * 1103515245u + 12345u;  // a fixed sequence
    const Item* item = &items[(state >> 8) % items.size()];
    if ((state >> 4) % 3 == 0) {
      EXPECT_EQ(set.erase(item), model.erase(item));
    } else {
      EXPECT_EQ(set.insert(item), model.insert(item).second);
    }
    ASSERT_EQ(set.size(), model.size());
  }
  for (const Item& item : items) ASSERT_EQ(set.count(&item), model.count(&item));
  set.reserve(20000);
  for (const Item& item : items) ASSERT_EQ(set.count(&item), model.count(&item));
}

}  // namespace
