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

// Both arguments as dates, or error 5050 with a text that names the function
// and both arguments.
std::pair<COleDateTime, COleDateTime> TwoDates(CMachine& machine, const char* functionName) {
  const char* first = TextArgument(machine, 0, 2);
  const char* second = TextArgument(machine, 1, 2);
  const std::optional<COleDateTime> a = ReadDate(first);
  const std::optional<COleDateTime> b = ReadDate(second);
  if (!a || !b) {
    const std::string text = std::string("Invalid date argument in ") + functionName +
                             " function\n\r. Args passed:" + first + "," + second;
    machine.SetErrorText(text.c_str());
    throw kFormattedText;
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
  machine.SetA(static_cast<std::int64_t>(std::trunc(dao::LinearDays(b) - dao::LinearDays(a))));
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
