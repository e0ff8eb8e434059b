/*
 * Maps [PersonalAllowances] onto CBrelPersonalSet and hands the table to the base class. A row
 * carries the client's own claims together with one child and one other claimant, so it has no
 * room for a second child.
 */
#include "app/recordsets/personal_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelPersonalSet;

// MCATransferType is the one entry that passes a value, "PERSAUTO". DaysChRes and DayChResOt look
// alike and are both short, so check each pointer against its column name.
constexpr RowMember kMembers[] = {
    Text("[AuthName]", &Row::AuthName),
    Text("[MCATransferType]", &Row::MCATransferType, "PERSAUTO"),
    Text("[ChildName]", &Row::ChildName),
    Text("[University]", &Row::University),
    Bool("[ChildLivesWC]", &Row::ChildLivesWC),
    DateTime("[ChildDOB]", &Row::ChildDOB),
    Bool("[ClaimAPA]", &Row::ClaimAPA),
    Bool("[ClaimMCAAPA]", &Row::ClaimMCAAPA),
    Text("[OthClaiment]", &Row::OthClaiment),
    Text("[OthClaimentAddr]", &Row::OthClaimentAddr),
    Text("[OthClaimentPostcode]", &Row::OthClaimentPostcode),
    Currency("[AllowClaimed]", &Row::AllowClaimed),
    Short("[DaysChRes]", &Row::DaysChRes),
    Short("[DayChResOt]", &Row::DayChResOt),
    Currency("[BPRToSpouse]", &Row::BPRToSpouse),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
};

constexpr RowLayout kLayout{"[PersonalAllowances]", kMembers};

}  // namespace

CBrelPersonalSet::CBrelPersonalSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
