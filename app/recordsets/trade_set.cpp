/*
 * Maps a trade to the columns of [Trade] and adds the working box values that travel with it in
 * memory. The member table is built at compile time, joined with the table name in a layout, and
 * given to the base recordset; the constructor then clears the new row.
 */
#include "app/recordsets/trade_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelTradeSet;

// The base learns of this class's members only from these entries, so a member added to the class
// needs one here too, or the base cannot reach it. Entries with a bracketed name bind a column;
// Working entries take the member alone, whether amount, int or text. [BasisPeriod] is an amount,
// although the two columns with longer forms of that name are dates.
constexpr RowMember kMembers[] = {
    Text("[NAME]", &Row::NAME),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Long("[OrderingNo]", &Row::OrderingNo),
    Currency("[TURNOVER]", &Row::TURNOVER),
    Currency("[PROFIT]", &Row::PROFIT),
    Currency("[TOTLPROFIT]", &Row::TOTLPROFIT),
    Text("[ADDRESS]", &Row::ADDRESS),
    Text("[Postcode]", &Row::Postcode),
    Text("[TYPE]", &Row::TYPE),
    Bool("[DetailsHaveChanged]", &Row::DetailsHaveChanged),
    DateTime("[SOURCESTART]", &Row::SOURCESTART),
    DateTime("[SOURCEEND]", &Row::SOURCEEND),
    Bool("[DiscloseAvoidance]", &Row::DiscloseAvoidance),
    DateTime("[BasisPeriodBegins]", &Row::BasisPeriodBegins),
    DateTime("[BasisPeriodEnds]", &Row::BasisPeriodEnds),
    Bool("[SpecialTrade]", &Row::SpecialTrade),
    Currency("[BasisPeriod]", &Row::BasisPeriod),
    Currency("[FarmersAveraging]", &Row::FarmersAveraging),
    Currency("[OverlapBFWD]", &Row::OverlapBFWD),
    Currency("[OverlapCFWD]", &Row::OverlapCFWD),
    Currency("[OverlapUsed]", &Row::OverlapUsed),
    Currency("[LossCFWD]", &Row::LossCFWD),
    Currency("[LossBFWD]", &Row::LossBFWD),
    Currency("[LossOtherIncThisYear]", &Row::LossOtherIncThisYear),
    Currency("[LossOtherIncBackYear1]", &Row::LossOtherIncBackYear1),
    Currency("[EnterpriseAllow]", &Row::EnterpriseAllow),
    Currency("[DeductionsByContractors]", &Row::DeductionsByContractors),
    Currency("[cTaxDeduction]", &Row::cTaxDeduction),
    Text("[TaxReturnNotes]", &Row::TaxReturnNotes),
    Text("[EstimateNotes]", &Row::EstimateNotes),
    Currency("[cCOBChargeableThisYear]", &Row::cCOBChargeableThisYear),
    Currency("[cCOBAdjustmentOnChangeOfBasis]", &Row::cCOBAdjustmentOnChangeOfBasis),
    Working(&Row::Box3_26),
    Working(&Row::Box3_49),
    Working(&Row::Box3_64),
    Working(&Row::Box3_65),
    Working(&Row::Box3_72),
    Working(&Row::Box3_22),
    Working(&Row::Box3_22A),
    Working(&Row::Box3_23),
    Working(&Row::Box3_93),
    Working(&Row::Box3_76),
    Working(&Row::Box3_83),
    Working(&Row::Box3_84),
    Working(&Row::Box3_89),
    Working(&Row::Box3_90),
    Working(&Row::Box3_92),
    Working(&Row::Box3_105),
    Working(&Row::Box3_109),
    Working(&Row::Box3_110),
    Working(&Row::Box3_115),
    Working(&Row::Field9283),
};

constexpr RowLayout kLayout{"[Trade]", kMembers};

}  // namespace

CBrelTradeSet::CBrelTradeSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // Without this the BOOL, short, LONG and int members would start with undefined values.
  ClearFields();
}
