/*
 * Connects the members of a payment row to their columns; the table is [Vocation], not the shorter
 * name the class uses.
 */
#include "app/recordsets/vocat_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelVocatSet;

constexpr RowMember kMembers[] = {
    Text("[ORGNAME]", &Row::ORGNAME),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Currency("[NETPAID]", &Row::NETPAID),
    Long("[OrderingNo]", &Row::OrderingNo),
};

constexpr RowLayout kLayout{"[Vocation]", kMembers};

}  // namespace

CBrelVocatSet::CBrelVocatSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // Gives the uninitialised YEAR, CLIENTID and OrderingNo a defined start.
  ClearFields();
}
