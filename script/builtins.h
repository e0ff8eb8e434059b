#pragma once
// The handlers of the built-in functions, one family to a file; builtin_table.cpp
// gives them their names, signatures and handler numbers.

namespace Tolk {

class CMachine;

// Text (builtins_text.cpp).
void StrToInt(CMachine& machine);
void StriStr(CMachine& machine);
void strLTrim(CMachine& machine);
void strRTrim(CMachine& machine);
void IntToStr(CMachine& machine);
void StrIsEqual(CMachine& machine);
void StrCmp(CMachine& machine);
void StrIsEmpty(CMachine& machine);
void StrMid(CMachine& machine);
void StrLen(CMachine& machine);
void IsDigit(CMachine& machine);
void IsLetter(CMachine& machine);
void MakeUpper(CMachine& machine);
void MakeLower(CMachine& machine);

// Numbers and money (builtins_money.cpp).
void PoundsToPence(CMachine& machine);
void PenceToPounds(CMachine& machine);
void PenceToPoundsWithZero(CMachine& machine);
void PenceToPoundsBrackets(CMachine& machine);
void PenceToPoundsBracketsWithZero(CMachine& machine);
void CalcPercentage(CMachine& machine);
void StrDiv(CMachine& machine);
void ValueToReal(CMachine& machine);

// Lines (builtins_lines.cpp).
void GetStringLine(CMachine& machine);
void GetNumLines(CMachine& machine);

// Dates (builtins_dates.cpp).
void DateCompare(CMachine& machine);
void DateSpan(CMachine& machine);
void DateIsValid(CMachine& machine);
void DateGetDay(CMachine& machine);
void DateGetMonth(CMachine& machine);
void DateGetYear(CMachine& machine);
void GetCurrentDate(CMachine& machine);
void GetCurrentTime(CMachine& machine);
void ConvertDateToLongDate(CMachine& machine);

// Files and folders (builtins_files.cpp).
void LoadFileContents(CMachine& machine);
void WriteFileContents(CMachine& machine);
void GetFileDateTime(CMachine& machine);
void MoveFile(CMachine& machine);
void ListFiles(CMachine& machine);
void CreateDirectory(CMachine& machine);
void ClearDirectory(CMachine& machine);

// Collections (builtins_collections.cpp).
void EndOfCollection(CMachine& machine);
void MoveFirst(CMachine& machine);
void MoveNext(CMachine& machine);
void GetCollectionColumnCount(CMachine& machine);
void GetCollectionColumnName(CMachine& machine);
void GetCollectionColumnValue(CMachine& machine);
void Sort(CMachine& machine);
void ShowCollectionExplorer(CMachine& machine);

// The host: message boxes, global variables, and the calls that do nothing
// (builtins_host.cpp).
void MessageBox(CMachine& machine);
void MessageBoxEx(CMachine& machine);
void SetGlobalVar(CMachine& machine);
void GetGlobalVar(CMachine& machine);
void DoNothing(CMachine& machine);

}  // namespace Tolk
