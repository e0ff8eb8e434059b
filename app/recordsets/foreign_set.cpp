/*
 * Maps the columns of [OtherForeignIncome], and the box values that no column stores, onto the
 * members of CBrelForeignSet. The table name differs from the class name, so a search for one does
 * not find the other.
 */
#include "app/recordsets/foreign_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelForeignSet;

// PL_PClientid and PL_Clientid pass 1246576928 as a third argument; CLIENTID, a separate column,
// passes none. ID is inherited, and &Row::ID reaches the base's member through this class.
constexpr RowMember kMembers[] = {
    Long("[PL_PClientid]", &Row::PL_PClientid, 1246576928),
    Long("[PL_Clientid]", &Row::PL_Clientid, 1246576928),
    Text("[Description]", &Row::Description),
    Text("[Type]", &Row::Type),
    Text("[Country]", &Row::Country),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Currency("[GrossAmount]", &Row::GrossAmount),
    Currency("[TaxDedUk]", &Row::TaxDedUk),
    Currency("[FrgnTaxDeducted]", &Row::FrgnTaxDeducted),
    Currency("[FrgnNotionTax]", &Row::FrgnNotionTax),
    Short("[NumberOfYears]", &Row::NumberOfYears),
    Bool("[bPaidWithNotionalTax]", &Row::bPaidWithNotionalTax),
    Bool("[TaxCredRelief]", &Row::TaxCredRelief),
    Long("[OrderingNo]", &Row::OrderingNo),
    Working(&Row::Box6_1_6),
    Working(&Row::Box6_1_2),
    Working(&Row::Box6_3_01),
    Working(&Row::Box6_4_1),
    Working(&Row::Box6_4_2),
    Working(&Row::Box6_4_3),
    Working(&Row::Box6_4_2Part2),
    Working(&Row::Field5594),
};

constexpr RowLayout kLayout{"[OtherForeignIncome]", kMembers};

}  // namespace

CBrelForeignSet::CBrelForeignSet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  ClearFields();
}
