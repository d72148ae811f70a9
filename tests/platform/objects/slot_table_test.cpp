#include <gtest/gtest.h>

#include <string>

#include "platform/objects/slot_table.h"

namespace tiptoe {
namespace {

TEST(SlotTable, AnErasedIdNamesNothingEvenOnceItsSlotHoldsANewValue) {
  SlotTable<std::string> table;
  const SlotId first = table.Insert("first");
  const SlotId kept = table.Insert("kept");
  table.Erase(first);
  EXPECT_EQ(table.Find(first), nullptr);

  const SlotId second = table.Insert("second");
  EXPECT_EQ(second.index, first.index);  // the freed slot is reused…
  EXPECT_EQ(table.Find(first), nullptr);  // …under a generation the old id does not carry
  ASSERT_NE(table.Find(second), nullptr);
  EXPECT_EQ(*table.Find(second), "second");
  EXPECT_EQ(*table.Find(kept), "kept");
  EXPECT_EQ(table.LiveCount(), 2u);
}

TEST(SlotTable, IdsThatWereNeverHandedOutNameNothing) {
  SlotTable<int> table;
  EXPECT_EQ(table.Find(SlotId{}), nullptr);
  const SlotId live = table.Insert(7);
  EXPECT_EQ(table.Find(SlotId{}), nullptr);  // slot 0 holds a value, but no default id names it
  EXPECT_EQ(table.Find({live.index + 1, live.generation}), nullptr);
  EXPECT_EQ(table.Find({live.index, live.generation + 1}), nullptr);
}

}  // namespace
}  // namespace tiptoe
