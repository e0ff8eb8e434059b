#pragma once
// The rules of trusts and estates (node 5851 and its income nodes 8253, 8258, 8269,
// 8272, 8281, 8285, 9762, 9771, 9782 and 9792) and of capital gains (node 5852 and
// its chargeable assets, nodes 8576 and 8577).

#include "app/consumer/field_rule.h"

namespace consumer {

RuleTable TrustsAndCapitalGainsRules();

}  // namespace consumer
