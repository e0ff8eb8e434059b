// The fields of one form record.

#include "formcontent/form_record.h"

#include <gtest/gtest.h>

namespace {

// Checks that the count starts at instance 1 and stops at the first gap: 1, 2 and 4 give 2,
// filling 3 gives 4, and instance 0 alone gives 0.
TEST(FormRecordTest, CountsRepeatedInstancesUpToTheFirstGap) {
  CFormRecord record;
  for (std::uint32_t instance : {0u, 1u, 2u, 4u}) record.SetFieldValue(7, instance, "x");
  record.SetFieldValue(8, 0, "single");
  record.SetFieldValue(9, 2, "no first");

  EXPECT_EQ(record.GetFieldInstanceCount(7), 2u);
  EXPECT_EQ(record.GetFieldInstanceCount(8), 0u);
  EXPECT_EQ(record.GetFieldInstanceCount(9), 0u);
  EXPECT_EQ(record.GetFieldValue(7, 3), "");
  record.SetFieldValue(7, 3, "filled");
  EXPECT_EQ(record.GetFieldInstanceCount(7), 4u);
  EXPECT_EQ(record.GetFieldValue(7, 3), "filled");
}

}  // namespace
