#pragma once
// The library's own string table and module.

#include "platform/win/types.h"

namespace quiltro {

constexpr UINT kMissingFontsText = 1;
constexpr UINT kMissingFontsCaption = 2;

HMODULE QuiltroModule();

}  // namespace quiltro
