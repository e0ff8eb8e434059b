/*
 * Ties the eleven columns of [Plan] to the members that hold them in one constant table, which the
 * constructor hands to the base.
 */
#include "app/recordsets/plan_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelPlanSet;

constexpr RowMember kMembers[] = {
    Text("[NAME]", &Row::NAME),
    Text("[MembershipNo]", &Row::MembershipNo),
    Text("[CONTRACTNO]", &Row::CONTRACTNO),
    Text("[TYPE]", &Row::TYPE),
    Text("[STATUS]", &Row::STATUS),
    Long("[OrderingNo]", &Row::OrderingNo),
    Currency("[NOWGROSS]", &Row::NOWGROSS),
    Currency("[ALLOWABLE]", &Row::ALLOWABLE),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
};

constexpr RowLayout kLayout{"[Plan]", kMembers};

}  // namespace

CBrelPlanSet::CBrelPlanSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // Called here because the members it writes are not yet constructed while the base's constructor
  // runs.
  ClearFields();
}
