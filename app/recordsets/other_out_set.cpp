/*
 * Supplies the [OtherOut] column table to the base class; the row has no working members, so each
 * entry names a column.
 */
#include "app/recordsets/other_out_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelOtherOutSet;

// Pre150388UpLim and Pre150388OvLim are both amounts: swapping their pointers would compile and
// exchange the two values.
constexpr RowMember kMembers[] = {
    Text("[DESCRIPTN]", &Row::DESCRIPTN),
    Text("[TYPE]", &Row::TYPE),
    Currency("[NETAMT]", &Row::NETAMT),
    Currency("[GROSSAMT]", &Row::GROSSAMT),
    Currency("[Pre150388UpLim]", &Row::Pre150388UpLim),
    Currency("[Pre150388OvLim]", &Row::Pre150388OvLim),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Long("[OrderingNo]", &Row::OrderingNo),
};

constexpr RowLayout kLayout{"[OtherOut]", kMembers};

}  // namespace

CBrelOtherOutSet::CBrelOtherOutSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
