#pragma once
// Members of a Return data shown as text and checked against texts worked out by hand,
// so that one table of checks can hold amounts, dates, numbers and text alike.

#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace consumer {

inline std::string Shown(const COleCurrency& amount) { return amount.Format(); }
inline std::string Shown(const COleDateTime& date) { return date.Format(); }
inline std::string Shown(int number) { return std::to_string(number); }
inline std::string Shown(double real) { return std::to_string(real); }

struct Check {
  std::string member;  // names the check in a failure
  std::string value;
  const char* expected;
};

inline void ExpectAll(std::initializer_list<Check> checks) {
  for (const Check& check : checks) EXPECT_EQ(check.value, check.expected) << check.member;
}

}  // namespace consumer
