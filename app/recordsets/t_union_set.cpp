/*
 * Ties a premium's members to the columns of [TUnion] through a compile-time layout.
 */
#include "app/recordsets/t_union_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelTUnionSet;

constexpr RowMember kMembers[] = {
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Currency("[PREMIUM]", &Row::PREMIUM),
    Long("[OrderingNo]", &Row::OrderingNo),
};

constexpr RowLayout kLayout{"[TUnion]", kMembers};

}  // namespace

CBrelTUnionSet::CBrelTUnionSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // Done in the body because the row's own members do not exist while the base is being
  // constructed.
  ClearFields();
}
