#pragma once
// The built-in functions every compiler registers before any host function; their
// places in this table are their handler numbers.

#include <array>
#include <span>

#include "script/program.h"

namespace Tolk {

struct BuiltinFunction {
  const char* name;
  int resultType;  // a type code of CScriptor::RegisterFunction
  std::array<int, 3> argTypes;
  int argCount;
  FunctionHandler handler;
};

std::span<const BuiltinFunction> GetBuiltinFunctions();

}  // namespace Tolk
