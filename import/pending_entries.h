#pragma once
// The slots of the Return data's PendingEntries, named once for the importers that fill
// them and the database writer that stores them. Each entry group has a pending flag;
// the groups the file importers fill keep one element per index in the row arrays, the
// others one entry in the single slots.

#include "app/returndata/return_data.h"

#include <cstddef>
#include <type_traits>

namespace pending {

// PendingEntries.Flags: a pending flag per group, in the order the writer stores them,
// then the single entries' own flags.
enum Flag : int {
  EmploymentPending,
  SelfEmploymentPending,
  PensionPending,
  BenefitPending,
  FormerEmployerPensionPending,
  ForeignPensionPending,
  RentPending,
  HolidayLettingPending,
  OrdinarySavingsAccountPending,
  InvestmentSavingsAccountPending,
  FirstOptionBondPending,
  BankInterestPending,
  UntaxedForeignIncomePending,
  BuildingSocietyInterestPending,
  InterestPending,
  DividendPending,
  StockDividendPending,
  ForeignDividendPending,
  UnitTrustPending,
  ForeignUnitTrustPending,
  TaxedInterestPending,
  OtherIncomePending,
  OtherSavingsIncomePending,
  SettlementPending,
  EstatePending,
  RestrictedDistributionPending,
  MaintenanceReceivedPending,
  CaseSixIncomePending,
  VentureCapitalPending,
  VocationalTrainingPending,
  OwnerOccupiedLoanPending,
  OtherLoanPending,
  CovenantPending,
  GiftAidPending,
  OverseasLandlordPending,
  MaintenancePaidPending,
  EnterpriseInvestmentPending,
  BlindPersonPending,
  ChildAllowancePending,
  SicknessBenefitPending,
  AnnuityPending,
  PersonalPensionPending,
  FreeStandingAvcPending,
  kGroupCount,
  DirectorFlag = kGroupCount,  // of the employment entry
  ChildLivesWithClaimant,      // of the child entry
  EmployeeFlag,  // 1 after an employment, 0 after a self-employment; types pension plans
  kFlagCount
};

// PendingEntries.Texts: the single entries' texts.
enum Text : int {
  Employer,
  Employment,
  BenefitName,
  BenefitCode,
  FormerEmployerPayer,
  FormerEmployerReference,
  ForeignPensionPayer,
  LettingAddress,
  HolidayLettingAddress,
  OrdinarySavingsAccount,
  InvestmentSavingsAccount,
  BondName,
  BondCode,
  BankInterestPayer,
  UntaxedForeignIncome,
  BuildingSocietyName,
  BuildingSocietyAccount,
  BuildingSocietyCode,
  InterestName,
  InterestAccount,
  InterestCode,
  DividendCompany,
  TaxedInterestPayer,
  AnnuityIncome,
  OtherSavingsIncome,
  Settlement,
  Estate,
  RestrictedDistribution,
  MaintenanceReceived,
  CaseSixIncome,
  VentureCapitalTrust,
  VocationalTraining,
  OwnerOccupiedLender,
  OwnerOccupiedAccount,
  OwnerOccupiedCode,
  OtherLoanLender,
  CovenantCharity,
  GiftAidCharity,
  OverseasLandlord,
  MaintenancePaid,
  EnterpriseInvestment,
  BlindPersonAuthority,
  ChildName,
  ChildEducation,
  SicknessBenefit,  // kept with its flag; no row is made of it
  AnnuityProvider,
  AnnuityContract,
  PersonalPensionProvider,
  PersonalPensionContract,
  FreeStandingAvcProvider,
  FreeStandingAvcContract,
  kTextCount
};
// PendingEntries.Date is the child's date of birth.

// PendingEntries.TextRows.
enum TextRow : int {
  InterestDescriptionRow,
  PersonalPensionContractRow,
  PersonalPensionProviderRow,
  CovenantCharityRow,
  AnnuityProviderRow,
  AnnuityContractRow,
  EmploymentOccupationRow,
  PensionDescriptionRow,
  SelfEmploymentNameRow,
  BankInterestPayerRow,
  DividendCompanyRow,
  StockDividendCompanyRow,
  ForeignDividendCompanyRow,
  UnitTrustNameRow,
  ForeignUnitTrustNameRow,
  OtherSavingsNameRow,
  FirstOptionBondCodeRow,
  RentalDescriptionRow,
  OtherIncomeDescriptionRow,
  OtherIncomeCodeRow,
  kTextRowCount
};

// PendingEntries.AmountRows.
enum AmountRow : int {
  InterestGrossRow,
  InterestNetRow,
  PersonalPensionAmountRow,
  CovenantAmountRow,
  AnnuityAmountRow,
  EmploymentAmountRow,
  PensionAmountRow,
  SelfEmploymentProfitRow,
  CapitalAllowancesClaimedRow,
  BalancingChargeRow,
  BankInterestGrossRow,
  BankInterestNetRow,
  DividendAmountRow,
  DividendTaxCreditRow,
  StockDividendAmountRow,
  StockDividendTaxCreditRow,
  ForeignDividendAmountRow,
  ForeignDividendTaxCreditRow,
  UnitTrustDistributionRow,
  UnitTrustTaxRow,
  ForeignUnitTrustDistributionRow,
  ForeignUnitTrustTaxRow,
  OtherSavingsGrossRow,
  OtherSavingsUkTaxRow,
  OtherSavingsTaxRow,
  FirstOptionBondGrossRow,
  FirstOptionBondNetRow,
  GrossRentsRow,
  RentalExpensesRow,
  OtherIncomeAmountRow,
  kAmountRowCount
};

// PendingEntries.DateRows.
enum DateRow : int {
  DividendDateRow,
  StockDividendDateRow,
  ForeignDividendDateRow,
  kDateRowCount
};
// PendingEntries.IntegerRows is the bank interest's paid-gross flag.

static_assert(std::size_t{kFlagCount} <= std::extent_v<decltype(PendingEntryBlock::Flags)>);
static_assert(std::size_t{kTextCount} <= std::extent_v<decltype(PendingEntryBlock::Texts)>);
static_assert(std::size_t{kTextRowCount} <= std::extent_v<decltype(PendingEntryBlock::TextRows)>);
static_assert(std::size_t{kAmountRowCount} <= std::extent_v<decltype(PendingEntryBlock::AmountRows)>);
static_assert(std::size_t{kDateRowCount} <= std::extent_v<decltype(PendingEntryBlock::DateRows)>);

}  // namespace pending
