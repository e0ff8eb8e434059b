/*
 * Draws a hundred GUIDs and checks in their text form that they are random and distinct, and that
 * a null pointer is refused.
 */
#include "platform/com/guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(CoCreateGuid, MakesDistinctRandomGuids) {
  constexpr int kCount = 100;
  std::set<std::string> made;
  for (int i = 0; i < kCount; ++i) {
    GUID guid;
    ASSERT_EQ(CoCreateGuid(&guid), S_OK);
    const std::string text = TextFromGuid(guid);
    // The indexes count an opening brace at 0.
    EXPECT_EQ(text[15], '4') << text;  // version: random
    EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;  // variant
    made.insert(text);
  }
  EXPECT_EQ(made.size(), static_cast<std::size_t>(kCount));
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}
