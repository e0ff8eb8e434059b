// Joining and comparing CStr texts. Comparisons ignore letter case.
#include "util/str.h"

#include "util/char_class.h"

namespace Gantry {

using internal::CompareNoCase;

// The copy shares the block of `left`, or the common empty one, and the append then moves `joined`
// to a block of its own, so `left` keeps its text. An empty `right` appends nothing, and the
// result goes on sharing.
CStr operator+(const CStr& left, const CStr& right) {
  CStr joined(left);
  joined += right;
  return joined;
}

// A null `right` adds nothing. It may also point into the text of `left`, which keeps that block
// alive while `joined` moves to a new one.
CStr operator+(const CStr& left, const char* right) {
  CStr joined(left);
  joined += right;
  return joined;
}

// A null `left` starts an empty string, so the result is then the text of `right`.
CStr operator+(const char* left, const CStr& right) {
  CStr joined(left);
  joined += right;
  return joined;
}

// The mixed overloads match a CStr and a char pointer exactly. Without them, CStr's conversions in
// both directions would leave such a call ambiguous with the built-in pointer comparison.
bool operator==(const CStr& left, const CStr& right) { return CompareNoCase(left, right) == 0; }
bool operator==(const CStr& left, const char* right) { return CompareNoCase(left, right) == 0; }
bool operator==(const char* left, const CStr& right) { return CompareNoCase(left, right) == 0; }
bool operator!=(const CStr& left, const CStr& right) { return CompareNoCase(left, right) != 0; }
bool operator!=(const CStr& left, const char* right) { return CompareNoCase(left, right) != 0; }
bool operator!=(const char* left, const CStr& right) { return CompareNoCase(left, right) != 0; }
// Ordering agrees with ==, so a std::set of CStr holds just one of "Kelp" and "KELP".
bool operator<(const CStr& left, const CStr& right) { return CompareNoCase(left, right) < 0; }
bool operator<(const CStr& left, const char* right) { return CompareNoCase(left, right) < 0; }
bool operator<(const char* left, const CStr& right) { return CompareNoCase(left, right) < 0; }
bool operator>(const CStr& left, const CStr& right) { return CompareNoCase(left, right) > 0; }
bool operator>(const CStr& left, const char* right) { return CompareNoCase(left, right) > 0; }
bool operator>(const char* left, const CStr& right) { return CompareNoCase(left, right) > 0; }
bool operator<=(const CStr& left, const CStr& right) { return CompareNoCase(left, right) <= 0; }
bool operator<=(const CStr& left, const char* right) { return CompareNoCase(left, right) <= 0; }
bool operator<=(const char* left, const CStr& right) { return CompareNoCase(left, right) <= 0; }
bool operator>=(const CStr& left, const CStr& right) { return CompareNoCase(left, right) >= 0; }
bool operator>=(const CStr& left, const char* right) { return CompareNoCase(left, right) >= 0; }
bool operator>=(const char* left, const CStr& right) { return CompareNoCase(left, right) >= 0; }

}  // namespace Gantry
