// The savings and other-income rules: a return of interest, dividends, other income
// and deficiency relief (fixtures/consumer/savings_income.txt) read through the
// registered storage engine, checked against values worked out by hand.

#include "app/tests/member_checks.h"
#include "app/tests/walked_return.h"

#include <string>

namespace consumer {

namespace {

// Hands the base class the input to map. The test body does no mapping of its own and finds the
// finished return in data and the messages in log.
class SavingsIncomeRulesTest : public MappedReturnTest {
 protected:
  SavingsIncomeRulesTest() : MappedReturnTest(CONSUMER_SAVINGS_INCOME) {}
};

// Compared as a whole, so the indents, the line breaks and the final newline count as much as the
// words.
constexpr char kDeficiencyReliefLog[] =
    "Tax Return, page 4, Box 12.9\n"
    "    'Corresponding deficiency relief' is not supported by Corvantys Pro\n"
    "    However entries have been made as negative Life Assurance Gains\n"
    "    in Other Income for these amounts.\n";

TEST_F(SavingsIncomeRulesTest, MapsInterestDividendsAndOtherIncome) {
  // Equality also shows that nothing else was logged: the other entries of the input must map
  // without a message.
  EXPECT_EQ(log.str(), kDeficiencyReliefLog);

  const ReturnData& d = *data;
  // Builds the start of a label, such as "Interest 3 ", so that a failure names the row as well as
  // the column.
  const auto interest = [&](int row) { return "Interest " + std::to_string(row) + " "; };
  const CBrelInterestSet* rows = d.InterestRows;
  // Each entry is a label, the actual value as text and the expected text. Empty and "0" are
  // different results: row 1 has no net amount and shows "", while row 7 has a net amount of zero
  // and shows "0". Amounts show without padding, 45.5 rather than 45.50.
  ExpectAll({
      {"InterestRowCount", Shown(d.InterestRowCount), "9"},
      {interest(0) + "TYPE", rows[0].TYPE, "NTBANK"},
      {interest(0) + "DESCRIPTN", rows[0].DESCRIPTN, "Northern Bank current account"},
      {interest(0) + "NETINT", Shown(rows[0].NETINT), "80"},
      {interest(0) + "GROSSINT", Shown(rows[0].GROSSINT), "100"},
      {interest(1) + "TYPE", rows[1].TYPE, "GRSBANK"},
      {interest(1) + "DESCRIPTN", rows[1].DESCRIPTN, "Offshore deposit"},
      {interest(1) + "GROSSINT", Shown(rows[1].GROSSINT), "45.5"},
      {interest(1) + "NETINT", Shown(rows[1].NETINT), ""},
      // National Savings: the first word of the list found wins, not the first word
      // of the description.
      {interest(2) + "TYPE", rows[2].TYPE, "PENINCBD"},
      {interest(2) + "DESCRIPTN", rows[2].DESCRIPTN, "Ordinary account, Pensioner bonus"},
      {interest(2) + "GROSSINT", Shown(rows[2].GROSSINT), "60"},
      {interest(3) + "TYPE", rows[3].TYPE, "INCBONDS"},
      {interest(4) + "TYPE", rows[4].TYPE, "NSBINACC"},
      {interest(5) + "TYPE", rows[5].TYPE, "FSTOPTBD"},
      {interest(5) + "DESCRIPTN", rows[5].DESCRIPTN, "First option bond"},
      {interest(5) + "NETINT", Shown(rows[5].NETINT), "40"},
      {interest(5) + "GROSSINT", Shown(rows[5].GROSSINT), "50"},
      // Gross equal to net, and net 0, stay interest.
      {interest(6) + "TYPE", rows[6].TYPE, "GRSUKSRC"},
      {interest(6) + "DESCRIPTN", rows[6].DESCRIPTN, "Building society"},
      {interest(6) + "NETINT", Shown(rows[6].NETINT), "200"},
      {interest(6) + "GROSSINT", Shown(rows[6].GROSSINT), "200"},
      {interest(7) + "TYPE", rows[7].TYPE, "GRSUKSRC"},
      {interest(7) + "DESCRIPTN", rows[7].DESCRIPTN, "Gilt strip"},
      {interest(7) + "NETINT", Shown(rows[7].NETINT), "0"},
      {interest(7) + "GROSSINT", Shown(rows[7].GROSSINT), "150"},
      // The corporate bond moved on; the next account has the row to itself.
      {interest(8) + "TYPE", rows[8].TYPE, "NTBANK"},
      {interest(8) + "DESCRIPTN", rows[8].DESCRIPTN, "Savings account"},
      {interest(8) + "GROSSINT", Shown(rows[8].GROSSINT), "30"},
      {interest(8) + "NETINT", Shown(rows[8].NETINT), ""},
  });

  const CBrelOtherDivSet* other = d.OtherDivRows;
  // Row 1 is the corporate bond that the interest rows no longer hold, so it is not among the nine
  // counted above. Its VALUE is the gross 200 and its TAXCREDIT of 40 is what a net of 160 leaves,
  // the same amounts as in the last test of this file.
  ExpectAll({
      {"OtherDivRowCount", Shown(d.OtherDivRowCount), "2"},
      {"OtherDiv 0 TypeCode", other[0].TypeCode, "OUNITRST"},
      {"OtherDiv 0 VALUE", Shown(other[0].VALUE), "120"},
      {"OtherDiv 0 TAXCREDIT", Shown(other[0].TAXCREDIT), "13.33"},
      {"OtherDiv 0 Field8143", other[0].Field8143, "Acme Growth Trust"},
      {"OtherDiv 0 DATE", Shown(other[0].DATE), "31/01/2000"},
      {"OtherDiv 1 TypeCode", other[1].TypeCode, "DIVIDEND"},
      {"OtherDiv 1 Field8143", other[1].Field8143, "Corporate bond"},
      {"OtherDiv 1 VALUE", Shown(other[1].VALUE), "200"},
      {"OtherDiv 1 TAXCREDIT", Shown(other[1].TAXCREDIT), "40"},
  });

  // The expected values are kept as display text, so amounts and dates are compared in the form
  // Shown gives them.
  struct DividendRow {
    const char* type;
    const char* value;
    const char* taxCredit;
    const char* date;
    const char* description;
  };
  // The position in this table is the row number, so the order matters. In the first two rows the
  // credit is a ninth of the value (900 and 100), in the other four a tenth (210 and 21), so no
  // single fraction yields all these credits.
  const DividendRow kDividends[] = {
      {"UKDIV", "900", "100", "30/09/1999", "Acme plc"},
      {"UNITTRST", "450", "50", "15/03/2000", "Index Tracker"},
      {"STOCKDIV", "210", "21", "11/11/1999", "Scrip plc"},
      {"FRINCDIV", "330", "33", "12/12/1999", "Overseas plc"},
      {"UNTRSTFR", "440", "44", "13/01/2000", "World Trust"},
      {"NONQUALD", "550", "55", "14/02/2000", "Bonus Issue plc"},
  };
  // ASSERT, because the loop below relies on six filled rows to match the six expected ones. A
  // wrong count ends the test here, and the income checks further down do not run.
  ASSERT_EQ(d.DividendRowCount, 6);
  for (int row = 0; row < 6; ++row) {
    const CBrelDividendSet& dividend = d.DividendRows[row];
    const DividendRow& expected = kDividends[row];
    EXPECT_EQ(dividend.TypeCode, expected.type) << row;
    EXPECT_EQ(Shown(dividend.VALUE), expected.value) << row;
    EXPECT_EQ(Shown(dividend.TAXCREDIT), expected.taxCredit) << row;
    EXPECT_EQ(Shown(dividend.DATE), expected.date) << row;
    // The description sits in Field8208 for dividends, but in Field8143 for the other dividends
    // above.
    EXPECT_EQ(dividend.Field8208, expected.description) << row;
  }

  const CBrelIncomeSet* income = d.IncomeRows;
  // In rows 2 and 3 the years held agree with the start date, counted to April 2000: 4 years from
  // 06/04/1996 and 3 from 06/04/1997. Row 4 departs from this, with 1 year beside a start in 1995.
  // Only row 3 is flagged for notional tax, and its 440 is 22 percent of 2000. The note in row 4
  // is one text; the two literals join with the blank at the end of the first.
  ExpectAll({
      {"IncomeRowCount", Shown(d.IncomeRowCount), "5"},
      {"Income 0 TYPE", income[0].TYPE, "FSAVCSP"},
      {"Income 0 AMOUNT", Shown(income[0].AMOUNT), "25"},
      {"Income 0 SOURCESTART", Shown(income[0].SOURCESTART), "01/05/1999"},
      {"Income 0 DESCRIPTN", income[0].DESCRIPTN, "Further savings"},
      {"Income 1 TYPE", income[1].TYPE, "OTHEARND"},
      {"Income 1 TAXTAKENUK", Shown(income[1].TAXTAKENUK), "22"},
      {"Income 1 AMOUNT", Shown(income[1].AMOUNT), "110"},
      {"Income 1 SOURCESTART", Shown(income[1].SOURCESTART), "01/06/1999"},
      {"Income 1 DESCRIPTN", income[1].DESCRIPTN, "Casual work"},
      {"Income 2 TYPE", income[2].TYPE, "LFEASSGN"},
      {"Income 2 DESCRIPTN", income[2].DESCRIPTN, "Policy A"},
      {"Income 2 SOURCESTART", Shown(income[2].SOURCESTART), "06/04/1996"},
      {"Income 2 AMOUNT", Shown(income[2].AMOUNT), "5000"},
      {"Income 2 YRSHELD", Shown(income[2].YRSHELD), "4"},
      {"Income 2 bPaidWithNotionalTax", Shown(income[2].bPaidWithNotionalTax), "0"},
      {"Income 3 TYPE", income[3].TYPE, "LFEASSGN"},
      {"Income 3 bPaidWithNotionalTax", Shown(income[3].bPaidWithNotionalTax), "1"},
      {"Income 3 SOURCESTART", Shown(income[3].SOURCESTART), "06/04/1997"},
      {"Income 3 DESCRIPTN", income[3].DESCRIPTN, "Policy B"},
      {"Income 3 AMOUNT", Shown(income[3].AMOUNT), "2000"},
      {"Income 3 cNotionalTax", Shown(income[3].cNotionalTax), "440"},
      {"Income 3 YRSHELD", Shown(income[3].YRSHELD), "3"},
      // Deficiency relief: a negative gain held one year, with its note.
      {"Income 4 TYPE", income[4].TYPE, "LFEASSGN"},
      {"Income 4 YRSHELD", Shown(income[4].YRSHELD), "1"},
      {"Income 4 TaxReturnNotes", income[4].TaxReturnNotes,
       "Deficiency relief imported from Fendrake Home or XML file. Not currently supported by "
       "Corvantis Pro, but should be shown in box 12.9 on page 4 of Tax Return."},
      {"Income 4 DESCRIPTN", income[4].DESCRIPTN, "Policy C"},
      {"Income 4 SOURCESTART", Shown(income[4].SOURCESTART), "06/04/1995"},
      {"Income 4 AMOUNT", Shown(income[4].AMOUNT), "-300"},
  });
}

// One UK source with gross and net amounts, its three fields mapped as the walk would.
TEST(SavingsIncomeRules, ATaxedSourceStaysInterestWhileTheOtherDividendsAreFull) {
  MappedNode node(8120);
  auto& data = node.data;
  // Setting the count is enough to make the table full; the rows themselves stay unfilled. It has
  // to come before the fields are mapped.
  data->OtherDivRowCount = kReturnRows;
  // Each call passes the value twice, once typed and once as text, and the two must agree. The net
  // of 160 against a gross of 200 is what makes this a taxed source.
  node.Map(5054, VariantHolder(160.0), "160.000000");
  node.Map(8984, VariantHolder(200.0), "200.000000");
  node.Map(8136, VariantHolder(std::string_view("Bond")), "Bond");
  // Unchanged means that no row was added past the end of the table.
  EXPECT_EQ(data->OtherDivRowCount, kReturnRows);
  // Row 0 is read next, so the test stops here if the source did not end up as exactly one
  // interest row.
  ASSERT_EQ(data->InterestRowCount, 1);
  EXPECT_EQ(data->InterestRows[0].TYPE, "GRSUKSRC");
  EXPECT_EQ(data->InterestRows[0].DESCRIPTN, "Bond");
  EXPECT_EQ(Shown(data->InterestRows[0].GROSSINT), "200");
}

}  // namespace

}  // namespace consumer
