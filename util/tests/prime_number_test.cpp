/*
 * Compares GetPrimeNumber with a few fixed values and with a sieve built here.
 */
#include "util/prime_number.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GetPrimeNumber, GivesTheSmallValuesAsTheTableMakesThem) {
  struct Case {
    int n;
    int expected;
  };
  // 0 and 1 give 1, and 2 gives 3 although 2 is prime, so the comparison with the sieve starts at
  // 3.
  const Case kCases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {100, 101}, {102, 103}};
  for (const Case& c : kCases) EXPECT_EQ(GetPrimeNumber(c.n), c.expected) << c.n;
}

TEST(GetPrimeNumber, IsTheNextPrimeUpToTheSquareOfTheLastTablePrime) {
  constexpr int kLimit = 2550409 + 100;  // 1597 squared, and the next prime after it
  std::vector<bool> composite(kLimit + 1, false);
  composite[0] = composite[1] = true;
  for (long long p = 2; p * p <= kLimit; ++p) {
    if (composite[p]) continue;
    for (long long multiple = p * p; multiple <= kLimit; multiple += p) composite[multiple] = true;
  }
  for (int n = 3; n <= 2550409; n += 997) {
    int next = n;
    while (composite[next]) ++next;
    ASSERT_EQ(GetPrimeNumber(n), next) << n;
  }
  // 1597 squared has no smaller prime factor, so only dividing by 1597 itself shows it is not
  // prime.
  EXPECT_EQ(GetPrimeNumber(2550409), 2550437);
}
