#pragma once
// CLexer cuts a script text into tokens: it reads 8-bit characters, skips blanks
// and comments and classifies what follows. Defines and directives belong to the
// compiler above it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/token_kind.h"

namespace Tolk {

class CLexer {
 public:
  // Where an error at a token is placed: where its scan began (just after the
  // previous token), or at the token itself, past blanks and comments.
  enum class TokenStart { kAfterPreviousToken, kAtToken };

  explicit CLexer(TokenStart tokenStart) : tokenStart_(tokenStart) {}

  // Starts on `text`, which must stay alive while it is scanned.
  void SetText(std::string_view text);

  // Scans the next token. Raises kMissingEndQuote, kMissingCommentEnd and
  // kNestedComment, with the token placed at the fault.
  TokenKind Scan();

  TokenKind GetKind() const { return state_.kind; }
  const std::string& GetToken() const { return state_.token; }
  // The SymbolHash of a Name token, made once so that its lookups share it.
  std::uint32_t GetNameHash() const { return state_.nameHash; }
  // Puts a define's replacement in place of the current token.
  void ReplaceToken(TokenKind kind, const std::string& token);

  std::string_view GetScannedText() const { return {state_.text, state_.end}; }
  std::size_t GetTokenOffset() const { return state_.tokenStart - state_.text; }
  std::size_t GetTokenLength() const { return state_.current - state_.tokenStart; }
  // From the token's first character to the end of its line.
  std::string_view GetTokenLine() const;

  // All the lexer holds, so that a text can be scanned inside another (an
  // #include) and a token looked at ahead.
  struct State {
    const char* text = nullptr;
    const char* end = nullptr;
    const char* scanStart = nullptr;
    const char* tokenStart = nullptr;
    const char* tokenBegin = nullptr;  // the token's first character
    const char* current = nullptr;     // just past the token
    TokenKind kind = kNoToken;
    std::string token;
    std::uint32_t nameHash = 0;
    bool inBlockComment = false;
  };
  const State& Save() const { return state_; }
  void Restore(State state) { state_ = std::move(state); }

 private:
  bool At(std::string_view prefix) const {
    return static_cast<std::size_t>(state_.end - state_.current) >= prefix.size() &&
           std::string_view(state_.current, prefix.size()) == prefix;
  }
  void SkipBlanks();
  void SkipLineComment();
  void SkipBlockComment();
  void ScanName();
  void ScanQuotedName();
  void ScanStringLiteral();
  void ScanNumber();
  void ScanOperator();

  TokenStart tokenStart_;
  State state_;
};

}  // namespace Tolk
