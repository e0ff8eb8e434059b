/*
 * Describes a disposal row as one constant table that the base class walks to clear, bind and
 * copy. Its 26 named entries are exchanged with [CGT] in the order listed; the 8 Working entries
 * stay in memory.
 */
#include "app/recordsets/cgt_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelCGTSet;

// ID belongs to the base but is bound here, fourth, so a key chosen by UpdateWithKeyRetry is
// stored. TransactionInfo, ConnectedDetails and EstimateDetails start as a single blank, so
// empty() is false for them on a cleared row.
constexpr RowMember kMembers[] = {
    Text("[DESCRIPTN]", &Row::DESCRIPTN),
    Text("[TYPE]", &Row::TYPE),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    DateTime("[DISPDATE]", &Row::DISPDATE),
    Currency("[DISPPRICE]", &Row::DISPPRICE),
    Bool("[UnquotedShares]", &Row::UnquotedShares),
    Bool("[Estimate]", &Row::Estimate),
    Bool("[ReliefClaimed]", &Row::ReliefClaimed),
    Bool("[bBusinessAsset]", &Row::bBusinessAsset),
    Currency("[TOTALGAIN]", &Row::TOTALGAIN),
    Currency("[OFFSYSGAIN]", &Row::OFFSYSGAIN),
    Currency("[OFFSYSTEM]", &Row::OFFSYSTEM, AmountStart::Zero),
    Bool("[bHeldAt31March82]", &Row::bHeldAt31March82),
    DateTime("[dtDateOfAcquisition]", &Row::dtDateOfAcquisition),
    Short("[nTaperingYears]", &Row::nTaperingYears),
    Long("[OrderingNo]", &Row::OrderingNo),
    Text("[TaxReturnNotes]", &Row::TaxReturnNotes),
    Short("[nCategory]", &Row::nCategory),
    Currency("[ACQEXPENSE]", &Row::ACQEXPENSE),
    Bool("[bFormCG34]", &Row::bFormCG34),
    Text("[TransactionInfo]", &Row::TransactionInfo, " "),
    Bool("[bConnected]", &Row::bConnected),
    Text("[ConnectedDetails]", &Row::ConnectedDetails, " "),
    Text("[EstimateDetails]", &Row::EstimateDetails, " "),
    Working(&Row::Box8_L1),
    Working(&Row::Section3Mark),
    Working(&Row::Box1_11),
    Working(&Row::Box1_12),
    Working(&Row::Box1_13),
    Working(&Row::Box1_14),
    Working(&Row::Box1_15),
    Working(&Row::Box1_16),
};

constexpr RowLayout kLayout{"[CGT]", kMembers};

}  // namespace

CBrelCGTSet::CBrelCGTSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // The plain numbers and flags have no initialisers and hold indeterminate values until this
  // call.
  ClearFields();
}
