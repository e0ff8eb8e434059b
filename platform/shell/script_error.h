#pragma once
// A failure of the scripting objects (script_shell.h, file_system_object.h), with the
// number (a run-time number below 65536, or an HRESULT) and text that a script sees
// for it.

#include "platform/win/types.h"

#include <stdexcept>
#include <string>

struct ScriptError : std::runtime_error {
  ScriptError(LONG number, const std::string& description)
      : std::runtime_error(description), number(number) {}

  LONG number;
};
