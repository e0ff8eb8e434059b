#pragma once
// The answer to an instance-count query: how many instances of a repeating form or
// section the Return data holds, asked before their boxes.

#include "app/returndata/return_data.h"

#include <string_view>

namespace answers {

// 0 for a key that is not counted; the key is compared whole, case and all.
int AnswerInstanceCount(const ReturnData& data, std::string_view key);

}  // namespace answers
