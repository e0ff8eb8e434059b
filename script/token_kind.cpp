/*
 * Maps token kind numbers to the names used in messages.
 */
#include "script/token_kind.h"

#include <iterator>

namespace Tolk {

const char* GetTokenKindName(int kind) {
  // The order must follow TokenKind's numbers: 7 gives "Comment End", while 8 falls past the end.
  static constexpr const char* kNames[] = {"NONE",     "Integer Literal", "Double Literal",
                                           "String Literal", "Operator", "Comma",
                                           "Name",     "Comment End"};
  return kind >= 0 && kind < static_cast<int>(std::size(kNames)) ? kNames[kind] : "Unknown token";
}

}  // namespace Tolk
