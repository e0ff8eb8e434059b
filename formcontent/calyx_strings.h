#pragma once
// The component's own string table.

#include <string>

#include "platform/win/types.h"

namespace calyx {

constexpr UINT kComponentName = 100;
constexpr UINT kUnableToOpen = 102;  // path, reason
constexpr UINT kUnableToSave = 103;  // path, reason
constexpr UINT kUnableToAttach = 104;
constexpr UINT kInvalidFilename = 105;  // path
constexpr UINT kNeedSa100ToValidate = 106;

HMODULE CalyxModule();

// The string `id` with its "%s" placeholders filled in order.
std::string FormatCalyxString(UINT id, const std::string& first = {},
                              const std::string& second = {});

}  // namespace calyx
