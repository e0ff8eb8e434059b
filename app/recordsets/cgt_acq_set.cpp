/*
 * Maps an acquisition row to [CGTAcq] through a constant table the base class walks.
 */
#include "app/recordsets/cgt_acq_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelCGTAcqSet;

// ID is the base's member, bound here so that the key UpdateWithKeyRetry chooses is stored.
// ACQEVENT starts at 3.
constexpr RowMember kMembers[] = {
    Long("[ID]", &Row::ID),
    Long("[ITERNO]", &Row::ITERNO),
    DateTime("[ACQDATE]", &Row::ACQDATE),
    Currency("[ACQPRICE]", &Row::ACQPRICE),
    Short("[ACQEVENT]", &Row::ACQEVENT, 3),
};

constexpr RowLayout kLayout{"[CGTAcq]", kMembers};

}  // namespace

CBrelCGTAcqSet::CBrelCGTAcqSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
