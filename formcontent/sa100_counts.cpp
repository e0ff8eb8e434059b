// The counts of the individual's filing view: box instances, trades, table rows in use
// and pairs of items in use.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "formcontent/filing_terms.h"
#include "formcontent/grid_rows.h"
#include "formcontent/sa100_filing_rules.h"

namespace {

// Counts the box instances of `box`; a null form means the current one.
struct BoxInstanceCount {
  const char* key;
  const char* form;
  const char* box;
};

// "SA106.F4" has a null form, so its count depends on which form the caller has selected; the
// others select theirs.
constexpr BoxInstanceCount kBoxInstanceCounts[] = {
    {"SA102.Options", "SA102", "2.43"}, {"SA102.EMI", "SA102", "2.53"},
    {"SA102.AESOP", "SA102", "2.64"},   {"SA102.Acquired", "SA102", "2.69"},
    {"SA106.F4", nullptr, "6.11"},
};

// For the SA108 grids, the last row equals the rows per instance of the matching box rule in
// GetBoxContentSA100: 8 for "F" and "1", 2 for "2", 4 for "3". The two tables must change
// together, or the filed numbers would be split into other instances and rows.
constexpr GridCount kGridCounts[] = {
    {"SA106.6.1", "SA106", "1", 1, 11, nullptr, ColumnSet({1, 3, 5, 6}), ColumnSet({2, 7})},
    {"SA106.6.1A", "SA106", "1A", 1, 13, nullptr, ColumnSet({1, 3, 5, 6}), ColumnSet({2, 7})},
    {"SA106.6.2A", "SA106", "2A", 1, 5, nullptr, ColumnSet({1, 3, 5, 6}), ColumnSet({2, 7})},
    {"SA106.6.2B", "SA106", "2B", 1, 3, nullptr, ColumnSet({1, 3, 4, 5, 6}), ColumnSet({2, 7})},
    {"SA106.6.2C", "SA106", "2C", 1, 3, nullptr, ColumnSet({1, 3, 5, 6}), ColumnSet({2, 7})},
    {"SA106.6.2Da", "SA106", "2Da", 1, 1, nullptr, ColumnSet({1, 3, 4, 5, 6}), ColumnSet({7})},
    {"SA106.6.2Db", "SA106", "2Db", 1, 1, nullptr, ColumnSet({1, 3, 4, 5, 6}),
     ColumnSet({2, 7})},
    {"SA106.6.2E", "SA106", "2E", 1, 4, nullptr, ColumnSet({1, 3, 5, 6}), ColumnSet({7})},
    {"SA106.6.2F", "SA106", "2F", 1, 4, nullptr, ColumnSet({1, 3, 5, 6}), ColumnSet({7})},
    {"SA106.6.3", "SA106", "3", 1, 7, nullptr, ColumnSet({1, 2, 4, 5}), ColumnSet({6})},
    {"SA106.6.4", "SA106", "4", 1, 6, nullptr, ColumnSet({1, 2, 3, 4, 5}), ColumnSet({6})},
    {"SA106.F5", "SA106", "5", 1, 6, nullptr, ColumnSet({1, 2, 3, 4}), ColumnSet({})},
    {"SA108.F1", "SA108", "F", 1, 8, "8.F1", ColumnSet({1, 4, 5, 6, 7}), ColumnSet({2})},
    {"SA108.1", "SA108", "1", 1, 8, "8.1", ColumnSet({1, 2}) | ColumnRange(5, 16),
     ColumnSet({3, 4})},
    {"SA108.2", "SA108", "2", 1, 2, "8.1", ColumnSet({1, 2}) | ColumnRange(5, 16),
     ColumnSet({3, 4})},
    {"SA108.3", "SA108", "3", 1, 4, "8.1", ColumnSet({1, 2}) | ColumnRange(5, 9),
     ColumnSet({3, 4})},
};

// One item of a pair: in use when its tick box is ticked or one of its texts counts.
struct PairItem {
  const char* tick;
  std::initializer_list<const char*> texts;
};

struct PairCount {
  const char* key;
  // The box whose instance count says how many pairs there are to walk through.
  const char* instancesOf;
  PairItem first;
  PairItem second;
};

// The pairs lie on the land and property form, whose boxes are named "8.…".
constexpr const char* kPairForm = "SA108";

// The first and second items use the same boxes that the box texts pair up: "8.U1" with "8.U4",
// and so on. A box added to an item here also needs its twin there.
const PairCount kPairCounts[] = {
    {"SA108.8.UA", "8.UA", {"8.UA", {"8.U1", "8.U2", "8.U3"}}, {"8.UB", {"8.U4", "8.U5", "8.U6"}}},
    {"SA108.8.LA", "8.LA", {"8.LA", {"8.L1", "8.L2", "8.L3", "8.L4"}},
     {"8.LB", {"8.L5", "8.L6", "8.L7", "8.L8"}}},
    {"SA108.8.MA", "8.MA", {"8.MA", {"8.M1", "8.M2", "8.M3"}}, {"8.MB", {"8.M4", "8.M5", "8.M6"}}},
};

// Taking the array by reference lets the size be deduced, so one search serves the three rule
// tables. The rule type needs a `key` member. The result points into the table, or is null when
// nothing matches.
template <class Rule, std::size_t size>
const Rule* FindByKey(const Rule (&rules)[size], const std::string& key) {
  for (const Rule& rule : rules) {
    if (key == rule.key) return &rule;
  }
  return nullptr;
}

std::int32_t CountBoxInstances(CFormList& forms, const BoxInstanceCount& rule) {
  if (!rule.form) return forms.GetBoxInstanceCount(rule.box);
  // Made before SelectForm, so that the early return also gives the caller back the form that was
  // current.
  KeepCurrentForm keep(forms);
  if (!forms.SelectForm(rule.form)) return 0;
  return forms.GetBoxInstanceCount(rule.box);
}

// Each trade whose "LastSet" box is exactly "Y" is filed; its form instance goes into
// the table at the trade's filing position.
std::int32_t CountTrades(CFormList& forms, DozInstanceTable& trades) {
  KeepCurrentForm keep(forms);
  // Cleared before the form is looked for, so that a set without trades leaves an empty table and
  // not the positions of an earlier count.
  trades.clear();
  if (!forms.SelectForm("Trade")) return 0;
  const std::int32_t instances = forms.GetInstanceCount("Trade");
  for (std::int32_t instance = 0; instance < instances; ++instance) {
    forms.SetCurrentInstance(instance);
    // Three trades with "Y", "" and "Y" give the table {0, 2} and a count of 2: the second trade
    // filed is form instance 2. A lower-case "y" does not count.
    if (forms.GetBoxText("LastSet", 0, 0) == "Y") trades.push_back(instance);
  }
  return static_cast<std::int32_t>(trades.size());
}

// Reads at the current box instance, so CountPairItems must set that before each call.
bool ItemInUse(const CFormList& forms, const PairItem& item) {
  if (IsTicked(forms.GetBoxText(item.tick, 0, 0))) return true;
  for (const char* text : item.texts) {
    if (Counts(forms.GetBoxText(text, 0, 0))) return true;
  }
  return false;
}

std::int32_t CountPairItems(CFormList& forms, const PairCount& rule) {
  KeepCurrentForm keep(forms);
  if (!forms.SelectForm(kPairForm)) return 0;
  std::int32_t items = 0;
  const std::int32_t boxInstances = forms.GetBoxInstanceCount(rule.instancesOf);
  for (std::int32_t boxInstance = 0; boxInstance < boxInstances; ++boxInstance) {
    forms.SetCurrentBoxInstance(boxInstance);
    // Each result adds 0 or 1, so a box instance contributes from 0 to 2 items.
    items += ItemInUse(forms, rule.first) + ItemInUse(forms, rule.second);
  }
  // Later reads on this form expect box instance 0, which the loop has moved away from.
  forms.SetCurrentBoxInstance(0);
  return items;
}

}  // namespace

// The key is looked up in each table in turn and, when no rule knows it, taken as the name of a
// form whose instances are counted. The trade table is touched for a trade key alone, so counts of
// other forms in between leave it intact for GetBoxContentSA100.
std::int32_t GetNumFormInstancesSA100(CFormList& forms, const std::string& formKey,
                                      DozInstanceTable& trades) {
  if (const auto* rule = FindByKey(kBoxInstanceCounts, formKey)) {
    return CountBoxInstances(forms, *rule);
  }
  if (IsTradeForm(formKey)) return CountTrades(forms, trades);
  if (const auto* rule = FindByKey(kGridCounts, formKey)) return CountGridRows(forms, *rule);
  if (const auto* rule = FindByKey(kPairCounts, formKey)) return CountPairItems(forms, *rule);
  return forms.GetInstanceCount(formKey);
}
