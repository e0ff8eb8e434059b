/*
 * Lists how a row of [Income] maps onto CBrelIncomeSet and gives the list to the base class when
 * an object is built. One row has room for several rates at once, each as an income amount
 * followed by its tax.
 */
#include "app/recordsets/income_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelIncomeSet;

// AMOUNT and TAXTAKENUK are columns of their own; nothing here adds them up from the rate pairs.
// NRLowerRateIncome and NRLowerRateDividendIncome are two columns of the same type, so a mixed-up
// pointer would still compile.
constexpr RowMember kMembers[] = {
    Long("[PL_PClientid]", &Row::PL_PClientid, 1246576928),
    Long("[PL_Clientid]", &Row::PL_Clientid, 1246576928),
    Text("[DESCRIPTN]", &Row::DESCRIPTN),
    Text("[TYPE]", &Row::TYPE),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Currency("[AMOUNT]", &Row::AMOUNT),
    Currency("[BasicRateIncome]", &Row::BasicRateIncome),
    Currency("[BasicRateUKTax]", &Row::BasicRateUKTax),
    Currency("[LowerRateIncome]", &Row::LowerRateIncome),
    Currency("[LowerRateUKTax]", &Row::LowerRateUKTax),
    Currency("[NRBasicRateIncome]", &Row::NRBasicRateIncome),
    Currency("[NRBasicRateUKTax]", &Row::NRBasicRateUKTax),
    Currency("[NRLowerRateIncome]", &Row::NRLowerRateIncome),
    Currency("[NRLowerRateUKTax]", &Row::NRLowerRateUKTax),
    DateTime("[SOURCESTART]", &Row::SOURCESTART),
    Currency("[CLAIMEXMPT]", &Row::CLAIMEXMPT),
    Short("[YRSHELD]", &Row::YRSHELD),
    Bool("[bPaidWithNotionalTax]", &Row::bPaidWithNotionalTax),
    Currency("[cNotionalTax]", &Row::cNotionalTax),
    Currency("[TAXTAKENUK]", &Row::TAXTAKENUK),
    Long("[OrderingNo]", &Row::OrderingNo),
    Text("[TaxReturnNotes]", &Row::TaxReturnNotes),
    Currency("[NRLowerRateDividendIncome]", &Row::NRLowerRateDividendIncome),
    Currency("[NRLowerRateDividendUKTax]", &Row::NRLowerRateDividendUKTax),
    Currency("[RateApplicableToTrustIncome]", &Row::RateApplicableToTrustIncome),
    Currency("[RateApplicableToTrustTax]", &Row::RateApplicableToTrustTax),
    Working(&Row::Flag5599),
    Working(&Row::Flag5600),
};

constexpr RowLayout kLayout{"[Income]", kMembers};

}  // namespace

CBrelIncomeSet::CBrelIncomeSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // YRSHELD, Flag5599 and the other plain number members have no initialiser in the class, so
  // nothing has given them a value before this call.
  ClearFields();
}
