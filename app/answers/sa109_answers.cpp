// The non-residence page, "SA109". It comes at most once per return, so the instance
// number is not looked at. Most questions keep an answered flag: while it is clear the
// question's boxes answer empty, whatever its value holds.

#include "app/answers/form_tables.h"

namespace answers {
namespace {

using Residence = CBrelResidenceSet;

// Turns the one ResidenceRow into the boxes of the non-residence page. A stored choice is often
// spread over several boxes, each asking whether the field equals its own number, and a condition
// on a separate flag decides whether the question is answered at all.
constexpr auto Of = [](auto member) { return From<&ReturnData::ResidenceRow>(member); };

// One condition per flag, chosen at compile time; just int members of the row fit the parameter.
// The flag is needed because 0 is a real choice: with nIntendedToStay3Years at 0 and Box9_19
// clear, box 9.19 would otherwise claim a "yes" nobody gave.
template <int Residence::*kFlag>
constexpr Condition kAnswered = IsSet<&ReturnData::ResidenceRow, kFlag>;

// The consumer mapping records that questions 9.29 to 9.31 were answered in Flag5826,
// named after its field, not in the row's Box9_29: either one counts.
bool RelevantChangeAnswered(const ReturnData& data) {
  // With Box9_29 at 0 and Flag5826 at 1 the question counts as answered, and
  // nRelevantChangeDuringYear then selects the box. With both at 0 all three boxes stay empty.
  return data.ResidenceRow.Box9_29 != 0 || data.ResidenceRow.Flag5826 != 0;
}

constexpr BoxRule kBoxes[] = {
    YesWhen("9.1", Of(&Residence::Box9_1), 0),
    Box("9.2", Of(&Residence::Box9_1), Convert::YesNo),
    YesWhen("9.3", Of(&Residence::bNotOrdinarilyResidentUKThisYear), 0,
        kAnswered<&Residence::Box9_3>),
    Box("9.4", Of(&Residence::bNotOrdinarilyResidentUKThisYear), Convert::YesOrEmpty,
        kAnswered<&Residence::Box9_3>),
    Box("9.5", Of(&Residence::Box9_5), Convert::YesNo),
    Box("9.6", Of(&Residence::Box9_6), Convert::YesOrEmpty),
    Box("9.7", Of(&Residence::Box9_7), Convert::YesNo),
    Box("9.8", Of(&Residence::bDualResident), Convert::YesNo),
    YesWhen("9.9", Of(&Residence::Box9_10), 1),
    YesWhen("9.10", Of(&Residence::Box9_10), 0),
    Box("9.11", Of(&Residence::nDaysSpentUKThisYear), Convert::Number,
        kAnswered<&Residence::Box9_11>),
    Box("9.12", Of(&Residence::bResidentUKPriorYear), Convert::YesOrEmpty,
        kAnswered<&Residence::Box9_12>),
    YesWhen("9.13", Of(&Residence::bResidentUKPriorYear), 0, kAnswered<&Residence::Box9_12>),
    Box("9.14", Of(&Residence::nDaysSpentUKBetween), Convert::Number,
        kAnswered<&Residence::Box9_11>),
    Box("9.15", Of(&Residence::sCountryOfNationality), Convert::Text),
    Box("9.16", Of(&Residence::sCountryOfResidence), Convert::Text),
    Box("9.17", Of(&Residence::bOrdinarilyResidentPriorYear), Convert::YesOrEmpty,
        kAnswered<&Residence::Box9_17>),
    YesWhen("9.18", Of(&Residence::bOrdinarilyResidentPriorYear), 0,
        kAnswered<&Residence::Box9_17>),
    YesWhen("9.19", Of(&Residence::nIntendedToStay3Years), 0, kAnswered<&Residence::Box9_19>),
    YesWhen("9.20", Of(&Residence::nIntendedToStay3Years), 1, kAnswered<&Residence::Box9_19>),
    YesWhen("9.21", Of(&Residence::nIntendedToStay3Years), 2, kAnswered<&Residence::Box9_19>),
    YesWhen("9.22", Of(&Residence::nIntendsToLiveOutsideUK), 0, kAnswered<&Residence::Box9_22>),
    YesWhen("9.23", Of(&Residence::nIntendsToLiveOutsideUK), 1, kAnswered<&Residence::Box9_22>),
    YesWhen("9.24", Of(&Residence::nIntendsToLiveOutsideUK), 2, kAnswered<&Residence::Box9_22>),
    Box("9.25", Of(&Residence::dtArrival), Convert::Date),
    Box("9.26", Of(&Residence::dtDeparture), Convert::Date),
    Box("9.27", Of(&Residence::bSubmittedFullFacts), Convert::YesOrEmpty,
        kAnswered<&Residence::Box9_27>),
    YesWhen("9.28", Of(&Residence::bSubmittedFullFacts), 0, kAnswered<&Residence::Box9_27>),
    YesWhen("9.29", Of(&Residence::nRelevantChangeDuringYear), 0, RelevantChangeAnswered),
    YesWhen("9.30", Of(&Residence::nRelevantChangeDuringYear), 1, RelevantChangeAnswered),
    YesWhen("9.31", Of(&Residence::nRelevantChangeDuringYear), 2, RelevantChangeAnswered),
    Box("9.32", Of(&Residence::sCountryOfDualResidence), Convert::Text),
    Box("9.33", Of(&Residence::bAlsoResidentPriorYear), Convert::YesOrEmpty,
        kAnswered<&Residence::Box9_33>),
    YesWhen("9.34", Of(&Residence::bAlsoResidentPriorYear), 0, kAnswered<&Residence::Box9_33>),
    Box("9.35", Of(&Residence::cAmountDTR), Convert::AmountEmptyWhenZero),
    Box("9.36", Of(&Residence::mTaxReturnNotes), Convert::Text),
};

}  // namespace

BoxTable Sa109Boxes() { return kBoxes; }

}  // namespace answers
