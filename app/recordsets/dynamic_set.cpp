/*
 * Binds the [Dynamic] columns to their members through one constant table given to the base class.
 */
#include "app/recordsets/dynamic_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelDynamicSet;

// The row has no ID entry: YEAR and CLIENTID say whose details it holds and for when.
constexpr RowMember kMembers[] = {
    Short("[YEAR]", &Row::YEAR),
    Long("[CLIENTID]", &Row::CLIENTID),
    DateTime("[MARRIAGE]", &Row::MARRIAGE),
    Text("[SPSE_CODE]", &Row::SPSE_CODE),
};

constexpr RowLayout kLayout{"[Dynamic]", kMembers};

}  // namespace

CBrelDynamicSet::CBrelDynamicSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
