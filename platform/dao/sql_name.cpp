/*
 * Strips and adds the square brackets of SQL names, with one shared check that refuses what
 * brackets cannot hold, "[]" included.
 */
#include "platform/dao/sql_name.h"

#include <sqlite3.h>

#include "platform/dao/dao_exception.h"

namespace dao {

std::string_view BareName(std::string_view name) {
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
    return name.substr(1, name.size() - 2);
  }
  return name;
}

namespace {

std::string_view CheckedBareName(std::string_view name) {
  std::string_view bare = BareName(name);
  if (bare.empty() || bare.find(']') != std::string_view::npos) {
    throw CDaoException(SQLITE_ERROR, "Invalid table or column name '" + std::string(name) + "'.");
  }
  return bare;
}

}  // namespace

std::string BracketName(std::string_view name) {
  return "[" + std::string(CheckedBareName(name)) + "]";
}

void BracketNameInPlace(std::string& name) {
  // Sizes differ by two only when brackets were stripped: "[TITLE]" (7 and 5) stays untouched,
  // "TITLE" (5 and 5) is rebuilt.
  if (CheckedBareName(name).size() != name.size() - 2) name = BracketName(name);
}

}  // namespace dao
