// The trusts and capital gains rules: a return (fixtures/consumer/
// trusts_and_capital_gains.txt) read through the registered storage engine, its rows
// and log checked against values worked out by hand, and the "SA107" and "SA108"
// boxes and counts the filing component then reads from them.

#include "app/answers/box_answers.h"
#include "app/answers/instance_counts.h"
#include "app/tests/member_checks.h"
#include "app/tests/walked_return.h"

namespace consumer {

namespace {

// Each test gets a walk of its own: the base class's SetUp opens the fixture, maps every field
// into `data` and gathers the warnings in `log`, so the tests share no results and can run in any
// order. The first test checks the warnings, the next two check the mapped rows and form fields,
// and the last asks the answers code for boxes and counts out of the same data. When only the last
// one fails, the mapping still gave the checked values and the fault lies on the answers side.
class TrustsAndCapitalGainsRulesTest : public MappedReturnTest {
 protected:
  // The constructor only hands over the path, which comes from a macro set outside this source.
  // The file is opened later, in SetUp, where a failed step is a fatal failure, so the test body
  // does not run on half-filled data.
  TrustsAndCapitalGainsRulesTest() : MappedReturnTest(CONSUMER_TRUSTS_AND_CAPITAL_GAINS) {}
};

// Box 8.7 is only warned about; box 8.9 is warned about and kept.
constexpr char kFixtureLog[] =
    "Trusts, page T1, Box 7.25\n"
    "    'Total foreign tax for which tax credit relief not claimed' is not supported by "
    "Corvantis Pro,\n"
    "    and has not been imported.\n"
    "Capital Gains, page CG8, Box 8.7\n"
    "    The contents of this box (1234.50 in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n"
    "Capital Gains, page CG8, Box 8.9\n"
    "    The contents of this box (99.00 in Fendrake) has not been imported,\n"
    "    because Corvantis Pro handles Capital Gains differently.\n";

// The whole log is compared as one text, so the test also fails when warnings change order or when
// the walk adds one that is not listed.
TEST_F(TrustsAndCapitalGainsRulesTest, WritesTheLogOfTheReturn) {
  EXPECT_EQ(log.str(), kFixtureLog);
}

// Trusts and estates share one table in walk order, and TYPE tells them apart. It does not follow
// from the description: row 9 is named a trust but is expected as ESTATES. Each rate has its own
// pair of income and tax columns, with the NR pairs kept separate, so row 0 fills BasicRateIncome
// with 800 while row 1 fills NRBasicRateIncome with 400. Boxes 7.1 and 7.2 of the form hold the
// same 800 and 200 as row 0.
TEST_F(TrustsAndCapitalGainsRulesTest, GivesEachTrustAndEstateItsIncomeRow) {
  const CBrelIncomeSet* i = data->IncomeRows;
  const CBrelTaxFormSet& form = data->TaxFormRow;
  // The list is built in full before ExpectAll compares anything, so the rows are read even when
  // IncomeRowCount is wrong. An expected "" stands for a field that the walk left without a value.
  ExpectAll({
      {"IncomeRowCount", Shown(data->IncomeRowCount), "10"},
      {"0 TYPE", i[0].TYPE, "UKTRUSTS"},
      {"0 DESCRIPTN", i[0].DESCRIPTN, "Smith Family Trust"},
      {"0 SOURCESTART", Shown(i[0].SOURCESTART), "01/05/2003"},
      {"0 BasicRateIncome", Shown(i[0].BasicRateIncome), "800"},
      {"0 BasicRateUKTax", Shown(i[0].BasicRateUKTax), "200"},
      {"0 AMOUNT (5752 stores nothing)", Shown(i[0].AMOUNT), ""},
      {"1 TYPE", i[1].TYPE, "UKTRUSTS"},
      {"1 DESCRIPTN", i[1].DESCRIPTN, "Jones Settlement"},
      {"1 NRBasicRateIncome", Shown(i[1].NRBasicRateIncome), "400"},
      {"1 NRBasicRateUKTax", Shown(i[1].NRBasicRateUKTax), "100"},
      {"2 TYPE", i[2].TYPE, "ESTATES"},
      {"2 SOURCESTART", Shown(i[2].SOURCESTART), "15/07/2002"},
      {"2 NRLowerRateIncome", Shown(i[2].NRLowerRateIncome), "300"},
      {"2 NRLowerRateUKTax", Shown(i[2].NRLowerRateUKTax), "30"},
      {"3 TYPE", i[3].TYPE, "ESTATES"},
      {"3 DESCRIPTN", i[3].DESCRIPTN, "Estate of A Brown"},
      {"3 NRLowerRateDividendIncome", Shown(i[3].NRLowerRateDividendIncome), "150"},
      {"3 NRLowerRateDividendUKTax", Shown(i[3].NRLowerRateDividendUKTax), "15"},
      {"4 TYPE", i[4].TYPE, "ESTATES"},
      {"4 BasicRateIncome", Shown(i[4].BasicRateIncome), "900"},
      {"4 BasicRateUKTax", Shown(i[4].BasicRateUKTax), "180"},
      {"5 TYPE", i[5].TYPE, "ESTATES"},
      {"5 LowerRateIncome", Shown(i[5].LowerRateIncome), "500"},
      {"5 LowerRateUKTax", Shown(i[5].LowerRateUKTax), "50"},
      {"5 SOURCESTART", Shown(i[5].SOURCESTART), "02/01/2001"},
      {"6 TYPE", i[6].TYPE, "UKTRUSTS"},
      {"6 LowerRateIncome", Shown(i[6].LowerRateIncome), ""},
      {"7 TYPE", i[7].TYPE, "UKTRUSTS"},
      {"7 DESCRIPTN", i[7].DESCRIPTN, "Grey Trust"},
      {"7 NRLowerRateIncome", Shown(i[7].NRLowerRateIncome), "220"},
      {"7 NRLowerRateUKTax", Shown(i[7].NRLowerRateUKTax), "22"},
      {"8 TYPE", i[8].TYPE, "ESTATES"},
      {"8 NRBasicRateIncome", Shown(i[8].NRBasicRateIncome), "610"},
      {"8 NRBasicRateUKTax", Shown(i[8].NRBasicRateUKTax), "122"},
      {"9 TYPE", i[9].TYPE, "ESTATES"},
      {"9 DESCRIPTN", i[9].DESCRIPTN, "Black Discretionary Trust"},
      {"9 RateApplicableToTrustIncome", Shown(i[9].RateApplicableToTrustIncome), "1200"},
      {"9 RateApplicableToTrustTax", Shown(i[9].RateApplicableToTrustTax), "480"},
      {"SA107Box7_1", Shown(form.SA107Box7_1), "800"},
      {"SA107Box7_2", Shown(form.SA107Box7_2), "200"},
      {"SA107Box7_7 (not present)", Shown(form.SA107Box7_7), ""},
      {"SA107Box7_12", Shown(form.SA107Box7_12), "22.5"},
      {"SA107Box7_12A", Shown(form.SA107Box7_12A), "1"},
      {"SA107Box7_31 (warned and kept)", Shown(form.SA107Box7_31), "12.34"},
  });
}

// Four assets of section 1 and one of section 3 in walk order; then the page's boxes
// 8.4B and 8.4A, each in a row of its own.
TEST_F(TrustsAndCapitalGainsRulesTest, GivesEachDisposalItsRowAndSection) {
  // The counts do not add up to the rows: 4 in section 1 and 1 in section 3 make 5, and the rows
  // of boxes 8.4B and 8.4A bring CgtRowCount to 7. Those two are counted in neither section.
  const CBrelCGTSet* c = data->CgtRows;
  // Boxes 8.4A and 8.4B are held twice, in the form and as the OFFSYSGAIN of a row: 250 is in
  // SA108Box8_4A and row 6, 125 in SA108Box8_4B and row 5.
  const CBrelTaxFormSet& form = data->TaxFormRow;
  // nTaperingYears is derived from the percentage in Box1_11: 100 gives 0, 92.5 gives 1 and 75
  // gives 2. Row 3 reads 75 and then 95; the percentage ends as 95, but the years stay at the 2
  // that 75 gave. A loss is stored with its sign, so row 4 holds -1200 in both TOTALGAIN and
  // OFFSYSGAIN.
  ExpectAll({
      {"CgtRowCount", Shown(data->CgtRowCount), "7"},
      {"CgtSection1Count", Shown(data->CgtSection1Count), "4"},
      {"CgtSection3Count", Shown(data->CgtSection3Count), "1"},
      {"0 TYPE", c[0].TYPE, "CH_ASSET"},
      {"0 DESCRIPTN", c[0].DESCRIPTN, "1000 Acme plc"},
      {"0 UnquotedShares", Shown(c[0].UnquotedShares), "0"},
      {"0 DISPDATE", Shown(c[0].DISPDATE), "01/09/2003"},
      {"0 DISPPRICE", Shown(c[0].DISPPRICE), "15000"},
      {"0 Box1_11", Shown(c[0].Box1_11), "92.500000"},
      {"0 nTaperingYears (92.5)", Shown(c[0].nTaperingYears), "1"},
      {"0 TaxReturnNotes", c[0].TaxReturnNotes, "Bed and breakfast"},
      {"0 TOTALGAIN", Shown(c[0].TOTALGAIN), "5000"},
      {"0 Box1_12", Shown(c[0].Box1_12), "100"},
      {"0 Box1_13", Shown(c[0].Box1_13), "200"},
      {"0 Box1_16", Shown(c[0].Box1_16), "50"},
      {"0 bBusinessAsset", Shown(c[0].bBusinessAsset), "1"},
      {"0 nCategory", Shown(c[0].nCategory), "1"},
      {"0 dtDateOfAcquisition", Shown(c[0].dtDateOfAcquisition), "10/01/1995"},
      {"0 Section3Mark", Shown(c[0].Section3Mark), "0"},
      {"1 DESCRIPTN", c[1].DESCRIPTN, "Unlisted Co Ltd"},
      {"1 UnquotedShares", Shown(c[1].UnquotedShares), "1"},
      {"1 Estimate", Shown(c[1].Estimate), "1"},
      {"1 Box1_11 (from a text)", Shown(c[1].Box1_11), "100.000000"},
      {"1 nTaperingYears (100)", Shown(c[1].nTaperingYears), "0"},
      {"1 nCategory", Shown(c[1].nCategory), "2"},
      {"1 bFormCG34", Shown(c[1].bFormCG34), "1"},
      {"1 TransactionInfo", c[1].TransactionInfo, "Sold to my brother"},
      {"1 bConnected", Shown(c[1].bConnected), "1"},
      {"1 ConnectedDetails", c[1].ConnectedDetails, "Brother"},
      {"1 EstimateDetails", c[1].EstimateDetails, "Valued by an agent"},
      {"2 DESCRIPTN", c[2].DESCRIPTN, "Field at Hill Farm"},
      {"2 bHeldAt31March82", Shown(c[2].bHeldAt31March82), "1"},
      {"2 nTaperingYears (75)", Shown(c[2].nTaperingYears), "2"},
      {"2 TOTALGAIN", Shown(c[2].TOTALGAIN), "20000"},
      {"2 Box8_L1", c[2].Box8_L1, "Agricultural land"},
      {"3 DESCRIPTN", c[3].DESCRIPTN, "Painting"},
      {"3 Box1_11", Shown(c[3].Box1_11), "95.000000"},
      {"3 nTaperingYears (75, then 95)", Shown(c[3].nTaperingYears), "2"},
      {"3 nCategory", Shown(c[3].nCategory), "4"},
      {"3 bConnected", Shown(c[3].bConnected), "0"},
      {"4 TYPE", c[4].TYPE, "CH_ASSET"},
      {"4 DESCRIPTN", c[4].DESCRIPTN, "Shares in Bust plc"},
      {"4 Section3Mark", Shown(c[4].Section3Mark), "1"},
      {"4 DISPPRICE", Shown(c[4].DISPPRICE), "300"},
      {"4 TOTALGAIN", Shown(c[4].TOTALGAIN), "-1200"},
      {"4 OFFSYSGAIN", Shown(c[4].OFFSYSGAIN), "-1200"},
      {"4 DISPDATE", Shown(c[4].DISPDATE), "11/11/2003"},
      {"4 dtDateOfAcquisition", Shown(c[4].dtDateOfAcquisition), "02/02/2000"},
      {"4 TaxReturnNotes", c[4].TaxReturnNotes, "Company wound up"},
      {"4 nCategory", Shown(c[4].nCategory), "2"},
      {"4 ConnectedDetails", c[4].ConnectedDetails, "None"},
      {"5 TYPE", c[5].TYPE, "CH_ASSET"},
      {"5 OFFSYSGAIN (box 8.4B)", Shown(c[5].OFFSYSGAIN), "125"},
      {"5 nCategory", Shown(c[5].nCategory), "6"},
      {"6 TYPE", c[6].TYPE, "CH_ASSET"},
      {"6 OFFSYSGAIN (box 8.4A)", Shown(c[6].OFFSYSGAIN), "250"},
      {"6 nCategory", Shown(c[6].nCategory), "5"},
      {"SA108PageFlag", Shown(form.SA108PageFlag), "1"},
      {"SA108Box8_4A", Shown(form.SA108Box8_4A), "250"},
      {"SA108Box8_4B", Shown(form.SA108Box8_4B), "125"},
      {"SA108Box8_9", Shown(form.SA108Box8_9), "99"},
      {"SA108Box8_B", Shown(form.SA108Box8_B), "1"},
      {"SA108Box8_G (value 2)", Shown(form.SA108Box8_G), "0"},
      {"CGTLossBFWD", Shown(form.CGTLossBFWD), "640"},
  });
}

// Asks for the values as the filing component would, by key and instance, so it covers the step
// from stored fields to answer text: a flag becomes "Y" or "N", 95.000000 becomes "95", and the
// loss of -1200 in section 3 is answered as "1200".
TEST_F(TrustsAndCapitalGainsRulesTest, FilesTheMappedReturn) {
  struct Case {
    // Counted from 0 within the group that the key names, not over all rows. Instance 0 of "3/1"
    // is row 4 of the table, and instance 0 of "8.U1" gives the text of row 1. An instance past
    // the end of its group answers "".
    int instance;
    // The page and the box, parted by a bar. A column of a disposal is written as section and
    // column, so "1/7" is column 7 of section 1.
    const char* key;
    const char* answer;
  };
  // Column 2 of both sections follows the nCategory checked in the test above: 1 answers "Q" for
  // row 0, 2 answers "U" for row 1 and for row 4 in section 3, and 4 answers "O" for row 3.
  const Case kCases[] = {
      {0, "SA107|7.1", "800"},
      {0, "SA107|7.12A", "Y"},
      {0, "SA107|7.31", "12.34"},
      {0, "SA107|7.32", "Trust for J Smith"},
      {0, "SA108|1/1", "1000 Acme plc"},
      {3, "SA108|1/1", "Painting"},
      {4, "SA108|1/1", ""},  // the rows of boxes 8.4A and 8.4B are in no section
      {0, "SA108|1/2", "Q"},
      {1, "SA108|1/2", "U"},
      {2, "SA108|1/2", "L"},
      {3, "SA108|1/2", "O"},
      {1, "SA108|1/3", "Y"},
      {2, "SA108|1/4", "Y"},
      {0, "SA108|1/5", "10/01/1995"},
      {0, "SA108|1/6", "01/09/2003"},
      {0, "SA108|1/7", "15000"},
      {0, "SA108|1/9", "5000"},
      {0, "SA108|1/10", "Bus"},
      {1, "SA108|1/10", ""},
      {1, "SA108|1/11", "100"},
      {3, "SA108|1/11", "95"},
      {0, "SA108|1/13", "200"},
      {0, "SA108|1/14", ""},
      {0, "SA108|3/1", "Shares in Bust plc"},
      {0, "SA108|3/2", "U"},
      {0, "SA108|3/9", "1200"},
      {1, "SA108|3/1", ""},
      {0, "SA108|8.1", "5000"},
      {0, "SA108|8.4A", "250"},
      {0, "SA108|8.4B", "125"},
      {0, "SA108|8.4C", "70"},
      {0, "SA108|8.7", "70"},
      {0, "SA108|8.9", "99"},
      {0, "SA108|8.U", "410"},
      {0, "SA108|8.22", "See notes"},
      {0, "SA108|8.B", "Y"},
      {0, "SA108|8.G", "N"},
      {0, "SA108|8.UA", "Y"},
      {1, "SA108|8.UA", "N"},
      {0, "SA108|8.U1", "Sold to my brother"},
      {1, "SA108|8.U2", "None"},
      {0, "SA108|8.L1", "Agricultural land"},
      {0, "SA108|8.M1", "Sold at auction"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every wrong box, each with
  // its key and instance.
  for (const Case& c : kCases) {
    EXPECT_EQ(answers::AnswerBoxValue(*data, c.instance, c.key), c.answer)
        << c.key << " #" << c.instance;
  }
  // Count keys use dots instead of the bar. "SA108.1" and "SA108.3" must agree with the section
  // counts of the data, 4 and 1, and "SA108.8.UA" with the two instances of box 8.UA asked for
  // above.
  const struct {
    const char* key;
    int count;
  } kCounts[] = {
      {"SA108", 1},      {"SA108.F1", 0},   {"SA108.1", 4},    {"SA108.3", 1},
      {"SA108.8.UA", 2}, {"SA108.8.LA", 1}, {"SA108.8.MA", 1},
  };
  for (const auto& c : kCounts) EXPECT_EQ(answers::AnswerInstanceCount(*data, c.key), c.count) << c.key;
}

}  // namespace

}  // namespace consumer
