/*
 * Collects the rule tables of the section families into one array, built on the first call and
 * kept for the rest of the program, so the returned span stays valid; a node's rules run in this
 * list's order.
 */
#include "app/consumer/consumer_rules.h"

#include "app/consumer/employment_rules.h"
#include "app/consumer/property_and_foreign_rules.h"
#include "app/consumer/savings_income_rules.h"
#include "app/consumer/self_employment_rules.h"
#include "app/consumer/tax_return_rules.h"
#include "app/consumer/trusts_and_capital_gains_rules.h"

namespace consumer {

std::span<const RuleTable> ConsumerRuleTables() {
  static const RuleTable kTables[] = {
      TaxReturnRules(),
      SavingsIncomeRules(),
      EmploymentRules(),
      SelfEmploymentRules(),
      PropertyAndForeignRules(),
      TrustsAndCapitalGainsRules(),
  };
  return kTables;
}

}  // namespace consumer
