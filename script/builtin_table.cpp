#include "script/builtin_table.h"

#include "script/machine.h"
#include "script/scriptor.h"
#include "script/value_slot.h"
#include "util/char_class.h"

namespace Tolk {
namespace {

constexpr int kVoid = CScriptor::kVoidCode;
constexpr int kInt = CScriptor::kIntCode;
constexpr int kText = CScriptor::kStringCode;
constexpr int kCollection = CScriptor::kCollectionCode;
constexpr int kHeapText = CScriptor::kFreedStringCode;

// Stands for the built-ins whose handlers are still to be written: a script that
// calls one compiles, and fails when the call runs.
[[noreturn]] void NotImplementedYet(CMachine&) { throw kNotImplemented; }

// Switch statements on texts compare through this one.
void StrIsEqual(CMachine& machine) {
  const std::size_t frame = machine.GetFrame();
  const char* left = PointerFromSlot<const char>(machine.GetSlot(frame - 2));
  const char* right = PointerFromSlot<const char>(machine.GetSlot(frame - 1));
  machine.SetA(Gantry::internal::CompareNoCase(left, right) == 0);
}

constexpr FunctionHandler kUnwritten = NotImplementedYet;

constexpr BuiltinFunction kBuiltins[] = {
    {"GetStringLine", kHeapText, {kText, kInt}, 2, kUnwritten},
    {"GetNumLines", kInt, {kText}, 1, kUnwritten},
    {"PoundsToPence", kInt, {kText}, 1, kUnwritten},
    {"DateCompare", kInt, {kText, kText}, 2, kUnwritten},
    {"DateSpan", kInt, {kText, kText}, 2, kUnwritten},
    {"DateIsValid", kInt, {kText}, 1, kUnwritten},
    {"DateGetDay", kInt, {kText}, 1, kUnwritten},
    {"DateGetMonth", kInt, {kText}, 1, kUnwritten},
    {"DateGetYear", kInt, {kText}, 1, kUnwritten},
    {"MessageBox", kVoid, {kText, kText}, 2, kUnwritten},
    {"MessageBoxEx", kInt, {kText, kText, kInt}, 3, kUnwritten},
    {"Trace", kVoid, {kText}, 1, kUnwritten},
    {"EndOfCollection", kInt, {kCollection}, 1, kUnwritten},
    {"MoveRows", kVoid, {kCollection}, 1, kUnwritten},
    {"StrToInt", kInt, {kText}, 1, kUnwritten},
    {"StriStr", kInt, {kText, kText}, 2, kUnwritten},
    {"strLTrim", kHeapText, {kText}, 1, kUnwritten},
    {"strRTrim", kHeapText, {kText}, 1, kUnwritten},
    {"IntToStr", kHeapText, {kInt}, 1, kUnwritten},
    {"PenceToPounds", kHeapText, {kInt}, 1, kUnwritten},
    {"PenceToPoundsWithZero", kHeapText, {kInt}, 1, kUnwritten},
    {"PenceToPoundsBrackets", kHeapText, {kInt}, 1, kUnwritten},
    {"PenceToPoundsBracketsWithZero", kHeapText, {kInt}, 1, kUnwritten},
    {"StrIsEqual", kInt, {kText, kText}, 2, StrIsEqual},
    {"StrCmp", kInt, {kText, kText}, 2, kUnwritten},
    {"StrIsEmpty", kInt, {kText}, 1, kUnwritten},
    {"StrMid", kHeapText, {kText, kInt, kInt}, 3, kUnwritten},
    {"StrDiv", kHeapText, {kText, kText}, 2, kUnwritten},
    {"StrLen", kInt, {kText}, 1, kUnwritten},
    {"GetCurrentDate", kHeapText, {}, 0, kUnwritten},
    {"ConvertDateToLongDate", kHeapText, {kText}, 1, kUnwritten},
    {"GetCurrentTime", kHeapText, {}, 0, kUnwritten},
    {"ValueToReal", kHeapText, {kText, kInt}, 2, kUnwritten},
    {"DebugBreak", kVoid, {}, 0, kUnwritten},
    {"MoveFirst", kInt, {kCollection}, 1, kUnwritten},
    {"MoveNext", kInt, {kCollection}, 1, kUnwritten},
    {"GetCollectionColumnCount", kInt, {kCollection}, 1, kUnwritten},
    {"GetCollectionColumnName", kText, {kCollection, kInt}, 2, kUnwritten},
    {"GetCollectionColumnValue", kText, {kCollection, kInt}, 2, kUnwritten},
    {"LoadFileContents", kHeapText, {kText}, 1, kUnwritten},
    {"WriteFileContents", kVoid, {kText, kText}, 2, kUnwritten},
    {"ShowCollectionExplorer", kVoid, {kCollection}, 1, kUnwritten},
    {"Sort", kVoid, {kCollection, kText, kInt}, 3, kUnwritten},
    {"GetFileDateTime", kHeapText, {kText}, 1, kUnwritten},
    {"MoveFile", kInt, {kText, kText}, 2, kUnwritten},
    {"ListFiles", kHeapText, {kText}, 1, kUnwritten},
    {"CreateDirectory", kInt, {kText}, 1, kUnwritten},
    {"IsDigit", kInt, {kText}, 1, kUnwritten},
    {"IsLetter", kInt, {kText}, 1, kUnwritten},
    {"MakeUpper", kHeapText, {kText}, 1, kUnwritten},
    {"MakeLower", kHeapText, {kText}, 1, kUnwritten},
    {"CalcPercentage", kInt, {kInt, kText}, 2, kUnwritten},
    {"SetGlobalVar", kVoid, {kText, kText}, 2, kUnwritten},
    {"GetGlobalVar", kHeapText, {kText}, 1, kUnwritten},
    {"ClearDirectory", kInt, {kText}, 1, kUnwritten},
};
static_assert(std::size(kBuiltins) == 55);

}  // namespace

std::span<const BuiltinFunction> GetBuiltinFunctions() { return kBuiltins; }

}  // namespace Tolk
