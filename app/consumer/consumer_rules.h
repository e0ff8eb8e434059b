#pragma once
// The program's mapping rules: one table per section family of the consumer return.

#include "app/consumer/field_rule.h"

#include <span>

namespace consumer {

// Every table, in the order the engine looks through them. A new family's table is
// added to the list in consumer_rules.cpp.
std::span<const RuleTable> ConsumerRuleTables();

}  // namespace consumer
