/*
 * Pairs each [PropLoan] column with its member in one constant table; as it has no working
 * entries, CopyMembers and CopyColumns copy the same eleven values.
 */
#include "app/recordsets/prop_loan_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelPropLoanSet;

// After a clear the three amounts are null, not zero, while the numbers are 0 and the texts empty.
constexpr RowMember kMembers[] = {
    Text("[LENDER]", &Row::LENDER),
    Text("[ACCOUNTNO]", &Row::ACCOUNTNO),
    Text("[TYPE]", &Row::TYPE),
    Long("[OrderingNo]", &Row::OrderingNo),
    Byte("[PURPOSE]", &Row::PURPOSE),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Currency("[AMOUNT]", &Row::AMOUNT),
    Currency("[ALLOWABLE]", &Row::ALLOWABLE),
    Currency("[INTRSTPAID]", &Row::INTRSTPAID),
};

constexpr RowLayout kLayout{"[PropLoan]", kMembers};

}  // namespace

CBrelPropLoanSet::CBrelPropLoanSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
