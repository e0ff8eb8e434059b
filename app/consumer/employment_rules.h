#pragma once
// The rules of employment (node 5844, one per employment, with its benefits group
// 8944) and of share schemes: options (8022), acquisitions (8339), AESOP shares
// (10710), EMI options (10722) and the page's summary values (5845).

#include "app/consumer/field_rule.h"

namespace consumer {

RuleTable EmploymentRules();

}  // namespace consumer
