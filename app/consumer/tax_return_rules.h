#pragma once
// The rules of the Tax Return's main node (5843: the tick boxes, personal details,
// state benefits, reliefs, allowances, tax paid and refunds, the spouse and the
// non-residence questions) and of other pensions (node 6247).

#include "app/consumer/field_rule.h"

namespace consumer {

RuleTable TaxReturnRules();

}  // namespace consumer
