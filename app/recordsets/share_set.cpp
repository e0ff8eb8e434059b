/*
 * Binds a shareholding's members to the columns of [Share] and hands that layout to the base
 * recordset.
 */
#include "app/recordsets/share_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelShareSet;

constexpr RowMember kMembers[] = {
    Text("[COMPANY]", &Row::COMPANY),
    Text("[TYPE]", &Row::TYPE),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Long("[OrderingNo]", &Row::OrderingNo),
};

constexpr RowLayout kLayout{"[Share]", kMembers};

}  // namespace

CBrelShareSet::CBrelShareSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // YEAR, CLIENTID and OrderingNo have no initialisers, so a new row is cleared here.
  ClearFields();
}
