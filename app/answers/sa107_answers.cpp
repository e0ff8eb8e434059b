// The trusts page, "SA107". It comes at most once per return, so the instance number
// is not looked at.

#include "app/answers/form_tables.h"

namespace answers {
namespace {

using TaxForm = CBrelTaxFormSet;

// Ties the boxes of the trusts page to fields of the one TaxFormRow. Most answers are a single
// field passed through a converter; box 7.32 is put together by a function because two fields feed
// it. Sa107Boxes hands out the table, which is constant and holds no data of the return itself.
constexpr auto Of = [](auto member) { return From<&ReturnData::TaxFormRow>(member); };

// The box's text is kept in two parts, filed as one with nothing between them.
std::string AnswerBox7_32(const ReturnData& data, int, std::string_view) {
  // The first part has to stay on the left: "abc" and "def" are filed as "abcdef". If one part is
  // empty the other is filed alone, and two empty parts give an empty answer. The instance and the
  // text argument are left unnamed because the result depends on neither.
  return data.TaxFormRow.SA107Box7_32 + data.TaxFormRow.SA107Box7_32Part2;
}

// Box 7.12A is the one tick among the amounts, so it needs YesNo. Box 7.32 is Computed since a Box
// rule takes one field.
constexpr BoxRule kBoxes[] = {
    Box("7.1", Of(&TaxForm::SA107Box7_1), Convert::Amount),
    Box("7.2", Of(&TaxForm::SA107Box7_2), Convert::Amount),
    Box("7.3", Of(&TaxForm::SA107Box7_3), Convert::Amount),
    Box("7.4", Of(&TaxForm::SA107Box7_4), Convert::Amount),
    Box("7.5", Of(&TaxForm::SA107Box7_5), Convert::Amount),
    Box("7.6", Of(&TaxForm::SA107Box7_6), Convert::Amount),
    Box("7.7", Of(&TaxForm::SA107Box7_7), Convert::Amount),
    Box("7.8", Of(&TaxForm::SA107Box7_8), Convert::Amount),
    Box("7.9", Of(&TaxForm::SA107Box7_9), Convert::Amount),
    Box("7.10", Of(&TaxForm::SA107Box7_10), Convert::Amount),
    Box("7.11", Of(&TaxForm::SA107Box7_11), Convert::Amount),
    Box("7.12", Of(&TaxForm::SA107Box7_12), Convert::Amount),
    Box("7.12A", Of(&TaxForm::SA107Box7_12A), Convert::YesNo),
    Box("7.13", Of(&TaxForm::SA107Box7_13), Convert::Amount),
    Box("7.14", Of(&TaxForm::SA107Box7_14), Convert::Amount),
    Box("7.15", Of(&TaxForm::SA107Box7_15), Convert::Amount),
    Box("7.16", Of(&TaxForm::SA107Box7_16), Convert::Amount),
    Box("7.17", Of(&TaxForm::SA107Box7_17), Convert::Amount),
    Box("7.18", Of(&TaxForm::SA107Box7_18), Convert::Amount),
    Box("7.19", Of(&TaxForm::SA107Box7_19), Convert::Amount),
    Box("7.20", Of(&TaxForm::SA107Box7_20), Convert::Amount),
    Box("7.21", Of(&TaxForm::SA107Box7_21), Convert::Amount),
    Box("7.22", Of(&TaxForm::SA107Box7_22), Convert::Amount),
    Box("7.23", Of(&TaxForm::SA107Box7_23), Convert::Amount),
    Box("7.24", Of(&TaxForm::SA107Box7_24), Convert::Amount),
    Box("7.25", Of(&TaxForm::SA107Box7_25), Convert::Amount),
    Box("7.26", Of(&TaxForm::SA107Box7_26), Convert::Amount),
    Box("7.27", Of(&TaxForm::SA107Box7_27), Convert::Amount),
    Box("7.28", Of(&TaxForm::SA107Box7_28), Convert::Amount),
    Box("7.29", Of(&TaxForm::SA107Box7_29), Convert::Amount),
    Box("7.30", Of(&TaxForm::SA107Box7_30), Convert::Amount),
    Box("7.31", Of(&TaxForm::SA107Box7_31), Convert::Amount),
    Computed("7.32", AnswerBox7_32),
};

}  // namespace

BoxTable Sa107Boxes() { return kBoxes; }

}  // namespace answers
