// The land and property and foreign rules: a return (fixtures/consumer/
// property_and_foreign.txt) read through the registered storage engine, its rows and
// log checked against values worked out by hand, and the boxes the filing component
// then reads from them.

#include "app/answers/box_answers.h"
#include "app/answers/instance_counts.h"
#include "app/consumer/property_and_foreign_rules.h"
#include "app/tests/member_checks.h"
#include "app/tests/walked_return.h"

namespace consumer {

namespace {

// The base class supplies `data`, with the mapped rows, and `log`, with the messages; the
// constructor only tells it which return to use. GoogleTest makes a new fixture object for each
// test, so the tests can be read and run one by one.
class PropertyAndForeignRulesTest : public MappedReturnTest {
 protected:
  PropertyAndForeignRulesTest() : MappedReturnTest(CONSUMER_PROPERTY_AND_FOREIGN) {}
};

// In the order of the walk: land and property, then the foreign page's groups; the
// overseas-entity warning once for its two nodes.
constexpr char kFixtureLog[] =
    "Land and Property, page L2, Box 5.35\n"
    "    'Rent a room exempt amount' cannot be imported accurately into Corvantis Pro.\n"
    "    Please check this area.\n"
    "Land and Property, page L2, Box 5.45\n"
    "    'Loss to carry forward' is calculated by Corvantis Pro, and may\n"
    "    therefore show a different value to Fendrake. Please check this field.\n"
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (Country) = Spain. Not handled by Corvantis Pro.\n"
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (Amount before tax) = 200.00. Not handled by Corvantis Pro.\n"
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (Country) = Italy. Not handled by Corvantis Pro.\n"
    "Foreign, page F2 Dividends, interest and other savings income taxable on the remittance "
    "basis.\n"
    "    Value in Fendrake (UK tax) = 30.00. Not handled by Corvantis Pro.\n"
    "Foreign, page F2, 'Income received by an overseas trust, company, and other entity'\n"
    "    This data has been stored in Corvantis Pro, but owing to a problem in Corvantis Pro\n"
    "    it is not shown on page F2 as it should be, but is added to the totals\n"
    "    in boxes 13.1 to 13.3 on page 4 of the Tax Return...\n"
    "Foreign, page F3 Tax credit relief for foreign tax paid on employment, self-employment and "
    "other income.\n"
    "    Value in Fendrake (Country) = USA. Not handled by Corvantis Pro.\n"
    "Foreign, page F3 Tax credit relief for foreign tax paid on employment, self-employment and "
    "other income.\n"
    "    Value in Fendrake (Foreign tax) = 80.00. Not handled by Corvantis Pro.\n"
    "Foreign, page F3 Tax credit relief for foreign tax paid on employment, self-employment and "
    "other income.\n"
    "    Value in Fendrake (Amount chargeable) = 400.00. Not handled by Corvantis Pro.\n";

// Compares the whole text, so a message that is missing, repeated or out of order fails. Four of
// the F2 messages share their first line and differ only in the value they report. A value logged
// as not handled may still be stored: Spain and 200.00 are also expected in ForeignGridRows[0] by
// FillsTheForeignRowsAndBoxes, where the amount reads "200".
TEST_F(PropertyAndForeignRulesTest, WritesTheLogOfTheReturn) { EXPECT_EQ(log.str(), kFixtureLog); }

// UK rents open row 0 and holiday lettings row 1; fields given in turn each go back to
// their own row. The two properties abroad and the property grid line get rows of their
// own after them.
TEST_F(PropertyAndForeignRulesTest, GivesEachPropertyItsOwnCountedRow) {
  // The expected order is UKRENT, FURHLET, PROPABRD, GRID2G, PROPABRD, so the grid line stands
  // between the two properties abroad. A rule that opens a row earlier or later moves the indexes
  // of the rows behind it.
  const CBrelPropUKSet* p = data->PropUKRows;
  // Several figures are held twice, in the property's row and on the page: the 12000 of row 0 is
  // also SA105Amounts[20], and the 8000 of row 1 is SA105Amounts[1]. The lease premium differs
  // between the two. The page has the 1000 as entered, while the row has 1000 * 100 / 98 =
  // 1020.40816..., which reads 1020.4081 because it is cut, not rounded, to four decimals.
  const CBrelTaxFormSet& form = data->TaxFormRow;
  // Values are compared as text, where an unfilled amount shows as "" and a flag answered no as
  // "0". The empty CapitalAllow of row 0 and LeasePremium of row 1 show that those fields reached
  // the other letting alone. Both postcodes are eight characters long, and the space that ends the
  // first one counts.
  ExpectAll({
      {"PropUKRowCount", Shown(data->PropUKRowCount), "5"},
      {"0 TYPE", p[0].TYPE, "UKRENT"},
      {"0 GROSS", Shown(p[0].GROSS), "12000"},
      {"0 RentsRatesIns", Shown(p[0].RentsRatesIns), "1500"},
      {"0 LeasePremium (100/98 of 1000)", Shown(p[0].LeasePremium), "1020.4081"},
      {"0 NumberOfYears", Shown(p[0].NumberOfYears), "1"},
      {"0 WearAndTear", Shown(p[0].WearAndTear), "450"},
      {"0 LetJointly", Shown(p[0].LetJointly), "1"},
      {"0 ReversePremium", Shown(p[0].ReversePremium), "500"},
      {"0 CapitalAllow", Shown(p[0].CapitalAllow), ""},
      {"1 TYPE", p[1].TYPE, "FURHLET"},
      {"1 GROSS", Shown(p[1].GROSS), "8000"},
      {"1 RentsRatesIns", Shown(p[1].RentsRatesIns), "600"},
      {"1 CapitalAllow", Shown(p[1].CapitalAllow), "250.5"},
      {"1 LeasePremium", Shown(p[1].LeasePremium), ""},
      {"2 TYPE", p[2].TYPE, "PROPABRD"},
      {"2 ADDRESS", p[2].ADDRESS, "Villa Rosa\r\nCalle Mayor 5"},
      {"2 POSTCODE", p[2].POSTCODE, "E-29600 "},
      {"2 Country", p[2].Country, "Spain"},
      {"2 GROSS", Shown(p[2].GROSS), "6000"},
      {"2 OtherExpenses", Shown(p[2].OtherExpenses), "400"},
      {"2 Field8829", Shown(p[2].Field8829), "350"},
      {"2 Box6_27", Shown(p[2].Box6_27), "-120"},
      {"2 Box6_28", Shown(p[2].Box6_28), "90"},
      {"2 Box6_11A", Shown(p[2].Box6_11A), "0"},
      {"2 Box6_11B", Shown(p[2].Box6_11B), "1"},
      {"3 TYPE", p[3].TYPE, "GRID2G"},
      {"3 Country", p[3].Country, "Italy"},
      {"3 GROSS", Shown(p[3].GROSS), "2500"},
      {"3 Box6_2Db_2", Shown(p[3].Box6_2Db_2), "750"},
      {"3 Box6_2Db_7", Shown(p[3].Box6_2Db_7), "1"},
      {"4 TYPE", p[4].TYPE, "PROPABRD"},
      {"4 ADDRESS", p[4].ADDRESS, "Rue de la Paix 1"},
      {"4 POSTCODE", p[4].POSTCODE, "75002 Pa"},
      {"4 Country", p[4].Country, "France"},
      {"4 GROSS", Shown(p[4].GROSS), "4000"},
      {"4 UKForeignTaxDeducted", Shown(p[4].UKForeignTaxDeducted), "100"},
      {"4 Box6_11B", Shown(p[4].Box6_11B), "1"},
      {"SA105Box5_0", Shown(form.SA105Box5_0), "1"},
      {"SA105Box5_01", Shown(form.SA105Box5_01), "1"},
      {"SA105Box5_22A", Shown(form.SA105Box5_22A), "500"},
      {"SA105Box5_36A (no)", Shown(form.SA105Box5_36A), "0"},
      {"Flag5693", Shown(form.Flag5693), "1"},
      {"RentsLossBFWD", Shown(form.RentsLossBFWD), "120"},
      {"SA105 1", Shown(form.SA105Amounts[1]), "8000"},
      {"SA105 2", Shown(form.SA105Amounts[2]), "600"},
      {"SA105 8", Shown(form.SA105Amounts[8]), "77"},
      {"SA105 13", Shown(form.SA105Amounts[13]), "250.5"},
      {"SA105 20", Shown(form.SA105Amounts[20]), "12000"},
      {"SA105 22 (as entered)", Shown(form.SA105Amounts[22]), "1000"},
      {"SA105 24", Shown(form.SA105Amounts[24]), "1500"},
      {"SA105 35", Shown(form.SA105Amounts[35]), "4250"},
      {"SA105 37", Shown(form.SA105Amounts[37]), "450"},
      {"SA105 42", Shown(form.SA105Amounts[42]), "120"},
      {"SA105 45", Shown(form.SA105Amounts[45]), "300"},
  });
}

// The foreign page's values are spread over four tables and the tax form row, each table with its
// own count. Its properties go to a fifth table, PropUKRows, which the test above checks.
TEST_F(PropertyAndForeignRulesTest, FillsTheForeignRowsAndBoxes) {
  // One table serves three kinds of row, told apart by Type. The overseas-entity nodes give two
  // FRGNTRIN rows, although the log warns of them once. In row 0, Box6_1_6 is the gross amount
  // less the foreign tax: 1000 - 150 = 850.
  const CBrelForeignSet* f = data->ForeignRows;
  const CBrelForeignSet* g = data->ForeignGridRows;
  // The indexes are those of the table, not of the grids: the FORPENSS row at 1 is the first of
  // its kind, and so instance 0 when its boxes are asked for.
  const CBrelPensionSet* pension = data->PensionRows;
  // Bound to row 0 alone, which is enough while OtherDivRowCount is 1; a second dividend in the
  // return would need checks of its own.
  const CBrelOtherDivSet& dividend = data->OtherDivRows[0];
  // The field names hide what some of these hold. SA106Box6_2Da_1 is the foreign page flag, its
  // Part2 is a text and its Part3 the F5 flag. SA106Box6_28 is the F4 property flag, which decides
  // the boxes that later answer the 3000 and the -250.
  const CBrelTaxFormSet& form = data->TaxFormRow;
  ExpectAll({
      {"ForeignRowCount", Shown(data->ForeignRowCount), "4"},
      {"0 Type", f[0].Type, "FRGBAOI"},
      {"0 Country", f[0].Country, "France"},
      {"0 Description", f[0].Description, "Banque Populaire"},
      {"0 GrossAmount", Shown(f[0].GrossAmount), "1000"},
      {"0 FrgnTaxDeducted", Shown(f[0].FrgnTaxDeducted), "150"},
      {"0 Box6_1_6", Shown(f[0].Box6_1_6), "850"},
      {"0 Box6_1_2", Shown(f[0].Box6_1_2), "1"},
      {"0 TaxCredRelief", Shown(f[0].TaxCredRelief), "1"},
      {"1 Type", f[1].Type, "FRGNTRIN"},
      {"1 Description", f[1].Description, "Offshore fund"},
      {"1 Country", f[1].Country, "Jersey"},
      {"1 GrossAmount", Shown(f[1].GrossAmount), "400"},
      {"2 Type", f[2].Type, "FRGNTRIN"},
      {"2 Country", f[2].Country, "Guernsey"},
      {"2 GrossAmount", Shown(f[2].GrossAmount), "500"},
      {"3 Type", f[3].Type, "FRGNLAG"},
      {"3 NumberOfYears", Shown(f[3].NumberOfYears), "4"},
      {"3 GrossAmount", Shown(f[3].GrossAmount), "2500"},
      {"ForeignGridRowCount", Shown(data->ForeignGridRowCount), "5"},
      {"grid 0 Type", g[0].Type, "GRID2A"},
      {"grid 0 Country", g[0].Country, "Spain"},
      {"grid 0 GrossAmount", Shown(g[0].GrossAmount), "200"},
      {"grid 0 TaxCredRelief", Shown(g[0].TaxCredRelief), "1"},
      {"grid 1 Type", g[1].Type, "GRID2A"},
      {"grid 1 Country", g[1].Country, "Italy"},
      {"grid 1 TaxDedUk", Shown(g[1].TaxDedUk), "30"},
      {"grid 2 Type", g[2].Type, "GRID10"},
      {"grid 2 Box6_4_1", Shown(g[2].Box6_4_1), "1000"},
      {"grid 2 Box6_4_3", Shown(g[2].Box6_4_3), "200"},
      {"grid 2 FrgnTaxDeducted", Shown(g[2].FrgnTaxDeducted), "50"},
      {"grid 2 Box6_4_2", Shown(g[2].Box6_4_2), "3"},
      {"grid 2 Box6_4_2Part2", Shown(g[2].Box6_4_2Part2), "2"},
      {"grid 3 Type", g[3].Type, "GRID3"},
      {"grid 3 Country", g[3].Country, "USA"},
      {"grid 3 FrgnTaxDeducted", Shown(g[3].FrgnTaxDeducted), "80"},
      {"grid 3 Box6_1_6", Shown(g[3].Box6_1_6), "400"},
      {"grid 3 Box6_3_01", g[3].Box6_3_01, "Consultancy"},
      {"grid 4 Type", g[4].Type, "GRID2F"},
      {"grid 4 Country", g[4].Country, "Canada"},
      {"grid 4 GrossAmount", Shown(g[4].GrossAmount), "900"},
      {"grid 4 FrgnTaxDeducted", Shown(g[4].FrgnTaxDeducted), "135"},
      {"grid 4 Box6_1_6", Shown(g[4].Box6_1_6), "765"},
      {"PensionRowCount", Shown(data->PensionRowCount), "2"},
      {"pension 0 TYPE", pension[0].TYPE, "FORPENUN"},
      {"pension 0 Country", pension[0].Country, "Germany"},
      {"pension 0 ACTTOTAL", Shown(pension[0].ACTTOTAL), "3000"},
      {"pension 0 ForeignTaxDeducted", Shown(pension[0].ForeignTaxDeducted), "300"},
      {"pension 0 Box6_2B_7", Shown(pension[0].Box6_2B_7), "1"},
      {"pension 1 TYPE", pension[1].TYPE, "FORPENSS"},
      {"pension 1 Country", pension[1].Country, "Ireland"},
      {"pension 1 ACTTOTAL", Shown(pension[1].ACTTOTAL), "1800"},
      {"OtherDivRowCount", Shown(data->OtherDivRowCount), "1"},
      {"dividend TypeCode", dividend.TypeCode, "FRGNDIV"},
      {"dividend DATE", Shown(dividend.DATE), "01/04/2000"},
      {"dividend Box6_1A_1", dividend.Box6_1A_1, "Netherlands"},
      {"dividend VALUE", Shown(dividend.VALUE), "700"},
      {"dividend FTAXCREDIT", Shown(dividend.FTAXCREDIT), "105"},
      {"dividend Field8143", dividend.Field8143, "Dutch Shell"},
      {"dividend Box6_1A_2", Shown(dividend.Box6_1A_2), "1"},
      {"SA106Box6_2Da_1 (foreign page)", Shown(form.SA106Box6_2Da_1), "1"},
      {"SA106Box6_2Da_1Part3 (F5)", Shown(form.SA106Box6_2Da_1Part3), "1"},
      {"SA106Box6_28 (F4 property)", Shown(form.SA106Box6_28), "1"},
      {"SA106Box6_1", Shown(form.SA106Box6_1), "1000"},
      {"SA106Box6_6", Shown(form.SA106Box6_6), "4"},
      {"SA106Box6_8", Shown(form.SA106Box6_8), "2500"},
      {"SA106Box6_2Da_1Part2", form.SA106Box6_2Da_1Part2, "Pension from Spain"},
      // Field 8847 of the page is applied as property abroad and as the page's own.
      {"SA106Box6_2Da_2", Shown(form.SA106Box6_2Da_2), "1"},
      {"SA106Box6_29", Shown(form.SA106Box6_29), "3000"},
      {"SA106Box6_31", Shown(form.SA106Box6_31), "-250"},
  });
}

// What the filing component reads: each property-abroad block is one of the properties
// abroad, never a UK letting.
TEST_F(PropertyAndForeignRulesTest, FilesTheMappedReturn) {
  // Asks through the answer code and not the rows. When a case fails here while the row tests
  // pass, the answer rules are the place to look.
  struct Case {
    // Counted within the key's own kind: instance 1 of the property boxes is PropUKRows[4],
    // because the GRID2G line at index 3 is passed over.
    int instance;
    const char* key;
    const char* answer;
  };
  // The mapped return has F4 set, so the 90 in Box6_28 of row 2 is not answered, and the page's
  // 3000 and -250 come out in 6.34 and 6.38. Box 6.27 drops the minus sign of its -120, while 6.38
  // keeps its own. The first address ends in the space of its stored postcode.
  const Case kCases[] = {
      {0, "SA105|5.0", "Y"},
      {0, "SA105|5.1", "8000"},
      {0, "SA105|5.20", "12000"},
      {0, "SA106|6.101.1", "Villa Rosa\r\nCalle Mayor 5\r\nE-29600 "},
      {0, "SA106|6.11", "6000"},
      {0, "SA106|6.25", "350"},
      {0, "SA106|6.27", "120"},
      {1, "SA106|6.101.1", "Rue de la Paix 1\r\n75002 Pa"},
      {1, "SA106|6.11", "4000"},
      {0, "SA106|6.28", ""},  // the F4 property flag is set
      {0, "SA106|6.34", "3000"},
      {0, "SA106|6.38", "-250"},
      {0, "SA106|6.2Db.1", "Italy"},
      {0, "SA106|6.2Db.3", "2500"},
      {1, "SA106|6.2A.1", "Italy"},
      {1, "SA106|6.2E.1", "Guernsey"},
      {0, "SA106|6.4.2", "3"},
  };
  // Goes on after a mismatch, so one run shows every wrong answer of the table.
  for (const Case& c : kCases) {
    EXPECT_EQ(answers::AnswerBoxValue(*data, c.instance, c.key), c.answer)
        << c.key << " #" << c.instance;
  }
  // Count keys have a dot after the page, where box keys have a bar. The 2 stands for the PROPABRD
  // rows, without the lettings or the grid line, and so agrees with instances 0 and 1 asked for
  // above.
  EXPECT_EQ(answers::AnswerInstanceCount(*data, "SA106.F4"), 2);
  // The FRGNTRIN rows for Jersey and Guernsey, two of the four rows in ForeignRows.
  EXPECT_EQ(answers::AnswerInstanceCount(*data, "SA106.6.2E"), 2);
}

// The page's FRGNLAG row and its property abroad are rows of two tables: each keeps a
// row of its own, and a property abroad in a return without property rows is counted.
TEST(PropertyAndForeignRules, TheForeignPageKeepsARowInEachOfItsTables) {
  // Fields are mapped straight onto one node, without the fixture's return. No UK letting comes
  // first here, so the foreign page itself has to open the property row.
  MappedNode node(8673);  // the foreign node
  // The four calls alternate between the tables: 5715 and 5713 fill the row in ForeignRows, 8803
  // and 8836 the one in PropUKRows. The third call has to find the first call's row again,
  // although a row of the other table was opened in between.
  node.Map(5715, VariantHolder(2500.0));
  node.Map(8803, VariantHolder(4000.0));
  // Given as a whole number, unlike the amounts, which are doubles; it must land in NumberOfYears
  // beside the 2500.
  node.Map(5713, VariantHolder(LONG{4}));
  node.Map(8836, VariantHolder(100.0));

  const ReturnData& d = *node.data;
  // Two fields, one row. A count of 2 would mean that 5713 had opened a new row instead of going
  // back to the one that 5715 opened.
  EXPECT_EQ(d.ForeignRowCount, 1);
  EXPECT_EQ(d.ForeignRows[0].Type, "FRGNLAG");
  EXPECT_EQ(Shown(d.ForeignRows[0].GrossAmount), "2500");
  EXPECT_EQ(d.ForeignRows[0].NumberOfYears, 4);
  // Checks the count as well as the contents, since a row that is filled but not counted would lie
  // beyond the rows in use.
  EXPECT_EQ(d.PropUKRowCount, 1);
  EXPECT_EQ(d.PropUKRows[0].TYPE, "PROPABRD");
  EXPECT_EQ(Shown(d.PropUKRows[0].GROSS), "4000");
  // Field 8836 came last, after the return to ForeignRows, so its 100 shows that the page still
  // knew its property row.
  EXPECT_EQ(Shown(d.PropUKRows[0].UKForeignTaxDeducted), "100");
}

}  // namespace

}  // namespace consumer
