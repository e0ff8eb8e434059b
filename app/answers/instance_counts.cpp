/*
 * An instance count comes from the first entry of kCounts whose key equals the query's, and its
 * count function runs only if its condition holds. The templates turn a constant, a stored row
 * count, a flag or a row kind into functions of one signature, so the whole table can be
 * constexpr. Kinds of rows are counted with the same predicates that pick a row for an instance,
 * which keeps counts and boxes in step.
 */
#include "app/answers/instance_counts.h"

#include "app/answers/row_kinds.h"
#include "app/answers/row_source.h"

namespace answers {
namespace {

using TaxForm = CBrelTaxFormSet;

struct CountRule {
  std::string_view key;
  int (*count)(const ReturnData& data);
  Condition when = nullptr;  // the count is 0 while this does not hold
};

template <int kNumber>
int Always(const ReturnData&) {
  return kNumber;
}

// The stored count is clamped to the table: -3 answers 0 and 140 answers 100.
template <auto kCount>
int UsedRowsOf(const ReturnData& data) {
  return UsedRows(data.*kCount);
}

template <Condition kFlag>
int OneWhen(const ReturnData& data) {
  return kFlag(data) ? 1 : 0;
}

// The kind is a template argument by reference, so it must be an object with static storage, not a
// local one.
template <const auto& kKind>
int RowsOf(const ReturnData& data) {
  return CountRowsOfKind(data, kKind);
}

template <int TaxForm::*kFlag>
constexpr Condition kTaxFormFlag = IsSet<&ReturnData::TaxFormRow, kFlag>;

constexpr Condition kShareSchemesPage = kTaxFormFlag<&TaxForm::SA100Box2>;
constexpr Condition kPartnershipPage = kTaxFormFlag<&TaxForm::SA100Box4>;
constexpr Condition kLandAndPropertyPage = kTaxFormFlag<&TaxForm::SA100Box5>;
constexpr Condition kTrustsPage = kTaxFormFlag<&TaxForm::SA100Box7>;
constexpr Condition kNonResidencePage = kTaxFormFlag<&TaxForm::SA100Box9_0>;
constexpr Condition kForeignPage = kTaxFormFlag<&TaxForm::SA106Box6_2Da_1>;
constexpr Condition kForeignF5 = kTaxFormFlag<&TaxForm::SA106Box6_2Da_1Part3>;
constexpr Condition kForeignF4Property = kTaxFormFlag<&TaxForm::SA106Box6_28>;
constexpr Condition kCapitalGainsPage = kTaxFormFlag<&TaxForm::SA108PageFlag>;

// F4 blocks need both flags, although the property flag alone decides how many there are.
bool ForeignPageWithF5(const ReturnData& data) { return kForeignPage(data) && kForeignF5(data); }

// One property block while the F4 property flag is clear, else one per property abroad.
int PropertyAbroadBlocks(const ReturnData& data) {
  // With the flag set and three "PROPABRD" rows this gives 3; with the flag set and no such row it
  // gives 0, not 1.
  return kForeignF4Property(data) ? CountRowsOfKind(data, kPropertyAbroad) : 1;
}

// An entry without a condition is counted whatever the page flags say: the 6.1 grid rows count
// even while kForeignPage is clear. Where a flag is the count and another the condition, as for
// "SA106.F5", both must be set to answer 1.
constexpr CountRule kCounts[] = {
    {"SA100", Always<1>},
    {"Employment", UsedRowsOf<&ReturnData::EmployRowCount>},
    {"Trade", UsedRowsOf<&ReturnData::TradeRowCount>},
    {"SA102", OneWhen<kShareSchemesPage>},
    {"SA102.Options", RowsOf<kOptionSchemes>, kShareSchemesPage},
    {"SA102.EMI", RowsOf<kEmiSchemes>, kShareSchemesPage},
    {"SA102.AESOP", RowsOf<kAesopSchemes>, kShareSchemesPage},
    {"SA102.Acquired", RowsOf<kAcquiredShares>, kShareSchemesPage},
    {"SA104", UsedRowsOf<&ReturnData::PartnershipRowCount>, kPartnershipPage},
    {"SA105", OneWhen<kLandAndPropertyPage>},
    {"SA107", OneWhen<kTrustsPage>},
    {"SA106", OneWhen<kForeignPage>},
    {"SA106.F4", PropertyAbroadBlocks, ForeignPageWithF5},
    {"SA106.F5", OneWhen<kForeignF5>, kForeignPage},
    {"SA106.6.1", RowsOf<kGrid6_1>},
    {"SA106.6.1A", RowsOf<kGrid6_1A>},
    {"SA106.6.2A", RowsOf<kGrid6_2A>},
    {"SA106.6.2B", RowsOf<kGrid6_2B>},
    {"SA106.6.2C", RowsOf<kGrid6_2C>},
    {"SA106.6.2D", OneWhen<kForeignF5>, kForeignPage},
    {"SA106.6.2E", RowsOf<kGrid6_2E>},
    {"SA106.6.2F", RowsOf<kGrid6_2F>},
    {"SA106.6.2G", RowsOf<kGrid6_2Db>},
    {"SA106.6.3", RowsOf<kGrid6_3>},
    {"SA106.6.4", RowsOf<kGrid6_4>},
    {"SA108", OneWhen<kCapitalGainsPage>},
    {"SA108.F1", UsedRowsOf<&ReturnData::CgtSection1Count>, kCapitalGainsF1},
    {"SA108.1", UsedRowsOf<&ReturnData::CgtSection1Count>, kCapitalGainsSections},
    {"SA108.2", Always<0>},
    {"SA108.3", UsedRowsOf<&ReturnData::CgtSection3Count>, kCapitalGainsSections},
    {"SA108.8.UA", RowsOf<kGainsOfCategory2>},
    {"SA108.8.LA", RowsOf<kGainsOfCategory3>},
    {"SA108.8.MA", RowsOf<kGainsOfCategory4>},
    {"SA109", OneWhen<kNonResidencePage>},
};

}  // namespace

int AnswerInstanceCount(const ReturnData& data, std::string_view key) {
  for (const CountRule& rule : kCounts) {
    if (rule.key != key) continue;
    // The conditional operator binds last here: a null condition or one that holds runs the count,
    // otherwise the answer is 0.
    return rule.when == nullptr || rule.when(data) ? rule.count(data) : 0;
  }
  return 0;
}

}  // namespace answers
