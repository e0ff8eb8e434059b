/*
 * Describes a two-column row of [TaxFormBotch] to the base recordset.
 */
#include "app/recordsets/tax_form_botch_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelTaxFormBotchSet;

// No entry names ID, so the key inherited from the base has no column here.
constexpr RowMember kMembers[] = {
    Short("[nYear]", &Row::nYear),
    Long("[lClientID]", &Row::lClientID),
};

constexpr RowLayout kLayout{"[TaxFormBotch]", kMembers};

}  // namespace

CBrelTaxFormBotchSet::CBrelTaxFormBotchSet(CDaoDatabase* database)
    : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
