/*
 * Turns the fields of employment and share-scheme nodes into columns of two recordsets, using
 * constant tables instead of code for each field. A rule names a field, the row it belongs to, a
 * target column and a conversion, and may carry a test. The node list at the end ties each table
 * to its node, and the mapping engine looks a field up there and runs its matching rules from top
 * to bottom. Order therefore matters where rules share a column, because the later write stays.
 * Only the taxable amount of an option is accumulated, by a handler, rather than overwritten.
 */
#include "app/consumer/employment_rules.h"

#include "app/consumer/field_value.h"
#include "app/consumer/import_warnings.h"
#include "app/consumer/return_rows.h"

namespace consumer {

namespace {

using Employ = CBrelEmploySet;
using Scheme = CBrelShareSchemesSet;

// The walk makes a new set of node integers for each node it visits, and the row flag in it is
// what ties the fields of one employment to one row. A second employment has a flag of its own and
// so does not write over the first.
constexpr auto kEmployment = CurrentRow(kEmployRows);
// The benefits group is walked before its employment's own fields and opens, or
// fills, the same row through the flag the employment hands down.
constexpr auto kEmploymentOfBenefits = CurrentRow(kEmployRows, NodeInteger::InheritedRowFlag);
// One row per share-scheme node. Every field of the node, whichever comes first, opens
// that one row with the node's kind, so that no scheme goes uncounted or counts twice.
constexpr auto kScheme = CurrentRow(kShareSchemesRows);
// Summary values are addressed by position, not through a node's flag, so they do not follow
// whichever scheme was walked last.
constexpr auto kSchemesSummary = RowZero(kShareSchemesRows);

// The amounts of several fields of an option add up to what is taxable.
void AddToTaxableAmount(const RuleCall& call) {
  // The cast holds only for rules placed in the share-scheme recordset, so this handler must be
  // used with kScheme. The row cannot be null here, because the engine drops a rule whose place
  // yields no row before it calls the handler.
  COleCurrency& taxable = static_cast<Scheme&>(*call.row).TaxableAmount;
  const COleCurrency amount = ValueAsMoney(call.value);
  // A null currency plus an amount is null again, so the first amount has to be assigned and only
  // later ones added. With 5307 = 100, 5310 = 50 and 7964 = 25 the column goes from null to 100,
  // 150 and 175. The sum does not depend on the order of the fields, but applying the same field
  // twice would count it twice.
  taxable = taxable.GetStatus() == COleCurrency::null ? amount : taxable + amount;
}

// Fields 5218 and 5219 each set a mark of their own, and either one is enough to make STATUS
// "DIRECTOR". Their tests fail on 0, and a failed test neither writes nor opens a row, so a 0 in
// one does not undo what the other stored. The date rules differ: an unset date leaves its column
// alone, but the row has already been found or opened by then. Field 5240 fills two columns with
// the same amount. For 5241 the warning and the store are separate rules, so the amount is stored
// whether or not the warning is written.
constexpr FieldRule kEmploymentRules[] = {
    FirstCharacters(5213, kEmployment, &Employ::PAYERef, 17),
    Store(5214, kEmployment, &Employ::EMPLRNAME, Convert::Text),
    Store(5215, kEmployment, &Employ::SOURCESTART, Convert::DateIfSet),
    Store(5216, kEmployment, &Employ::SOURCEEND, Convert::DateIfSet),
    Store(5217, kEmployment, &Employ::EMPLRADDR, Convert::TrimmedText),
    When(kNotZero, Fixed(5218, kEmployment, &Employ::Director, 1)),
    When(kNotZero, Fixed(5218, kEmployment, &Employ::STATUS, "DIRECTOR")),
    When(kNotZero, Fixed(5219, kEmployment, &Employ::CloseCompany, 1)),
    When(kNotZero, Fixed(5219, kEmployment, &Employ::STATUS, "DIRECTOR")),
    Store(5220, kEmployment, &Employ::TAXPAYUK, Convert::Money),
    Store(5221, kEmployment, &Employ::TIPS, Convert::Money),
    Store(5222, kEmployment, &Employ::OtherPayments, Convert::Money),
    Store(5224, kEmployment, &Employ::AssetsTfrd, Convert::Money),
    Store(5225, kEmployment, &Employ::VchCredCdTok, Convert::Money),
    Store(5226, kEmployment, &Employ::LiveAccom, Convert::Money),
    Store(5228, kEmployment, &Employ::cCarBenefit, Convert::Money),
    Store(5229, kEmployment, &Employ::cFuelBenefit, Convert::Money),
    Store(5230, kEmployment, &Employ::CompVan, Convert::Money),
    Store(5231, kEmployment, &Employ::IntFreeLowLoan, Convert::Money),
    Store(5232, kEmployment, &Employ::MobilePhone, Convert::Money),
    Store(5233, kEmployment, &Employ::MedDentIns, Convert::Money),
    Store(5234, kEmployment, &Employ::OthBenefits, Convert::Money),
    Store(5235, kEmployment, &Employ::OthExpPmnt, Convert::Money),
    Store(5239, kEmployment, &Employ::Box1_28, Convert::Money),
    Store(5240, kEmployment, &Employ::ContrEnt, Convert::Money),
    Store(5240, kEmployment, &Employ::Box1_27, Convert::Money),
    Warn(5241, kEmploymentBox1_29Warning),
    Store(5241, kEmployment, &Employ::Box1_29, Convert::Money),
    Store(5243, kEmployment, &Employ::UTaxFrgnEarn, Convert::Money),
    Store(5245, kEmployment, &Employ::FixedDedExp, Convert::Money),
    Store(5246, kEmployment, &Employ::ProfFessSubs, Convert::Money),
    Store(5247, kEmployment, &Employ::OtherExp, Convert::Money),
    When(kNotZero, Fixed(5248, kEmployment, &Employ::TravAndSubs, 1)),
    Store(5249, kEmployment, &Employ::FrgnEarnDed, Convert::Money),
    Store(5250, kEmployment, &Employ::FrgnTaxDed, Convert::Money),
    Store(5251, kEmployment, &Employ::TaxReturnNotes, Convert::Text),
    Store(8570, kEmployment, &Employ::Box1_30, Convert::Money),
    Store(8571, kEmployment, &Employ::Box1_26, Convert::Money),
    Store(8573, kEmployment, &Employ::Box1_25, Convert::Money),
    FirstCharacters(9065, kEmployment, &Employ::PostCode, 8),
    Store(9178, kEmployment, &Employ::PAYEDEDUCT, Convert::Money),
    Store(10521, kEmployment, &Employ::Box1_24, Convert::Money),
    Store(10685, kEmployment, &Employ::Box1_39, Convert::Money),
    When(kNotZero, Fixed(11536, kEmployment, &Employ::Box1_39A, 1)),
    Store(11668, kEmployment, &Employ::TravSubCost, Convert::Money),
    Store(11682, kEmployment, &Employ::MileAllow, Convert::Money),
};

// These rules run before those of the employment above, since children are walked first. The first
// benefits field opens the row and marks it in the employment's flag, and the employment's own
// fields then find that row. With kEmployment as the place the benefits would land in a row apart.
// Field numbers count only within their node: 8570 is UKTaxDeducted here but Box1_30 under node
// 5844, and 8571 differs in the same way.
constexpr FieldRule kBenefitsRules[] = {
    Store(8562, kEmploymentOfBenefits, &Employ::NonApprRetBen, Convert::Money),
    Store(8563, kEmploymentOfBenefits, &Employ::SumsRecOnTerm, Convert::Money),
    Store(8566, kEmploymentOfBenefits, &Employ::DisabExemp, Convert::Money),
    Store(8567, kEmploymentOfBenefits, &Employ::FrgnServExmp, Convert::Money),
    Store(8568, kEmploymentOfBenefits, &Employ::FrgnServRed, Convert::Money),
    Store(8570, kEmploymentOfBenefits, &Employ::UKTaxDeducted, Convert::Money),
    Store(8571, kEmploymentOfBenefits, &Employ::AccTaxContrib, Convert::Money),
    Store(8572, kEmploymentOfBenefits, &Employ::GenExemption, Convert::Money),
};

// The two rules for each field supply a default kind and event, and only when the row has just
// been opened. They run before the field's own rules, so a first field 7948 with value 1 writes
// "APDIOPT" and then "APSRELOP", and a later 7920 leaves "APSRELOP" in place. For 7938, 1 gives
// "EXERCISE", 2 "CANREL" and 5 "GRANT"; a value that is no number passes none of the tests and
// keeps what is there. Several fields share a general column, such as 7920, 7924 and 7960 for
// AmountPaid: the last one walked stays there, while the numbered box columns keep each amount
// apart.
constexpr FieldRule kOptionRules[] = {
    WhenOpened(Fixed(kEachField, kScheme, &Scheme::SchemeType, "APDIOPT")),
    WhenOpened(Fixed(kEachField, kScheme, &Scheme::EventType, "EXERCISE")),
    Handle(5307, kScheme, AddToTaxableAmount),
    Handle(5310, kScheme, AddToTaxableAmount),
    Store(5344, kScheme, &Scheme::ExercisePrice, Convert::Money),
    Store(5344, kScheme, &Scheme::Box2_48B, Convert::Money),
    Store(6838, kScheme, &Scheme::ClassOfShare, Convert::Text),
    Store(7919, kScheme, &Scheme::DateExercised, Convert::DateIfSet),
    Store(7920, kScheme, &Scheme::AmountPaid, Convert::Money),
    Store(7920, kScheme, &Scheme::Box2_49B, Convert::Money),
    Store(7922, kScheme, &Scheme::MarketValue, Convert::Money),
    Store(7922, kScheme, &Scheme::Box2_51B, Convert::Money),
    Store(7924, kScheme, &Scheme::AmountPaid, Convert::Money),
    Store(7924, kScheme, &Scheme::Box2_49C, Convert::Money),
    Store(7928, kScheme, &Scheme::Box2_71A, Convert::DateIfSet),
    Store(7929, kScheme, &Scheme::Box2_71B, Convert::DateIfSet),
    Store(7935, kScheme, &Scheme::CompanyName, Convert::Text),
    Store(7937, kScheme, &Scheme::AmountReceived, Convert::Money),
    When(Equals(1), Fixed(7938, kScheme, &Scheme::EventType, "EXERCISE")),
    When(Equals(2), Fixed(7938, kScheme, &Scheme::EventType, "CANREL")),
    When(NotEither(1, 2), Fixed(7938, kScheme, &Scheme::EventType, "GRANT")),
    When(Equals(1), Fixed(7948, kScheme, &Scheme::SchemeType, "APSRELOP")),
    When(Equals(2), Fixed(7948, kScheme, &Scheme::SchemeType, "APDIOPT")),
    When(NotEither(1, 2), Fixed(7948, kScheme, &Scheme::SchemeType, "UNAPOPT")),
    Store(7957, kScheme, &Scheme::DateGranted, Convert::DateIfSet),
    Store(7959, kScheme, &Scheme::ExercisePrice, Convert::Money),
    Store(7959, kScheme, &Scheme::Box2_48A, Convert::Money),
    Store(7960, kScheme, &Scheme::AmountPaid, Convert::Money),
    Store(7960, kScheme, &Scheme::Box2_49A, Convert::Money),
    Store(7961, kScheme, &Scheme::MarketValue, Convert::Money),
    Store(7961, kScheme, &Scheme::Box2_50A, Convert::Money),
    Handle(7964, kScheme, AddToTaxableAmount),
    When(kNotZero, Fixed(7979, kScheme, &Scheme::Unquoted, 1)),
    // The fields that ask for further details of the option belong to its row.
    CommonEffectsOnly(8024),
    CommonEffectsOnly(8025),
    CommonEffectsOnly(8026),
    CommonEffectsOnly(8027),
    CommonEffectsOnly(8028),
    CommonEffectsOnly(8029),
    Store(9349, kScheme, &Scheme::NumberOfShares, Convert::Number),
    Store(9349, kScheme, &Scheme::Box2_47B, Convert::Number),
    Store(9350, kScheme, &Scheme::NumberOfShares, Convert::Number),
    Store(9350, kScheme, &Scheme::Box2_47A, Convert::Number),
};

// SchemeType is written again for every listed field, which does no harm because no other rule of
// this table sets it. EventType must wait for a newly opened row: without that, a field after 8003
// would turn "ACQASBEN" back into "ACQASPAY". MarketValue takes the last of 7983, 7989 and 8019.
// With 7983 = 500 followed by 8019 = 300 it ends at 300, while Box2_51B holds 500 and Box2_50A
// holds 300. Unlike the option table, 7979 here also stores a 0, so a "no" is recorded rather than
// skipped.
constexpr FieldRule kAcquisitionRules[] = {
    Fixed(kEachField, kScheme, &Scheme::SchemeType, "SHACQU"),
    WhenOpened(Fixed(kEachField, kScheme, &Scheme::EventType, "ACQASPAY")),
    Store(7977, kScheme, &Scheme::CompanyName, Convert::Text),
    Store(7978, kScheme, &Scheme::ClassOfShare, Convert::Text),
    Store(7979, kScheme, &Scheme::Unquoted, Convert::YesNo),
    Store(7980, kScheme, &Scheme::DateGranted, Convert::DateIfSet),
    Store(7980, kScheme, &Scheme::Box2_71A, Convert::DateIfSet),
    Store(7982, kScheme, &Scheme::AmountPaid, Convert::Money),
    Store(7983, kScheme, &Scheme::MarketValue, Convert::Money),
    Store(7983, kScheme, &Scheme::Box2_51B, Convert::Money),
    Store(7985, kScheme, &Scheme::Details, Convert::Text),
    Store(7989, kScheme, &Scheme::MarketValue, Convert::Money),
    Store(7992, kScheme, &Scheme::Field7992, Convert::Money),
    Store(7994, kScheme, &Scheme::Field7994, Convert::Money),
    Store(7999, kScheme, &Scheme::Field7999, Convert::Money),
    When(Equals(1), Fixed(8003, kScheme, &Scheme::EventType, "ACQASPAY")),
    When(Equals(2), Fixed(8003, kScheme, &Scheme::EventType, "ACQASBEN")),
    When(NotEither(1, 2), Fixed(8003, kScheme, &Scheme::EventType, "POACQCHG")),
    Store(8009, kScheme, &Scheme::DateGranted, Convert::DateIfSet),
    Store(8009, kScheme, &Scheme::Box2_71B, Convert::DateIfSet),
    Store(8019, kScheme, &Scheme::MarketValue, Convert::Money),
    Store(8019, kScheme, &Scheme::Box2_50A, Convert::Money),
    Store(9347, kScheme, &Scheme::NumberOfShares, Convert::Number),
    Store(9347, kScheme, &Scheme::Box2_47B, Convert::Number),
    Store(9348, kScheme, &Scheme::NumberOfShares, Convert::Number),
    Store(9348, kScheme, &Scheme::Box2_47A, Convert::Number),
};

// No field here changes the kind or the event, so the values written on opening stay for good. A
// field that is not listed opens no row, so a node holding only unlisted fields adds no scheme.
// The share count is read from the field's text form, not from its raw value.
constexpr FieldRule kAesopRules[] = {
    WhenOpened(Fixed(kEachField, kScheme, &Scheme::SchemeType, "AESOP")),
    WhenOpened(Fixed(kEachField, kScheme, &Scheme::EventType, "CEASED")),
    Store(10738, kScheme, &Scheme::CompanyName, Convert::Text),
    Store(10739, kScheme, &Scheme::ClassOfShare, Convert::Text),
    Store(10740, kScheme, &Scheme::DateGranted, Convert::DateIfSet),
    Store(10741, kScheme, &Scheme::MarketValue, Convert::Money),
    Store(10742, kScheme, &Scheme::NumberOfShares, Convert::Number),
};

// Field 10801 picks the event as 7938 does for options: 1 keeps "EXERCISE", 2 gives "CANREL" and 3
// gives "GRANT". It may come at any point in the node. If it comes first, the default is written
// and replaced within the same field; if it comes later, only the event changes. The kind stays
// "EMI" throughout.
constexpr FieldRule kEmiRules[] = {
    WhenOpened(Fixed(kEachField, kScheme, &Scheme::SchemeType, "EMI")),
    WhenOpened(Fixed(kEachField, kScheme, &Scheme::EventType, "EXERCISE")),
    Store(10723, kScheme, &Scheme::CompanyName, Convert::Text),
    Store(10724, kScheme, &Scheme::ClassOfShare, Convert::Text),
    Store(10725, kScheme, &Scheme::DateGranted, Convert::DateIfSet),
    Store(10726, kScheme, &Scheme::DateExercised, Convert::DateIfSet),
    Store(10727, kScheme, &Scheme::Box2_55C, Convert::DateIfSet),
    Store(10728, kScheme, &Scheme::Box2_56B, Convert::DateIfSet),
    Store(10729, kScheme, &Scheme::NumberOfShares, Convert::Number),
    Store(10730, kScheme, &Scheme::ExercisePrice, Convert::Money),
    Store(10731, kScheme, &Scheme::Box2_58C, Convert::Money),
    Store(10732, kScheme, &Scheme::Box2_59B, Convert::Money),
    Store(10733, kScheme, &Scheme::Box2_59C, Convert::Money),
    Store(10734, kScheme, &Scheme::Box2_62B, Convert::Money),
    Store(10735, kScheme, &Scheme::Box2_60B, Convert::Money),
    Store(10736, kScheme, &Scheme::Box2_61B, Convert::Money),
    Store(10737, kScheme, &Scheme::Box2_63C, Convert::Money),
    When(Equals(1), Fixed(10801, kScheme, &Scheme::EventType, "EXERCISE")),
    When(Equals(2), Fixed(10801, kScheme, &Scheme::EventType, "CANREL")),
    When(NotEither(1, 2), Fixed(10801, kScheme, &Scheme::EventType, "GRANT")),
};

// There are no rules for each field here, so the summary sets neither a kind nor an event. Field
// 7964 also appears in the option table, where it is added to the taxable amount; under this node
// it is simply stored in Box2_21. The yes/no columns receive 1 for any number other than 0 and 0
// for 0, and keep their content when the value gives no number. Money and text columns are written
// in every case, so a repeated field replaces the earlier value.
constexpr FieldRule kSchemesSummaryRules[] = {
    Store(5306, kSchemesSummary, &Scheme::Box2_2, Convert::YesNo),
    Store(7925, kSchemesSummary, &Scheme::Box2_5, Convert::YesNo),
    Store(7964, kSchemesSummary, &Scheme::Box2_21, Convert::Money),
    Store(7970, kSchemesSummary, &Scheme::Box2_20, Convert::YesNo),
    Store(8062, kSchemesSummary, &Scheme::Box2_11, Convert::YesNo),
    Store(8063, kSchemesSummary, &Scheme::Box2_8, Convert::YesNo),
    Store(8064, kSchemesSummary, &Scheme::Box2_26, Convert::YesNo),
    Store(8065, kSchemesSummary, &Scheme::Box2_23, Convert::YesNo),
    Store(8068, kSchemesSummary, &Scheme::Box2_9, Convert::Money),
    Store(8069, kSchemesSummary, &Scheme::Box2_12, Convert::Money),
    Store(8070, kSchemesSummary, &Scheme::Box2_3, Convert::Money),
    Store(8071, kSchemesSummary, &Scheme::Box2_6, Convert::Money),
    Store(8072, kSchemesSummary, &Scheme::Box2_27, Convert::Money),
    Store(8073, kSchemesSummary, &Scheme::Box2_24, Convert::Money),
    Store(8081, kSchemesSummary, &Scheme::Box2_32, Convert::YesNo),
    Store(8082, kSchemesSummary, &Scheme::Box2_35, Convert::YesNo),
    Store(8083, kSchemesSummary, &Scheme::Box2_38, Convert::YesNo),
    Store(8085, kSchemesSummary, &Scheme::Box2_33, Convert::Money),
    Store(8086, kSchemesSummary, &Scheme::Box2_36, Convert::Money),
    Store(8087, kSchemesSummary, &Scheme::Box2_39, Convert::Money),
    Store(8088, kSchemesSummary, &Scheme::Box2_40, Convert::Money),
    Store(8091, kSchemesSummary, &Scheme::Box2_41, Convert::Money),
    Store(8093, kSchemesSummary, &Scheme::Box2_42, Convert::Money),
    Store(8095, kSchemesSummary, &Scheme::TaxReturnNotes, Convert::Text),
    Store(8343, kSchemesSummary, &Scheme::Box2_10, Convert::Text),
    Store(8344, kSchemesSummary, &Scheme::Box2_7, Convert::Text),
    Store(8345, kSchemesSummary, &Scheme::Box2_4, Convert::Text),
    Store(8346, kSchemesSummary, &Scheme::Box2_1, Convert::Text),
    Store(8347, kSchemesSummary, &Scheme::Box2_34, Convert::Text),
    Store(8348, kSchemesSummary, &Scheme::Box2_31, Convert::Text),
    Store(8349, kSchemesSummary, &Scheme::Box2_37, Convert::Text),
    Store(8350, kSchemesSummary, &Scheme::Box2_25, Convert::Text),
    Store(8351, kSchemesSummary, &Scheme::Box2_22, Convert::Text),
    Store(8352, kSchemesSummary, &Scheme::Box2_19, Convert::Text),
    Store(9271, kSchemesSummary, &Scheme::Box2_76, Convert::Money),
    Store(10711, kSchemesSummary, &Scheme::Box2_28, Convert::Text),
    Store(10712, kSchemesSummary, &Scheme::Box2_29, Convert::YesNo),
    Store(10713, kSchemesSummary, &Scheme::Box2_30, Convert::Money),
    Store(10792, kSchemesSummary, &Scheme::Box2_13, Convert::Text),
    Store(10793, kSchemesSummary, &Scheme::Box2_16, Convert::Text),
    Store(10794, kSchemesSummary, &Scheme::Box2_14, Convert::YesNo),
    Store(10795, kSchemesSummary, &Scheme::Box2_17, Convert::YesNo),
    Store(10796, kSchemesSummary, &Scheme::Box2_18, Convert::Money),
    Store(10797, kSchemesSummary, &Scheme::Box2_15, Convert::Money),
};

// A table takes effect only through its entry here, and the node number must match exactly. The
// engine does not stop at the first match: a node listed twice, here or in another family's table,
// would have both sets of rules applied.
constexpr NodeRules kNodes[] = {
    {5844, kEmploymentRules},  {8944, kBenefitsRules}, {8022, kOptionRules},
    {8339, kAcquisitionRules}, {10710, kAesopRules},   {10722, kEmiRules},
    {5845, kSchemesSummaryRules},
};

}  // namespace

// The node list has static storage, so the table stays usable after the call.
RuleTable EmploymentRules() { return kNodes; }

}  // namespace consumer
