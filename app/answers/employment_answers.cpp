// The employment page, "Employment": one instance per employment, the instance number
// being the index of its row. Box 1.20 is not answered.

#include "app/answers/form_tables.h"

namespace answers {
namespace {

using Employ = CBrelEmploySet;

// Ties a member of the employment row to the row chosen by the instance number. It is generic
// because the table mixes texts, dates, amounts and flags, and constexpr so that Box can check
// each conversion against its member during the build.
constexpr auto Of = [](auto member) { return FromInstanceRow<&ReturnData::EmployRows>(member); };

// The key "Employment|1.8" arrives here as "1.8". These rules are all exact, so "1.3" does not
// take "1.30A", and "1.5" alone answers empty because the address is split into 1.5A and 1.5P.
// Keep the rules in the order the boxes are asked for: the lookup tries the rule after the last
// one found before it hashes the id. Should an id appear twice, the first rule wins.
constexpr BoxRule kBoxes[] = {
    Box("1.1", Of(&Employ::PAYERef), Convert::Text),
    Box("1.2", Of(&Employ::EMPLRNAME), Convert::Text),
    Box("1.3", Of(&Employ::SOURCESTART), Convert::Date),
    Box("1.4", Of(&Employ::SOURCEEND), Convert::Date),
    Box("1.5A", Of(&Employ::EMPLRADDR), Convert::TextTrimmed),
    Box("1.5P", Of(&Employ::PostCode), Convert::TextTrimmed),
    Box("1.6", Of(&Employ::Director), Convert::YesNo),
    Box("1.7", Of(&Employ::CloseCompany), Convert::YesNo),
    Box("1.8", Of(&Employ::TAXPAYUK), Convert::Amount),
    Box("1.9", Of(&Employ::TIPS), Convert::Amount),
    Box("1.10", Of(&Employ::OtherPayments), Convert::Amount),
    Box("1.11", Of(&Employ::PAYEDEDUCT), Convert::Amount),
    Box("1.12", Of(&Employ::AssetsTfrd), Convert::Amount),
    Box("1.13", Of(&Employ::VchCredCdTok), Convert::Amount),
    Box("1.14", Of(&Employ::LiveAccom), Convert::Amount),
    Box("1.15", Of(&Employ::MileAllow), Convert::AmountNoSign),
    Box("1.16", Of(&Employ::cCarBenefit), Convert::Amount),
    Box("1.17", Of(&Employ::cFuelBenefit), Convert::Amount),
    Box("1.18", Of(&Employ::CompVan), Convert::Amount),
    Box("1.19", Of(&Employ::IntFreeLowLoan), Convert::Amount),
    Box("1.21", Of(&Employ::MedDentIns), Convert::Amount),
    Box("1.22", Of(&Employ::OthBenefits), Convert::Amount),
    Box("1.23", Of(&Employ::OthExpPmnt), Convert::Amount),
    Box("1.24", Of(&Employ::Box1_24), Convert::Amount),
    Box("1.25", Of(&Employ::Box1_25), Convert::Amount),
    Box("1.26", Of(&Employ::Box1_26), Convert::Amount),
    Box("1.27", Of(&Employ::Box1_27), Convert::Amount),
    Box("1.28", Of(&Employ::Box1_28), Convert::Amount),
    Box("1.29", Of(&Employ::Box1_29), Convert::Amount),
    Box("1.30", Of(&Employ::Box1_30), Convert::Amount),
    Box("1.30A", Of(&Employ::Box1_30A), Convert::YesNo),
    Box("1.31", Of(&Employ::UTaxFrgnEarn), Convert::Amount),
    Box("1.32", Of(&Employ::TravSubCost), Convert::Amount),
    Box("1.33", Of(&Employ::FixedDedExp), Convert::Amount),
    Box("1.34", Of(&Employ::ProfFessSubs), Convert::Amount),
    Box("1.35", Of(&Employ::OtherExp), Convert::Amount),
    Box("1.36", Of(&Employ::TravAndSubs), Convert::YesNo),
    Box("1.37", Of(&Employ::FrgnEarnDed), Convert::Amount),
    Box("1.38", Of(&Employ::FrgnTaxDed), Convert::Amount),
    Box("1.39", Of(&Employ::Box1_39), Convert::Amount),
    Box("1.39A", Of(&Employ::Box1_39A), Convert::YesNo),
    Box("1.40", Of(&Employ::TaxReturnNotes), Convert::TextTrimmed),
};

}  // namespace

// The span refers to the static array, so each call gives the same address and size.
// AnswerFromTable keeps its per-thread index under that pair, which a table built anew on each
// call would break.
BoxTable EmploymentBoxes() { return kBoxes; }

}  // namespace answers
