// The machine's collection table, fed objects directly: a handler that reuses the
// memory of a freed collection hands the same address out again.

#include "script/collection_table.h"

#include <gtest/gtest.h>

#include "script/handler_binding.h"

namespace Tolk::test {
namespace {

TEST(CollectionTableTest, AnAddressLoadedAgainAfterAFreeIsANewCollection) {
  const CHandlerBinding binding(TEST_HANDLER_PATH);
  AbsObject root{};
  AbsObject sub{};
  CCollectionTable table;
  const std::int64_t first = table.Add(binding, &root);
  const std::int64_t firstSub = table.AddFound(first, &sub);
  EXPECT_EQ(&table.Free(first), &root);

  const std::int64_t second = table.Add(binding, &root);
  const std::int64_t secondSub = table.AddFound(second, &sub);
  EXPECT_NE(second, first);
  EXPECT_NE(secondSub, firstSub);
  EXPECT_EQ(&table.Object(second), &root);
  EXPECT_EQ(&table.Object(secondSub), &sub);
  for (const std::int64_t stale : {first, firstSub}) {
    EXPECT_EQ(table.ObjectOrNull(stale), nullptr);
    try {
      table.Free(stale);
      ADD_FAILURE() << "a stale value freed again";
    } catch (ErrorCode code) {
      EXPECT_EQ(code, kNullCollection);
    }
  }
  EXPECT_EQ(&table.Free(second), &root);
}

}  // namespace
}  // namespace Tolk::test
