#include "platform/dao/statement_cache.h"

namespace dao {

StatementCache::Use StatementCache::Get(sqlite3* connection, std::string_view sql) {
  auto kept = m_statements.find(sql);
  if (kept == m_statements.end()) {
    // Prepared before it is kept: SQL the engine refuses is not remembered.
    auto statement = std::make_unique<Statement>(connection, sql);
    kept = m_statements.emplace(std::string(sql), std::move(statement)).first;
  }
  return Use(*kept->second);
}

void StatementCache::ForgetMentioning(std::string_view name) {
  std::erase_if(m_statements,
                [name](const auto& kept) { return kept.first.find(name) != std::string::npos; });
}

}  // namespace dao
