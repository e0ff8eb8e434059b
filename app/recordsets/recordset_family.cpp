/*
 * Builds one object of each record-set class on the same database pointer and returns them as
 * owning base pointers. Database creation walks this list with a null pointer and makes a table
 * and its indexes from each object's layout. The list therefore decides which tables a new
 * database has: a class left out gets none, and one listed twice would have its table created
 * twice.
 */
#include "app/recordsets/recordset_family.h"

#include "app/recordsets/acc_period_expenditure_set.h"
#include "app/recordsets/acc_period_set.h"
#include "app/recordsets/cgt_acq_set.h"
#include "app/recordsets/cgt_set.h"
#include "app/recordsets/client_set.h"
#include "app/recordsets/dividend_set.h"
#include "app/recordsets/dynamic_set.h"
#include "app/recordsets/employ_set.h"
#include "app/recordsets/foreign_set.h"
#include "app/recordsets/income_set.h"
#include "app/recordsets/interest_set.h"
#include "app/recordsets/nic_set.h"
#include "app/recordsets/nic_trans_set.h"
#include "app/recordsets/other_div_set.h"
#include "app/recordsets/other_out_set.h"
#include "app/recordsets/other_share_set.h"
#include "app/recordsets/partnership_clients_set.h"
#include "app/recordsets/partnership_income_set.h"
#include "app/recordsets/partnership_set.h"
#include "app/recordsets/pension_set.h"
#include "app/recordsets/personal_set.h"
#include "app/recordsets/plan_set.h"
#include "app/recordsets/prop_loan_set.h"
#include "app/recordsets/prop_uk_set.h"
#include "app/recordsets/residence_set.h"
#include "app/recordsets/share_schemes_set.h"
#include "app/recordsets/share_set.h"
#include "app/recordsets/t_union_set.h"
#include "app/recordsets/tax_form_botch_set.h"
#include "app/recordsets/tax_form_set.h"
#include "app/recordsets/trade_set.h"
#include "app/recordsets/vocat_set.h"

// The caller owns the recordsets but not the database, which is passed on as a plain pointer. If a
// constructor throws, the vector frees the objects already made.
std::vector<std::unique_ptr<CBrelDaoRecordset>> MakeRecordsetFamily(CDaoDatabase* database) {
  std::vector<std::unique_ptr<CBrelDaoRecordset>> family;
  // [Client] has to be in the list, as does [Partnership] below: KeyClientNumbers names both
  // tables outright once the loop over the family is done.
  family.push_back(std::make_unique<CBrelClientSet>(database));
  family.push_back(std::make_unique<CBrelTaxFormSet>(database));
  family.push_back(std::make_unique<CBrelTaxFormBotchSet>(database));
  family.push_back(std::make_unique<CBrelDynamicSet>(database));
  family.push_back(std::make_unique<CBrelResidenceSet>(database));
  family.push_back(std::make_unique<CBrelPersonalSet>(database));
  family.push_back(std::make_unique<CBrelEmploySet>(database));
  family.push_back(std::make_unique<CBrelShareSchemesSet>(database));
  family.push_back(std::make_unique<CBrelPensionSet>(database));
  family.push_back(std::make_unique<CBrelInterestSet>(database));
  family.push_back(std::make_unique<CBrelShareSet>(database));
  // This class binds [ITERNO], so creation swaps the index [Dividend_ID] for [Dividend_ID_ITERNO].
  family.push_back(std::make_unique<CBrelDividendSet>(database));
  family.push_back(std::make_unique<CBrelOtherShareSet>(database));
  family.push_back(std::make_unique<CBrelOtherDivSet>(database));
  family.push_back(std::make_unique<CBrelForeignSet>(database));
  family.push_back(std::make_unique<CBrelIncomeSet>(database));
  family.push_back(std::make_unique<CBrelOtherOutSet>(database));
  family.push_back(std::make_unique<CBrelVocatSet>(database));
  family.push_back(std::make_unique<CBrelTUnionSet>(database));
  family.push_back(std::make_unique<CBrelPlanSet>(database));
  family.push_back(std::make_unique<CBrelPropUKSet>(database));
  family.push_back(std::make_unique<CBrelPropLoanSet>(database));
  family.push_back(std::make_unique<CBrelCGTSet>(database));
  family.push_back(std::make_unique<CBrelCGTAcqSet>(database));
  family.push_back(std::make_unique<CBrelNICSet>(database));
  family.push_back(std::make_unique<CBrelNICTransSet>(database));
  family.push_back(std::make_unique<CBrelTradeSet>(database));
  // With two columns bound twice, CountColumns gives two more for this class under BindEach than
  // under BindFirstOnly.
  family.push_back(std::make_unique<CBrelAccPeriodSet>(database));
  family.push_back(std::make_unique<CBrelAccPeriodExpenditureSet>(database));
  family.push_back(std::make_unique<CBrelPartnershipSet>(database));
  family.push_back(std::make_unique<CBrelPartnershipClientsSet>(database));
  family.push_back(std::make_unique<CBrelPartnershipIncomeSet>(database));
  return family;
}
