// The capital gains page, "SA108": one line per disposal, in the F1 list when the F1
// flag is set, else in section 1 (gains) or section 3 (losses); lines for the
// transactions of categories 2, 3 and 4; and the page's own boxes. A line answers
// instance n from the n-th row of its kind.

#include "app/answers/form_tables.h"
#include "app/answers/row_kinds.h"

namespace answers {
namespace {

using Cgt = CBrelCGTSet;
using TaxForm = CBrelTaxFormSet;

// Categories 5 and up (boxes 8.4A and 8.4B kept as rows) are listed in no section.
// The F1 list holds the disposals of section 1.
constexpr RowKind<Cgt> kSection1Disposals{
    &ReturnData::CgtRows, &ReturnData::CgtRowCount,
    [](const Cgt& row) { return row.nCategory < 5 && row.Section3Mark == 0; }};
// The mark test is the opposite of the one for section 1, so a row with a category below 5 belongs
// to exactly one of the two kinds. Take rows with category and mark 1/0, 6/0, 2/1 and 3/0: section
// 1 lists the first and the fourth, section 3 lists the third, and the second appears in neither.
// A change to one test needs the matching change in the other, or a disposal could be listed twice
// or dropped.
constexpr RowKind<Cgt> kSection3Disposals{
    &ReturnData::CgtRows, &ReturnData::CgtRowCount,
    [](const Cgt& row) { return row.nCategory < 5 && row.Section3Mark != 0; }};

// The boxes of one F1 state answer empty in the other.
constexpr Condition kF1List = kCapitalGainsF1;
// Boxes bound to this condition or to kF1List depend on the F1 flag. The boxes of categories 2 to
// 4 and those from 8.22 to the end of the table carry no condition, so they are answered in either
// state.
constexpr Condition kSections = kCapitalGainsSections;

constexpr auto Of = [](auto member) { return From<&ReturnData::TaxFormRow>(member); };
// Serves both the "F/" and the "1/" boxes, so the same disposals fill whichever list is open.
constexpr auto OfSection1 = [](auto member) { return FromKind<kSection1Disposals>(member); };
constexpr auto OfSection3 = [](auto member) { return FromKind<kSection3Disposals>(member); };
// The three category helpers stand behind the "8.U", "8.L" and "8.M" lines in that order. Each
// kind counts its own rows, so the first "8.L" line is the first row of category 3, wherever that
// row stands among the disposals.
constexpr auto OfCategory2 = [](auto member) { return FromKind<kGainsOfCategory2>(member); };
constexpr auto OfCategory3 = [](auto member) { return FromKind<kGainsOfCategory3>(member); };
constexpr auto OfCategory4 = [](auto member) { return FromKind<kGainsOfCategory4>(member); };

// The kind is a template argument so that one function answers box 1/2 and box 3/2. It must be the
// kind used by the other boxes of the same section, or the letter would describe a different
// disposal.
template <const RowKind<Cgt>& kKind>
std::string CategoryLetter(const ReturnData& data, int instance, std::string_view) {
  const Cgt* row = PickRowOfKind(data, kKind, instance);
  if (row == nullptr) return {};
  // Both section kinds admit categories below 5, so the default takes category 4 and also 0 or
  // less. A row of category 3 answers "L", one of category 4 answers "O".
  switch (row->nCategory) {
    case 1: return "Q";
    case 2: return "U";
    case 3: return "L";
    default: return "O";
  }
}

std::string BusinessAssetMark(const ReturnData& data, int instance, std::string_view) {
  const Cgt* row = PickRowOfKind(data, kSection1Disposals, instance);
  // The null test comes first and stops the evaluation before the row is read. A missing row and a
  // disposal without the flag both give an empty answer, so the caller cannot tell them apart
  // here.
  return row != nullptr && row->bBusinessAsset != 0 ? "Bus" : "";
}

// A loss is kept as a negative gain and filed as a positive amount.
std::string LossOfSection3(const ReturnData& data, int instance, std::string_view) {
  // Picks from the section 3 kind, like the other "3/" boxes, so the loss stays on the line of its
  // own disposal.
  const Cgt* row = PickRowOfKind(data, kSection3Disposals, instance);
  // The sign is turned before the amount becomes text: a stored -1200 is filed as 1200. This is
  // why box 3/9 is Computed and not a plain Amount box. It reads OFFSYSGAIN, whereas the gain in
  // box 1/9 comes from TOTALGAIN.
  return row != nullptr ? AmountText(-row->OFFSYSGAIN) : "";
}

constexpr BoxRule kBoxes[] = {
    Box("F/1", OfSection1(&Cgt::DESCRIPTN), Convert::Text, kF1List),
    Box("F/2", OfSection1(&Cgt::Estimate), Convert::YesNo, kF1List),
    Box("F/3", OfSection1(&Cgt::bHeldAt31March82), Convert::YesOrEmpty, kF1List),
    Box("F/4", OfSection1(&Cgt::DISPDATE), Convert::Date, kF1List),
    Box("F/5", OfSection1(&Cgt::DISPPRICE), Convert::Amount, kF1List),
    Box("F/6", OfSection1(&Cgt::TOTALGAIN), Convert::Amount, kF1List),
    Box("F/7", OfSection1(&Cgt::TaxReturnNotes), Convert::Text, kF1List),
    // Box 8.F1 files the value of box 8.1.
    Box("8.F1", Of(&TaxForm::SA108Box8_1), Convert::Amount, kF1List),
    Box("8.F2", Of(&TaxForm::SA108Box8_F2), Convert::Amount, kF1List),
    Box("8.F3", Of(&TaxForm::SA108Box8_F3), Convert::Amount, kF1List),
    Box("8.F4", Of(&TaxForm::SA108Box8_F4), Convert::Amount, kF1List),
    Box("8.F5", Of(&TaxForm::SA108Box8_F5), Convert::Amount, kF1List),
    Box("8.F6", Of(&TaxForm::SA108Box8_F6), Convert::Amount, kF1List),
    Box("8.F7", Of(&TaxForm::SA108Box8_F7), Convert::Amount, kF1List),

    Box("1/1", OfSection1(&Cgt::DESCRIPTN), Convert::Text, kSections),
    Box("3/1", OfSection3(&Cgt::DESCRIPTN), Convert::Text, kSections),
    Computed("1/2", CategoryLetter<kSection1Disposals>, kSections),
    Computed("3/2", CategoryLetter<kSection3Disposals>, kSections),
    Box("1/3", OfSection1(&Cgt::Estimate), Convert::YesNo, kSections),
    Box("3/3", OfSection3(&Cgt::Estimate), Convert::YesNo, kSections),
    Box("1/4", OfSection1(&Cgt::bHeldAt31March82), Convert::YesNo, kSections),
    Box("3/4", OfSection3(&Cgt::bHeldAt31March82), Convert::YesNo, kSections),
    Box("1/5", OfSection1(&Cgt::dtDateOfAcquisition), Convert::Date, kSections),
    Box("3/5", OfSection3(&Cgt::dtDateOfAcquisition), Convert::Date, kSections),
    Box("1/6", OfSection1(&Cgt::DISPDATE), Convert::Date, kSections),
    Box("3/6", OfSection3(&Cgt::DISPDATE), Convert::Date, kSections),
    Box("1/7", OfSection1(&Cgt::DISPPRICE), Convert::Amount, kSections),
    Box("3/7", OfSection3(&Cgt::DISPPRICE), Convert::Amount, kSections),
    Box("1/8", OfSection1(&Cgt::TaxReturnNotes), Convert::Text, kSections),
    Box("3/8", OfSection3(&Cgt::TaxReturnNotes), Convert::Text, kSections),
    Box("1/9", OfSection1(&Cgt::TOTALGAIN), Convert::Amount, kSections),
    Computed("1/10", BusinessAssetMark, kSections),
    Box("1/11", OfSection1(&Cgt::Box1_11), Convert::WholeRealOrEmpty, kSections),
    Box("1/12", OfSection1(&Cgt::Box1_12), Convert::Amount, kSections),
    Box("1/13", OfSection1(&Cgt::Box1_13), Convert::Amount, kSections),
    Box("1/14", OfSection1(&Cgt::Box1_14), Convert::Amount, kSections),
    Box("1/15", OfSection1(&Cgt::Box1_15), Convert::Amount, kSections),
    Box("1/16", OfSection1(&Cgt::Box1_16), Convert::Amount, kSections),
    Computed("3/9", LossOfSection3, kSections),
    Box("8.1", Of(&TaxForm::SA108Box8_1), Convert::Amount, kSections),
    Box("8.2", Of(&TaxForm::SA108Box8_2), Convert::Amount, kSections),
    Box("8.3", Of(&TaxForm::SA108Box8_3), Convert::Amount, kSections),
    Box("8.5", Of(&TaxForm::SA108Box8_5), Convert::Amount, kSections),
    Box("8.6", Of(&TaxForm::SA108Box8_6), Convert::Amount, kSections),
    Box("8.4", Of(&TaxForm::SA108Box8_4), Convert::Amount, kSections),
    Box("8.4A", Of(&TaxForm::SA108Box8_4A), Convert::Amount, kSections),
    Box("8.4B", Of(&TaxForm::SA108Box8_4B), Convert::Amount, kSections),
    Box("8.4C", Of(&TaxForm::SA108Box8_7), Convert::Amount, kSections),

    Box("8.UA", OfCategory2(&Cgt::bFormCG34), Convert::YesNo),
    Box("8.LA", OfCategory3(&Cgt::bFormCG34), Convert::YesNo),
    Box("8.MA", OfCategory4(&Cgt::bFormCG34), Convert::YesNo),
    Box("8.U1", OfCategory2(&Cgt::TransactionInfo), Convert::Text),
    Box("8.L2", OfCategory3(&Cgt::TransactionInfo), Convert::Text),
    Box("8.M1", OfCategory4(&Cgt::TransactionInfo), Convert::Text),
    Box("8.U2", OfCategory2(&Cgt::ConnectedDetails), Convert::Text),
    Box("8.L3", OfCategory3(&Cgt::ConnectedDetails), Convert::Text),
    Box("8.M2", OfCategory4(&Cgt::ConnectedDetails), Convert::Text),
    Box("8.U3", OfCategory2(&Cgt::EstimateDetails), Convert::Text),
    Box("8.L4", OfCategory3(&Cgt::EstimateDetails), Convert::Text),
    Box("8.M3", OfCategory4(&Cgt::EstimateDetails), Convert::Text),
    Box("8.L1", OfCategory3(&Cgt::Box8_L1), Convert::Text),
    Box("8.22", Of(&TaxForm::SA108Box8_22), Convert::Text),
    Box("8.B", Of(&TaxForm::SA108Box8_B), Convert::YesNo),
    Box("8.G", Of(&TaxForm::SA108Box8_G), Convert::YesNo),
    Box("8.C", Of(&TaxForm::SA108Box8_C), Convert::YesNo),
    Box("8.Q", Of(&TaxForm::SA108Box8_Q), Convert::Amount),
    Box("8.U", Of(&TaxForm::SA108Box8_U), Convert::Amount),
    Box("8.L", Of(&TaxForm::SA108Box8_L), Convert::Amount),
    Box("8.T", Of(&TaxForm::SA108Box8_T), Convert::Amount),
    Box("8.O", Of(&TaxForm::SA108Box8_O), Convert::Amount),
    Box("8.7", Of(&TaxForm::SA108Box8_7), Convert::Amount),
    Box("8.8", Of(&TaxForm::SA108Box8_8), Convert::Amount),
    Box("8.9", Of(&TaxForm::SA108Box8_9), Convert::Amount),
    Box("8.10", Of(&TaxForm::SA108Box8_10), Convert::Amount),
    Box("8.11", Of(&TaxForm::SA108Box8_11), Convert::Amount),
    Box("8.12", Of(&TaxForm::SA108Box8_12), Convert::Amount),
    Box("8.13A", Of(&TaxForm::SA108Box8_13A), Convert::Amount),
    Box("8.13B", Of(&TaxForm::SA108Box8_13B), Convert::Amount),
    Box("8.13", Of(&TaxForm::SA108Box8_13), Convert::Amount),
    Box("8.14", Of(&TaxForm::SA108Box8_14), Convert::Amount),
    Box("8.15", Of(&TaxForm::SA108Box8_15), Convert::Amount),
    Box("8.16", Of(&TaxForm::SA108Box8_16), Convert::Amount),
    Box("8.17", Of(&TaxForm::SA108Box8_17), Convert::Amount),
    Box("8.18", Of(&TaxForm::SA108Box8_18), Convert::Amount),
    Box("8.19", Of(&TaxForm::SA108Box8_19), Convert::Amount),
    Box("8.20", Of(&TaxForm::SA108Box8_20), Convert::Amount),
    Box("8.21", Of(&TaxForm::SA108Box8_21), Convert::Amount),
};

}  // namespace

// kBoxes lives as long as the program, so the table stays usable after the call even where it
// merely refers to the array.
BoxTable Sa108Boxes() { return kBoxes; }

}  // namespace answers
