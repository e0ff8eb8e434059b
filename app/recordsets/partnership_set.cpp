/*
 * Binds [Partnership] to CBrelPartnershipSet; PClientid is the key, so the table has no entry for
 * the base's ID.
 */
#include "app/recordsets/partnership_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelPartnershipSet;

// PClientid is the value that a [PartnershipClients] row carries to name its partnership.
constexpr RowMember kMembers[] = {
    Long("[PClientid]", &Row::PClientid),
    Text("[NAME]", &Row::NAME),
    Text("[DESCRIPTION]", &Row::DESCRIPTION),
    Text("[REFCODE]", &Row::REFCODE),
    Text("[TAXREF]", &Row::TAXREF),
    DateTime("[STARTDATE]", &Row::STARTDATE),
};

constexpr RowLayout kLayout{"[Partnership]", kMembers};

}  // namespace

CBrelPartnershipSet::CBrelPartnershipSet(CDaoDatabase* database)
    : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
