/*
 * Maps [OtherDiv] onto CBrelOtherDivSet; the columns are those of [Dividend] plus FTAXCREDIT,
 * while the working members differ.
 */
#include "app/recordsets/other_div_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelOtherDivSet;

// TypeCode passes "OUNITRST" with its entry, whereas the member of that name in CBrelDividendSet
// passes nothing.
constexpr RowMember kMembers[] = {
    Long("[ID]", &Row::ID),
    Currency("[VALUE]", &Row::VALUE),
    Currency("[TAXCREDIT]", &Row::TAXCREDIT),
    Currency("[FTAXCREDIT]", &Row::FTAXCREDIT),
    Long("[ITERNO]", &Row::ITERNO),
    DateTime("[DATE]", &Row::DATE),
    Working(&Row::Box6_1A_1),
    Working(&Row::TypeCode, "OUNITRST"),
    Working(&Row::Field8143),
    Working(&Row::Box6_1A_6),
    Working(&Row::Box6_1A_2),
    Working(&Row::Box6_1A_7),
};

constexpr RowLayout kLayout{"[OtherDiv]", kMembers};

}  // namespace

CBrelOtherDivSet::CBrelOtherDivSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
