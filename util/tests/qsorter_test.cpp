/*
 * Checks CQSorter, which sorts by index through the GetCount, Swap and Compare of a derived class.
 * VectorSorter supplies these over a vector and records the calls, so the tests can check both the
 * order reached and the work done.
 */
#include "util/qsorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

class VectorSorter : public CQSorter {
 public:
  explicit VectorSorter(std::vector<int> values) : values(std::move(values)) {}
  std::vector<int> values;
  // Mutable because GetCount is const and still has to count its calls.
  mutable int counts = 0;
  int compares = 0;
  std::vector<std::pair<int, int>> swaps;

 protected:
  int GetCount() const override {
    ++counts;
    return static_cast<int>(values.size());
  }
  void Swap(int i, int j) override {
    swaps.emplace_back(i, j);
    std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
  }
  int Compare(int i, int j) const override {
    const_cast<VectorSorter*>(this)->compares++;
    const int a = values[static_cast<std::size_t>(i)];
    const int b = values[static_cast<std::size_t>(j)];
    return a < b ? -1 : (a > b ? 1 : 0);
  }
};

}  // namespace

TEST(CQSorter, SortsLikeStdSort) {
  // The fixed seed gives the same values on every run with the same library.
  std::mt19937 random(20240611);
  for (int size : {2, 3, 10, 257, 5000}) {
    // A range of 3 leaves four possible values, so the larger sizes are full of duplicates.
    for (int range : {3, 1000000}) {
      std::uniform_int_distribution<int> value(0, range);
      std::vector<int> values(static_cast<std::size_t>(size));
      for (int& v : values) v = value(random);
      VectorSorter sorter(values);
      sorter.Sort();
      std::sort(values.begin(), values.end());
      EXPECT_EQ(sorter.values, values) << size << " in 0.." << range;
    }
  }
  // Input already in order is the classic slow case for a quicksort that takes its pivot from an
  // end.
  std::vector<int> ascending(10000);
  for (std::size_t i = 0; i < ascending.size(); ++i) ascending[i] = static_cast<int>(i);
  VectorSorter sorted(ascending);
  sorted.Sort();
  EXPECT_EQ(sorted.values, ascending);
}

TEST(CQSorter, TrivialInputsOnlyCountOrMoveThePivot) {
  for (int size : {0, 1}) {
    // With no element or one, the sorter asks for the count once and stops.
    VectorSorter sorter(std::vector<int>(static_cast<std::size_t>(size), 7));
    sorter.Sort();
    EXPECT_EQ(sorter.counts, 1);
    EXPECT_EQ(sorter.compares, 0);
    EXPECT_TRUE(sorter.swaps.empty());
  }
  VectorSorter equal(std::vector<int>(9, 7));
  equal.Sort();
  // One partition: the middle element to the front, then the pivot onto itself.
  const std::vector<std::pair<int, int>> expected = {{4, 0}, {0, 0}};
  EXPECT_EQ(equal.swaps, expected);
}
