#include "app/consumer/consumer_rules.h"

#include "app/consumer/tax_return_rules.h"

namespace consumer {

std::span<const RuleTable> ConsumerRuleTables() {
  static const RuleTable kTables[] = {
      TaxReturnRules(),
  };
  return kTables;
}

}  // namespace consumer
