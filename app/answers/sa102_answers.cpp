// The share-schemes page, "SA102". Its summary boxes are kept on the first share-scheme
// row and answer alike for every instance; the boxes of the four sections answer
// instance n from the n-th row of the section's kind.

#include "app/answers/form_tables.h"
#include "app/answers/row_kinds.h"

namespace answers {
namespace {

using Scheme = CBrelShareSchemesSet;

// Row 0 is taken by position, whatever its SchemeType, and not through one of the row kinds. The
// result is never null: instance 0 and instance 7 both get this row, even when no section has a
// row for that instance.
const CBrelDaoRecordset* SummaryRow(const ReturnData& data, int /*instance*/) {
  return &data.ShareSchemesRows[0];
}

// Builds the Source by hand because ShareSchemesRows is a table: From works on a row held singly,
// and FromInstanceRow would move on to another row with each instance. T is deduced from the
// pointer, so MemberOf records the right ValueKind, and only members of the share-scheme row are
// accepted.
constexpr auto OfSummary = []<class T>(T Scheme::*member) {
  return Source{SummaryRow, MemberOf(member)};
};
// Three SchemeTypes share this section, so approved and unapproved options are counted in one
// sequence. The row kinds are only declared in the header; the template argument names the object
// without reading its contents, which is why the table below can still be constexpr.
constexpr auto OfOption = [](auto member) { return FromKind<kOptionSchemes>(member); };
// Instances are counted within the kind and not by position in the table. With rows of type EMI,
// AESOP and EMI in that order, the second EMI instance is answered from the third row.
constexpr auto OfEmi = [](auto member) { return FromKind<kEmiSchemes>(member); };
// The AESOP section reads the same row class as the others. Only the kind named here keeps its
// five boxes from answering out of another scheme's row.
constexpr auto OfAesop = [](auto member) { return FromKind<kAesopSchemes>(member); };
// Acquired shares reuse columns that option rows fill for other boxes, so a rule given the wrong
// helper would compile and answer with a figure of another meaning.
constexpr auto OfAcquired = [](auto member) { return FromKind<kAcquiredShares>(member); };

constexpr BoxRule kBoxes[] = {
    Box("2.1", OfSummary(&Scheme::Box2_1), Convert::Text),
    Box("2.4", OfSummary(&Scheme::Box2_4), Convert::Text),
    Box("2.7", OfSummary(&Scheme::Box2_7), Convert::Text),
    Box("2.10", OfSummary(&Scheme::Box2_10), Convert::Text),
    Box("2.13", OfSummary(&Scheme::Box2_13), Convert::Text),
    Box("2.16", OfSummary(&Scheme::Box2_16), Convert::Text),
    Box("2.19", OfSummary(&Scheme::Box2_19), Convert::Text),
    Box("2.22", OfSummary(&Scheme::Box2_22), Convert::Text),
    Box("2.25", OfSummary(&Scheme::Box2_25), Convert::Text),
    Box("2.28", OfSummary(&Scheme::Box2_28), Convert::Text),
    Box("2.31", OfSummary(&Scheme::Box2_31), Convert::Text),
    Box("2.34", OfSummary(&Scheme::Box2_34), Convert::Text),
    Box("2.37", OfSummary(&Scheme::Box2_37), Convert::Text),
    Box("2.2", OfSummary(&Scheme::Box2_2), Convert::YesNo),
    Box("2.5", OfSummary(&Scheme::Box2_5), Convert::YesNo),
    Box("2.8", OfSummary(&Scheme::Box2_8), Convert::YesNo),
    Box("2.11", OfSummary(&Scheme::Box2_11), Convert::YesNo),
    Box("2.14", OfSummary(&Scheme::Box2_14), Convert::YesNo),
    Box("2.17", OfSummary(&Scheme::Box2_17), Convert::YesNo),
    Box("2.20", OfSummary(&Scheme::Box2_20), Convert::YesNo),
    Box("2.23", OfSummary(&Scheme::Box2_23), Convert::YesNo),
    Box("2.26", OfSummary(&Scheme::Box2_26), Convert::YesNo),
    Box("2.29", OfSummary(&Scheme::Box2_29), Convert::YesNo),
    Box("2.32", OfSummary(&Scheme::Box2_32), Convert::YesNo),
    Box("2.35", OfSummary(&Scheme::Box2_35), Convert::YesNo),
    Box("2.38", OfSummary(&Scheme::Box2_38), Convert::YesNo),
    Box("2.3", OfSummary(&Scheme::Box2_3), Convert::Amount),
    Box("2.6", OfSummary(&Scheme::Box2_6), Convert::Amount),
    Box("2.9", OfSummary(&Scheme::Box2_9), Convert::Amount),
    Box("2.12", OfSummary(&Scheme::Box2_12), Convert::Amount),
    Box("2.15", OfSummary(&Scheme::Box2_15), Convert::Amount),
    Box("2.18", OfSummary(&Scheme::Box2_18), Convert::Amount),
    Box("2.21", OfSummary(&Scheme::Box2_21), Convert::Amount),
    Box("2.24", OfSummary(&Scheme::Box2_24), Convert::Amount),
    Box("2.27", OfSummary(&Scheme::Box2_27), Convert::Amount),
    Box("2.30", OfSummary(&Scheme::Box2_30), Convert::Amount),
    Box("2.33", OfSummary(&Scheme::Box2_33), Convert::Amount),
    Box("2.36", OfSummary(&Scheme::Box2_36), Convert::Amount),
    Box("2.39", OfSummary(&Scheme::Box2_39), Convert::Amount),
    Box("2.40", OfSummary(&Scheme::Box2_40), Convert::Amount),
    Box("2.41", OfSummary(&Scheme::Box2_41), Convert::Amount),
    Box("2.42", OfSummary(&Scheme::Box2_42), Convert::Amount),
    Box("2.76", OfSummary(&Scheme::Box2_76), Convert::Amount),
    Box("2.77", OfSummary(&Scheme::TaxReturnNotes), Convert::Text),

    Box("2.43", OfOption(&Scheme::CompanyName), Convert::Text),
    Box("2.44", OfOption(&Scheme::ClassOfShare), Convert::Text),
    Box("2.45A", OfOption(&Scheme::DateGranted), Convert::Date),
    Box("2.45B", OfOption(&Scheme::Box2_71A), Convert::Date),
    Box("2.45C", OfOption(&Scheme::Box2_71B), Convert::Date),
    Box("2.46B", OfOption(&Scheme::DateExercised), Convert::Date),
    Box("2.47A", OfOption(&Scheme::Box2_47A), Convert::NumberEmptyWhenZero),
    Box("2.47B", OfOption(&Scheme::Box2_47B), Convert::NumberEmptyWhenZero),
    Box("2.48A", OfOption(&Scheme::Box2_48A), Convert::Amount),
    Box("2.48B", OfOption(&Scheme::Box2_48B), Convert::Amount),
    Box("2.49A", OfOption(&Scheme::Box2_49A), Convert::Amount),
    Box("2.49B", OfOption(&Scheme::Box2_49B), Convert::Amount),
    Box("2.49C", OfOption(&Scheme::Box2_49C), Convert::Amount),
    Box("2.50A", OfOption(&Scheme::Box2_50A), Convert::Amount),
    Box("2.51B", OfOption(&Scheme::Box2_51B), Convert::Amount),
    Box("2.52C", OfOption(&Scheme::AmountReceived), Convert::Amount),

    Box("2.53", OfEmi(&Scheme::CompanyName), Convert::Text),
    Box("2.54", OfEmi(&Scheme::ClassOfShare), Convert::Text),
    Box("2.55A", OfEmi(&Scheme::DateGranted), Convert::Date),
    Box("2.55B", OfEmi(&Scheme::DateExercised), Convert::Date),
    Box("2.56B", OfEmi(&Scheme::Box2_56B), Convert::Date),
    Box("2.57B", OfEmi(&Scheme::NumberOfShares), Convert::NumberEmptyWhenZero),
    Box("2.58B", OfEmi(&Scheme::ExercisePrice), Convert::Amount),
    Box("2.59B", OfEmi(&Scheme::Box2_59B), Convert::Amount),
    Box("2.60B", OfEmi(&Scheme::Box2_60B), Convert::Amount),
    Box("2.61B", OfEmi(&Scheme::Box2_61B), Convert::Amount),
    Box("2.62B", OfEmi(&Scheme::Box2_62B), Convert::Amount),
    Box("2.55C", OfEmi(&Scheme::Box2_55C), Convert::Date),
    Box("2.58C", OfEmi(&Scheme::Box2_58C), Convert::Amount),
    Box("2.59C", OfEmi(&Scheme::Box2_59C), Convert::Amount),
    Box("2.63C", OfEmi(&Scheme::Box2_63C), Convert::Amount),

    Box("2.64", OfAesop(&Scheme::CompanyName), Convert::Text),
    Box("2.65", OfAesop(&Scheme::ClassOfShare), Convert::Text),
    Box("2.66", OfAesop(&Scheme::DateGranted), Convert::Date),
    Box("2.67", OfAesop(&Scheme::MarketValue), Convert::Amount),
    Box("2.68", OfAesop(&Scheme::NumberOfShares), Convert::NumberEmptyWhenZero),

    // The acquisitions keep some of their boxes in the members of option boxes.
    Box("2.69", OfAcquired(&Scheme::CompanyName), Convert::Text),
    Box("2.70", OfAcquired(&Scheme::ClassOfShare), Convert::Text),
    Box("2.71A", OfAcquired(&Scheme::Box2_71A), Convert::Date),
    Box("2.71B", OfAcquired(&Scheme::Box2_71B), Convert::Date),
    Box("2.72A", OfAcquired(&Scheme::Box2_47B), Convert::NumberEmptyWhenZero),
    Box("2.72B", OfAcquired(&Scheme::Box2_47A), Convert::NumberEmptyWhenZero),
    Box("2.73A", OfAcquired(&Scheme::AmountPaid), Convert::Amount),
    Box("2.74A", OfAcquired(&Scheme::Box2_51B), Convert::Amount),
    Box("2.74B", OfAcquired(&Scheme::Box2_50A), Convert::Amount),
    Box("2.75", OfAcquired(&Scheme::Details), Convert::Text),
};

}  // namespace

// Hands out the constant table above, which lives as long as the program. The rules hold no data
// of a return; each is given the ReturnData when it is asked.
BoxTable Sa102Boxes() { return kBoxes; }

}  // namespace answers
