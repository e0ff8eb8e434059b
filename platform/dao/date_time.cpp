/*
 * Keeps a date as a serial with a status, and takes it apart or builds it through the dao date
 * functions. The setters and ParseDateTime store serial and status together, and the getters and
 * Format test the status before they split the serial. Failures in a date show up as a status, -1
 * or a fixed text, while mistakes in a format string throw std::invalid_argument.
 */
#include "platform/dao/date_time.h"

#include <cstdio>
#include <stdexcept>

#include "platform/dao/ole_date.h"

namespace {

using dao::DateParts;

constexpr const char* kInvalidText = "Invalid DateTime";

// One field of a valid date, or -1.
int PartOf(const COleDateTime& date, int DateParts::*field) {
  // The member pointer lets one function serve all the getters. Each call splits the serial
  // afresh.
  DateParts parts;
  if (date.m_status != COleDateTime::valid || !dao::SplitDate(date.m_dt, &parts)) return -1;
  return parts.*field;
}

void AppendNumber(std::string* text, int value, int width) {
  char buffer[16];
  // The width is a minimum filled with zeros: 5 in width 2 gives "05", and a longer number is not
  // cut.
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  *text += buffer;
}

void AppendField(std::string* text, char code, const DateParts& parts) {
  switch (code) {
    case 'd': return AppendNumber(text, parts.day, 2);
    case 'm': return AppendNumber(text, parts.month, 2);
    case 'Y': return AppendNumber(text, parts.year, 4);
    case 'y': return AppendNumber(text, parts.year % 100, 2);
    case 'H': return AppendNumber(text, parts.hour, 2);
    case 'M': return AppendNumber(text, parts.minute, 2);
    case 'S': return AppendNumber(text, parts.second, 2);
    // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as "01".
    case 'I': return AppendNumber(text, parts.hour % 12 == 0 ? 12 : parts.hour % 12, 2);
    case 'p': *text += parts.hour < 12 ? "AM" : "PM"; return;
    case 'j': return AppendNumber(text, parts.dayOfYear, 3);
    // Days of the week count from 1, the name table from 0; the months below work the same way.
    case 'a': *text += dao::kDayNames[parts.dayOfWeek - 1].substr(0, 3); return;
    case 'A': *text += dao::kDayNames[parts.dayOfWeek - 1]; return;
    case 'b': *text += dao::kMonthNames[parts.month - 1].substr(0, 3); return;
    case 'B': *text += dao::kMonthNames[parts.month - 1]; return;
    case '%': *text += '%'; return;
    default:
      throw std::invalid_argument(std::string("unknown date format code %") + code);
  }
}

}  // namespace

// A serial out of range is still stored, only marked invalid.
COleDateTime::COleDateTime(DATE date)
    : m_dt(date), m_status(dao::IsDateInRange(date) ? valid : invalid) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
    : COleDateTime() {
  SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDate(int year, int month, int day) {
  return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  DateParts parts;
  parts.year = year;
  parts.month = month;
  parts.day = day;
  parts.hour = hour;
  parts.minute = minute;
  parts.second = second;
  DATE date = 0;
  bool joined = dao::JoinDate(parts, &date);
  m_dt = date;
  m_status = joined ? valid : invalid;
  // Zero means success here, the reverse of the bool that ParseDateTime returns.
  return joined ? 0 : 1;
}

int COleDateTime::GetYear() const { return PartOf(*this, &DateParts::year); }
int COleDateTime::GetMonth() const { return PartOf(*this, &DateParts::month); }
int COleDateTime::GetDay() const { return PartOf(*this, &DateParts::day); }
int COleDateTime::GetHour() const { return PartOf(*this, &DateParts::hour); }
int COleDateTime::GetMinute() const { return PartOf(*this, &DateParts::minute); }
int COleDateTime::GetSecond() const { return PartOf(*this, &DateParts::second); }
int COleDateTime::GetDayOfWeek() const { return PartOf(*this, &DateParts::dayOfWeek); }
int COleDateTime::GetDayOfYear() const { return PartOf(*this, &DateParts::dayOfYear); }

bool COleDateTime::operator==(const COleDateTime& other) const {
  return m_status == other.m_status && m_dt == other.m_dt;
}

std::partial_ordering COleDateTime::operator<=>(const COleDateTime& other) const {
  // Serials below zero do not sort by time as plain numbers: in OLE dates -1.25 is 06:00 on 29
  // December 1899, later than -1.0, its midnight. The status plays no part in the order.
  return dao::LinearDays(m_dt) <=> dao::LinearDays(other.m_dt);
}

std::string COleDateTime::Format() const {
  if (m_status == null) return "";
  std::string text;
  // The conversion is tested as well, since a valid status does not prove that the serial can be
  // split.
  if (m_status == invalid || !DateToText(m_dt, &text)) return kInvalidText;
  return text;
}

std::string COleDateTime::Format(const char* format) const {
  if (format == nullptr) throw std::invalid_argument("no date format");
  if (m_status == null) return "";
  DateParts parts;
  // Null and invalid dates return before the format is walked, so an unknown code throws only for
  // a date that can be shown.
  if (m_status == invalid || !dao::SplitDate(m_dt, &parts)) return kInvalidText;
  std::string text;
  for (const char* c = format; *c != '\0'; ++c) {
    if (*c != '%') {
      text += *c;
    } else if (*++c == '\0') {
      throw std::invalid_argument("date format ends in %");
    } else {
      AppendField(&text, *c, parts);
    }
  }
  return text;
}

bool COleDateTime::ParseDateTime(std::string_view text) {
  DATE date = 0;
  bool parsed = DateFromText(text, &date);
  // Bad text resets the serial to 0, so the earlier date does not survive a failed reading.
  m_dt = parsed ? date : 0;
  m_status = parsed ? valid : invalid;
  return parsed;
}
