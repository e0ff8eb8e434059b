#pragma once
// SQL with its literals taken out as parameters, so that one prepared statement serves
// every value: "[ID] = 7 AND [NAME] = 'b'" reads "[ID] = ?1 AND [NAME] = ?2", with 7
// and "b" bound to it.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace dao {

struct LiteralParameters {
  std::string sql;  // the system's single-byte text, as given
  std::vector<std::variant<long long, std::string>> values;

  // Binds each value to its parameter; throws CDaoException when the engine refuses.
  void Bind(sqlite3_stmt* statement) const;
};

// Takes out whole integers and quoted texts. Nothing, when the SQL holds what is left
// alone here (a real or hexadecimal number, a blob, a parameter of its own, a comment,
// an unclosed quote): such SQL is better run as written.
std::optional<LiteralParameters> TakeLiterals(std::string_view sql);

}  // namespace dao
