/*
 * Supplies the [OtherShare] column table to the base class; the row describes the holding itself
 * and has no amounts, which CBrelOtherDivSet keeps for each dividend.
 */
#include "app/recordsets/other_share_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelOtherShareSet;

constexpr RowMember kMembers[] = {
    Text("[COMPANY]", &Row::COMPANY),
    Text("[TYPE]", &Row::TYPE),
    Text("[CountryOfOrigin]", &Row::CountryOfOrigin),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Long("[OrderingNo]", &Row::OrderingNo),
};

constexpr RowLayout kLayout{"[OtherShare]", kMembers};

}  // namespace

CBrelOtherShareSet::CBrelOtherShareSet(CDaoDatabase* database)
    : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
