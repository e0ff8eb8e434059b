// Date built-ins. Dates are texts in the UK order, day, month, year, read by the
// platform's one date parser.

#include <cmath>
#include <optional>
#include <string>

#include "platform/dao/date_time.h"
#include "platform/dao/ole_date.h"
#include "script/builtin_calls.h"
#include "script/builtins.h"
#include "script/script_clock.h"

namespace Tolk {
namespace {

std::optional<COleDateTime> ReadDate(const char* text) {
  COleDateTime date;
  if (!date.ParseDateTime(text)) return std::nullopt;
  return date;
}

// A date span holds at most this many days either way, two fewer than lie
// between the first day of the year 100 and the last of 9999.
constexpr double kWidestSpanDays = 3615897;

// Error 5050 with a text that ends with both arguments of a two-date call.
[[noreturn]] void FailNamingBothDates(CMachine& machine, const std::string& problem) {
  const std::string text = problem + "\n\r. Args passed:" + TextArgument(machine, 0, 2) + "," +
                           TextArgument(machine, 1, 2);
  machine.SetErrorText(text.c_str());
  throw kFormattedText;
}

// Both arguments as dates, or the failure that names the function.
std::pair<COleDateTime, COleDateTime> TwoDates(CMachine& machine, const char* functionName) {
  const std::optional<COleDateTime> a = ReadDate(TextArgument(machine, 0, 2));
  const std::optional<COleDateTime> b = ReadDate(TextArgument(machine, 1, 2));
  if (!a || !b) {
    FailNamingBothDates(machine,
                        std::string("Invalid date argument in ") + functionName + " function");
  }
  return {*a, *b};
}

template <int (COleDateTime::*Part)() const>
void DatePart(CMachine& machine) {
  const std::optional<COleDateTime> date = ReadDate(TextArgument(machine, 0, 1));
  machine.SetA(date ? ((*date).*Part)() : -1);
}

}  // namespace

void DateCompare(CMachine& machine) {
  const auto [a, b] = TwoDates(machine, "DateCompare");
  machine.SetA(a < b ? -1 : (b < a ? 1 : 0));
}

void DateSpan(CMachine& machine) {
  const auto [a, b] = TwoDates(machine, "DateSpan");
  const double days = dao::LinearDays(b) - dao::LinearDays(a);
  if (std::fabs(days) > kWidestSpanDays) FailNamingBothDates(machine, "Invalid Date Span");
  machine.SetA(static_cast<std::int64_t>(std::trunc(days)));
}

void DateIsValid(CMachine& machine) {
  machine.SetA(ReadDate(TextArgument(machine, 0, 1)).has_value());
}

void DateGetDay(CMachine& machine) { DatePart<&COleDateTime::GetDay>(machine); }
void DateGetMonth(CMachine& machine) { DatePart<&COleDateTime::GetMonth>(machine); }
void DateGetYear(CMachine& machine) { DatePart<&COleDateTime::GetYear>(machine); }

void GetCurrentDate(CMachine& machine) { SetHeapTextResult(machine, ScriptNow().Format("%d/%m/%Y")); }
void GetCurrentTime(CMachine& machine) { SetHeapTextResult(machine, ScriptNow().Format("%H:%M:%S")); }

// The UK long date: "05 April 2024".
void ConvertDateToLongDate(CMachine& machine) {
  const std::optional<COleDateTime> date = ReadDate(TextArgument(machine, 0, 1));
  SetHeapTextResult(machine, date ? date->Format("%d %B %Y") : "");
}

}  // namespace Tolk
