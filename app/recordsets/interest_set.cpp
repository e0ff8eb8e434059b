/*
 * Binds [Interest] to CBrelInterestSet through a constant table passed to the base constructor.
 */
#include "app/recordsets/interest_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelInterestSet;

// GROSSINT and NETINT are bound as two independent amounts, so changing one leaves the other as it
// was. Field5591 has no column, so its entry gives no column name.
constexpr RowMember kMembers[] = {
    Long("[PL_PClientid]", &Row::PL_PClientid, 1246576928),
    Long("[PL_Clientid]", &Row::PL_Clientid, 1246576928),
    Text("[DESCRIPTN]", &Row::DESCRIPTN),
    Text("[ACCOUNTNO]", &Row::ACCOUNTNO),
    Text("[TYPE]", &Row::TYPE),
    Currency("[GROSSINT]", &Row::GROSSINT),
    Currency("[NETINT]", &Row::NETINT),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Long("[OrderingNo]", &Row::OrderingNo),
    Working(&Row::Field5591),
};

constexpr RowLayout kLayout{"[Interest]", kMembers};

}  // namespace

CBrelInterestSet::CBrelInterestSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
