// The employment and share-scheme rules: two employments and share schemes of every
// kind (fixtures/consumer/employment.txt) read through the registered storage engine.
// The members that the "Employment" and "SA102" boxes answer from are checked through
// the program's window (employment_answers_test.cpp); here the rest, the rows and the
// kinds, worked out by hand.

#include "app/tests/member_checks.h"
#include "app/tests/walked_return.h"

#include <string>

namespace consumer {

namespace {

class EmploymentRulesTest : public MappedReturnTest {
 protected:
  // The base class takes the fixture's path; the test body starts no walk itself and finds the
  // results in `data` and `log`.
  EmploymentRulesTest() : MappedReturnTest(CONSUMER_EMPLOYMENT) {}
};

TEST_F(EmploymentRulesTest, MapsEmploymentsAndShareSchemesIntoOneRowEach) {
  // The whole log is compared, so one extra warning from any rule the fixture reaches would fail
  // the test as well as a missing one.
  EXPECT_EQ(log.str(),
            "Employment, page E2, Box 1.29\n"
            "    'From Box R' is calculated by Corvantis Pro, and may show a different\n"
            "    result to Fendrake. Please check.\n");

  const ReturnData& d = *data;
  const CBrelEmploySet* employ = d.EmployRows;
  const CBrelShareSchemesSet* scheme = d.ShareSchemesRows;
  // Members hold what was stored, before a box formats it: MileAllow stays -130 though its box
  // answers "130", and the notes keep their two trailing spaces. Employment 0 has the status
  // "Employee" without being a director. Scheme 5 lies past the count of 5 and must still have an
  // empty type. Schemes 1 and 3 are the two option rows that the "SA102" option boxes answer from.
  ExpectAll({
      {"SA100Box1", Shown(d.TaxFormRow.SA100Box1), "1"},
      {"SA100Box2", Shown(d.TaxFormRow.SA100Box2), "1"},
      // The first employment has only its benefits group; the second's group lands in
      // the row of its own fields.
      {"EmployRowCount", Shown(d.EmployRowCount), "2"},
      {"Employ 0 NonApprRetBen", Shown(employ[0].NonApprRetBen), "1500"},
      {"Employ 0 DisabExemp", Shown(employ[0].DisabExemp), "200"},
      {"Employ 0 STATUS", employ[0].STATUS, "Employee"},
      {"Employ 1 SumsRecOnTerm", Shown(employ[1].SumsRecOnTerm), "30000"},
      {"Employ 1 UKTaxDeducted", Shown(employ[1].UKTaxDeducted), "12.5"},
      {"Employ 1 EMPLRNAME", employ[1].EMPLRNAME, "Acme Widgets Ltd"},
      {"Employ 1 STATUS", employ[1].STATUS, "DIRECTOR"},
      {"Employ 1 ContrEnt", Shown(employ[1].ContrEnt), "40"},
      {"Employ 1 MobilePhone", Shown(employ[1].MobilePhone), "65"},
      {"Employ 1 MileAllow", Shown(employ[1].MileAllow), "-130"},
      {"Employ 1 TaxReturnNotes", employ[1].TaxReturnNotes, "Bonus paid late  "},
      // Every scheme node is one row, however many of its fields ask for details.
      {"ShareSchemesRowCount", Shown(d.ShareSchemesRowCount), "5"},
      {"Scheme 0 SchemeType", scheme[0].SchemeType, "EMI"},
      {"Scheme 0 EventType", scheme[0].EventType, "CANREL"},
      {"Scheme 1 SchemeType", scheme[1].SchemeType, "APSRELOP"},
      {"Scheme 1 EventType", scheme[1].EventType, "CANREL"},
      {"Scheme 1 TaxableAmount", Shown(scheme[1].TaxableAmount), "17.5"},
      {"Scheme 1 Unquoted", Shown(scheme[1].Unquoted), "1"},
      {"Scheme 1 ExercisePrice", Shown(scheme[1].ExercisePrice), "1.2"},
      {"Scheme 1 AmountPaid", Shown(scheme[1].AmountPaid), "300"},
      {"Scheme 1 MarketValue", Shown(scheme[1].MarketValue), "500"},
      {"Scheme 1 NumberOfShares", Shown(scheme[1].NumberOfShares), "1000"},
      {"Scheme 2 SchemeType", scheme[2].SchemeType, "AESOP"},
      {"Scheme 2 EventType", scheme[2].EventType, "CEASED"},
      {"Scheme 3 SchemeType", scheme[3].SchemeType, "UNAPOPT"},
      {"Scheme 3 EventType", scheme[3].EventType, "GRANT"},
      {"Scheme 3 TaxableAmount", Shown(scheme[3].TaxableAmount), "40"},
      {"Scheme 3 Unquoted", Shown(scheme[3].Unquoted), "0"},
      {"Scheme 3 NumberOfShares", Shown(scheme[3].NumberOfShares), "50"},
      {"Scheme 4 SchemeType", scheme[4].SchemeType, "SHACQU"},
      {"Scheme 4 EventType", scheme[4].EventType, "ACQASBEN"},
      {"Scheme 4 Unquoted", Shown(scheme[4].Unquoted), "1"},
      {"Scheme 4 DateGranted", Shown(scheme[4].DateGranted), "01/08/1999"},
      {"Scheme 4 MarketValue", Shown(scheme[4].MarketValue), "800"},
      {"Scheme 4 Field7992", Shown(scheme[4].Field7992), "1"},
      {"Scheme 4 Field7994", Shown(scheme[4].Field7994), "2"},
      {"Scheme 4 Field7999", Shown(scheme[4].Field7999), "3"},
      {"Scheme 4 NumberOfShares", Shown(scheme[4].NumberOfShares), "75"},
      {"Scheme 5 SchemeType", scheme[5].SchemeType, ""},
  });
}

// Each case maps a single field on new Return data, so the kind comes from that field and the
// values the row was opened with, not from an earlier choice.
TEST(EmploymentRules, AChoiceSetsTheKindOfTheNodesOneSchemeRow) {
  struct Case {
    LONG node;
    LONG field;
    LONG value;
    const char* schemeType;
    const char* eventType;
  };
  // Field 7938 picks the event: 1 gives EXERCISE, 2 gives CANREL and other values tried, 0 and -1,
  // fall back to GRANT. Field 7948 picks the scheme type and leaves the event at EXERCISE, the
  // value an option row opens with. Field 10742 is a share count, so its 7 picks nothing; mapping
  // it is enough to open an AESOP row.
  const Case kCases[] = {
      {8022, 7938, 1, "APDIOPT", "EXERCISE"}, {8022, 7938, 2, "APDIOPT", "CANREL"},
      {8022, 7938, 0, "APDIOPT", "GRANT"},    {8022, 7938, -1, "APDIOPT", "GRANT"},
      {8022, 7948, 1, "APSRELOP", "EXERCISE"}, {8022, 7948, 2, "APDIOPT", "EXERCISE"},
      {8022, 7948, 3, "UNAPOPT", "EXERCISE"},
      // Amounts and the fields that ask for details open the option's row too.
      {8022, 5307, 10, "APDIOPT", "EXERCISE"}, {8022, 7979, 0, "APDIOPT", "EXERCISE"},
      {8022, 8024, 1, "APDIOPT", "EXERCISE"},
      {8339, 8003, 1, "SHACQU", "ACQASPAY"},  {8339, 8003, 2, "SHACQU", "ACQASBEN"},
      {8339, 8003, 0, "SHACQU", "POACQCHG"},
      {10722, 10801, 1, "EMI", "EXERCISE"},   {10722, 10801, 2, "EMI", "CANREL"},
      {10722, 10801, 5, "EMI", "GRANT"},
      {10710, 10742, 7, "AESOP", "CEASED"},
  };
  for (const Case& c : kCases) {
    MappedNode mapped(c.node);
    // The value is passed twice, as a variant and as text, because rules may read either form. The
    // two must agree, as they do for a walked field.
    mapped.Map(c.field, VariantHolder(c.value), std::to_string(c.value));
    const std::string label = std::to_string(c.node) + "/" + std::to_string(c.field) + " = " +
                              std::to_string(c.value);
    // A field can have several rules, one to open the row and others to set its kind, and they
    // must all land in the same row.
    EXPECT_EQ(mapped.data->ShareSchemesRowCount, 1) << label;
    EXPECT_EQ(mapped.data->ShareSchemesRows[0].SchemeType, c.schemeType) << label;
    EXPECT_EQ(mapped.data->ShareSchemesRows[0].EventType, c.eventType) << label;
  }
}

// A no must not even open a row: field 5218 with 0 leaves the count at 0. An employment row opened
// for it would be counted as an employment.
TEST(EmploymentRules, OnlyAYesMakesTheEmployeeADirector) {
  struct Case {
    LONG field;
    LONG value;
    int rows;
    int director;
    int closeCompany;
    const char* status;
  };
  // Either field makes the status "DIRECTOR", but each sets only its own flag. The -1 shows that a
  // yes other than 1 is accepted and stored as 1. In the cases with 0, "Employee" is simply what a
  // cleared row holds.
  const Case kCases[] = {
      {5218, 1, 1, 1, 0, "DIRECTOR"}, {5218, 0, 0, 0, 0, "Employee"},
      {5219, -1, 1, 0, 1, "DIRECTOR"}, {5219, 0, 0, 0, 0, "Employee"},
  };
  for (const Case& c : kCases) {
    MappedNode mapped(5844);
    mapped.Map(c.field, VariantHolder(c.value), std::to_string(c.value));
    // Row 0 is read even where the expected count is 0, which shows that the unopened row was left
    // unchanged.
    const CBrelEmploySet& row = mapped.data->EmployRows[0];
    const std::string label = std::to_string(c.field) + " = " + std::to_string(c.value);
    EXPECT_EQ(mapped.data->EmployRowCount, c.rows) << label;
    EXPECT_EQ(row.Director, c.director) << label;
    EXPECT_EQ(row.CloseCompany, c.closeCompany) << label;
    EXPECT_EQ(row.STATUS, c.status) << label;
  }
}

TEST(EmploymentRules, TheSummaryIsKeptOnRowZeroBeforeAnySchemeRowIsOpened) {
  MappedNode summary(5845);
  summary.Map(10794, VariantHolder(LONG{1}), "1");
  // The summary is written straight into row 0 without counting it. If it opened a row, the
  // summary would count as a scheme and the first real scheme would move to row 1.
  EXPECT_EQ(summary.data->ShareSchemesRowCount, 0);
  EXPECT_EQ(summary.data->ShareSchemesRows[0].Box2_14, 1);

  // The first scheme opens row 0 and leaves the summary there.
  int handedDown = 0;
  // The scheme is another node, so it gets integers of its own. Their row flag starts clear, and
  // the field below therefore opens a row.
  NodeIntegers aesop(handedDown);
  // The mapping is called directly because `summary.Map` is tied to node 5845. The same mapping
  // and data are used on purpose: the row must be opened over the summary already there.
  summary.mapping.MapDocumentField(10710, 10742, 1, VariantHolder(LONG{300}), "300", aesop);
  EXPECT_EQ(summary.data->ShareSchemesRowCount, 1);
  EXPECT_EQ(summary.data->ShareSchemesRows[0].SchemeType, "AESOP");
  EXPECT_EQ(summary.data->ShareSchemesRows[0].NumberOfShares, 300);
  // Opening row 0 sets the scheme's kind but must not clear the row, or the summary box set
  // earlier would be lost.
  EXPECT_EQ(summary.data->ShareSchemesRows[0].Box2_14, 1);
}

}  // namespace

}  // namespace consumer
