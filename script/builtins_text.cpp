// Text built-ins. Letters and digits are the ASCII ones, as everywhere else in
// the engine, so scripts give the same answers whatever the host's locale.

#include <algorithm>
#include <cstring>
#include <string>

#include "script/builtin_calls.h"
#include "script/builtins.h"
#include "script/text_to_int.h"
#include "util/char_class.h"
#include "util/in_place_text.h"
#include "util/text_search.h"

namespace Tolk {
namespace {

using Gantry::internal::CompareNoCase;
using Gantry::internal::UpperCase;

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <char (*Convert)(char)>
void ConvertedCopy(CMachine& machine) {
  std::string text = TextArgument(machine, 0, 1);
  std::transform(text.begin(), text.end(), text.begin(), Convert);
  SetHeapTextResult(machine, text);
}

template <char* (*Trim)(char*)>
void TrimmedCopy(CMachine& machine) {
  std::string text = TextArgument(machine, 0, 1);
  SetHeapTextResult(machine, Trim(text.data()));
}

}  // namespace

void StrToInt(CMachine& machine) { machine.SetA(TextToInt64(RawTextArgument(machine, 0, 1))); }

void StriStr(CMachine& machine) {
  const char* text = TextArgument(machine, 0, 2);
  const char* found = stristr(text, TextArgument(machine, 1, 2));
  machine.SetA(found ? found - text : -1);
}

void strLTrim(CMachine& machine) { TrimmedCopy<strltrim>(machine); }
void strRTrim(CMachine& machine) { TrimmedCopy<strrtrim>(machine); }

void IntToStr(CMachine& machine) {
  SetHeapTextResult(machine, std::to_string(IntArgument(machine, 0, 1)));
}

// Switch statements on texts compare through this one.
void StrIsEqual(CMachine& machine) {
  machine.SetA(CompareNoCase(TextArgument(machine, 0, 2), TextArgument(machine, 1, 2)) == 0);
}

// Scripts rely on the second text being compared against the first.
void StrCmp(CMachine& machine) {
  machine.SetA(std::strcmp(TextArgument(machine, 1, 2), TextArgument(machine, 0, 2)));
}

void StrIsEmpty(CMachine& machine) { machine.SetA(*TextArgument(machine, 0, 1) == '\0'); }

// A negative start counts from the beginning and a negative count takes nothing,
// so no argument reaches outside the text.
void StrMid(CMachine& machine) {
  const std::string_view text = TextArgument(machine, 0, 3);
  const auto start = static_cast<std::size_t>(std::max<std::int64_t>(IntArgument(machine, 1, 3), 0));
  const auto count = static_cast<std::size_t>(std::max<std::int64_t>(IntArgument(machine, 2, 3), 0));
  SetHeapTextResult(machine, start < text.size() ? text.substr(start, count) : "");
}

void StrLen(CMachine& machine) {
  machine.SetA(static_cast<std::int64_t>(std::strlen(TextArgument(machine, 0, 1))));
}

void IsDigit(CMachine& machine) {
  const char first = *TextArgument(machine, 0, 1);
  machine.SetA(first >= '0' && first <= '9');
}

void IsLetter(CMachine& machine) {
  const char first = UpperCase(*TextArgument(machine, 0, 1));
  machine.SetA(first >= 'A' && first <= 'Z');
}

void MakeUpper(CMachine& machine) { ConvertedCopy<UpperCase>(machine); }
void MakeLower(CMachine& machine) { ConvertedCopy<LowerCase>(machine); }

}  // namespace Tolk
