/*
 * Gives the base class the column table for [NIC], whose rows hold a yes-or-no value and notes but
 * no amounts; those are in the rows of CBrelNICTransSet.
 */
#include "app/recordsets/nic_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelNICSet;

constexpr RowMember kMembers[] = {
    Bool("[ExceptionOrDeferment]", &Row::ExceptionOrDeferment),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Long("[OrderingNo]", &Row::OrderingNo),
    Text("[ExceptionNotes]", &Row::ExceptionNotes),
};

constexpr RowLayout kLayout{"[NIC]", kMembers};

}  // namespace

CBrelNICSet::CBrelNICSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
