#pragma once
// Every warning that the mapping writes to the import log, with the node and fields
// that write it. Four of them are written once per return (ImportWarnedFlags 0 to 3).

#include "app/consumer/field_rule.h"

namespace consumer {

// Node 5843, field 6404.
inline constexpr ImportWarning kTaxOfficeAddressWarning{
    "Tax Return, page 1, Tax Office Address\n"
    "    The Tax Office is handled in Corvantis Pro using the Tax Office code.\n"
    "    This will need to be selected within Corvantys Pro.\n"};
// Node 8317, every field.
inline constexpr ImportWarning kDeficiencyReliefWarning{
    "Tax Return, page 4, Box 12.9\n"
    "    'Corresponding deficiency relief' is not supported by Corvantys Pro\n"
    "    However entries have been made as negative Life Assurance Gains\n"
    "    in Other Income for these amounts.\n",
    0};
// Node 5843, fields 5109 to 5111.
inline constexpr ImportWarning kLossesWarning{
    "Tax Return, page 4, Boxes 13.4 to 13.6\n"
    "    The contents of these boxes have not been imported,\n"
    "    because Corvantis Pro does not support these Losses.\n",
    1};
// Node 5843, field 5114.
inline constexpr ImportWarning kRetirementAnnuityWarning{
    "Tax Return, page 5, Boxes 14.2 to 14.4\n"
    "    The contents of these boxes have not been imported.\n"};
// Node 5843, field 5115.
inline constexpr ImportWarning kBox14_2Warning{
    "Tax Return, page 5, Box 14.2 value in Fendrake = %.2f\n"};
// Node 5843, field 5116.
inline constexpr ImportWarning kBox14_3Warning{
    "Tax Return, page 5, Box 14.3 value in Fendrake = %.2f\n"};
// Node 5843, field 5117.
inline constexpr ImportWarning kBox14_4Warning{
    "Tax Return, page 5, Box 14.4 value in Fendrake = %.2f\n"};
// Node 5843, field 5119.
inline constexpr ImportWarning kPersonalPensionWarning{
    "Tax Return, page 5, Boxes 14.7 to 14.9\n"
    "    The contents of these boxes have not been imported.\n"};
// Node 5843, field 5120.
inline constexpr ImportWarning kBox14_7Warning{
    "Tax Return, page 5, Box 14.7 value in Fendrake = %.2f\n"};
// Node 5843, field 5122.
inline constexpr ImportWarning kBox14_9Warning{
    "Tax Return, page 5, Box 14.9 value in Fendrake = %.2f\n"};
// Node 5843, field 5143.
inline constexpr ImportWarning kPostCessationWarning{
    "Tax Return, page 5, Box 15.11\n"
    "    'Post-cessation expenses' is not supported by Corvantis Pro, and has not been "
    "imported.\n"};
// Node 5843, field 5174.
inline constexpr ImportWarning kSurplusAllowanceWarning{
    "Tax Return, page 6, Boxes 16.28\n"
    "    'Married couple's surplus allowance'\n"
    "    The contents of this box has not been imported.\n"};
// Node 5843, field 5177.
inline constexpr ImportWarning kTaxRefundedWarning{
    "Tax Return, page 7, Box 17.1\n"
    "    'Tax refunded'\n"
    "    The contents of this box has not been imported.\n"};
// Node 5843, field 11671.
inline constexpr ImportWarning kTaxCalculationWarning{
    "Tax Return, page 7, Boxes 18.1 to 18.9\n"
    "    The contents of these boxes have not been imported.\n"
    "    They are left to be calculated and filled in by Corvantis Pro.\n"};
// Node 5844, field 5241.
inline constexpr ImportWarning kEmploymentBox1_29Warning{
    "Employment, page E2, Box 1.29\n"
    "    'From Box R' is calculated by Corvantis Pro, and may show a different\n"
    "    result to Fendrake. Please check.\n"};
// Node 6277, field 5447.
inline constexpr ImportWarning kSelfEmploymentBox3_85Warning{
    "Self Employment, page SE3, Box 3.85\n"
    "    'Losses brought forward from last year used this year'\n"
    "    This box is calculated by Corvantis Pro so may differ to Fendrake's value.\n"};
// Node 6278, field 5582.
inline constexpr ImportWarning kPartnershipBox4_19Warning{
    "Partnership, page P1, Box 4.19\n"
    "    'Losses brought forward from last year used this year'\n"
    "    This box is calculated by Corvantis Pro so may differ to Fendrake's value.\n"};
// Node 6278, field 5594.
inline constexpr ImportWarning kPartnershipBox4_31Warning{
    "Partnership, page P2 Box 4.31, Value in Fendrake = %.2f\n"
    "    This box may be handled differently in Corvantis Pro - Please check.\n"};
// Node 6278, field 5595.
inline constexpr ImportWarning kPartnershipBox4_32Warning{
    "Partnership, page P2 Box 4.32, Value in Fendrake = %.2f\n"
    "    This box may be handled differently in Corvantis Pro - Please check.\n"};
// Node 6278, field 5596.
inline constexpr ImportWarning kPartnershipBox4_33Warning{
    "Partnership, page P2 Box 4.33, Value in Fendrake = %.2f\n"
    "    This box may be handled differently in Corvantis Pro - Please check.\n"};
// Node 6278, fields 5629 to 5635 and 5637 to 5639.
inline constexpr ImportWarning kPartnershipUnsupportedWarning{
    "Partnership, pages P2-P3, Boxes 4.51-4.54\n"
    "    These boxes are not supported in Corvantis Pro\n"
    "    Boxes 4.68-4.73, 4.74 and 4.78\n"
    "    These boxes are handled differently in Corvantis Pro and have not been imported.\n",
    3};
// Node 5849, field 5681.
inline constexpr ImportWarning kRentARoomWarning{
    "Land and Property, page L2, Box 5.35\n"
    "    'Rent a room exempt amount' cannot be imported accurately into Corvantis Pro.\n"
    "    Please check this area.\n"};
// Node 5849, field 5691.
inline constexpr ImportWarning kPropertyLossWarning{
    "Land and Property, page L2, Box 5.45\n"
    "    'Loss to carry forward' is calculated by Corvantis Pro, and may\n"
    "    therefore show a different value to Fendrake. Please check this field.\n"};
// Nodes 8708 and 10687, field 8710.
inline constexpr ImportWarning kRemittanceCountryWarning{
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (Country) = %s. Not handled by Corvantis Pro.\n"};
// Nodes 8708 and 10687, field 8712.
inline constexpr ImportWarning kRemittanceAmountBeforeTaxWarning{
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (Amount before tax) = %.2f. Not handled by Corvantis Pro.\n"};
// Nodes 8708 and 10687, field 8713.
inline constexpr ImportWarning kRemittanceUkTaxWarning{
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (UK tax) = %.2f. Not handled by Corvantis Pro.\n"};
// Nodes 8708 and 10687, field 8714.
inline constexpr ImportWarning kRemittanceForeignTaxWarning{
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (Foreign tax) = %.2f. Not handled by Corvantis Pro.\n"};
// Nodes 8708 and 10687, field 8715.
inline constexpr ImportWarning kRemittanceAmountChargeableWarning{
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (Amount chargeable) = %.2f. Not handled by Corvantis Pro.\n"};
// Node 8751, every field.
inline constexpr ImportWarning kOverseasEntityWarning{
    "Foreign, page F2, 'Income received by an overseas trust, company, and other entity'\n"
    "    This data has been stored in Corvantis Pro, but owing to a problem in Corvantis Pro\n"
    "    it is not shown on page F2 as it should be, but is added to the totals\n"
    "    in boxes 13.1 to 13.3 on page 4 of the Tax Return...\n",
    2};
// Node 8781, field 8783.
inline constexpr ImportWarning kTaxCreditCountryWarning{
    "Foreign, page F3 Tax credit relief for foreign tax paid on employment, self-employment and "
    "other income.\n"
    "    Value in Fendrake (Country) = %s. Not handled by Corvantis Pro.\n"};
// Node 8781, field 8784.
inline constexpr ImportWarning kTaxCreditForeignTaxWarning{
    "Foreign, page F3 Tax credit relief for foreign tax paid on employment, self-employment and "
    "other income.\n"
    "    Value in Fendrake (Foreign tax) = %.2f. Not handled by Corvantis Pro.\n"};
// Node 8781, field 8785.
inline constexpr ImportWarning kTaxCreditAmountChargeableWarning{
    "Foreign, page F3 Tax credit relief for foreign tax paid on employment, self-employment and "
    "other income.\n"
    "    Value in Fendrake (Amount chargeable) = %.2f. Not handled by Corvantis Pro.\n"};
// Node 5851, field 5768.
inline constexpr ImportWarning kTrustsBox7_25Warning{
    "Trusts, page T1, Box 7.25\n"
    "    'Total foreign tax for which tax credit relief not claimed' is not supported by Corvantis "
    "Pro,\n"
    "    and has not been imported.\n"};
// Node 5852, field 5775.
inline constexpr ImportWarning kCapitalGainsBox8_7Warning{
    "Capital Gains, page CG8, Box 8.7\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 5776.
inline constexpr ImportWarning kCapitalGainsBox8_8Warning{
    "Capital Gains, page CG8, Box 8.8\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 5777.
inline constexpr ImportWarning kCapitalGainsBox8_9Warning{
    "Capital Gains, page CG8, Box 8.9\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 5778.
inline constexpr ImportWarning kCapitalGainsBox8_18Warning{
    "Capital Gains, page CG8, Box 8.18\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 5783.
inline constexpr ImportWarning kCapitalGainsBox8_13AWarning{
    "Capital Gains, page CG8, Box 8.13A\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 6998.
inline constexpr ImportWarning kCapitalGainsBox8_12Warning{
    "Capital Gains, page CG8, Box 8.12\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 7007.
inline constexpr ImportWarning kCapitalGainsBox8_13BWarning{
    "Capital Gains, page CG8, Box 8.13B\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 7021.
inline constexpr ImportWarning kCapitalGainsBox8_15Warning{
    "Capital Gains, page CG8, Box 8.15\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 8934.
inline constexpr ImportWarning kCapitalGainsBox8_14Warning{
    "Capital Gains, page CG8, Box 8.14\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 9541.
inline constexpr ImportWarning kCapitalGainsBox8_13Warning{
    "Capital Gains, page CG8, Box 8.13\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 9544.
inline constexpr ImportWarning kCapitalGainsBox8_16Warning{
    "Capital Gains, page CG8, Box 8.16\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 9545.
inline constexpr ImportWarning kCapitalGainsBox8_17Warning{
    "Capital Gains, page CG8, Box 8.17\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 9547.
inline constexpr ImportWarning kCapitalGainsBox8_19Warning{
    "Capital Gains, page CG8, Box 8.19\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 9548.
inline constexpr ImportWarning kCapitalGainsBox8_20Warning{
    "Capital Gains, page CG8, Box 8.20\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};
// Node 5852, field 9549.
inline constexpr ImportWarning kCapitalGainsBox8_21Warning{
    "Capital Gains, page CG8, Box 8.21\n"
    "    The contents of this box (%.2f in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"};

}  // namespace consumer
