// The land and property page, "SA105". It comes at most once per return, so the
// instance number is not looked at.

#include "app/answers/form_tables.h"

namespace answers {
namespace {

using TaxForm = CBrelTaxFormSet;

constexpr auto Of = [](auto member) { return From<&ReturnData::TaxFormRow>(member); };

// Box "5.n" answers element n; there is no difference rule for this list.
constexpr NumberedAmounts kPropertyAmounts{
    AmountsOf<&ReturnData::TaxFormRow, &TaxForm::SA105Amounts>, 45, {}};

constexpr BoxRule kBoxes[] = {
    Box("5.0", Of(&TaxForm::SA105Box5_0), Convert::YesNo),
    Box("5.01", Of(&TaxForm::SA105Box5_01), Convert::YesNo),
    Box("5.13A", Of(&TaxForm::SA105Box5_13A), Convert::YesNo),
    Box("5.22A", Of(&TaxForm::SA105Box5_22A), Convert::Amount),
    Box("5.46", Of(&TaxForm::SA105Box5_46), Convert::YesNo),
    Box("5.47", Of(&TaxForm::SA105Box5_47), Convert::YesNo),
    Box("5.36A", Of(&TaxForm::SA105Box5_36A), Convert::YesNo),
    Box("5.36B", Of(&TaxForm::SA105Box5_36B), Convert::YesNo),
    Numbered("5.", kPropertyAmounts),
};

}  // namespace

BoxTable Sa105Boxes() { return kBoxes; }

}  // namespace answers
