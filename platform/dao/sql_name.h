#pragma once
// Table and column names as the record sets write them, "[TITLE]", and as the
// engine reports them, "TITLE".

#include <string>
#include <string_view>

namespace dao {

// The name without its square brackets, if it has them.
std::string_view BareName(std::string_view name);

// The name in square brackets, ready for SQL. Throws CDaoException for an empty
// name or one holding "]", which brackets cannot quote.
std::string BracketName(std::string_view name);
// The same, in place: a name in brackets already is only checked.
void BracketNameInPlace(std::string& name);

}  // namespace dao
