#include "app/consumer/savings_income_rules.h"

#include "app/consumer/field_value.h"
#include "app/consumer/import_warnings.h"
#include "app/consumer/return_rows.h"

#include <array>
#include <string>

namespace consumer {

namespace {

using Dividend = CBrelDividendSet;
using Income = CBrelIncomeSet;
using Interest = CBrelInterestSet;
using OtherDividend = CBrelOtherDivSet;

constexpr auto kAccount = CurrentRow(kInterestRows);
// A UK source with gross and net amounts remembers its row, so that once the entry has
// moved to the other dividends no later field of the node writes the row before it.
constexpr auto kTaxedAccount =
    CurrentRow(kInterestRows, NodeInteger::OwnRowFlag, NodeInteger::Further1);
constexpr auto kUnitTrust = CurrentRow(kOtherDivRows);
constexpr auto kDividend = CurrentRow(kDividendRows);
constexpr auto kOtherIncome = CurrentRow(kIncomeRows);

constexpr NodeInteger kTaxedAccountFieldsSeen = NodeInteger::Further4;

constexpr char kDeficiencyReliefNote[] =
    "Deficiency relief imported from Fendrake Home or XML file. Not currently supported by "
    "Corvantis Pro, but should be shown in box 12.9 on page 4 of Tax Return.";

// The National Savings product named in the description; the first word of the list
// that the description holds wins, wherever it stands in the description.
struct SavingsProduct {
  const char* word;
  const char* type;
};
constexpr SavingsProduct kNationalSavingsProducts[] = {
    {"Pensioner", "PENINCBD"}, {"Ordinary", "NSBORACC"}, {"Investment", "NSBINACC"},
    {"Income", "INCBONDS"},    {"Capital", "CAPBONDS"},  {"Deposit", "DEPBONDS"},
};

void ChooseNationalSavingsType(const RuleCall& call) {
  std::string& type = static_cast<Interest&>(*call.row).TYPE;
  for (const SavingsProduct& product : kNationalSavingsProducts) {
    if (call.text.find(product.word) != std::string::npos) {
      type = product.type;
      return;
    }
  }
  type = "NSBINACC";
}

// Once all three fields of a UK source are in, an entry taxed at source (a net amount
// that is not 0 and differs from the gross) is kept as an other dividend with its tax
// credit, and its interest row is given up.
void MoveTaxedInterestToOtherDividends(const RuleCall& call) {
  if (++call.integers[kTaxedAccountFieldsSeen] != 3) return;
  Interest& account = static_cast<Interest&>(*call.row);
  ReturnData& data = call.data;
  if (account.GROSSINT == account.NETINT || account.NETINT == COleCurrency() ||
      data.OtherDivRowCount >= kReturnRows) {
    return;
  }
  OtherDividend& dividend = data.OtherDivRows[data.OtherDivRowCount++];
  dividend.TypeCode = "DIVIDEND";
  dividend.Field8143 = account.DESCRIPTN;
  dividend.VALUE = account.GROSSINT;
  dividend.TAXCREDIT = account.GROSSINT - account.NETINT;
  // The next account opens this row again; it must not find this one's amounts there.
  account.ClearFields();
  --data.InterestRowCount;
}

constexpr FieldRule kUntaxedBankRules[] = {
    Fixed(kEachField, kAccount, &Interest::TYPE, "NTBANK"),
    Store(5044, kAccount, &Interest::NETINT, Convert::Money),
    Store(5046, kAccount, &Interest::GROSSINT, Convert::Money),
    Store(8125, kAccount, &Interest::DESCRIPTN, Convert::Text),
};

constexpr FieldRule kGrossBankRules[] = {
    Fixed(kEachField, kAccount, &Interest::TYPE, "GRSBANK"),
    Store(5043, kAccount, &Interest::GROSSINT, Convert::Money),
    Store(8126, kAccount, &Interest::DESCRIPTN, Convert::Text),
};

constexpr FieldRule kUnitTrustRules[] = {
    Fixed(kEachField, kUnitTrust, &OtherDividend::TypeCode, "OUNITRST"),
    CommonEffectsOnly(5047),
    Store(5048, kUnitTrust, &OtherDividend::TAXCREDIT, Convert::Money),
    Store(5049, kUnitTrust, &OtherDividend::VALUE, Convert::Money),
    Store(8143, kUnitTrust, &OtherDividend::Field8143, Convert::Text),
    Store(8163, kUnitTrust, &OtherDividend::DATE, Convert::Date),
};

constexpr FieldRule kNationalSavingsRules[] = {
    WhenOpened(Fixed(kEachField, kAccount, &Interest::TYPE, "NSBINACC")),
    Store(5050, kAccount, &Interest::GROSSINT, Convert::Money),
    Store(8134, kAccount, &Interest::DESCRIPTN, Convert::Text),
    Handle(8134, kAccount, ChooseNationalSavingsType),
};

constexpr FieldRule kFirstOptionBondRules[] = {
    Fixed(kEachField, kAccount, &Interest::TYPE, "FSTOPTBD"),
    Store(5051, kAccount, &Interest::NETINT, Convert::Money),
    Store(5053, kAccount, &Interest::GROSSINT, Convert::Money),
    Store(8128, kAccount, &Interest::DESCRIPTN, Convert::Text),
};

constexpr FieldRule kTaxedSourceRules[] = {
    Fixed(kEachField, kTaxedAccount, &Interest::TYPE, "GRSUKSRC"),
    Store(5054, kTaxedAccount, &Interest::NETINT, Convert::Money),
    Handle(5054, kTaxedAccount, MoveTaxedInterestToOtherDividends),
    Store(8136, kTaxedAccount, &Interest::DESCRIPTN, Convert::Text),
    Handle(8136, kTaxedAccount, MoveTaxedInterestToOtherDividends),
    Store(8984, kTaxedAccount, &Interest::GROSSINT, Convert::Money),
    Handle(8984, kTaxedAccount, MoveTaxedInterestToOtherDividends),
};

// The six kinds of UK dividend differ only in their field identifiers and type code.
struct DividendFields {
  LONG value;
  LONG taxCredit;
  LONG date;
  LONG description;
};

constexpr std::array<FieldRule, 5> DividendRules(const char* type, DividendFields fields) {
  return {
      Fixed(kEachField, kDividend, &Dividend::TypeCode, type),
      Store(fields.value, kDividend, &Dividend::VALUE, Convert::Money),
      Store(fields.taxCredit, kDividend, &Dividend::TAXCREDIT, Convert::Money),
      Store(fields.date, kDividend, &Dividend::DATE, Convert::Date),
      Store(fields.description, kDividend, &Dividend::Field8208, Convert::Text),
  };
}

constexpr auto kUkDividendRules = DividendRules("UKDIV", {5057, 5058, 8207, 8208});
constexpr auto kUnitTrustDividendRules = DividendRules("UNITTRST", {5060, 5061, 8213, 8212});
constexpr auto kStockDividendRules = DividendRules("STOCKDIV", {5063, 5064, 8225, 8224});
constexpr auto kForeignIncomeDividendRules = DividendRules("FRINCDIV", {5066, 5067, 8232, 8231});
constexpr auto kForeignUnitTrustRules = DividendRules("UNTRSTFR", {5069, 5070, 8238, 8239});
constexpr auto kNonQualifyingRules = DividendRules("NONQUALD", {5072, 5073, 8245, 8246});

constexpr FieldRule kFurtherSavingsRules[] = {
    Fixed(kEachField, kOtherIncome, &Income::TYPE, "FSAVCSP"),
    Store(5103, kOtherIncome, &Income::AMOUNT, Convert::Money),
    Store(8295, kOtherIncome, &Income::SOURCESTART, Convert::Date),
    Store(8296, kOtherIncome, &Income::DESCRIPTN, Convert::Text),
};

constexpr FieldRule kOtherEarningsRules[] = {
    Fixed(kEachField, kOtherIncome, &Income::TYPE, "OTHEARND"),
    CommonEffectsOnly(5106),
    Store(5107, kOtherIncome, &Income::TAXTAKENUK, Convert::Money),
    Store(5108, kOtherIncome, &Income::AMOUNT, Convert::Money),
    Store(8300, kOtherIncome, &Income::SOURCESTART, Convert::Date),
    Store(8301, kOtherIncome, &Income::DESCRIPTN, Convert::Text),
};

constexpr FieldRule kLifeAssuranceRules[] = {
    Fixed(kEachField, kOtherIncome, &Income::TYPE, "LFEASSGN"),
    Store(8306, kOtherIncome, &Income::DESCRIPTN, Convert::Text),
    Store(8307, kOtherIncome, &Income::SOURCESTART, Convert::Date),
    Store(8308, kOtherIncome, &Income::AMOUNT, Convert::Money),
    Store(8309, kOtherIncome, &Income::YRSHELD, Convert::Whole),
};

constexpr FieldRule kNotionalTaxGainRules[] = {
    Fixed(kEachField, kOtherIncome, &Income::TYPE, "LFEASSGN"),
    Fixed(kEachField, kOtherIncome, &Income::bPaidWithNotionalTax, 1),
    Store(8310, kOtherIncome, &Income::SOURCESTART, Convert::Date),
    Store(8311, kOtherIncome, &Income::DESCRIPTN, Convert::Text),
    Store(8312, kOtherIncome, &Income::AMOUNT, Convert::Money),
    Store(8313, kOtherIncome, &Income::cNotionalTax, Convert::Money),
    Store(8314, kOtherIncome, &Income::YRSHELD, Convert::Whole),
};

// Deficiency relief has no place of its own: it is kept as a negative life-assurance
// gain with a note. Every field of the node warns; only those with rules of their own
// (8318 to 8320) fill the row.
constexpr FieldRule kDeficiencyReliefRules[] = {
    Warn(kAnyField, kDeficiencyReliefWarning),
    Fixed(kEachField, kOtherIncome, &Income::TYPE, "LFEASSGN"),
    Fixed(kEachField, kOtherIncome, &Income::YRSHELD, 1),
    Fixed(kEachField, kOtherIncome, &Income::TaxReturnNotes, kDeficiencyReliefNote),
    Store(8318, kOtherIncome, &Income::DESCRIPTN, Convert::Text),
    Store(8319, kOtherIncome, &Income::SOURCESTART, Convert::Date),
    Store(8320, kOtherIncome, &Income::AMOUNT, Convert::NegatedMoney),
};

constexpr NodeRules kNodes[] = {
    {8115, kUntaxedBankRules},
    {8116, kGrossBankRules},
    {8117, kUnitTrustRules},
    {8118, kNationalSavingsRules},
    {8119, kFirstOptionBondRules},
    {8120, kTaxedSourceRules},
    {8206, kUkDividendRules},
    {8211, kUnitTrustDividendRules},
    {8223, kStockDividendRules},
    {8230, kForeignIncomeDividendRules},
    {8237, kForeignUnitTrustRules},
    {8244, kNonQualifyingRules},
    {8294, kFurtherSavingsRules},
    {8299, kOtherEarningsRules},
    {8304, kLifeAssuranceRules},
    {8305, kNotionalTaxGainRules},
    {8317, kDeficiencyReliefRules},
};

}  // namespace

RuleTable SavingsIncomeRules() { return kNodes; }

}  // namespace consumer
