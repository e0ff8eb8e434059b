// The box texts of the partnership's filing view: the first rule that matches the box
// identifier chooses where the text is read, what is added to it and what is left out.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "formcontent/doz_instance.h"
#include "formcontent/filing_box_rules.h"
#include "formcontent/filing_terms.h"
#include "formcontent/partnership_money.h"
#include "formcontent/sa800_filing_rules.h"
#include "util/format_text.h"

namespace {

// What a rule reads with: the form list, the filed instance, the cell asked for and
// whether an SA804 page is made from SA800's boxes.
struct BoxRead {
  CFormList& forms;
  std::int32_t filed;
  const std::string& boxId;
  std::int32_t row;
  std::int32_t column;
  Sa804Flag sa804Flag;

  std::string Text(const std::string& box) const { return forms.GetBoxText(box, row, column); }
  std::string Text() const { return Text(boxId); }
  std::int64_t Pence(const std::string& box) const { return MoneyTextToPence(Text(box)); }
  void SelectFiledInstance() {
    forms.SetCurrentInstance(filed);
    forms.SetCurrentBoxInstance(0);
  }
};

using BoxRule = BoxRuleOf<BoxRead>;

std::string Agent(BoxRead&, const BoxRule&) { return "Agent"; }

// One of the two boxes is filed: "1.17" when it holds an amount, else "1.16".
std::string OneOfTwo(BoxRead& read, const BoxRule&) {
  read.SelectFiledInstance();
  const bool amountGiven = read.Pence("1.17") != 0;
  if (read.boxId == (amountGiven ? "1.17" : "1.16")) return read.Text();
  return {};
}

// The partnership statement lists two partners to a box instance, in the columns "a"
// and "b". A full statement fills them in order; a short one keeps "a" of the first
// box instance for the first partner and fills the rest in order after it.
struct PartnerColumn {
  std::int32_t boxInstance;
  const char* suffix;
};

PartnerColumn PartnerColumnOf(std::int32_t filed, bool fullStatement) {
  if (fullStatement) return {filed / 2, filed % 2 == 0 ? "a" : "b"};
  if (filed == 0) return {0, "a"};
  const std::int32_t pair = (filed - 1) / 2;
  return (filed - 1) % 2 == 0 ? PartnerColumn{pair + 1, "a"} : PartnerColumn{pair, "b"};
}

std::string PartnerBox(BoxRead& read, const BoxRule&) {
  const PartnerColumn partner = PartnerColumnOf(read.filed, IsTicked(read.Text("PSFull")));
  read.forms.SetCurrentBoxInstance(partner.boxInstance);
  std::string text;
  if (read.boxId == "N2.24") {
    const std::string share = read.Text(std::string("N2.24") + partner.suffix);
    const std::string more = read.Text(std::string("N2.24A") + partner.suffix);
    if (Counts(share) || Counts(more)) {
      text = PenceToText(MoneyTextToPence(share) + MoneyTextToPence(more));
    }
  } else if (read.boxId != "N2.24A") {
    text = read.Text(read.boxId + partner.suffix);
  }
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

// The number after the rule's prefix, such as 3 for "2.2A.3".
std::int32_t NumberAfterPrefix(const BoxRead& read, const BoxRule& rule) {
  return LeadingNumber(
      std::string_view(read.boxId).substr(std::string_view(*rule.ids.begin()).size()));
}

// A row of a table repeated over box instances.
std::string RepeatedGridRow(BoxRead& read, const BoxRule& rule) {
  read.forms.SetCurrentBoxInstance(read.filed / rule.rowsPerInstance);
  std::string text = read.forms.GetBoxText(rule.grid, read.filed % rule.rowsPerInstance + 1,
                                           NumberAfterPrefix(read, rule));
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

std::string GridRow(BoxRead& read, const BoxRule& rule) {
  read.forms.SetCurrentBoxInstance(0);
  return read.forms.GetBoxText(rule.grid, read.filed + 1, NumberAfterPrefix(read, rule));
}

std::string FiledBoxInstance(BoxRead& read, const BoxRule&) {
  read.forms.SetCurrentBoxInstance(read.filed);
  std::string text = read.Text();
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

std::string LastBoxInstance(BoxRead& read, const BoxRule&) {
  read.forms.SetCurrentBoxInstance(read.forms.GetBoxInstanceCount(read.boxId) - 1);
  std::string text = read.Text();
  read.forms.SetCurrentBoxInstance(0);
  return text;
}

// Tax deducted from trading income is filed inside the box of tax deducted.
std::string TaxDeducted(BoxRead& read, const BoxRule&) {
  return PenceToText(read.Pence("3.97") + read.Pence("3.98"));
}

std::string Empty(BoxRead&, const BoxRule&) { return {}; }

// Says where the amount of "3.98" went.
std::string NoteOfTaxDeducted(BoxRead& read, const BoxRule&) {
  std::string text = read.Text();
  const std::string deducted = read.Text("3.98");
  if (Counts(deducted)) {
    text +=
        "Tax deducted from trading income (other than CIS25 deductions) (Box 3.98).\r\n"
        "The amount in box 3.98, " +
        deducted +
        ", has been included in box 3.97\r\n"
        "under Inland Revenue Special Cases And Exclusions guidelines when filing by internet.";
  }
  return text;
}

std::string ShortStatementPartners(BoxRead& read, const BoxRule&) {
  const std::int32_t partners = DecimalValue(read.Text());
  if (partners > kShortStatementPartners) return "0";
  return Gantry::internal::FormatString("%d", partners);
}

std::string SumWithN124A(BoxRead& read, const BoxRule&) {
  return PenceToText(read.Pence("N1.24") + read.Pence("N1.24A"));
}

// Without an SA804 form, the SA804 page is filed from SA800's "A" boxes.
std::string Sa804FromSa800(BoxRead& read, const BoxRule&) {
  struct Source {
    const char* box;
    const char* source;
  };
  constexpr Source kSources[] = {
      {"7.7", "7.7A"}, {"7.8", "7.8A"}, {"7.9", "7.9A"}, {"7.19", "7.8A"}, {"7.20", "7.9A"},
  };
  read.SelectFiledInstance();
  if (read.sa804Flag == Sa804Flag::Set) {
    for (const Source& source : kSources) {
      if (read.boxId == source.box) return read.Text(source.source);
    }
  }
  return read.Text();
}

std::string FiledFormInstance(BoxRead& read, const BoxRule&) {
  read.SelectFiledInstance();
  return read.Text();
}

// In order: the first match wins.
const BoxRule kBoxRules[] = {
    {Match::Exact, {"Sender"}, &Agent},
    {Match::Exact, {"1.16", "1.17"}, &OneOfTwo},
    {Match::Prefix, {"N2."}, &PartnerBox},
    {Match::Prefix, {"2.2."}, &RepeatedGridRow, "2.2", 4},
    {Match::Prefix, {"2.2A."}, &RepeatedGridRow, "2.2A", 6},
    {Match::Exact,
     {"2.101A", "2.101P", "2.11", "2.11A", "2.11B", "2.12", "2.13", "2.14",
      "2.15",   "2.16",   "2.17", "2.18",  "2.19",  "2.20", "2.21", "2.22",
      "2.23",   "2.23A",  "2.24", "2.25",  "2.26",  "2.27"},
     &FiledBoxInstance},
    {Match::Prefix, {"2.4."}, &GridRow, "2.4"},
    {Match::Prefix, {"4.1."}, &RepeatedGridRow, "4.1", 7},
    {Match::Exact, {"4.1"}, &LastBoxInstance},
    {Match::Exact, {"3.97"}, &TaxDeducted},
    {Match::Exact, {"3.98"}, &Empty},
    {Match::Exact, {"3.116"}, &NoteOfTaxDeducted},
    {Match::Exact, {"11.2"}, &ShortStatementPartners},
    {Match::Exact, {"N1.24"}, &SumWithN124A},
    {Match::Exact, {"N1.24A"}, &Empty},
    {Match::Exact, {"7.7", "7.8", "7.9", "7.19", "7.20"}, &Sa804FromSa800},
    {Match::Any, {}, &FiledFormInstance},
};

}  // namespace

std::string GetBoxContentSA800(CFormList& forms, const std::string& boxId, std::int32_t row,
                               std::int32_t column, Sa804Flag sa804Flag) {
  BoxRead read{forms, GetDozInstance(), boxId, row, column, sa804Flag};
  for (const BoxRule& rule : kBoxRules) {
    if (rule.Matches(boxId)) return rule.read(read, rule);
  }
  return {};  // never reached: the last rule matches every box
}
