#include "util/qsorter.h"

namespace {

struct Range {
  int lo;
  int hi;
};

// The larger part of each split waits here while the smaller one is sorted, so
// no more than log2(count) + 1 ranges ever wait, well within this for any int count.
constexpr int kMaxPending = 32;

}  // namespace

void CQSorter::Sort() {
  const int count = GetCount();
  if (count < 2) return;
  Range pending[kMaxPending];
  int depth = 0;
  Range range{0, count - 1};
  for (;;) {
    const int lo = range.lo;
    const int hi = range.hi;
    Swap(lo + (hi - lo + 1) / 2, lo);
    int i = lo;
    int j = hi + 1;
    for (;;) {
      do ++i;
      while (i <= hi && Compare(i, lo) <= 0);
      do --j;
      while (j > lo && Compare(j, lo) >= 0);
      if (j < i) break;
      Swap(i, j);
    }
    Swap(lo, j);
    const Range left{lo, j - 1};
    const Range right{i, hi};
    const bool leftSmaller = left.hi - left.lo <= right.hi - right.lo;
    const Range& larger = leftSmaller ? right : left;
    const Range& smaller = leftSmaller ? left : right;
    if (larger.hi > larger.lo) pending[depth++] = larger;
    if (smaller.hi > smaller.lo) {
      range = smaller;
    } else if (depth > 0) {
      range = pending[--depth];
    } else {
      return;
    }
  }
}
