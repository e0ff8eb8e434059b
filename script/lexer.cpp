#include "script/lexer.h"

#include <array>
#include <cstring>
#include <string_view>

#include "script/error_code.h"
#include "script/symbol_table.h"
#include "util/char_class.h"

namespace Tolk {
namespace {

// Letters and figures of the C locale, whatever locale the host has set.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsFigure(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return Gantry::internal::IsWhiteSpace(c); }

// A table with true at each character of `characters`, for tests made per character.
struct CharacterSet {
  std::array<bool, 256> has{};
  constexpr explicit CharacterSet(std::string_view characters) {
    for (char c : characters) has[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator()(char c) const { return has[static_cast<unsigned char>(c)]; }
};

// Characters that end a name: these and the blanks; "#" and "%" do not.
constexpr CharacterSet EndsName("&|<>!={}()[].+-*/,;: \t\n\v\f\r");
// Characters that make an operator token; "," does not.
constexpr CharacterSet IsOperatorCharacter("!#%&()*+-./:;<=>[]{}|");

bool IsTwoCharacterOperator(char first, char second) {
  static constexpr const char* kPairs[] = {"<>", "==", "<=", ">=", "&&", "!=", "||", "++", "--"};
  for (const char* pair : kPairs) {
    if (pair[0] == first && pair[1] == second) return true;
  }
  return second == '=' && std::strchr("+-/%*", first) != nullptr;
}

}  // namespace

void CLexer::SetText(std::string_view text) {
  state_ = State{};
  state_.text = text.data();
  state_.end = text.data() + text.size();
  state_.scanStart = state_.tokenStart = state_.tokenBegin = state_.current = state_.text;
}

void CLexer::ReplaceToken(TokenKind kind, const std::string& token) {
  state_.kind = kind;
  state_.token = token;
  if (kind == kName) state_.nameHash = SymbolHash(token);
}

std::string_view CLexer::GetTokenLine() const {
  const char* lineEnd = state_.tokenBegin;
  while (lineEnd < state_.end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
  return {state_.tokenBegin, static_cast<std::size_t>(lineEnd - state_.tokenBegin)};
}

TokenKind CLexer::Scan() {
  State& s = state_;
  // Comments are skipped in a loop, not by scanning again from inside the scan,
  // so that a long run of them cannot exhaust the stack.
  for (;;) {
    s.token.clear();
    s.kind = kNoToken;
    s.scanStart = s.current;
    SkipBlanks();
    if (!s.inBlockComment && At("//")) {
      SkipLineComment();
    } else if (At("/*")) {
      SkipBlockComment();
    } else {
      break;
    }
  }
  s.tokenBegin = s.current;
  s.tokenStart = tokenStart_ == TokenStart::kAtToken ? s.current : s.scanStart;
  if (s.current == s.end) return s.kind;

  const char c = *s.current;
  if (At("*/")) {
    s.token = "*/";
    s.kind = kCommentEnd;
    s.current += 2;
  } else if (IsLetter(c)) {
    ScanName();
  } else if (c == '\'') {
    ScanQuotedName();
  } else if (c == '"') {
    ScanStringLiteral();
  } else if (IsFigure(c)) {
    ScanNumber();
  } else if (IsOperatorCharacter(c)) {
    ScanOperator();
  } else {
    s.token.assign(1, c);
    s.kind = c == ',' ? kComma : kUnknownToken;
    ++s.current;
  }
  return s.kind;
}

void CLexer::SkipBlanks() {
  while (state_.current < state_.end && IsBlank(*state_.current)) ++state_.current;
}

void CLexer::SkipLineComment() {
  while (state_.current < state_.end && *state_.current != '\r' && *state_.current != '\n') {
    ++state_.current;
  }
}

// Inside a block comment tokens are scanned like any others, so a quote in a
// comment opens a literal or a quoted name there too.
void CLexer::SkipBlockComment() {
  if (state_.inBlockComment) {
    state_.tokenStart = state_.current;
    state_.current += 2;
    throw kNestedComment;
  }
  state_.inBlockComment = true;
  state_.current += 2;
  while (Scan() != kCommentEnd) {
    if (state_.kind == kNoToken) {
      state_.tokenStart = state_.current;
      throw kMissingCommentEnd;
    }
  }
  state_.inBlockComment = false;
}

void CLexer::ScanName() {
  const char* start = state_.current;
  while (state_.current < state_.end && !EndsName(*state_.current)) ++state_.current;
  state_.token.assign(start, state_.current);
  state_.nameHash = SymbolHash(state_.token);
  state_.kind = kName;
}

void CLexer::ScanQuotedName() {
  const char* start = state_.current + 1;
  const char* close = static_cast<const char*>(std::memchr(start, '\'', state_.end - start));
  if (!close) {
    state_.current = state_.end;
    throw kMissingEndQuote;
  }
  state_.token.assign(start, close);
  state_.nameHash = SymbolHash(state_.token);
  state_.kind = kName;
  state_.current = close + 1;
}

// Two double quotes in a row stand for one; the end of the text ends the literal.
void CLexer::ScanStringLiteral() {
  const char*& at = state_.current;
  ++at;
  while (at < state_.end) {
    if (*at == '"') {
      if (at + 1 < state_.end && at[1] == '"') {
        state_.token += '"';
        at += 2;
        continue;
      }
      ++at;
      break;
    }
    state_.token += *at++;
  }
  state_.kind = kStringLiteral;
}

void CLexer::ScanNumber() {
  const char* start = state_.current;
  bool hasPoint = false;
  while (state_.current < state_.end && (IsFigure(*state_.current) || *state_.current == '.')) {
    hasPoint = hasPoint || *state_.current == '.';
    ++state_.current;
  }
  state_.token.assign(start, state_.current);
  state_.kind = hasPoint ? kDoubleLiteral : kIntegerLiteral;
}

void CLexer::ScanOperator() {
  const char* start = state_.current;
  const bool pair = state_.end - start >= 2 && IsTwoCharacterOperator(start[0], start[1]);
  state_.current += pair ? 2 : 1;
  state_.token.assign(start, state_.current);
  state_.kind = kOperator;
}

}  // namespace Tolk
