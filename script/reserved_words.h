#pragma once
// The words of the language that a define may not replace.

#include <span>
#include <string_view>

namespace Tolk {

// The statement words and directive names, in their listing order.
std::span<const char* const> GetKeywords();
// A keyword or a type name, letter case ignored.
bool IsReservedWord(std::string_view word);

}  // namespace Tolk
