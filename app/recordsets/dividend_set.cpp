/*
 * Ties the columns of [Dividend] to row members in a constant table that the constructor hands to
 * the shared base class.
 */
#include "app/recordsets/dividend_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelDividendSet;

// &Row::ID is this class's own member, which hides the base's row key. The brackets let names such
// as DATE, a reserved word in Access SQL, serve as column names.
constexpr RowMember kMembers[] = {
    Long("[ID]", &Row::ID),
    Currency("[VALUE]", &Row::VALUE),
    Currency("[TAXCREDIT]", &Row::TAXCREDIT),
    Long("[ITERNO]", &Row::ITERNO),
    DateTime("[DATE]", &Row::DATE),
    Working(&Row::TypeCode),
    Working(&Row::Field8208),
};

constexpr RowLayout kLayout{"[Dividend]", kMembers};

}  // namespace

CBrelDividendSet::CBrelDividendSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
