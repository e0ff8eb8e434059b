/*
 * Recognises a section title at the start of a report line by trying a fixed table of titles and
 * answering with the first that fits. The search keeps no state: the reader passes in the
 * column-shifted line, stores the number as its current section and runs that section's entry
 * rules by it.
 */
#include "import/csm_sections.h"

namespace {

struct SectionTitle {
  std::string_view title;  // compared over its own length
  // Follows the number in the title's brackets; where two titles share one, the second gets its
  // own, as 28 and 281 or 75 and 751. Never 0, which the reader takes for no section.
  int section;
};

// In the order they are tried.
constexpr SectionTitle kTitles[] = {
    {"EMPLOYMENTS (26)", 26},
    {"COMPANY DIRECTORSHIPS (27)", 27},
    {"U.K. GOVERNMENT PENSIONS (28)", 28},
    {"U.K. GOVERNMENT BENEFITS (28)", 281},
    {"PENSIONS FROM FORMER EMPLOYER OR INSURANCE COMPANY (29)", 29},
    {"PENSIONS FROM ABROAD (30)", 30},
    {"UNFURNISHED LETTINGS (34)", 34},
    {"FURNISHED LETTINGS (35)", 35},
    {"U.K. HOLIDAY LETTINGS (36)", 36},
    {"GROUND RENT (37)", 37},
    {"LAND (38)", 38},
    {"N.S.B. ORDINARY ACCOUNT (39)", 39},
    {"N.S.B. INVESTMENT ACCOUNT (40)", 40},
    {"N.S.B. BONDS (41)", 41},
    {"OTHER U.K. UNTAXED INTEREST (42)", 42},
    {"UNTAXED INCOME FROM ABROAD (43)", 43},
    {"BUILDING SOCIETY INTEREST (46)", 46},
    {"BANK INTEREST (47)", 47},
    {"U.K. DIVIDENDS & UNIT TRUSTS (49/81)", 49},
    {"U.K. TAXED INTEREST (50/81)", 50},
    {"ANNUITIES (51)", 51},
    {"FOREIGN TAXED INTEREST & DIVIDENDS (52/81)", 52},
    {"SETTLEMENTS AND TRUSTS (53)", 53},
    {"PAYMENTS FROM ESTATES (54)", 54},
    {"RESTRICTED DISTRIBUTIONS (55/81)", 55},
    {"CHARGEABLE EVENT GAINS (56)", 56},
    {"MAINTENANCE RECEIPTS (60)", 60},
    {"MISCELLANEOUS CASE III (63)", 63},
    {"SCHEDULE D CASE VI INCOME (64)", 64},
    {"MISCELLANEOUS CASE VI LOSSES (65)", 65},
    {"VENTURE CAPITAL TRUSTS (67)", 67},
    {"VOCATIONAL TRAINING (68)", 68},
    {"MEDICAL INSURANCE PREMIUMS (69)", 69},
    {"LOANS ON OWNER OCCUPIED PROPERTY (70)", 70},
    {"MISCELLANEOUS LOAN INTEREST (72)", 72},
    {"ALLOWABLE DEEDS OF COVENANT (73)", 73},
    {"NON-ALLOWABLE DEEDS OF COVENANT (74)", 74},
    {"CHARITABLE DEEDS OF COVENANT (75)", 75},
    {"SINGLE PAYMENTS TO CHARITY (GIFT AID) (75)", 751},
    {"MAINTENANCE (PRE 1988)  (77)", 77},
    {"QUALIFYING MAINTENANCE PAYMENTS (78)", 78},
    {"RENT PAID TO OVERSEAS LANDLORD (79)", 79},
    {"ENTERPRISE INVESTMENT SCHEME (86)", 86},
    {"BLIND PERSON (90)", 90},
    {"ADDITIONAL PERSONAL (92)", 92},
    {"PERSONAL ALLOWANCES (2,87-93)", 87},
    {"DEATH AND SICKNESS BENEFITS (94)", 94},
    {"LIFE ASSURANCE PREMIUMS (95)", 95},
    {"RETIREMENT ANNUITY RELIEF (96)", 96},
    {"PERSONAL PENSION PLANS (97)", 97},
    {"FREE-STANDING AVCS (98)", 98},
};

constexpr std::string_view kContinued = ") - Continued";

}  // namespace

std::optional<CsmTitle> FindCsmSection(std::string_view line) {
  // Each title runs through its closing bracket and none begins another, so the order does not
  // affect the answer; a shorter title added later could hide a longer one below it.
  for (const SectionTitle& title : kTitles) {
    // "BANK INTEREST (47) - Continued" gives 47 and true; a blank after "Continued" would give
    // false, and one before the title no match.
    if (line.starts_with(title.title)) return CsmTitle{title.section, line.ends_with(kContinued)};
  }
  return std::nullopt;
}
