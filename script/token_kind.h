#pragma once
// The kinds of token the lexer returns. The numbers are stored with defines, and
// the names appear in messages.

namespace Tolk {

enum TokenKind : int {
  kNoToken = 0,  // end of text
  kIntegerLiteral = 1,
  kDoubleLiteral = 2,
  kStringLiteral = 3,
  kOperator = 4,
  kComma = 5,
  kName = 6,
  kCommentEnd = 7,
  kUnknownToken = 8,
};

// "NONE", "Integer Literal", ... "Comment End"; "Unknown token" for any other kind.
const char* GetTokenKindName(int kind);

}  // namespace Tolk
