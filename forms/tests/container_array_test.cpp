/*
 * Checks how Container::CArray picks its capacity as it grows and shrinks, and that
 * CapacityAfterSetSize predicts the same figure without resizing.
 */
#include "forms/container_array.h"

#include <gtest/gtest.h>

namespace {

TEST(ContainerArray, GrowsByAWideningStepAndShrinksToTheExactSize) {
  Container::CArray<int> array(32);
  array.Add(7);
  EXPECT_EQ(array.GetCapacity(), 128u);  // the step is widened before it is used
  array.SetSize(129);
  // The step goes from 32 to 128 on the first growth and to 512 on this one, and is added to the
  // old capacity.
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
  // Widened fourfold like a smaller step, this would give 1048576.
  Container::CArray<char> array(262144);
  array.SetSize(1);
  EXPECT_EQ(array.GetCapacity(), 262144u);
}

TEST(ContainerArray, ForetellsTheCapacityASizeLeaves) {
  struct Case {
    std::size_t growStep;
    std::size_t sizeBefore;
    std::size_t size;
  };
  const Case kCases[] = {
      {64, 0, 0}, {64, 0, 1}, {64, 0, 65535}, {1, 0, 3}, {32, 1, 129}, {32, 200, 2}, {32, 100, 120},
  };
  for (const Case& c : kCases) {
    Container::CArray<int> array(c.growStep);
    array.SetSize(c.sizeBefore);
    // Asked first, since SetSize changes both the capacity and the step that the forecast depends
    // on.
    const std::size_t foretold = array.CapacityAfterSetSize(c.size);
    array.SetSize(c.size);
    EXPECT_EQ(foretold, array.GetCapacity()) << c.growStep << " " << c.sizeBefore << " " << c.size;
  }
}

}  // namespace
