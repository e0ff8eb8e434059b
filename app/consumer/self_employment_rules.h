#pragma once
// The rules of self-employment (node 6277, one per trade, with its sub-group node
// 9376) and of partnership (node 6278, one per partnership).

#include "app/consumer/field_rule.h"

namespace consumer {

RuleTable SelfEmploymentRules();

}  // namespace consumer
