#pragma once
// The kinds of rows that the repeating forms and sections are made of, each named
// after the section it fills.

#include "app/answers/row_kind.h"
#include "app/answers/row_source.h"

namespace answers {

// Share schemes, by SchemeType.
extern const RowKind<CBrelShareSchemesSet> kOptionSchemes;  // "APSRELOP", "APDIOPT", "UNAPOPT"
extern const RowKind<CBrelShareSchemesSet> kEmiSchemes;     // "EMI"
extern const RowKind<CBrelShareSchemesSet> kAesopSchemes;   // "AESOP"
extern const RowKind<CBrelShareSchemesSet> kAcquiredShares;  // "SHACQU"

// The foreign page's grids and its property-abroad blocks.
extern const RowKind<CBrelForeignSet> kGrid6_1;     // ForeignRows "FRGBAOI", skip flag clear
extern const RowKind<CBrelOtherDivSet> kGrid6_1A;   // OtherDivRows of kind "FRGNDIV"
extern const RowKind<CBrelForeignSet> kGrid6_2A;    // ForeignGridRows "GRID2A"
extern const RowKind<CBrelPensionSet> kGrid6_2B;    // PensionRows "FORPENUN"
extern const RowKind<CBrelPensionSet> kGrid6_2C;    // PensionRows "FORPENSS"
extern const RowKind<CBrelForeignSet> kGrid6_2E;    // ForeignRows "FRGNTRIN", skip flag ignored
extern const RowKind<CBrelForeignSet> kGrid6_2F;    // ForeignGridRows "GRID2F"
extern const RowKind<CBrelPropUKSet> kGrid6_2Db;    // PropUKRows "GRID2G"
extern const RowKind<CBrelForeignSet> kGrid6_3;     // ForeignGridRows "GRID3"
extern const RowKind<CBrelForeignSet> kGrid6_4;     // ForeignGridRows "GRID10"
extern const RowKind<CBrelPropUKSet> kPropertyAbroad;  // PropUKRows "PROPABRD"

// Capital gains, by nCategory.
extern const RowKind<CBrelCGTSet> kGainsOfCategory2;
extern const RowKind<CBrelCGTSet> kGainsOfCategory3;
extern const RowKind<CBrelCGTSet> kGainsOfCategory4;

// The disposals go in the F1 list, or else in sections 1 and 3.
inline constexpr Condition kCapitalGainsF1 =
    IsSet<&ReturnData::TaxFormRow, &CBrelTaxFormSet::SA108F1Flag>;
inline constexpr Condition kCapitalGainsSections =
    IsClear<&ReturnData::TaxFormRow, &CBrelTaxFormSet::SA108F1Flag>;

}  // namespace answers
