#pragma once
// The system's description of an error number, the one source of every error text
// the library hands out.

#include <string>

namespace Gantry::internal {

// Empty when the system has no text for the number.
std::string SystemErrorText(int errorNumber);

}  // namespace Gantry::internal
