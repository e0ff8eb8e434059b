#include "platform/dao/ole_date.h"

#include <cmath>

namespace dao {
namespace {

constexpr int kSecondsPerDay = 86400;
// 1 January 0100 and the day after 31 December 9999.
constexpr double kFirstDay = -657434.0;
constexpr double kDayAfterLast = 2958466.0;
// Day 0 counted from the civil epoch 1 March 0000 of DaysFromCivil.
constexpr long kDayZeroFromCivilEpoch = 693899;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar; years start
// in March so that the leap day comes last.
long DaysFromCivil(int year, int month, int day) {
  if (month <= 2) --year;
  long shiftedMonth = month > 2 ? month - 3 : month + 9;
  long dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  return 365L * year + year / 4 - year / 100 + year / 400 + dayOfYear;
}

void CivilFromDays(long days, int* year, int* month, int* day) {
  long era = days / 146097;  // every year here is positive, so days are too
  long dayOfEra = days - era * 146097;
  long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  long shiftedMonth = (5 * dayOfYear + 2) / 153;
  *day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  *month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2 ? 1 : 0));
}

long OleDayOf(int year, int month, int day) {
  return DaysFromCivil(year, month, day) - kDayZeroFromCivilEpoch;
}

}  // namespace

bool IsDateInRange(DATE date) {
  // Days before day 0 carry their time as a fraction below the whole part.
  return date > kFirstDay - 1.0 && date < kDayAfterLast;
}

bool JoinDate(const DateParts& parts, DATE* date) {
  if (parts.year < 100 || parts.year > 9999 || parts.month < 1 || parts.month > 12 ||
      parts.day < 1 || parts.day > DaysInMonth(parts.year, parts.month) ||
      parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59 ||
      parts.second < 0 || parts.second > 59) {
    return false;
  }
  double days = static_cast<double>(OleDayOf(parts.year, parts.month, parts.day));
  double time = (parts.hour * 3600 + parts.minute * 60 + parts.second) / double{kSecondsPerDay};
  *date = days >= 0 ? days + time : days - time;
  return true;
}

bool SplitDate(DATE date, DateParts* parts) {
  if (!IsDateInRange(date)) return false;
  double wholeDays = std::trunc(date);
  long days = static_cast<long>(wholeDays);
  long seconds = std::lround(std::fabs(date - wholeDays) * kSecondsPerDay);
  if (seconds == kSecondsPerDay) {
    // Rounded up to the next midnight, which is one day later on either side of day 0.
    ++days;
    seconds = 0;
  }
  DateParts result;
  CivilFromDays(days + kDayZeroFromCivilEpoch, &result.year, &result.month, &result.day);
  if (result.year > 9999) return false;
  result.hour = static_cast<int>(seconds / 3600);
  result.minute = static_cast<int>(seconds / 60 % 60);
  result.second = static_cast<int>(seconds % 60);
  result.dayOfWeek = static_cast<int>(((days % 7 + 7) % 7 + 6) % 7) + 1;
  result.dayOfYear = static_cast<int>(days - OleDayOf(result.year, 1, 1)) + 1;
  *parts = result;
  return true;
}

double LinearDays(DATE date) {
  double wholeDays = std::trunc(date);
  return wholeDays + std::fabs(date - wholeDays);
}

}  // namespace dao
