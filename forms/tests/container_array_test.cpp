#include "forms/container_array.h"

#include <gtest/gtest.h>

namespace {

TEST(ContainerArray, GrowsByAWideningStepAndShrinksToTheExactSize) {
  Container::CArray<int> array(32);
  array.Add(7);
  EXPECT_EQ(array.GetCapacity(), 128u);  // the step is widened before it is used
  array.SetSize(129);
  EXPECT_EQ(array.GetCapacity(), 128u + 512u);
  EXPECT_EQ(array[0], 7);
  EXPECT_EQ(array[128], 0);  // new elements are zero

  array.SetSize(3000);  // more than capacity plus the widened step
  EXPECT_EQ(array.GetCapacity(), 3000u);

  array.SetSize(2);
  EXPECT_EQ(array.GetCapacity(), 2u);
  EXPECT_EQ(array.GetGrowStep(), 1u);
}

TEST(ContainerArray, StepStopsWideningAtItsLimit) {
  Container::CArray<char> array(262144);
  array.SetSize(1);
  EXPECT_EQ(array.GetCapacity(), 262144u);
}

}  // namespace
