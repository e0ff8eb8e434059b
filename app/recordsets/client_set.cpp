/*
 * Describes a client row as one constant table that the base class walks to clear, bind and copy.
 * FullName, Box22_2 and Box903 are Working entries without a column, so the full name that
 * SplitClientName keeps is not stored in [Client].
 */
#include "app/recordsets/client_set.h"

#include "app/recordsets/client_internal_default.h"
#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelClientSet;

// No entry binds ID; CLIENTID is a member of its own, which UpdateWithKeyRetry does not set. A
// cleared row starts active, with SEX "M" until SplitClientName finds a title that says otherwise.
constexpr RowMember kMembers[] = {
    Text("[TITLE]", &Row::TITLE),
    Text("[FIRSTNAMES]", &Row::FIRSTNAMES),
    Text("[SURNAME]", &Row::SURNAME),
    Text("[ADDRESS]", &Row::ADDRESS),
    Text("[POSTCODE]", &Row::POSTCODE),
    Text("[Contact1]", &Row::Contact1),
    Text("[NI]", &Row::NI),
    Text("[TAXREF]", &Row::TAXREF),
    Text("[REFCODE]", &Row::REFCODE),
    Text("[INFORMALINTRO]", &Row::INFORMALINTRO),
    Text("[INFORMALSIGNOFF]", &Row::INFORMALSIGNOFF),
    Long("[CLIENTID]", &Row::CLIENTID),
    Text("[SEX]", &Row::SEX, "M"),
    Text("[CLIENTTYPE]", &Row::CLIENTTYPE, "Person"),
    Text("[ADDRDESC]", &Row::ADDRDESC, "Home"),
    Text("[ADDRDESC2]", &Row::ADDRDESC2, "Business"),
    DateTime("[DOB]", &Row::DOB),
    DateTime("[Blindness]", &Row::Blindness),
    DateTime("[Death]", &Row::Death),
    Bool("[Active]", &Row::Active, true),
    Text("[CINTERNAL]", &Row::CINTERNAL, kClientInternalDefault.data()),
    Working(&Row::FullName),
    Working(&Row::Box22_2),
    Working(&Row::Box903),
};

constexpr RowLayout kLayout{"[Client]", kMembers};

}  // namespace

CBrelClientSet::CBrelClientSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
