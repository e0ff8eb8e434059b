/*
 * Binds each built-in's script name to its result type, argument types and C++ handler, in one
 * constant table. GetBuiltinFunctions hands the table out for registration, and an entry's place
 * in it becomes its handler number. The signatures here and the handlers declared in builtins.h
 * must agree, since a handler reads its arguments from raw stack slots.
 */
#include "script/builtin_table.h"

#include "script/builtins.h"
#include "script/scriptor.h"

namespace Tolk {
namespace {

constexpr int kVoid = CScriptor::kVoidCode;
constexpr int kInt = CScriptor::kIntCode;
constexpr int kText = CScriptor::kStringCode;
constexpr int kCollection = CScriptor::kCollectionCode;
// For a result that is a new heap text the caller frees, as SetHeapTextResult leaves in A. A
// handler returning text it does not give away needs kText instead, as the two column text entries
// have.
constexpr int kHeapText = CScriptor::kFreedStringCode;

// Order matters: moving, inserting or removing an entry renumbers the ones after it. The argument
// count must match the list before it, as unused places in the three-wide array are merely zero.
// It also fixes where arguments lie: for StrMid, with 3, they are slots F - 3, F - 2 and F - 1.
// Entries that share DoNothing return void, so no result is expected in A.
constexpr BuiltinFunction kBuiltins[] = {
    {"GetStringLine", kHeapText, {kText, kInt}, 2, GetStringLine},
    {"GetNumLines", kInt, {kText}, 1, GetNumLines},
    {"PoundsToPence", kInt, {kText}, 1, PoundsToPence},
    {"DateCompare", kInt, {kText, kText}, 2, DateCompare},
    {"DateSpan", kInt, {kText, kText}, 2, DateSpan},
    {"DateIsValid", kInt, {kText}, 1, DateIsValid},
    {"DateGetDay", kInt, {kText}, 1, DateGetDay},
    {"DateGetMonth", kInt, {kText}, 1, DateGetMonth},
    {"DateGetYear", kInt, {kText}, 1, DateGetYear},
    {"MessageBox", kVoid, {kText, kText}, 2, MessageBox},
    {"MessageBoxEx", kInt, {kText, kText, kInt}, 3, MessageBoxEx},
    {"Trace", kVoid, {kText}, 1, DoNothing},
    {"EndOfCollection", kInt, {kCollection}, 1, EndOfCollection},
    {"MoveRows", kVoid, {kCollection}, 1, DoNothing},
    {"StrToInt", kInt, {kText}, 1, StrToInt},
    {"StriStr", kInt, {kText, kText}, 2, StriStr},
    {"strLTrim", kHeapText, {kText}, 1, strLTrim},
    {"strRTrim", kHeapText, {kText}, 1, strRTrim},
    {"IntToStr", kHeapText, {kInt}, 1, IntToStr},
    {"PenceToPounds", kHeapText, {kInt}, 1, PenceToPounds},
    {"PenceToPoundsWithZero", kHeapText, {kInt}, 1, PenceToPoundsWithZero},
    {"PenceToPoundsBrackets", kHeapText, {kInt}, 1, PenceToPoundsBrackets},
    {"PenceToPoundsBracketsWithZero", kHeapText, {kInt}, 1, PenceToPoundsBracketsWithZero},
    {"StrIsEqual", kInt, {kText, kText}, 2, StrIsEqual},
    {"StrCmp", kInt, {kText, kText}, 2, StrCmp},
    {"StrIsEmpty", kInt, {kText}, 1, StrIsEmpty},
    {"StrMid", kHeapText, {kText, kInt, kInt}, 3, StrMid},
    {"StrDiv", kHeapText, {kText, kText}, 2, StrDiv},
    {"StrLen", kInt, {kText}, 1, StrLen},
    {"GetCurrentDate", kHeapText, {}, 0, GetCurrentDate},
    {"ConvertDateToLongDate", kHeapText, {kText}, 1, ConvertDateToLongDate},
    {"GetCurrentTime", kHeapText, {}, 0, GetCurrentTime},
    {"ValueToReal", kHeapText, {kText, kInt}, 2, ValueToReal},
    {"DebugBreak", kVoid, {}, 0, DoNothing},
    {"MoveFirst", kInt, {kCollection}, 1, MoveFirst},
    {"MoveNext", kInt, {kCollection}, 1, MoveNext},
    {"GetCollectionColumnCount", kInt, {kCollection}, 1, GetCollectionColumnCount},
    {"GetCollectionColumnName", kText, {kCollection, kInt}, 2, GetCollectionColumnName},
    {"GetCollectionColumnValue", kText, {kCollection, kInt}, 2, GetCollectionColumnValue},
    {"LoadFileContents", kHeapText, {kText}, 1, LoadFileContents},
    {"WriteFileContents", kVoid, {kText, kText}, 2, WriteFileContents},
    {"ShowCollectionExplorer", kVoid, {kCollection}, 1, ShowCollectionExplorer},
    {"Sort", kVoid, {kCollection, kText, kInt}, 3, Sort},
    {"GetFileDateTime", kHeapText, {kText}, 1, GetFileDateTime},
    {"MoveFile", kInt, {kText, kText}, 2, MoveFile},
    {"ListFiles", kHeapText, {kText}, 1, ListFiles},
    {"CreateDirectory", kInt, {kText}, 1, CreateDirectory},
    {"IsDigit", kInt, {kText}, 1, IsDigit},
    {"IsLetter", kInt, {kText}, 1, IsLetter},
    {"MakeUpper", kHeapText, {kText}, 1, MakeUpper},
    {"MakeLower", kHeapText, {kText}, 1, MakeLower},
    {"CalcPercentage", kInt, {kInt, kText}, 2, CalcPercentage},
    {"SetGlobalVar", kVoid, {kText, kText}, 2, SetGlobalVar},
    {"GetGlobalVar", kHeapText, {kText}, 1, GetGlobalVar},
    {"ClearDirectory", kInt, {kText}, 1, ClearDirectory},
};
// Stops the build when an entry is added or dropped without changing this count; it does not
// notice two entries swapped.
static_assert(std::size(kBuiltins) == 55);

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run.
std::span<const BuiltinFunction> GetBuiltinFunctions() { return kBuiltins; }

}  // namespace Tolk
