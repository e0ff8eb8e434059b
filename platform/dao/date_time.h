#pragma once
// A date and time of day as an OLE date (days since 30 December 1899, the fraction
// being the time of day) with a status, and the one pair of text conversions for
// dates that every caller shares. Texts follow the UK: day, month, year.

#include <compare>
#include <string>
#include <string_view>

#include "platform/win/types.h"

// "dd/mm/yyyy", then " hh:mm:ss" unless the time is midnight; the date alone of
// 30 December 1899 (day 0) shows the time only. False for a date out of range.
bool DateToText(DATE date, std::string* text);

// Reads "d/m/y" (also with "-" or "." between), "y-m-d" with a four-figure year,
// "d Mon y", "Month d, y", each optionally followed by a time "h:m[:s]" with an
// optional AM or PM; or a time alone. Years of one or two figures mean 1930-2029.
// Returns false, leaving *date alone, for anything else or an impossible date.
bool DateFromText(std::string_view text, DATE* date);

// Whether `text` has the form `shape`, in which 'd' stands for any figure ("dd/dd/dddd").
bool HasDateShape(std::string_view text, std::string_view shape);

// Reads only "yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss", the forms files of returns hold, as
// DateFromText reads them. Returns false, leaving *date alone, for anything else.
bool DateFromIsoText(std::string_view text, DATE* date);

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;  // day 0 at midnight, valid
  // Invalid outside the years 100 to 9999.
  COleDateTime(DATE date);
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }

  // These return 0 when the result is valid; a bad date gives 1 and value 0, invalid.
  int SetDate(int year, int month, int day);
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);

  // Each gives -1 unless the date is valid. Day of week: 1 is Sunday.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;
  int GetDayOfYear() const;

  // Equal means same status and same value; ordering follows time, which for
  // negative values is not the order of the numbers.
  bool operator==(const COleDateTime& other) const;
  std::partial_ordering operator<=>(const COleDateTime& other) const;

  // Both give "" for a null date and "Invalid DateTime" for an invalid one.
  std::string Format() const;  // as DateToText
  // Codes: %d %m %Y %y %H %M %S %I %p %j %a %A %b %B %%; any other code throws
  // std::invalid_argument.
  std::string Format(const char* format) const;

  // On bad text the value becomes 0 and invalid, and the result is false.
  bool ParseDateTime(std::string_view text);

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;
};
