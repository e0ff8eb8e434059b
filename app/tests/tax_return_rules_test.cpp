// The Tax Return's rules: a realistic return (fixtures/consumer/tax_return.txt) read
// through the registered storage engine, with the Return data checked against values
// worked out by hand, and the rules that are code on their own.

#include "app/consumer/tax_return_rules.h"
#include "app/tests/member_checks.h"
#include "app/tests/walked_return.h"

#include <memory>
#include <sstream>
#include <string>

namespace consumer {

namespace {

// Runs the Tax Return's rules in two ways. Three tests write or name a whole file and pass it to
// WalkFile, which maps it into the fixture's data and hands back the log; they check row counts,
// rows and warnings. The other three skip the file and feed chosen fields to a MappedNode, one new
// node per case, to try out rules that depend on a value or on what came before. Within a test the
// fixture's data outlives a walk and WalkFile does not clear it, so a test that walks twice has to
// call ClearReturnData in between.
class TaxReturnRulesTest : public WalkedReturnTest {
 protected:
  // The log of walking `path` into the Return data with the program's rules.
  std::string WalkFile(const std::string& path) {
    std::ostringstream log;
    // A new mapping and a new log are made for each walk, so of the objects seen here only the
    // Return data carries anything over to the next one.
    FieldMapping mapping(*data, log);
    Walk(path, mapping);
    return log.str();
  }

