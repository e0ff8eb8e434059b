#pragma once
// Calendar arithmetic of OLE dates. Day 0 is 30 December 1899; the whole part
// counts days and the fraction is the time of day. Before day 0 the whole part
// counts backwards while the fraction still runs forward: -1.25 is 29 December
// 1899 at 06:00.

#include <string_view>

#include "platform/win/types.h"

namespace dao {

struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfWeek = 7;  // 1 is Sunday; day 0 was a Saturday
  int dayOfYear = 364;
};

inline constexpr std::string_view kMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::string_view kDayNames[7] = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Years 100 to 9999, as the OLE date range.
bool IsDateInRange(DATE date);

// False when a field is out of range or the day does not exist in that month.
// The day of week and of year are not read.
bool JoinDate(const DateParts& parts, DATE* date);

// Rounds to the nearest second. False for a date out of range.
bool SplitDate(DATE date, DateParts* parts);

// The date on a scale that runs forward everywhere, for comparing dates.
double LinearDays(DATE date);

}  // namespace dao
