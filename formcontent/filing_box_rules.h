#pragma once
// The shape of the box rules of a filing view: which box identifiers a rule takes and
// the function that reads the text for them, with the grid it reads when it reads one.
// A view walks its table in order and the first match wins.

#include <cstdint>
#include <initializer_list>
#include <string>

// `Any` matches every box identifier: a table's last rule.
enum class Match { Exact, Prefix, Any };

// `Read` is the view's reading state.
template <class Read>
struct BoxRuleOf {
  Match match;
  std::initializer_list<const char*> ids;
  std::string (*read)(Read& read, const BoxRuleOf& rule);
  // The table's grid, for rules that read one, and the rows of each of its box
  // instances.
  const char* grid = nullptr;
  std::int32_t rowsPerInstance = 0;

  bool Matches(const std::string& boxId) const {
    if (match == Match::Any) return true;
    for (const char* id : ids) {
      if (match == Match::Exact ? boxId == id : boxId.starts_with(id)) return true;
    }
    return false;
  }
};
