/*
 * Turns the pending entries of an imported return into database rows, driven by tables rather than
 * by code for each kind of income or payment. Each group in kGroups names a recordset, a list of
 * column assignments and the condition for a row; WritePendingGroups walks the groups in table
 * order and handles those whose pending flag is set. The context's flag then decides whether a
 * group writes one row per filled array element or a single row from the single entry. Some
 * element rows are followed by a child row that carries the parent's key, so the parent must be
 * stored first. A group's pending flag is cleared once the group has been handled, even if no row
 * came of it.
 */
#include "import/pending_groups.h"

#include <span>
#include <string>

#include "app/recordsets/acc_period_set.h"
#include "app/recordsets/dividend_set.h"
#include "app/recordsets/employ_set.h"
#include "app/recordsets/foreign_set.h"
#include "app/recordsets/income_set.h"
#include "app/recordsets/interest_set.h"
#include "app/recordsets/other_out_set.h"
#include "app/recordsets/pension_set.h"
#include "app/recordsets/personal_set.h"
#include "app/recordsets/plan_set.h"
#include "app/recordsets/prop_loan_set.h"
#include "app/recordsets/prop_uk_set.h"
#include "app/recordsets/share_set.h"
#include "app/recordsets/trade_set.h"
#include "app/recordsets/vocat_set.h"
#include "app/returndata/converter_view.h"
#include "import/pending_entries.h"

