/*
 * Gives the base class the column table for [NICTrans], where a row carries one amount with its
 * type and description.
 */
#include "app/recordsets/nic_trans_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelNICTransSet;

// Unlike CBrelNICSet, this row has no OrderingNo.
constexpr RowMember kMembers[] = {
    Currency("[AMOUNT]", &Row::AMOUNT),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Text("[TYPE]", &Row::TYPE),
    Text("[DESCRIPTN]", &Row::DESCRIPTN),
};

constexpr RowLayout kLayout{"[NICTrans]", kMembers};

}  // namespace

CBrelNICTransSet::CBrelNICTransSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
