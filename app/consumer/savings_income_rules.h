#pragma once
// The rules of the savings and other-income sections of the Tax Return: UK interest
// (nodes 8115 to 8120), UK dividends and distributions (8206, 8211, 8223, 8230, 8237,
// 8244), other income and life-assurance gains (8294, 8299, 8304, 8305) and
// deficiency relief (8317). Each node instance is one account or holding.

#include "app/consumer/field_rule.h"

namespace consumer {

RuleTable SavingsIncomeRules();

}  // namespace consumer
