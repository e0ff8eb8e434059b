#pragma once
// The rules of land and property (node 5849) and of the foreign pages (nodes 8673,
// 8675, 8706, 8708, 8723, 8738, 8751, 8765, 8781, 9809, 9821 and 10687).

#include "app/consumer/field_rule.h"

namespace consumer {

RuleTable PropertyAndForeignRules();

}  // namespace consumer
