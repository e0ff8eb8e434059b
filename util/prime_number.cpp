/*
 * Finds an odd number by trial division against a table of small primes. The table is built once,
 * on the first call, and is read-only afterwards.
 */
#include "util/prime_number.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kTableSize = 250;

// The first 250 odd primes, 3 to 1597.
const std::array<int, kTableSize>& OddPrimes() {
  static const std::array<int, kTableSize> table = [] {
    std::array<int, kTableSize> primes{};
    int count = 0;
    primes[count++] = 3;
    for (int candidate = 5; count < kTableSize; candidate += 2) {
      bool divided = false;
      // The primes found so far suffice, as they include every odd prime up to the candidate's
      // square root.
      for (int i = 0; i < count && primes[i] * primes[i] <= candidate; ++i) {
        if (candidate % primes[i] == 0) {
          divided = true;
          break;
        }
      }
      if (!divided) primes[count++] = candidate;
    }
    return primes;
  }();
  return table;
}

}  // namespace

int GetPrimeNumber(int n) {
  const std::array<int, kTableSize>& primes = OddPrimes();
  // 64 bits, so that the candidate and the squares never overflow near INT_MAX.
  std::int64_t candidate = n % 2 == 0 ? std::int64_t{n} + 1 : n;
  for (;;) {
    bool divided = false;
    for (const int prime : primes) {
      // For n = 24, 25 falls to 5 and 27 to 3; 29 passes 3 and 5, and 49 exceeds it, so 29 is
      // returned. A negative candidate stops at the first square, so -4 gives -3.
      if (std::int64_t{prime} * prime > candidate) break;
      if (candidate % prime == 0) {
        divided = true;
        break;
      }
    }
    // The cast fits: INT_MAX is itself an odd prime, so the search cannot pass it.
    if (!divided) return static_cast<int>(candidate);
    candidate += 2;
  }
}
