#pragma once
// The test program's own string table, as a program carries one.

#include "platform/win/types.h"

constexpr UINT kDeleteQuestion = 1;  // "Delete %s (%d)?"
constexpr UINT kWholeText = 2;       // "%s"
constexpr UINT kDamagedForm = 3;     // "The form is damaged"
constexpr UINT kMissingString = 99;
