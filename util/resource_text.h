#pragma once
// The text of a module's resource.

#include "platform/win/types.h"

#include <string>

// The resource `id` of the given type (RT_STRING, see platform/win/string_table.h) of
// the module (null: the program), cut at a zero byte; empty when there is none.
std::string LoadStringFromResource(HMODULE module, LPCSTR type, UINT id);
