#pragma once
// Statements kept prepared on one connection, by their SQL text: what a record set or
// a check runs row after row (a row fetch, an insert, a lookup) is parsed once.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dao/statement.h"

struct sqlite3;

namespace dao {

class StatementCache {
 public:
  // A kept statement lent for one use. It is reset when the use ends, however it ends,
  // so that it holds no lock in between and is ready for the next use.
  class Use {
   public:
    explicit Use(Statement& statement) : m_statement(statement) {}
    ~Use() { m_statement.Reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Statement* operator->() const { return &m_statement; }

   private:
    Statement& m_statement;
  };

  // The statement of that text, prepared on the connection at its first use. A use
  // must end before the same text is asked for again.
  Use Get(sqlite3* connection, std::string_view sql);
  // Finalizes the statements whose text holds `name`: those about a table that goes.
  void ForgetMentioning(std::string_view name);
  // Finalizes them all, before their connection closes.
  void Clear() { m_statements.clear(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, std::unique_ptr<Statement>, TextHash, std::equal_to<>>
      m_statements;
};

}  // namespace dao
