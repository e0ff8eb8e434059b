/*
 * Binds the [PartnershipClients] row that links a client to a partnership: CLIENTID names the one,
 * PClientid the other.
 */
#include "app/recordsets/partnership_clients_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelPartnershipClientsSet;

// The row has no YEAR; the joining and leaving dates place it in time.
constexpr RowMember kMembers[] = {
    Long("[CLIENTID]", &Row::CLIENTID),
    Long("[PClientid]", &Row::PClientid),
    DateTime("[DateJoined]", &Row::DateJoined),
    DateTime("[DateLeft]", &Row::DateLeft),
};

constexpr RowLayout kLayout{"[PartnershipClients]", kMembers};

}  // namespace

CBrelPartnershipClientsSet::CBrelPartnershipClientsSet(CDaoDatabase* database)
    : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