namespace writer {

namespace {

using namespace pending;

// Which rows a value is put into: those from array elements, from the single entry, or
// both.
enum class Use : unsigned char { Both, Element, Entry };

// Where Apply finds the value of a column. The kind also decides which of Put's slot, text and
// otherText have a meaning, so a new kind needs a case in Apply and a builder below.
enum class From : unsigned char {
  Fixed,          // text
  Number,         // number
  EntryText,      // Texts[slot]
  EntryFlag,      // Flags[slot]
  EntryDate,      // Date
  ElementText,    // TextRows[slot][i]
  ElementAmount,  // AmountRows[slot][i]
  ElementDate,    // DateRows[slot][i]
  ZeroAmount,
  PaidGross,       // text when IntegerRows[i] is set, else otherText
  EmployeeStatus,  // text when the employee flag is set, else otherText
};

// One column assignment. Build it with the functions below, which keep the kind, the slot and the
// texts consistent; a Fixed put with a null text would make Apply construct a std::string from
// null.
struct Put {
  // Compared with the road of the row being written. Both passes on either road, so a column that
  // differs between the roads needs two puts, one for Element and one for Entry.
  Use use;
  const char* column;
  From from;
  // An index into the array that the kind selects, except for Number, where it is the value
  // itself: Number("[PURPOSE]", 7) stores 7 here and reads no array.
  int slot;
  const char* text;
  // Set only for the two-way kinds, PaidGross and EmployeeStatus, and used when their flag is 0;
  // null in the others.
  const char* otherText;
};

constexpr Put Fixed(const char* column, const char* text, Use use = Use::Both) {
  return {use, column, From::Fixed, 0, text, nullptr};
}
constexpr Put Number(const char* column, int number, Use use = Use::Both) {
  return {use, column, From::Number, number, nullptr, nullptr};
}
// The overloads of Entry choose the array by the enum type. The numbers alone would not do, since
// Employer and EmploymentPending are both 0 but belong to Texts and Flags.
constexpr Put Entry(const char* column, Text text) {
  return {Use::Entry, column, From::EntryText, text, nullptr, nullptr};
}
// The flag is a single value even when the use is Both, so every element row then receives the
// same flag.
constexpr Put Entry(const char* column, Flag flag, Use use = Use::Entry) {
  return {use, column, From::EntryFlag, flag, nullptr, nullptr};
}
constexpr Put EntryDate(const char* column) {
  return {Use::Entry, column, From::EntryDate, 0, nullptr, nullptr};
}
// The three Element overloads keep text, amount and date slots apart: InterestDescriptionRow,
// InterestGrossRow and DividendDateRow are all 0, and only their types lead to the right array.
constexpr Put Element(const char* column, TextRow row) {
  return {Use::Element, column, From::ElementText, row, nullptr, nullptr};
}
constexpr Put Element(const char* column, AmountRow row) {
  return {Use::Element, column, From::ElementAmount, row, nullptr, nullptr};
}
constexpr Put Element(const char* column, DateRow row) {
  return {Use::Element, column, From::ElementDate, row, nullptr, nullptr};
}
// The use has no default here, so each caller must say which road gets the explicit zero.
constexpr Put ZeroAmount(const char* column, Use use) {
  return {use, column, From::ZeroAmount, 0, nullptr, nullptr};
}
// For element rows only, because the paid-gross flag is kept per index and the single entry has
// none.
constexpr Put PaidGross(const char* column, const char* gross, const char* net) {
  return {Use::Element, column, From::PaidGross, 0, gross, net};
}
// Serves both roads from one flag, so all plan rows written in a run get the same status: PLNEMPEE
// when EmployeeFlag is not 0, SELFEMP when it is 0.
constexpr Put PlanStatus() {
  return {Use::Both, "[STATUS]", From::EmployeeStatus, 0, "PLNEMPEE", "SELFEMP"};
}

// Which roads a group has.
enum class Roads : unsigned char {
  // Any context flag other than 1 counts as 0 here, because WriteGroup tests for equality with 1.
  ElementsOrEntry,  // elements with the flag 1, the entry with the flag 0
  // The pending flag is still cleared when the context's flag keeps the group from writing.
  ElementsOnly,     // nothing with the flag 0
  EntryOnly,        // the entry with either flag
};

// When the single entry makes a row.
enum class Needs : unsigned char { Nothing, FirstText, EitherText };

// A row written after each element's row, carrying that row's key.
struct Child {
  MakeSet make;
  // The column of the child row that receives the key returned by storing the parent.
  const char* keyColumn;
  // Applied with the parent's road and index, so the child takes its values from the same element
  // i as its parent.
  std::span<const Put> puts;
  LONG base;
};

// One line of the writing table. The members from elementText to entryBase matter only on the road
// or with the need that reads them; a group that lacks a road leaves the values of that road empty
// or 0.
struct PendingGroup {
  Flag flag;
  // Null for a group that is accepted but makes no row; WriteGroup returns before opening a set.
  MakeSet make;
  Roads roads;
  // For EntryOnly groups this is {}, which equals slot 0 but is never read, as they do not reach
  // the element loop.
  TextRow elementText;  // an element whose text here is empty makes no row
  // Tested for the single entry only. Elements are filtered by elementText instead.
  Needs needs;
  // Read for FirstText and EitherText; second is read for EitherText alone. The unused ones hold
  // kNone, which is a real slot (Employer), so changing needs without changing these would test
  // the employer's name.
  Text first;
  Text second;
  // Passed to the store call for element rows, as entryBase is for the entry's row. They are
  // separate because a group may use different values: annuities pass 1080000 for elements and
  // 1060000 for the entry.
  LONG elementBase;
  LONG entryBase;
  std::span<const Put> puts;
  // Written on the element road only; the entry's row never gets a child, even in a group that has
  // one.
  const Child* child = nullptr;
  // Replaces AddNew with a search by client and year, so that groups sharing this row add their
  // columns to it instead of each making a row.
  bool clientsYearRow = false;  // the client's one row of the year: edited, never checked
};

// Texts that no group reads; for groups whose entry needs nothing.
constexpr Text kNone = Employer;

// The roads fill different columns: an element's text goes into the employer's name and leaves the
// occupation unset, while the entry supplies both.
constexpr Put kEmployment[] = {
    Element("[EMPLRNAME]", EmploymentOccupationRow),
    Element("[TAXPAYUK]", EmploymentAmountRow),
    Entry("[OCCUPATION]", Employment),
    Entry("[EMPLRNAME]", Employer),
    Entry("[Director]", DirectorFlag, Use::Both),
    Fixed("[EMPCASE]", "CASE1"),
    Fixed("[STATUS]", "DIRECTOR"),
};
// One amount feeds three columns, so an element with a profit of 5000 gets 5000 in turnover,
// profit and total profit. All the puts are for elements; a row from the single entry gets only
// what WriteRow adds to it.
constexpr Put kTrade[] = {
    Element("[NAME]", SelfEmploymentNameRow),
    Element("[TURNOVER]", SelfEmploymentProfitRow),
    Element("[PROFIT]", SelfEmploymentProfitRow),
    Element("[TOTLPROFIT]", SelfEmploymentProfitRow),
};
// The period repeats the profit amount as its turnover and adds the two capital allowance figures
// from the same index.
constexpr Put kTradePeriod[] = {
    Element("[TURNOVER]", SelfEmploymentProfitRow),
    Element("[CapOtherCapAllowClaimed]", CapitalAllowancesClaimedRow),
    Element("[BalOtherCapAllowClaimed]", BalancingChargeRow),
};
constexpr Child kTradePeriodChild = {Make<CBrelAccPeriodSet>, "[TRADEID]", kTradePeriod, 510000};
constexpr Put kRetirementPension[] = {
    Fixed("[NARRATIVE]", "Retirement Pensions"),
    Fixed("[TYPE]", "RETIRPEN"),
    Element("[PAYERNAME]", PensionDescriptionRow),
    Element("[ACTTOTAL]", PensionAmountRow),
    ZeroAmount("[TAXDEDUCT]", Use::Element),
};
// The type comes from the entry, unlike the fixed type of the other pension groups. The group
// needs nothing, so a pending benefit makes a row even if both texts are empty.
constexpr Put kBenefit[] = {Entry("[NARRATIVE]", BenefitName), Entry("[TYPE]", BenefitCode)};
constexpr Put kFormerEmployerPension[] = {
    Entry("[PAYERNAME]", FormerEmployerPayer),
    Entry("[PAYERef]", FormerEmployerReference),
    Fixed("[TYPE]", "FRMEMPEN"),
};
constexpr Put kForeignPension[] = {Entry("[PAYERNAME]", ForeignPensionPayer),
                                   Fixed("[TYPE]", "FORPENEN")};
constexpr Put kRent[] = {
    Fixed("[TYPE]", "UKRENT"),
    Element("[ADDRESS]", RentalDescriptionRow),
    Entry("[ADDRESS]", LettingAddress),
    Fixed("[Country]", "United Kingdom"),
    Element("[GROSS]", GrossRentsRow),
    Element("[OtherExpenses]", RentalExpensesRow),
};
constexpr Put kHolidayLetting[] = {
    Fixed("[TYPE]", "FURHLET"),
    Entry("[ADDRESS]", HolidayLettingAddress),
    Fixed("[Country]", "United Kingdom"),
};
constexpr Put kOrdinaryAccount[] = {Entry("[ACCOUNTNO]", OrdinarySavingsAccount),
                                    Fixed("[TYPE]", "NSBORACC")};
constexpr Put kInvestmentAccount[] = {Entry("[ACCOUNTNO]", InvestmentSavingsAccount),
                                      Fixed("[TYPE]", "NSBINACC")};
// The bond's code is both the type and, through elementText, the test for an element: an index
// with amounts but no code makes no row.
constexpr Put kFirstOptionBond[] = {
    Element("[TYPE]", FirstOptionBondCodeRow),
    Element("[GROSSINT]", FirstOptionBondGrossRow),
    Element("[NETINT]", FirstOptionBondNetRow),
    Entry("[ACCOUNTNO]", BondName),
    Entry("[TYPE]", BondCode),
};
// The type follows the road. Element i gets GRSUKSRC if IntegerRows[i] is not 0 and NTUKSRC if it
// is 0; the single entry is always GRSUKSRC.
constexpr Put kBankInterest[] = {
    Element("[DESCRIPTN]", BankInterestPayerRow),
    PaidGross("[TYPE]", "GRSUKSRC", "NTUKSRC"),
    Element("[GROSSINT]", BankInterestGrossRow),
    Element("[NETINT]", BankInterestNetRow),
    Entry("[DESCRIPTN]", BankInterestPayer),
    Fixed("[TYPE]", "GRSUKSRC", Use::Entry),
};
constexpr Put kUntaxedForeignIncome[] = {Entry("[Description]", UntaxedForeignIncome),
                                         Fixed("[Type]", "ERNINCFP")};
constexpr Put kBuildingSocietyInterest[] = {
    Entry("[DESCRIPTN]", BuildingSocietyName),
    Entry("[ACCOUNTNO]", BuildingSocietyAccount),
    Entry("[TYPE]", BuildingSocietyCode),
};
// Elements have neither an account nor a code of their own, so they take the fixed type GRSBANK,
// while the entry brings both.
constexpr Put kInterest[] = {
    Element("[DESCRIPTN]", InterestDescriptionRow),
    Fixed("[TYPE]", "GRSBANK", Use::Element),
    Element("[GROSSINT]", InterestGrossRow),
    Element("[NETINT]", InterestNetRow),
    Entry("[DESCRIPTN]", InterestName),
    Entry("[ACCOUNTNO]", InterestAccount),
    Entry("[TYPE]", InterestCode),
};

// The five kinds of holding differ in their texts and amounts only.
constexpr Put kDividendShare[] = {Element("[COMPANY]", DividendCompanyRow),
                                  Entry("[COMPANY]", DividendCompany), Fixed("[TYPE]", "UKDIV")};
// These values go into the child row, not into the share's row. Both read the same index, which
// ties the amounts and date to the company.
constexpr Put kDividend[] = {
    Element("[VALUE]", DividendAmountRow),
    Element("[TAXCREDIT]", DividendTaxCreditRow),
    Number("[ITERNO]", 0),
    Element("[DATE]", DividendDateRow),
};
constexpr Child kDividendChild = {Make<CBrelDividendSet>, "[ID]", kDividend, 760000};
constexpr Put kStockDividendShare[] = {Element("[COMPANY]", StockDividendCompanyRow),
                                       Fixed("[TYPE]", "STOCKDIV")};
constexpr Put kStockDividend[] = {
    Element("[VALUE]", StockDividendAmountRow),
    Element("[TAXCREDIT]", StockDividendTaxCreditRow),
    Number("[ITERNO]", 0),
    Element("[DATE]", StockDividendDateRow),
};
constexpr Child kStockDividendChild = {Make<CBrelDividendSet>, "[ID]", kStockDividend, 765000};
constexpr Put kForeignDividendShare[] = {Element("[COMPANY]", ForeignDividendCompanyRow),
                                         Fixed("[TYPE]", "FRINCDIV")};
constexpr Put kForeignDividend[] = {
    Element("[VALUE]", ForeignDividendAmountRow),
    Element("[TAXCREDIT]", ForeignDividendTaxCreditRow),
    Number("[ITERNO]", 0),
    Element("[DATE]", ForeignDividendDateRow),
};
constexpr Child kForeignDividendChild = {Make<CBrelDividendSet>, "[ID]", kForeignDividend,
                                         770000};
constexpr Put kUnitTrustShare[] = {Element("[COMPANY]", UnitTrustNameRow),
                                   Fixed("[TYPE]", "UNITTRST")};
// Unit trusts have no date row, so unlike the dividends this child leaves the date column unset.
constexpr Put kUnitTrustDividend[] = {
    Element("[VALUE]", UnitTrustDistributionRow),
    Element("[TAXCREDIT]", UnitTrustTaxRow),
    Number("[ITERNO]", 0),
};
constexpr Child kUnitTrustChild = {Make<CBrelDividendSet>, "[ID]", kUnitTrustDividend, 775000};
constexpr Put kForeignUnitTrustShare[] = {Element("[COMPANY]", ForeignUnitTrustNameRow),
                                          Fixed("[TYPE]", "UNTRSTFR")};
constexpr Put kForeignUnitTrustDividend[] = {
    Element("[VALUE]", ForeignUnitTrustDistributionRow),
    Element("[TAXCREDIT]", ForeignUnitTrustTaxRow),
    Number("[ITERNO]", 0),
};
constexpr Child kForeignUnitTrustChild = {Make<CBrelDividendSet>, "[ID]",
                                          kForeignUnitTrustDividend, 777500};

constexpr Put kTaxedInterest[] = {Entry("[DESCRIPTN]", TaxedInterestPayer),
                                  Fixed("[TYPE]", "NTUKSRC")};
// An element carries its own type code; the single entry holds annuity income and is therefore
// always PRCHANNU.
constexpr Put kOtherIncome[] = {
    Element("[DESCRIPTN]", OtherIncomeDescriptionRow),
    Element("[TYPE]", OtherIncomeCodeRow),
    Element("[AMOUNT]", OtherIncomeAmountRow),
    Entry("[DESCRIPTN]", AnnuityIncome),
    Fixed("[TYPE]", "PRCHANNU", Use::Entry),
};
constexpr Put kOtherSavingsIncome[] = {
    Fixed("[Type]", "FRGBAOI"),
    Element("[Description]", OtherSavingsNameRow),
    Element("[GrossAmount]", OtherSavingsGrossRow),
    Element("[TaxDedUk]", OtherSavingsUkTaxRow),
    Element("[FrgnTaxDeducted]", OtherSavingsTaxRow),
    Entry("[Description]", OtherSavingsIncome),
};
constexpr Put kSettlement[] = {Entry("[DESCRIPTN]", Settlement), Fixed("[TYPE]", "SETTLMT")};
constexpr Put kEstate[] = {Entry("[DESCRIPTN]", Estate), Fixed("[TYPE]", "ESTATES")};
constexpr Put kRestrictedDistribution[] = {Entry("[COMPANY]", RestrictedDistribution),
                                           Fixed("[TYPE]", "NONQUALD")};
constexpr Put kMaintenanceReceived[] = {Entry("[DESCRIPTN]", MaintenanceReceived),
                                        Fixed("[TYPE]", "MAINTENC")};
constexpr Put kCaseSixIncome[] = {Entry("[DESCRIPTN]", CaseSixIncome),
                                  Fixed("[TYPE]", "SCHDV1RE")};
constexpr Put kVentureCapital[] = {Entry("[DESCRIPTN]", VentureCapitalTrust),
                                   Fixed("[TYPE]", "VNTCPTRS")};
constexpr Put kVocationalTraining[] = {Entry("[ORGNAME]", VocationalTraining)};
constexpr Put kOwnerOccupiedLoan[] = {
    Entry("[LENDER]", OwnerOccupiedLender), Entry("[ACCOUNTNO]", OwnerOccupiedAccount),
    Entry("[TYPE]", OwnerOccupiedCode),     Number("[OrderingNo]", 900),
    Number("[PURPOSE]", 2),
};
constexpr Put kOtherLoan[] = {
    Entry("[LENDER]", OtherLoanLender),
    Fixed("[TYPE]", "IMPROV"),
    Number("[OrderingNo]", 800),
    Number("[PURPOSE]", 7),
};
constexpr Put kCovenant[] = {
    Element("[DESCRIPTN]", CovenantCharityRow),
    Element("[NETAMT]", CovenantAmountRow),
    Entry("[DESCRIPTN]", CovenantCharity),
    Fixed("[TYPE]", "CHARCOV"),
};
constexpr Put kGiftAid[] = {Entry("[DESCRIPTN]", GiftAidCharity), Fixed("[TYPE]", "GIFTAID")};
constexpr Put kOverseasLandlord[] = {Entry("[DESCRIPTN]", OverseasLandlord),
                                     Fixed("[TYPE]", "UKPRPRNT")};
constexpr Put kMaintenancePaid[] = {Entry("[DESCRIPTN]", MaintenancePaid),
                                    Fixed("[TYPE]", "INCMANTC")};
constexpr Put kEnterpriseInvestment[] = {Entry("[DESCRIPTN]", EnterpriseInvestment),
                                         Fixed("[TYPE]", "ENTINVR")};
// Shares the client's row of the year with kChildAllowance. The only column the two lists have in
// common is the transfer type, which both set to PERSAll, so neither undoes the other when both
// are pending.
constexpr Put kBlindPerson[] = {Entry("[AuthName]", BlindPersonAuthority),
                                Fixed("[MCATransferType]", "PERSAll")};
constexpr Put kChildAllowance[] = {
    Entry("[ChildName]", ChildName),
    Entry("[University]", ChildEducation),
    Entry("[ChildLivesWC]", ChildLivesWithClaimant),
    EntryDate("[ChildDOB]"),
    Number("[ClaimAPA]", 1),
    Fixed("[MCATransferType]", "PERSAll"),
};
// The ordering number depends on the road: 600 for a row from an element, 700 for the row from the
// single entry.
constexpr Put kAnnuity[] = {
    Element("[NAME]", AnnuityProviderRow),
    Element("[CONTRACTNO]", AnnuityContractRow),
    Element("[NOWGROSS]", AnnuityAmountRow),
    Number("[OrderingNo]", 600, Use::Element),
    Entry("[NAME]", AnnuityProvider),
    Entry("[CONTRACTNO]", AnnuityContract),
    Number("[OrderingNo]", 700, Use::Entry),
    Fixed("[TYPE]", "RETANNU"),
    PlanStatus(),
};
constexpr Put kPersonalPension[] = {
    Element("[NAME]", PersonalPensionProviderRow),
    Element("[CONTRACTNO]", PersonalPensionContractRow),
    Element("[NOWGROSS]", PersonalPensionAmountRow),
    Entry("[NAME]", PersonalPensionProvider),
    Entry("[CONTRACTNO]", PersonalPensionContract),
    Number("[OrderingNo]", 600),
    Fixed("[TYPE]", "PERSPEN"),
    PlanStatus(),
};
constexpr Put kFreeStandingAvc[] = {
    Entry("[NAME]", FreeStandingAvcProvider), Entry("[CONTRACTNO]", FreeStandingAvcContract),
    Fixed("[TYPE]", "FRESTAND"),              PlanStatus(),
    Number("[OrderingNo]", 600),
};

using R = Roads;
using N = Needs;

// The order is the order of writing.
constexpr PendingGroup kGroups[] = {
    {EmploymentPending, Make<CBrelEmploySet>, R::ElementsOrEntry, EmploymentOccupationRow,
     N::Nothing, kNone, kNone, 500000, 500000, kEmployment},
    {SelfEmploymentPending, Make<CBrelTradeSet>, R::ElementsOrEntry, SelfEmploymentNameRow,
     N::Nothing, kNone, kNone, 510000, 510000, kTrade, &kTradePeriodChild},
    {PensionPending, Make<CBrelPensionSet>, R::ElementsOrEntry, PensionDescriptionRow, N::Nothing,
     kNone, kNone, 520000, 520000, kRetirementPension},
    {BenefitPending, Make<CBrelPensionSet>, R::EntryOnly, {}, N::Nothing, kNone, kNone, 0, 540000,
     kBenefit},
    {FormerEmployerPensionPending, Make<CBrelPensionSet>, R::EntryOnly, {}, N::FirstText,
     FormerEmployerPayer, kNone, 0, 560000, kFormerEmployerPension},
    {ForeignPensionPending, Make<CBrelPensionSet>, R::EntryOnly, {}, N::FirstText,
     ForeignPensionPayer, kNone, 0, 570000, kForeignPension},
    {RentPending, Make<CBrelPropUKSet>, R::ElementsOrEntry, RentalDescriptionRow, N::FirstText,
     LettingAddress, kNone, 580000, 580000, kRent},
    {HolidayLettingPending, Make<CBrelPropUKSet>, R::EntryOnly, {}, N::FirstText,
     HolidayLettingAddress, kNone, 0, 600000, kHolidayLetting},
    {OrdinarySavingsAccountPending, Make<CBrelInterestSet>, R::EntryOnly, {}, N::FirstText,
     OrdinarySavingsAccount, kNone, 0, 620000, kOrdinaryAccount},
    {InvestmentSavingsAccountPending, Make<CBrelInterestSet>, R::EntryOnly, {}, N::FirstText,
     InvestmentSavingsAccount, kNone, 0, 640000, kInvestmentAccount},
    {FirstOptionBondPending, Make<CBrelInterestSet>, R::ElementsOrEntry, FirstOptionBondCodeRow,
     N::FirstText, BondName, kNone, 660000, 660000, kFirstOptionBond},
    {BankInterestPending, Make<CBrelInterestSet>, R::ElementsOrEntry, BankInterestPayerRow,
     N::FirstText, BankInterestPayer, kNone, 680000, 680000, kBankInterest},
    {UntaxedForeignIncomePending, Make<CBrelForeignSet>, R::EntryOnly, {}, N::FirstText,
     UntaxedForeignIncome, kNone, 0, 700000, kUntaxedForeignIncome},
    {BuildingSocietyInterestPending, Make<CBrelInterestSet>, R::EntryOnly, {}, N::EitherText,
     BuildingSocietyName, BuildingSocietyAccount, 0, 720000, kBuildingSocietyInterest},
    {InterestPending, Make<CBrelInterestSet>, R::ElementsOrEntry, InterestDescriptionRow,
     N::EitherText, InterestName, InterestAccount, 740000, 740000, kInterest},
    {DividendPending, Make<CBrelShareSet>, R::ElementsOrEntry, DividendCompanyRow, N::FirstText,
     DividendCompany, kNone, 760000, 760000, kDividendShare, &kDividendChild},
    {StockDividendPending, Make<CBrelShareSet>, R::ElementsOnly, StockDividendCompanyRow,
     N::Nothing, kNone, kNone, 765000, 0, kStockDividendShare, &kStockDividendChild},
    {ForeignDividendPending, Make<CBrelShareSet>, R::ElementsOnly, ForeignDividendCompanyRow,
     N::Nothing, kNone, kNone, 770000, 0, kForeignDividendShare, &kForeignDividendChild},
    {UnitTrustPending, Make<CBrelShareSet>, R::ElementsOnly, UnitTrustNameRow, N::Nothing, kNone,
     kNone, 775000, 0, kUnitTrustShare, &kUnitTrustChild},
    {ForeignUnitTrustPending, Make<CBrelShareSet>, R::ElementsOnly, ForeignUnitTrustNameRow,
     N::Nothing, kNone, kNone, 777500, 0, kForeignUnitTrustShare, &kForeignUnitTrustChild},
    {TaxedInterestPending, Make<CBrelInterestSet>, R::EntryOnly, {}, N::FirstText,
     TaxedInterestPayer, kNone, 0, 780000, kTaxedInterest},
    {OtherIncomePending, Make<CBrelIncomeSet>, R::ElementsOrEntry, OtherIncomeDescriptionRow,
     N::FirstText, AnnuityIncome, kNone, 800000, 800000, kOtherIncome},
    {OtherSavingsIncomePending, Make<CBrelForeignSet>, R::ElementsOrEntry, OtherSavingsNameRow,
     N::FirstText, OtherSavingsIncome, kNone, 810000, 810000, kOtherSavingsIncome},
    {SettlementPending, Make<CBrelIncomeSet>, R::EntryOnly, {}, N::FirstText, Settlement, kNone,
     0, 820000, kSettlement},
    {EstatePending, Make<CBrelIncomeSet>, R::EntryOnly, {}, N::FirstText, Estate, kNone, 0,
     840000, kEstate},
    {RestrictedDistributionPending, Make<CBrelShareSet>, R::EntryOnly, {}, N::FirstText,
     RestrictedDistribution, kNone, 0, 860000, kRestrictedDistribution},
    {MaintenanceReceivedPending, Make<CBrelIncomeSet>, R::EntryOnly, {}, N::FirstText,
     MaintenanceReceived, kNone, 0, 870000, kMaintenanceReceived},
    {CaseSixIncomePending, Make<CBrelIncomeSet>, R::EntryOnly, {}, N::FirstText, CaseSixIncome,
     kNone, 0, 880000, kCaseSixIncome},
    {VentureCapitalPending, Make<CBrelOtherOutSet>, R::EntryOnly, {}, N::FirstText,
     VentureCapitalTrust, kNone, 0, 885000, kVentureCapital},
    {VocationalTrainingPending, Make<CBrelVocatSet>, R::EntryOnly, {}, N::FirstText,
     VocationalTraining, kNone, 0, 890000, kVocationalTraining},
    {OwnerOccupiedLoanPending, Make<CBrelPropLoanSet>, R::EntryOnly, {}, N::EitherText,
     OwnerOccupiedLender, OwnerOccupiedAccount, 0, 900000, kOwnerOccupiedLoan},
    {OtherLoanPending, Make<CBrelPropLoanSet>, R::EntryOnly, {}, N::FirstText, OtherLoanLender,
     kNone, 0, 920000, kOtherLoan},
    {CovenantPending, Make<CBrelOtherOutSet>, R::ElementsOrEntry, CovenantCharityRow,
     N::FirstText, CovenantCharity, kNone, 940000, 940000, kCovenant},
    {GiftAidPending, Make<CBrelOtherOutSet>, R::EntryOnly, {}, N::FirstText, GiftAidCharity,
     kNone, 0, 960000, kGiftAid},
    {OverseasLandlordPending, Make<CBrelOtherOutSet>, R::EntryOnly, {}, N::FirstText,
     OverseasLandlord, kNone, 0, 970000, kOverseasLandlord},
    {MaintenancePaidPending, Make<CBrelOtherOutSet>, R::EntryOnly, {}, N::FirstText,
     MaintenancePaid, kNone, 0, 980000, kMaintenancePaid},
    {EnterpriseInvestmentPending, Make<CBrelIncomeSet>, R::EntryOnly, {}, N::FirstText,
     EnterpriseInvestment, kNone, 0, 1000000, kEnterpriseInvestment},
    {BlindPersonPending, Make<CBrelPersonalSet>, R::EntryOnly, {}, N::Nothing, kNone, kNone, 0,
     1020000, kBlindPerson, nullptr, true},
    {ChildAllowancePending, Make<CBrelPersonalSet>, R::EntryOnly, {}, N::Nothing, kNone, kNone, 0,
     1040000, kChildAllowance, nullptr, true},
    {SicknessBenefitPending, nullptr, R::EntryOnly, {}, N::Nothing, kNone, kNone, 0, 0, {}},
    {AnnuityPending, Make<CBrelPlanSet>, R::ElementsOrEntry, AnnuityProviderRow, N::EitherText,
     AnnuityProvider, AnnuityContract, 1080000, 1060000, kAnnuity},
    {PersonalPensionPending, Make<CBrelPlanSet>, R::ElementsOrEntry, PersonalPensionProviderRow,
     N::EitherText, PersonalPensionProvider, PersonalPensionContract, 1080000, 1080000,
     kPersonalPension},
    {FreeStandingAvcPending, Make<CBrelPlanSet>, R::EntryOnly, {}, N::EitherText,
     FreeStandingAvcProvider, FreeStandingAvcContract, 0, 1100000, kFreeStandingAvc},
};
// Catches a group flag added without a line in the table, or the reverse. It compares counts only,
// so a flag listed twice in place of another would pass. The sickness benefit has its line for
// this reason and so that its pending flag is cleared.
static_assert(std::size(kGroups) == kGroupCount);

// Copies one value into one column. The index i is read only by the element kinds and PaidGross;
// those puts are all marked Element, so the 0 passed for a single entry is never used to pick an
// element.
void Apply(const Put& put, CBrelDaoRecordset& row, const CBrelConverterView& view, int i) {
  const PendingEntryBlock& entries = view.PendingEntries;
  switch (put.from) {
    case From::Fixed: return SetColumn(row, put.column, std::string(put.text));
    case From::Number: return SetColumn(row, put.column, LONG{put.slot});
    case From::EntryText: return SetColumn(row, put.column, entries.Texts[put.slot]);
    case From::EntryFlag: return SetColumn(row, put.column, LONG{entries.Flags[put.slot]});
    case From::EntryDate: return SetColumn(row, put.column, entries.Date);
    case From::ElementText: return SetColumn(row, put.column, entries.TextRows[put.slot][i]);
    case From::ElementAmount: return SetColumn(row, put.column, entries.AmountRows[put.slot][i]);
    case From::ElementDate: return SetColumn(row, put.column, entries.DateRows[put.slot][i]);
    // A default-constructed COleCurrency is a valid amount of zero, so the column holds 0 rather
    // than being left unset.
    case From::ZeroAmount: return SetColumn(row, put.column, COleCurrency());
    case From::PaidGross:
      return SetColumn(row, put.column,
                       std::string(entries.IntegerRows[i] != 0 ? put.text : put.otherText));
    case From::EmployeeStatus:
      return SetColumn(row, put.column,
                       std::string(entries.Flags[EmployeeFlag] != 0 ? put.text : put.otherText));
  }
}

// Applies the puts in list order, skipping those meant for the other road. With road Element, a
// put marked Both or Element is applied and one marked Entry is not.
void ApplyAll(std::span<const Put> puts, Use road, CBrelDaoRecordset& row,
              const CBrelConverterView& view, int i) {
  for (const Put& put : puts) {
    if (put.use == Use::Both || put.use == road) Apply(put, row, view, i);
  }
}

// Decides whether the single entry has enough text for a row. With EitherText, an empty name and
// account number 123 still make a row; with FirstText, an empty first text means none.
bool EntryWanted(const PendingGroup& group, const PendingEntryBlock& entries) {
  switch (group.needs) {
    case Needs::Nothing: return true;
    case Needs::FirstText: return !entries.Texts[group.first].empty();
    case Needs::EitherText:
      return !entries.Texts[group.first].empty() || !entries.Texts[group.second].empty();
  }
  // Reached only for a value outside Needs, since each enumerator returns above.
  return false;
}

// One row of the group, from element i or from the single entry, and its child row.
void WriteRow(WriteContext& context, const PendingGroup& group, Use road, int i,
              CBrelDaoRecordset& set, CBrelDaoRecordset* childSet) {
  if (group.clientsYearRow) {
    // Both conditions are needed: the client alone could match a row of another year.
    FindOrAdd(set, NumberIs("[CLIENTID]", context.Client()) + " AND " +
                       NumberIs("[YEAR]", context.Year()));
  } else {
    set.AddNew();
  }
  ApplyAll(group.puts, road, set, context.view, i);
  // Comes after the puts and before storing. For a row found or added by client and year it also
  // supplies the values that a later group's search looks for.
  SetYearAndClient(set, context);
  const LONG base = road == Use::Element ? group.elementBase : group.entryBase;
  // Must come before the child is written, because the key used there is known from the result of
  // this call.
  const Stored parent = group.clientsYearRow ? StoreKeyed(context, set, base)
                                             : StoreChecked(context, set, base);
  if (childSet == nullptr) return;
  // The child set is separate from the parent's, so adding here does not disturb the parent's
  // recordset.
  childSet->AddNew();
  SetColumn(*childSet, group.child->keyColumn, parent.key);
  ApplyAll(group.child->puts, road, *childSet, context.view, i);
  // The child always goes through the checked store, with its own base; its key is not needed
  // further.
  StoreChecked(context, *childSet, group.child->base);
}

void WriteGroup(WriteContext& context, const PendingGroup& group) {
  // An EntryOnly group takes the entry even when the flag is 1; the other two kinds use elements
  // then.
  const bool fromElements = context.flag == 1 && group.roads != Roads::EntryOnly;
  // Leaves before a recordset is opened, both for a group without one and for an ElementsOnly
  // group when the flag is not 1.
  if (group.make == nullptr || (!fromElements && group.roads == Roads::ElementsOnly)) return;
  const PendingEntryBlock& entries = context.view.PendingEntries;
  std::unique_ptr<CBrelDaoRecordset> set = OpenSet(group.make, context.database);
  if (!fromElements) {
    // Passes no child set, which is what keeps the single entry from getting a child row.
    if (EntryWanted(group, entries)) WriteRow(context, group, Use::Entry, 0, *set, nullptr);
    return;
  }
  // Opened once and reused for all elements of the group; it stays null for groups without a
  // child, and WriteRow takes that as nothing more to write.
  std::unique_ptr<CBrelDaoRecordset> childSet =
      group.child != nullptr ? OpenSet(group.child->make, context.database) : nullptr;
  // Visits every index instead of stopping at the first empty text, so gaps are allowed: with
  // texts at 0 and 2 only, rows are written for 0 and 2, each with the amounts of its own index.
  for (int i = 0; i < kReturnRows; ++i) {
    if (entries.TextRows[group.elementText][i].empty()) continue;
    WriteRow(context, group, Use::Element, i, *set, childSet.get());
  }
}

}  // namespace

// Running it again writes nothing until an importer sets a pending flag anew. Only the group flags
// are reset; the director, child and employee flags and the entries' texts and amounts stay as
// they are.
void WritePendingGroups(WriteContext& context) {
  for (const PendingGroup& group : kGroups) {
    // A reference, so that the reset below reaches the view's own flag and not a copy.
    int& pendingFlag = context.view.PendingEntries.Flags[group.flag];
    if (pendingFlag == 0) continue;
    WriteGroup(context, group);
    // Reset only after WriteGroup returns: if it throws, this group and those after it remain
    // pending, while the earlier ones are already cleared.
    pendingFlag = 0;
  }
}

}  // namespace writer
