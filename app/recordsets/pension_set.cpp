/*
 * Maps [Pension] onto CBrelPensionSet and hands the table to the base class. Country and
 * ForeignTaxDeducted sit in the same row as the other columns, so a foreign pension needs no row
 * type of its own.
 */
#include "app/recordsets/pension_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelPensionSet;

// RCHOWMANY and EXHOWMANY are whole numbers bound with Long, while RCHOWMUCH and EXHOWMUCH are
// amounts bound with Currency. Field8731 passes 1 with its entry; the Box6_2B_ members pass
// nothing.
constexpr RowMember kMembers[] = {
    Text("[NARRATIVE]", &Row::NARRATIVE),
    Text("[PAYERNAME]", &Row::PAYERNAME),
    Text("[PAYERef]", &Row::PAYERef),
    Text("[TYPE]", &Row::TYPE),
    Text("[Country]", &Row::Country),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Currency("[ACTTOTAL]", &Row::ACTTOTAL),
    Currency("[TAXDEDUCT]", &Row::TAXDEDUCT),
    Currency("[TAXFREE]", &Row::TAXFREE),
    Currency("[ForeignTaxDeducted]", &Row::ForeignTaxDeducted),
    Long("[RCHOWMANY]", &Row::RCHOWMANY),
    Long("[EXHOWMANY]", &Row::EXHOWMANY),
    Currency("[RCHOWMUCH]", &Row::RCHOWMUCH),
    Currency("[EXHOWMUCH]", &Row::EXHOWMUCH),
    Long("[OrderingNo]", &Row::OrderingNo),
    Working(&Row::Box6_2B_6),
    Working(&Row::Box6_2B_2),
    Working(&Row::Box6_2B_7),
    Working(&Row::Field8731, 1),
};

constexpr RowLayout kLayout{"[Pension]", kMembers};

}  // namespace

CBrelPensionSet::CBrelPensionSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
