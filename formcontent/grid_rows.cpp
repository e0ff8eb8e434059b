/*
 * Counts the grid rows that hold something, testing the text columns and tick columns of each row.
 * CountGridRows selects the rule's form and runs RowsInUse once, or once for each instance of the
 * walked box. The current box instance is state of the form list that the cell reads depend on, so
 * it is set before each pass and put back to 0 at the end.
 */
#include "formcontent/grid_rows.h"

#include <string>

#include "formcontent/filing_terms.h"

namespace {

bool AnyColumn(const CFormList& forms, const GridCount& rule, int row, Columns columns,
               bool (*test)(const std::string&)) {
  // Bit 0 is left out because columns count from 1: the set 0x6 tests columns 1 and 2.
  for (int column = 1; column < 32; ++column) {
    if ((columns & (Columns{1} << column)) && test(forms.GetBoxText(rule.grid, row, column))) {
      return true;
    }
  }
  return false;
}

std::int32_t RowsInUse(const CFormList& forms, const GridCount& rule) {
  std::int32_t rows = 0;
  for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
    if (AnyColumn(forms, rule, row, rule.textColumns, &Counts) ||
        AnyColumn(forms, rule, row, rule.tickColumns, &IsTicked)) {
      ++rows;
    }
  }
  return rows;
}

}  // namespace

std::int32_t CountGridRows(CFormList& forms, const GridCount& rule) {
  KeepCurrentForm keep(forms);
  if (!forms.SelectForm(rule.form)) return 0;
  if (!rule.walkedBox) return RowsInUse(forms, rule);
  std::int32_t rows = 0;
  const std::int32_t boxInstances = forms.GetBoxInstanceCount(rule.walkedBox);
  for (std::int32_t boxInstance = 0; boxInstance < boxInstances; ++boxInstance) {
    forms.SetCurrentBoxInstance(boxInstance);
    rows += RowsInUse(forms, rule);
  }
  forms.SetCurrentBoxInstance(0);
  return rows;
}
