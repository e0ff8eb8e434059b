/*
 * Holds the keyword list and checks a word against it and then against the type names, so that
 * types need no entry in the list.
 */
#include "script/reserved_words.h"

#include "script/symbol_table.h"
#include "script/types.h"

namespace Tolk {

std::span<const char* const> GetKeywords() {
  // Static, so the span returned stays valid after the call.
  static constexpr const char* kKeywords[] = {
      "if",           "else",           "while",           "return",        "break",
      "loadhandler",  "freehandler",    "sendcommand",     "loadcollection", "freecollection",
      "validcollection", "forcollection", "switch",        "case",          "default",
      "#define",      "#undef",         "#include",        "#hint"};
  return kKeywords;
}

bool IsReservedWord(std::string_view word) {
  for (const char* keyword : GetKeywords()) {
    if (SymbolNamesMatch(word, keyword)) return true;
  }
  return FindType(word) != nullptr;
}

}  // namespace Tolk
