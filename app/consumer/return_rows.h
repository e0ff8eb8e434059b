#pragma once
// The rows of the Return data that the mapping rules write: each table with the
// count it uses, and the single rows as places of their own.

#include "app/consumer/row_place.h"

namespace consumer {

// Tables that share a count are addressed by the same index: partnership i is row i
// of all three partnership tables, trade i row i of the trade and accounting-period
// tables.
inline constexpr auto kPartnershipRows =
    Rows<&ReturnData::PartnershipRows>(&ReturnData::PartnershipRowCount);
inline constexpr auto kPartnershipClientRows =
    Rows<&ReturnData::PartnershipClientRows>(&ReturnData::PartnershipRowCount);
inline constexpr auto kPartnershipIncomeRows =
    Rows<&ReturnData::PartnershipIncomeRows>(&ReturnData::PartnershipRowCount);
inline constexpr auto kPensionRows = Rows<&ReturnData::PensionRows>(&ReturnData::PensionRowCount);
inline constexpr auto kInterestRows =
    Rows<&ReturnData::InterestRows>(&ReturnData::InterestRowCount);
inline constexpr auto kOtherDivRows =
    Rows<&ReturnData::OtherDivRows>(&ReturnData::OtherDivRowCount);
inline constexpr auto kDividendRows =
    Rows<&ReturnData::DividendRows>(&ReturnData::DividendRowCount);
inline constexpr auto kPropUKRows = Rows<&ReturnData::PropUKRows>(&ReturnData::PropUKRowCount);
inline constexpr auto kForeignRows = Rows<&ReturnData::ForeignRows>(&ReturnData::ForeignRowCount);
inline constexpr auto kForeignGridRows =
    Rows<&ReturnData::ForeignGridRows>(&ReturnData::ForeignGridRowCount);
inline constexpr auto kIncomeRows = Rows<&ReturnData::IncomeRows>(&ReturnData::IncomeRowCount);
inline constexpr auto kCgtRows = Rows<&ReturnData::CgtRows>(&ReturnData::CgtRowCount);
inline constexpr auto kVocatRows = Rows<&ReturnData::VocatRows>(&ReturnData::VocatRowCount);
inline constexpr auto kOtherOutRows =
    Rows<&ReturnData::OtherOutRows>(&ReturnData::OtherOutRowCount);
inline constexpr auto kTUnionRows = Rows<&ReturnData::TUnionRows>(&ReturnData::TUnionRowCount);
inline constexpr auto kPropLoanRows =
    Rows<&ReturnData::PropLoanRows>(&ReturnData::PropLoanRowCount);
inline constexpr auto kPlanRows = Rows<&ReturnData::PlanRows>(&ReturnData::PlanRowCount);
inline constexpr auto kEmployRows = Rows<&ReturnData::EmployRows>(&ReturnData::EmployRowCount);
inline constexpr auto kTradeRows = Rows<&ReturnData::TradeRows>(&ReturnData::TradeRowCount);
inline constexpr auto kAccPeriodRows = Rows<&ReturnData::AccPeriodRows>(&ReturnData::TradeRowCount);
inline constexpr auto kShareSchemesRows =
    Rows<&ReturnData::ShareSchemesRows>(&ReturnData::ShareSchemesRowCount);

inline constexpr auto kClient = SingleRow<&ReturnData::ClientRow>();
inline constexpr auto kSpouse = SingleRow<&ReturnData::SpouseClientRow>();
inline constexpr auto kTaxForm = SingleRow<&ReturnData::TaxFormRow>();
inline constexpr auto kDynamic = SingleRow<&ReturnData::DynamicRow>();
inline constexpr auto kResidence = SingleRow<&ReturnData::ResidenceRow>();
inline constexpr auto kPersonal = SingleRow<&ReturnData::PersonalRow>();

}  // namespace consumer
