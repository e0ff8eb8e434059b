#include "platform/dao/literal_parameters.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>

#include "platform/dao/statement.h"
#include "platform/text/encoding.h"

namespace dao {

namespace {

// Letters, digits, "_" and "$", and every byte past ASCII, continue a name.
bool ContinuesName(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '_' || c == '$' || byte >= 0x80;
}

// The end of a quoted name or text that starts at `start`: past its closing quote, a
// doubled closing quote standing for one. npos when it is never closed.
std::size_t QuotedEnd(std::string_view sql, std::size_t start, char close) {
  for (std::size_t at = start + 1; at < sql.size(); ++at) {
    if (sql[at] != close) continue;
    if (close != ']' && at + 1 < sql.size() && sql[at + 1] == close) {
      ++at;
      continue;
    }
    return at + 1;
  }
  return std::string_view::npos;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A parameter of the SQL's own, a comment, a real number written from its point, or a
// blob (a quote right after a name, as in X'00').
bool LeftAlone(std::string_view sql, std::size_t at, bool afterName) {
  const char c = sql[at];
  const std::string_view pair = sql.substr(at, 2);
  return c == '?' || c == ':' || c == '@' || (c == '$' && !afterName) || pair == "--" ||
         pair == "/*" || (c == '.' && pair.size() == 2 && IsDigit(pair[1])) ||
         (c == '\'' && afterName);
}

std::string Unquoted(std::string_view quoted) {
  std::string text;
  for (std::size_t at = 1; at + 1 < quoted.size(); ++at) {
    text += quoted[at];
    if (quoted[at] == '\'') ++at;  // the second of a doubled quote
  }
  return text;
}

}  // namespace

void LiteralParameters::Bind(sqlite3_stmt* statement) const {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int parameter = static_cast<int>(i) + 1;
    int result;
    if (const auto* number = std::get_if<long long>(&values[i])) {
      result = sqlite3_bind_int64(statement, parameter, *number);
    } else {
      const std::string utf8 = Utf8FromAnsi(std::get<std::string>(values[i]));
      result = sqlite3_bind_text64(statement, parameter, utf8.data(), utf8.size(),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (result != SQLITE_OK) ThrowEngineError(sqlite3_db_handle(statement));
  }
}

std::optional<LiteralParameters> TakeLiterals(std::string_view sql) {
  LiteralParameters taken;
  auto takeOut = [&taken](auto value) {
    taken.values.emplace_back(std::move(value));
    taken.sql += "?" + std::to_string(taken.values.size());
  };
  std::size_t at = 0;
  while (at < sql.size()) {
    const char c = sql[at];
    const bool afterName = at > 0 && ContinuesName(sql[at - 1]);
    if (LeftAlone(sql, at, afterName)) return std::nullopt;
    if (c == '[' || c == '"' || c == '`' || c == '\'') {
      const std::size_t end = QuotedEnd(sql, at, c == '[' ? ']' : c);
      if (end == std::string_view::npos) return std::nullopt;
      if (c == '\'') {
        takeOut(Unquoted(sql.substr(at, end - at)));
      } else {
        taken.sql += sql.substr(at, end - at);
      }
      at = end;
    } else if (IsDigit(c) && !afterName) {
      std::size_t end = at;
      while (end < sql.size() && IsDigit(sql[end])) ++end;
      if (end < sql.size() && (sql[end] == '.' || ContinuesName(sql[end]))) return std::nullopt;
      long long number = 0;
      if (std::from_chars(sql.data() + at, sql.data() + end, number).ec != std::errc()) {
        return std::nullopt;  // too large for an integer: the engine reads it as a real
      }
      takeOut(number);
      at = end;
    } else {
      taken.sql += c;
      ++at;
    }
  }
  return taken;
}

}  // namespace dao
