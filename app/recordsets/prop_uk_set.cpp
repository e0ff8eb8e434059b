/*
 * Maps a [PropUK] row to memory with 26 column entries followed by 15 working entries whose column
 * name is null. Exchange and table creation pass over the working ones, so their values never
 * reach the database, while clearing and CopyMembers cover all 41. The constructor gives the table
 * to the base, then clears the object to its starting values.
 */
#include "app/recordsets/prop_uk_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelPropUKSet;

// A member added to the class needs an entry here, or neither clearing nor copying reaches it.
// bDiscloseExpenses alone is given a starting value: its entry stores 1, so a cleared row has it
// true.
constexpr RowMember kMembers[] = {
    Text("[ADDRESS]", &Row::ADDRESS),
    Text("[Country]", &Row::Country),
    Text("[TYPE]", &Row::TYPE),
    Text("[POSTCODE]", &Row::POSTCODE),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Currency("[GROSS]", &Row::GROSS),
    Currency("[UKForeignTaxDeducted]", &Row::UKForeignTaxDeducted),
    Currency("[OtherExpenses]", &Row::OtherExpenses),
    Currency("[RentsRatesIns]", &Row::RentsRatesIns),
    Currency("[RepRenMaint]", &Row::RepRenMaint),
    Currency("[FinChrgsIncInt]", &Row::FinChrgsIncInt),
    Currency("[LegalAndProfCosts]", &Row::LegalAndProfCosts),
    Currency("[ServCostIncWages]", &Row::ServCostIncWages),
    Currency("[BalanceChgs]", &Row::BalanceChgs),
    Currency("[CapitalAllow]", &Row::CapitalAllow),
    Currency("[PrivUsePrepor]", &Row::PrivUsePrepor),
    Currency("[WearAndTear]", &Row::WearAndTear),
    Currency("[LossBFWD]", &Row::LossBFWD),
    Long("[OrderingNo]", &Row::OrderingNo),
    Bool("[bDiscloseExpenses]", &Row::bDiscloseExpenses, true),
    Currency("[LeasePremium]", &Row::LeasePremium),
    Short("[NumberOfYears]", &Row::NumberOfYears),
    Currency("[ReversePremium]", &Row::ReversePremium),
    Bool("[LetJointly]", &Row::LetJointly),
    Working(&Row::Box6_2Db_2),
    Working(&Row::Box6_2Db_7),
    Working(&Row::Box6_11A),
    Working(&Row::Box6_11B),
    Working(&Row::Box6_18),
    Working(&Row::Box6_19),
    Working(&Row::Box6_22),
    Working(&Row::Box6_23A),
    Working(&Row::Box6_26),
    Working(&Row::Box6_27),
    Working(&Row::Box6_28),
    Working(&Row::Box6_32),
    Working(&Row::Field8829),
    Working(&Row::Field9491),
    Working(&Row::Field10387),
};

constexpr RowLayout kLayout{"[PropUK]", kMembers};

}  // namespace

CBrelPropUKSet::CBrelPropUKSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
