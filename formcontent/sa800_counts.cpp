// The counts of the partnership's filing view: the partnership statement's pages and
// partners, table rows in use, and whether an SA804 page is filed.

#include <cstdint>
#include <string>

#include "formcontent/filing_terms.h"
#include "formcontent/grid_rows.h"
#include "formcontent/sa800_filing_rules.h"

namespace {

// A row is in use when column 1, 3 or 4 counts or column 2 is ticked.
constexpr Columns kTextColumns = ColumnSet({1, 3, 4});
constexpr Columns kTickColumns = ColumnSet({2});

constexpr GridCount kGridCounts[] = {
    {"SA802.2.2", "SA802", "2.2", 1, 4, "2.6", kTextColumns, kTickColumns},
    {"SA802.2.2A", "SA802", "2.2A", 1, 6, "2.6A", kTextColumns, kTickColumns},
    {"SA802.2.4", "SA802", "2.4", 1, 6, nullptr, kTextColumns, kTickColumns},
    {"SA803.4.1", "SA803", "4.1", 1, 7, "4.1", kTextColumns, kTickColumns},
};

const GridCount* FindGridCount(const std::string& key) {
  for (const GridCount& rule : kGridCounts) {
    if (key == rule.key) return &rule;
  }
  return nullptr;
}

bool TooManyPartners(const CFormList& forms) {
  return DecimalValue(forms.GetBoxText("11.2", 0, 0)) > kShortStatementPartners;
}

// Partners are listed two to a box instance, in columns "a" and "b".
std::int32_t CountPartners(CFormList& forms) {
  KeepCurrentForm keep(forms);
  if (!forms.SelectForm("SA800P")) return 0;
  std::int32_t partners = forms.GetBoxInstanceCount("N2.6a") + forms.GetBoxInstanceCount("N2.6b");
  if (forms.SelectForm("SA800") && TooManyPartners(forms)) partners = 0;
  return partners;
}

// Without an SA804 form the page is filed from SA800's own boxes, when they are filled.
std::int32_t CountSa804(CFormList& forms, Sa804Flag& sa804Flag) {
  const std::int32_t forms804 = forms.GetInstanceCount("SA804");
  sa804Flag = forms804 == 0 ? Sa804Flag::Set : Sa804Flag::Clear;
  if (forms804 != 0) return forms804;
  KeepCurrentForm keep(forms);
  return forms.SelectForm("SA800") && Counts(forms.GetBoxText("7.7A", 0, 0)) ? 1 : 0;
}

}  // namespace

std::int32_t GetNumFormInstancesSA800(CFormList& forms, const std::string& formKey,
                                      Sa804Flag& sa804Flag) {
  if (formKey == "SA800P.N1") return TooManyPartners(forms) ? 0 : 1;
  if (formKey == "SA800P.N2") return CountPartners(forms);
  if (const GridCount* rule = FindGridCount(formKey)) return CountGridRows(forms, *rule);
  if (formKey == "SA802.PF3") return forms.GetBoxInstanceCount("2.11");
  if (formKey == "SA804") return CountSa804(forms, sa804Flag);
  return forms.GetInstanceCount(formKey);
}
