/*
 * Ties each member to its [AccPeriodExpenditure] column and default for the base class to clear,
 * bind and copy.
 */
#include "app/recordsets/acc_period_expenditure_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelAccPeriodExpenditureSet;

// No entry binds ID, so a key set there never reaches the row.
constexpr RowMember kMembers[] = {
    Long("[TRADEID]", &Row::TRADEID),
    Currency("[Allowed]", &Row::Allowed),
    Currency("[Disallowed]", &Row::Disallowed),
    Text("[Type]", &Row::Type, "EX_OTHEX"),
};

constexpr RowLayout kLayout{"[AccPeriodExpenditure]", kMembers};

}  // namespace

CBrelAccPeriodExpenditureSet::CBrelAccPeriodExpenditureSet(CDaoDatabase* database)
    : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
