/*
 * Describes a [Residence] row as 25 columns and 18 working members, from which clearing, copying
 * and exchange are driven. The table has no [ID] entry, so none of the three touches the base's
 * row key through it. The client column is lClientID rather than CLIENTID, which gives the index
 * the name [Residence_lClientID].
 */
#include "app/recordsets/residence_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelResidenceSet;

// Three working shorts start away from 0: Box9_1 at 2, Box9_7 and Box9_10 at -1. Working takes an
// entry's kind from the member's declared type, so changing a short to an int in the class changes
// the entry without an edit here.
constexpr RowMember kMembers[] = {
    Long("[lClientID]", &Row::lClientID),
    Short("[nYear]", &Row::nYear),
    Text("[sCountryOfNationality]", &Row::sCountryOfNationality),
    Text("[sCountryOfResidence]", &Row::sCountryOfResidence),
    DateTime("[dtArrival]", &Row::dtArrival),
    DateTime("[dtDeparture]", &Row::dtDeparture),
    Bool("[bDualResident]", &Row::bDualResident),
    Bool("[bNotResidentUKThisYear]", &Row::bNotResidentUKThisYear),
    Bool("[bResidentUKPriorYear]", &Row::bResidentUKPriorYear),
    Bool("[bNotOrdinarilyResidentUKThisYear]", &Row::bNotOrdinarilyResidentUKThisYear),
    Bool("[bOrdinarilyResidentPriorYear]", &Row::bOrdinarilyResidentPriorYear),
    Bool("[bClaimPersonalAllowance]", &Row::bClaimPersonalAllowance),
    Short("[nDaysSpentUKThisYear]", &Row::nDaysSpentUKThisYear),
    Short("[nDaysSpentUKBetween]", &Row::nDaysSpentUKBetween),
    Bool("[bClaimSplitYear]", &Row::bClaimSplitYear),
    Short("[nIntendsToLiveOutsideUK]", &Row::nIntendsToLiveOutsideUK),
    Short("[nIntendedToStay3Years]", &Row::nIntendedToStay3Years),
    Bool("[bNotDomiciledInUK]", &Row::bNotDomiciledInUK),
    Bool("[bSubmittedFullFacts]", &Row::bSubmittedFullFacts),
    Short("[nRelevantChangeDuringYear]", &Row::nRelevantChangeDuringYear),
    Text("[sCountryOfDualResidence]", &Row::sCountryOfDualResidence),
    Bool("[bAlsoResidentPriorYear]", &Row::bAlsoResidentPriorYear),
    Bool("[bClaimDTR]", &Row::bClaimDTR),
    Currency("[cAmountDTR]", &Row::cAmountDTR),
    Text("[mTaxReturnNotes]", &Row::mTaxReturnNotes),
    Working(&Row::Box9_11),
    Working(&Row::Box9_1, 2),
    Working(&Row::Box9_5),
    Working(&Row::Box9_6),
    Working(&Row::Box9_7, -1),
    Working(&Row::Box9_10, -1),
    Working(&Row::Box4_23),
    Working(&Row::Box4_24),
    Working(&Row::Box4_25),
    Working(&Row::Box9_3),
    Working(&Row::Box9_12),
    Working(&Row::Box9_17),
    Working(&Row::Box9_19),
    Working(&Row::Box9_22),
    Working(&Row::Box9_27),
    Working(&Row::Box9_29),
    Working(&Row::Box9_33),
    Working(&Row::Flag5826),
};

constexpr RowLayout kLayout{"[Residence]", kMembers};

}  // namespace

CBrelResidenceSet::CBrelResidenceSet(CDaoDatabase* database)
    : CBrelDaoRecordset(database, kLayout) {
  // Without this call the plain int and short members would hold indeterminate values until a row
  // was read or copied in.
  ClearFields();
}
