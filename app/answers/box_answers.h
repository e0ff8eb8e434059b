#pragma once
// The answer to a box query "FORM|BOX" from the Return data: the form part picks the
// form's box table, the box part is looked up in it.

#include "app/returndata/return_data.h"

#include <string>
#include <string_view>

namespace answers {

// The text of the box; empty for a key without "|", a form or box that is not answered,
// or a box that holds nothing. Form and box are compared exactly, case and all.
std::string AnswerBoxValue(const ReturnData& data, int instance, std::string_view key);

}  // namespace answers