  // GoogleTest builds a new fixture object for each test, so each test starts with its own empty
  // Return data.
  std::unique_ptr<ReturnData> data = std::make_unique<ReturnData>();
};

constexpr char kFixtureLog[] =
    "Tax Return, page 1, Tax Office Address\n"
    "    The Tax Office is handled in Corvantis Pro using the Tax Office code.\n"
    "    This will need to be selected within Corvantys Pro.\n"
    "Tax Return, page 4, Boxes 13.4 to 13.6\n"
    "    The contents of these boxes have not been imported,\n"
    "    because Corvantis Pro does not support these Losses.\n"
    "Tax Return, page 5, Boxes 14.7 to 14.9\n"
    "    The contents of these boxes have not been imported.\n"
    "Tax Return, page 5, Boxes 14.2 to 14.4\n"
    "    The contents of these boxes have not been imported.\n"
    "Tax Return, page 5, Box 14.2 value in Fendrake = 200.00\n";

TEST_F(TaxReturnRulesTest, MapsARealisticReturn) {
  // The call inside the comparison is what fills the data, so it has to come before the member
  // checks.
  EXPECT_EQ(WalkFile(CONSUMER_TAX_RETURN), kFixtureLog);

  const ReturnData& d = *data;
  const CBrelClientSet& client = d.ClientRow;
  const CBrelClientSet& spouse = d.SpouseClientRow;
  const CBrelTaxFormSet& form = d.TaxFormRow;
  const CBrelResidenceSet& residence = d.ResidenceRow;
  // Many entries are written twice, as a row and as the amount of a numbered box, and both are
  // checked: the state pension of 4108.2 is in pension row 2 and in Q11Amounts[1], and the plans
  // of 1000 and 500 are also Q14Amounts[6] and [1]. The trade union premium is the odd one, with
  // 50 in Q15Amounts[10] but twice that, 100, in its row. CurrentPlanRow is an index, so it is 1
  // when there are two plans. As elsewhere, empty means no entry, while a "no" is shown as 0.
  ExpectAll({
      {"HasData", Shown(d.HasData), "1"},
      {"Client TITLE", client.TITLE, "Mr"},
      {"Client FIRSTNAMES", client.FIRSTNAMES, "John Andrew"},
      {"Client SURNAME", client.SURNAME, "Smith"},
      {"Client SEX", client.SEX, "M"},
      {"Client ADDRESS", client.ADDRESS, "12 Acacia Avenue\nLeeds"},
      {"Client POSTCODE", client.POSTCODE, "LS1 4AB"},
      {"Client TAXREF", client.TAXREF, "1234567890"},
      {"Client NI", client.NI, "AB123456C"},
      {"Client DOB", Shown(client.DOB), "14/03/1936"},
      {"Client Contact1", client.Contact1, "0113 496 0000"},
      {"Client Blindness (no entry)", Shown(client.Blindness), ""},
      {"SA100BoxF250", form.SA100BoxF250, "HM Inspector of Taxes\nLeeds 1 District"},
      {"Field9069Flag", form.Field9069Flag, "1"},
      {"Field9069Office", form.Field9069Office, "123"},
      {"Field9069Reference", form.Field9069Reference, "AB45678"},
      {"SA100Box1 (no)", Shown(form.SA100Box1), "0"},
      {"SA100Box5 (yes)", Shown(form.SA100Box5), "1"},
      {"SA100Box8_0", Shown(form.SA100Box8_0), "1"},
      // State benefits and other pensions: the pension nodes come first.
      {"PensionRowCount", Shown(d.PensionRowCount), "4"},
      {"Pension 0 TYPE", d.PensionRows[0].TYPE, "OTHRPEN"},
      {"Pension 0 NARRATIVE", d.PensionRows[0].NARRATIVE, "Acme Ltd Pension Scheme"},
      {"Pension 0 ACTTOTAL", Shown(d.PensionRows[0].ACTTOTAL), "8250.5"},
      {"Pension 0 TAXDEDUCT", Shown(d.PensionRows[0].TAXDEDUCT), "1650.1"},
      {"Pension 1 TYPE", d.PensionRows[1].TYPE, "OTHRPEN"},
      {"Pension 1 NARRATIVE", d.PensionRows[1].NARRATIVE, "Northern Annuities"},
      {"Pension 1 ACTTOTAL", Shown(d.PensionRows[1].ACTTOTAL), "1200"},
      {"Pension 2 TYPE", d.PensionRows[2].TYPE, "RETIRPEN"},
      {"Pension 2 NARRATIVE", d.PensionRows[2].NARRATIVE, "Retirement Pensions"},
      {"Pension 2 PAYERNAME", d.PensionRows[2].PAYERNAME, "State Pension"},
      {"Pension 2 ACTTOTAL", Shown(d.PensionRows[2].ACTTOTAL), "4108.2"},
      {"Pension 3 TYPE", d.PensionRows[3].TYPE, "TXINCBEN"},
      {"Pension 3 NARRATIVE", d.PensionRows[3].NARRATIVE, "Taxable Incapacity Benefit"},
      {"Pension 3 ACTTOTAL", Shown(d.PensionRows[3].ACTTOTAL), "1500"},
      {"Pension 3 TAXDEDUCT", Shown(d.PensionRows[3].TAXDEDUCT), "120"},
      {"Q11 1", Shown(form.Q11Amounts[1]), "4108.2"},
      {"Q11 8", Shown(form.Q11Amounts[8]), "120"},
      {"Q11 9", Shown(form.Q11Amounts[9]), "1500"},
      {"Q10 1", Shown(form.Q10Amounts[1]), "250.75"},
      {"Q10 14", Shown(form.Q10Amounts[14]), "312.5"},
      {"Q13 4", Shown(form.Q13Amounts[4]), "10"},
      {"Q13 5", Shown(form.Q13Amounts[5]), "20"},
      // Reliefs: a personal pension row, then the one retirement-annuity row.
      {"PlanRowCount", Shown(d.PlanRowCount), "2"},
      {"CurrentPlanRow", Shown(d.CurrentPlanRow), "1"},
      {"Plan 0 TYPE", d.PlanRows[0].TYPE, "PERSPEN"},
      {"Plan 0 STATUS", d.PlanRows[0].STATUS, "SELFEMP"},
      {"Plan 0 NOWGROSS", Shown(d.PlanRows[0].NOWGROSS), "1000"},
      {"Plan 1 TYPE", d.PlanRows[1].TYPE, "RETANNU"},
      {"Plan 1 STATUS", d.PlanRows[1].STATUS, "SELFEMP"},
      {"Plan 1 NOWGROSS", Shown(d.PlanRows[1].NOWGROSS), "500"},
      {"Q14 1", Shown(form.Q14Amounts[1]), "500"},
      {"Q14 2", Shown(form.Q14Amounts[2]), "200"},
      {"Q14 6", Shown(form.Q14Amounts[6]), "1000"},
      {"OtherOutRowCount", Shown(d.OtherOutRowCount), "1"},
      {"OtherOut 0 TYPE", d.OtherOutRows[0].TYPE, "GIFTAID"},
      {"OtherOut 0 NETAMT", Shown(d.OtherOutRows[0].NETAMT), "250"},
      {"Q15A 1", Shown(form.Q15AAmounts[1]), "250"},
      {"PropLoanRowCount", Shown(d.PropLoanRowCount), "1"},
      {"PropLoan 0 TYPE", d.PropLoanRows[0].TYPE, "IMPROV"},
      {"PropLoan 0 AMOUNT", Shown(d.PropLoanRows[0].AMOUNT), "300"},
      {"PropLoan 0 ALLOWABLE", Shown(d.PropLoanRows[0].ALLOWABLE), "300"},
      {"PropLoan 0 INTRSTPAID", Shown(d.PropLoanRows[0].INTRSTPAID), "300"},
      {"PropLoan 0 PURPOSE", Shown(d.PropLoanRows[0].PURPOSE), "7"},
      {"Q15 1", Shown(form.Q15Amounts[1]), "300"},
      {"TUnionRowCount", Shown(d.TUnionRowCount), "1"},
      {"TUnion 0 PREMIUM (twice)", Shown(d.TUnionRows[0].PREMIUM), "100"},
      {"Q15 10", Shown(form.Q15Amounts[10]), "50"},
      // The spouse and allowances.
      {"HasSpouse", Shown(d.HasSpouse), "1"},
      {"Spouse TITLE", spouse.TITLE, "Mrs"},
      {"Spouse FIRSTNAMES", spouse.FIRSTNAMES, "Jane Mary"},
      {"Spouse SURNAME", spouse.SURNAME, "Smith"},
      {"Spouse SEX", spouse.SEX, "F"},
      {"Spouse DOB", Shown(spouse.DOB), "01/07/1934"},
      {"Spouse TAXREF", spouse.TAXREF, "9876543210"},
      {"Spouse Death (date 0)", Shown(spouse.Death), ""},
      {"Dynamic MARRIAGE", Shown(d.DynamicRow.MARRIAGE), "21/06/1960"},
      {"SA100Box22_5", form.SA100Box22_5, "M"},
      {"Personal MCATransferType", d.PersonalRow.MCATransferType, "PERSHALF"},
      {"Flag7590A", Shown(form.Flag7590A), "1"},
      {"Flag7590B", Shown(form.Flag7590B), "0"},
      {"Personal BPRToSpouse", Shown(d.PersonalRow.BPRToSpouse), "100"},
      {"SA100Box16_16", Shown(form.SA100Box16_16), "100"},
      // Residence.
      {"HasResidence", Shown(d.HasResidence), "1"},
      {"bNotResidentUKThisYear", Shown(residence.bNotResidentUKThisYear), "1"},
      {"sCountryOfNationality", residence.sCountryOfNationality, "British"},
      {"nDaysSpentUKThisYear", Shown(residence.nDaysSpentUKThisYear), "200"},
      {"cAmountDTR", Shown(residence.cAmountDTR), "45.5"},
      {"bClaimDTR", Shown(residence.bClaimDTR), "1"},
      {"Flag5826", Shown(residence.Flag5826), "1"},
      {"nRelevantChangeDuringYear", Shown(residence.nRelevantChangeDuringYear), "1"},
      {"Box9_3", Shown(residence.Box9_3), "1"},
      {"bNotOrdinarilyResidentUKThisYear", Shown(residence.bNotOrdinarilyResidentUKThisYear), "0"},
      // Tax paid, refunds and repayment.
      {"SA100Box18_1", Shown(form.SA100Box18_1), "1234.56"},
      {"SA100Box18_6", Shown(form.SA100Box18_6), "3"},
      {"SA100Box19B_1", Shown(form.SA100Box19B_1), "1"},
      {"SA100Box19B_3", form.SA100Box19B_3, "Northern Bank plc"},
      {"SA100Box19B_13aPart2", form.SA100Box19B_13aPart2, "LS2 7HX "},
      {"SA100Box19_0", form.SA100Box19_0, "0"},
      {"Field5208", form.Field5208, "1"},
      {"SA100Box21_0", form.SA100Box21_0, "1"},
      {"SA100BoxQ1A", Shown(form.SA100BoxQ1A), "75"},
  });
}

// Walks the same file twice into one ReturnData. Row counts left over from the first walk would
// show as 8 pensions instead of 4, and 4 plans instead of 2. Comparing the logs also shows that
// the warnings are given again after clearing, so a flag that remembers a warning must not survive
// it.
TEST_F(TaxReturnRulesTest, AClearedReturnDataMapsTheReturnAgainFromNoRows) {
  const std::string first = WalkFile(CONSUMER_TAX_RETURN);
  data->ClearReturnData();
  EXPECT_EQ(WalkFile(CONSUMER_TAX_RETURN), first);
  EXPECT_EQ(data->PensionRowCount, 4);
  EXPECT_EQ(data->PlanRowCount, 2);
  EXPECT_EQ(data->CurrentPlanRow, 1);
}

TEST_F(TaxReturnRulesTest, TheHundredAndFirstRowIsDroppedButItsWarningAndBoxAreNot) {
  std::string xml = R"(<qvz version="1"><node id="5843">)";
  // Makes one pension node more than the table holds, 101 for 100 rows. Numbering the texts makes
  // it possible to tell which pension ended up in which row.
  for (int pension = 1; pension <= kReturnRows + 1; ++pension) {
    xml += R"(<node id="6247"><field id="8359" type="text">pension )" + std::to_string(pension) +
           "</field></node>";
  }
  // Repeats one field with the values 1 to 101. Each is expected to ask for a plan row, to set
  // Q14Amounts[6] and to give a warning, and only the first of these can run out of room.
  for (int plan = 1; plan <= kReturnRows + 1; ++plan) {
    xml += R"(<field id="5119" type="whole">)" + std::to_string(plan) + "</field>";
  }
  xml += "</node></qvz>";
  std::string log = WalkFile(WriteFile(xml));

  EXPECT_EQ(data->PensionRowCount, kReturnRows);
  // "pension 100" in the last row shows that the extra pension was dropped and did not replace the
  // one before it.
  EXPECT_EQ(data->PensionRows[kReturnRows - 1].NARRATIVE, "pension 100");
  EXPECT_EQ(data->PlanRowCount, kReturnRows);
  EXPECT_EQ(data->PlanRows[kReturnRows - 1].NOWGROSS.Format(), "100");
  // The box has no table limit and keeps the last value mapped, so it ends at 101 while the last
  // plan row stays at 100.
  EXPECT_EQ(data->TaxFormRow.Q14Amounts[6].Format(), "101");
  int warnings = 0;
  // Counts the matches by searching again from one character past the last one; without that step
  // the same match would be found for ever. The step is not taken after a failed search, since the
  // condition ends the loop first.
  for (std::size_t at = 0; (at = log.find("Boxes 14.7 to 14.9", at)) != std::string::npos; ++at) {
    ++warnings;
  }
  EXPECT_EQ(warnings, kReturnRows + 1);
}

// The Tax Return's node, whose fields the tests below map one by one.
constexpr LONG kTaxReturnNode = 5843;

TEST(TaxReturnRules, TheWholeAllowanceTransferredOutranksTheChoice) {
  struct Case {
    LONG firstField;  // 0 for none
    LONG firstValue;
    LONG choice;  // of field 7590
    const char* transferType;
    int flagA;
    int flagB;
  };
  // The last four columns read: choice, transfer type, flag A, flag B. Taken alone, choice 1 gives
  // PERSAUTO and flag B, 2 gives PERSHALF and flag A, 3 gives PERSAUTO with no flag, and 0 gives
  // PERSAll. After a nonzero 5171 or 5172 the type stays PERSAll, but the choice still sets its
  // flag: 5171 = 1 and then choice 2 gives PERSAll with flag A. The -1 shows that any sign of
  // nonzero counts, and the last case that a 0 in 5171 outranks nothing.
  const Case kCases[] = {
      {0, 0, 0, "PERSAll", 0, 0},     {0, 0, 1, "PERSAUTO", 0, 1},   {0, 0, 2, "PERSHALF", 1, 0},
      {0, 0, 3, "PERSAUTO", 0, 0},    {5171, 1, 2, "PERSAll", 1, 0}, {5172, -1, 1, "PERSAll", 0, 1},
      {5171, 0, 2, "PERSHALF", 1, 0},
  };
  for (const Case& c : kCases) {
    MappedNode node(kTaxReturnNode);
    // Mapped before field 7590 on purpose, since the point is that the later choice must not
    // overwrite what this field has set.
    if (c.firstField) node.Map(c.firstField, VariantHolder(c.firstValue));
    node.Map(7590, VariantHolder(c.choice));
    const std::string label = std::to_string(c.firstField) + " then " + std::to_string(c.choice);
    EXPECT_EQ(node.data->PersonalRow.MCATransferType, c.transferType) << label;
    EXPECT_EQ(node.data->TaxFormRow.Flag7590A, c.flagA) << label;
    EXPECT_EQ(node.data->TaxFormRow.Flag7590B, c.flagB) << label;
  }
}

TEST(TaxReturnRules, SplitsTheTaxOfficeAtTheFirstSlash) {
  struct Case {
    const char* text;
    const char* office;
    const char* reference;
  };
  // Only the first slash divides, so "123/AB/45" leaves "AB/45" as the reference. Spaces around
  // the reference are removed. Without a slash the whole text is the office and the reference is
  // empty, and a leading slash gives an empty office.
  const Case kCases[] = {
      {"123/ AB45678 ", "123", "AB45678"},
      {"123/AB/45", "123", "AB/45"},
      {"123", "123", ""},
      {"/AB45678", "", "AB45678"},
  };
  for (const Case& c : kCases) {
    MappedNode node(kTaxReturnNode);
    node.Map(9069, VariantHolder(std::string_view(c.text)), c.text);
    // The flag is expected in each case, even where the office or the reference comes out empty.
    EXPECT_EQ(node.data->TaxFormRow.Field9069Flag, "1") << c.text;
    EXPECT_EQ(node.data->TaxFormRow.Field9069Office, c.office) << c.text;
    EXPECT_EQ(node.data->TaxFormRow.Field9069Reference, c.reference) << c.text;
  }
}

TEST(TaxReturnRules, EitherSpouseFieldNamesTheSpouseAndSetsTheSexes) {
  struct Case {
    LONG field;
    const char* name;
    const char* spouseSex;
    const char* clientSex;
  };
  // The field decides the sexes: 5151 names a wife and 5158 a husband, and the client gets the
  // opposite one. The second case has no title, which shows that F does not depend on reading
  // "Mrs".
  const Case kCases[] = {
      {5151, "Mrs Jane Smith", "F", "M"},
      {5151, "Jane Smith", "F", "M"},
      {5158, "Mr Tom Brown", "M", "F"},
  };
  for (const Case& c : kCases) {
    MappedNode node(kTaxReturnNode);
    node.Map(c.field, VariantHolder(std::string_view(c.name)), c.name);
    EXPECT_EQ(node.data->HasSpouse, 1) << c.name;
    // The full name keeps the title, exactly as it was entered.
    EXPECT_EQ(node.data->SpouseClientRow.FullName, c.name) << c.name;
    EXPECT_EQ(node.data->SpouseClientRow.SEX, c.spouseSex) << c.name;
    EXPECT_EQ(node.data->ClientRow.SEX, c.clientSex) << c.name;
  }
}

}  // namespace

}  // namespace consumer
