/*
 * Each kind joins a row table, the count of its rows in use and a test that says which rows
 * belong. Several kinds share one table, so their rows may lie mixed, and an instance number is a
 * position among the matching rows, not a table index. The lambdas must stay without captures,
 * since RowKind holds a plain function pointer.
 */
#include "app/answers/row_kinds.h"

namespace answers {

// Three scheme codes make up one kind. With rows EMI, APDIOPT, AESOP, UNAPOPT the count is 2, and
// instance 1 picks the row at index 3.
constexpr RowKind<CBrelShareSchemesSet> kOptionSchemes{
    &ReturnData::ShareSchemesRows, &ReturnData::ShareSchemesRowCount,
    [](const CBrelShareSchemesSet& row) {
      return row.SchemeType == "APSRELOP" || row.SchemeType == "APDIOPT" ||
             row.SchemeType == "UNAPOPT";
    }};
constexpr RowKind<CBrelShareSchemesSet> kEmiSchemes{
    &ReturnData::ShareSchemesRows, &ReturnData::ShareSchemesRowCount,
    [](const CBrelShareSchemesSet& row) { return row.SchemeType == "EMI"; }};
constexpr RowKind<CBrelShareSchemesSet> kAesopSchemes{
    &ReturnData::ShareSchemesRows, &ReturnData::ShareSchemesRowCount,
    [](const CBrelShareSchemesSet& row) { return row.SchemeType == "AESOP"; }};
constexpr RowKind<CBrelShareSchemesSet> kAcquiredShares{
    &ReturnData::ShareSchemesRows, &ReturnData::ShareSchemesRowCount,
    [](const CBrelShareSchemesSet& row) { return row.SchemeType == "SHACQU"; }};

// Field5594 marks foreign income that came with a partnership; grid 6.1 leaves it out.
constexpr RowKind<CBrelForeignSet> kGrid6_1{
    &ReturnData::ForeignRows, &ReturnData::ForeignRowCount,
    [](const CBrelForeignSet& row) { return row.Type == "FRGBAOI" && row.Field5594 == 0; }};
constexpr RowKind<CBrelOtherDivSet> kGrid6_1A{
    &ReturnData::OtherDivRows, &ReturnData::OtherDivRowCount,
    [](const CBrelOtherDivSet& row) { return row.TypeCode == "FRGNDIV"; }};
// ForeignGridRows has the same row class as ForeignRows but its own count. Mixing up the two
// tables, or a table and the other's count, would still compile.
constexpr RowKind<CBrelForeignSet> kGrid6_2A{
    &ReturnData::ForeignGridRows, &ReturnData::ForeignGridRowCount,
    [](const CBrelForeignSet& row) { return row.Type == "GRID2A"; }};
// This kind and the next divide PensionRows by TYPE; a row with neither code belongs to no grid
// here.
constexpr RowKind<CBrelPensionSet> kGrid6_2B{
    &ReturnData::PensionRows, &ReturnData::PensionRowCount,
    [](const CBrelPensionSet& row) { return row.TYPE == "FORPENUN"; }};
constexpr RowKind<CBrelPensionSet> kGrid6_2C{
    &ReturnData::PensionRows, &ReturnData::PensionRowCount,
    [](const CBrelPensionSet& row) { return row.TYPE == "FORPENSS"; }};
constexpr RowKind<CBrelForeignSet> kGrid6_2E{
    &ReturnData::ForeignRows, &ReturnData::ForeignRowCount,
    [](const CBrelForeignSet& row) { return row.Type == "FRGNTRIN"; }};
constexpr RowKind<CBrelForeignSet> kGrid6_2F{
    &ReturnData::ForeignGridRows, &ReturnData::ForeignGridRowCount,
    [](const CBrelForeignSet& row) { return row.Type == "GRID2F"; }};
// Counted under the key "SA106.6.2G", and drawn from the table that also holds the kPropertyAbroad
// rows.
constexpr RowKind<CBrelPropUKSet> kGrid6_2Db{
    &ReturnData::PropUKRows, &ReturnData::PropUKRowCount,
    [](const CBrelPropUKSet& row) { return row.TYPE == "GRID2G"; }};
constexpr RowKind<CBrelForeignSet> kGrid6_3{
    &ReturnData::ForeignGridRows, &ReturnData::ForeignGridRowCount,
    [](const CBrelForeignSet& row) { return row.Type == "GRID3"; }};
// The code tested is "GRID10", so it cannot be worked out from the grid's number.
constexpr RowKind<CBrelForeignSet> kGrid6_4{
    &ReturnData::ForeignGridRows, &ReturnData::ForeignGridRowCount,
    [](const CBrelForeignSet& row) { return row.Type == "GRID10"; }};
constexpr RowKind<CBrelPropUKSet> kPropertyAbroad{
    &ReturnData::PropUKRows, &ReturnData::PropUKRowCount,
    [](const CBrelPropUKSet& row) { return row.TYPE == "PROPABRD"; }};

// The gains are told apart by a number instead of a text code. Categories 2, 3 and 4 are counted
// as SA108.8.UA, SA108.8.LA and SA108.8.MA; a row of another category is in none of them.
constexpr RowKind<CBrelCGTSet> kGainsOfCategory2{
    &ReturnData::CgtRows, &ReturnData::CgtRowCount,
    [](const CBrelCGTSet& row) { return row.nCategory == 2; }};
constexpr RowKind<CBrelCGTSet> kGainsOfCategory3{
    &ReturnData::CgtRows, &ReturnData::CgtRowCount,
    [](const CBrelCGTSet& row) { return row.nCategory == 3; }};
constexpr RowKind<CBrelCGTSet> kGainsOfCategory4{
    &ReturnData::CgtRows, &ReturnData::CgtRowCount,
    [](const CBrelCGTSet& row) { return row.nCategory == 4; }};

}  // namespace answers
