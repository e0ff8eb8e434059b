// The answers of the land and property ("SA105"), foreign ("SA106") and trusts
// ("SA107") pages from a Return data filled by hand; the expected texts were worked
// out from the answer rules.

#include "app/answers/box_answers.h"
#include "app/tests/sample_individual.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using answers::AnswerBoxValue;

// One question put to AnswerBoxValue and the exact text it must return. A missing line, an
// unfilled amount and an unknown box usually give the empty string, so a case that expects "" does
// not tell by itself which of them it met.
struct Case {
  // Counts from zero among the lines or blocks of the key's own kind, not among the rows of the
  // table: in ForeignReturn, instance 1 of grid 6.1 is ForeignRows[3].
  int instance;
  // Page, bar, box. Letter case counts: "sa106|6.1" finds nothing.
  const char* key;
  const char* answer;
};

// Uses EXPECT, so a wrong answer does not hide the ones after it. The message carries the instance
// as well as the key, because several tests ask the same key for more than one line.
void ExpectAnswers(const ReturnData& data, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerBoxValue(data, c.instance, c.key), c.answer) << c.key << " #" << c.instance;
  }
}

TEST(PropertyAnswersTest, Sa105AnswersItsFlagsAndItsNumberedAmounts) {
  auto data = std::make_unique<ReturnData>();
  CBrelTaxFormSet& form = data->TaxFormRow;
  form.SA105Box5_0 = 1;
  form.SA105Box5_13A = 1;
  form.SA105Box5_36B = 1;
  form.SA105Box5_22A = Amount("500");
  form.SA105Amounts[1] = Amount("8000");
  form.SA105Amounts[3] = Amount("250.5");
  // Element 10 belongs to 5.10 and not to 5.1, so the number after the dot has to be taken as a
  // whole. The minus sign stays in the answer here, unlike that of box 6.27 on the foreign page.
  form.SA105Amounts[10] = Amount("-40");
  form.SA105Amounts[45] = Amount("300");
  form.SA105Amounts[46] = Amount("9");  // no box reads it: 5.46 is a flag
  ExpectAnswers(*data, {
      {0, "SA105|5.0", "Y"},
      {0, "SA105|5.01", "N"},  // the flag, not element 1
      {0, "SA105|5.1", "8000"},
      {0, "SA105|5.3", "250.5"},
      {0, "SA105|5.10", "-40"},
      {0, "SA105|5.13A", "Y"},
      {0, "SA105|5.13", ""},
      {0, "SA105|5.22A", "500"},
      {0, "SA105|5.36A", "N"},
      {0, "SA105|5.36B", "Y"},
      {0, "SA105|5.45", "300"},
      {0, "SA105|5.46", "N"},
      {0, "SA105|5.47", "N"},
      {0, "SA105|5.48", ""},
      {0, "SA105|5.", ""},
      {7, "SA105|5.1", "8000"},  // one page per return: the instance is not looked at
  });
}

TEST(TrustAnswersTest, Sa107AnswersItsAmountsFlagAndJoinedText) {
  auto data = std::make_unique<ReturnData>();
  CBrelTaxFormSet& form = data->TaxFormRow;
  form.SA107Box7_1 = Amount("100");
  form.SA107Box7_12 = Amount("12.5");
  form.SA107Box7_12A = 1;
  // A filled zero is not an unfilled amount: this one answers "0", while 7.2, which is left alone,
  // answers empty.
  form.SA107Box7_13 = Amount("0");
  form.SA107Box7_31 = Amount("-31");
  // The two parts are joined with nothing between them; the space in the answer comes from the end
  // of this one.
  form.SA107Box7_32 = "Trust for ";
  form.SA107Box7_32Part2 = "J Smith";
  ExpectAnswers(*data, {
      {0, "SA107|7.1", "100"},
      {0, "SA107|7.2", ""},
      {0, "SA107|7.12", "12.5"},
      {0, "SA107|7.12A", "Y"},
      {0, "SA107|7.13", "0"},
      {0, "SA107|7.31", "-31"},
      {0, "SA107|7.32", "Trust for J Smith"},
      {0, "SA107|7.33", ""},
      {3, "SA107|7.32", "Trust for J Smith"},
  });
}

// A foreign page with a line or two of each grid, two properties abroad after a UK
// letting, and the page's own boxes.
std::unique_ptr<ReturnData> ForeignReturn() {
  auto data = std::make_unique<ReturnData>();
  ReturnData& d = *data;
  CBrelTaxFormSet& form = d.TaxFormRow;
  // The field names do not show it, but this flag says that there is a foreign page, and the Part3
  // flag below it is F5. The 6.2Da boxes need both; PageFlagsChooseTheBoxesThatAnswer clears each
  // in turn and expects them to fall empty.
  form.SA106Box6_2Da_1 = 1;
  form.SA106Box6_2Da_1Part3 = 1;
  form.SA106Box6_1 = Amount("1000");
  form.SA106Box6_6 = Amount("4");
  form.SA106Box6_2Da_1Part2 = "Pension from Spain";
  form.SA106Box6_2Da_3 = Amount("400");
  form.SA106Box6_2Da_5 = Amount("50");
  form.SA106Box6_29 = Amount("3000");
  form.SA106Box6_31 = Amount("-250");
  form.SA106Box6_33 = Amount("700");
  form.SA106Box6_39 = "See notes";

  CBrelForeignSet* f = d.ForeignRows;
  f[0].Type = "FRGBAOI";
  f[0].Field5594 = 1;  // skipped by grid 6.1
  f[0].Country = "Skipped";
  f[1].Type = "FRGBAOI";
  f[1].GrossAmount = Amount("1000");
  f[1].Box6_1_2 = 1;
  f[2].Type = "FRGNTRIN";
  f[2].Country = "Jersey";
  f[2].GrossAmount = Amount("400");
  f[3].Type = "FRGBAOI";
  f[3].Country = "Belgium";
  f[4].Type = "FRGBAOI";  // ticks only
  f[4].Box6_1_2 = 1;
  f[4].TaxCredRelief = 1;
  // The counts are set by hand, so a row added above needs this number raised as well.
  d.ForeignRowCount = 5;

  // The same row type as ForeignRows, but another table with its own count. Grids 6.2A, 6.2F, 6.3
  // and 6.4 find their lines here by Type.
  CBrelForeignSet* g = d.ForeignGridRows;
  g[0].Type = "GRID10";  // numbers and tick, no amount
  g[0].Box6_4_2 = 3;
  g[0].Box6_4_2Part2 = 2;
  g[0].TaxCredRelief = 1;
  g[1].Type = "GRID10";
  g[1].Box6_4_3 = Amount("200");
  g[2].Type = "GRID3";
  g[2].Box6_3_01 = "Consultancy";
  g[2].TaxCredRelief = 1;
  g[3].Type = "GRID2A";
  g[3].Country = "Spain";
  g[3].Box6_1_2 = 1;
  g[3].Box6_1_6 = Amount("170");
  g[4].Type = "GRID2F";
  g[4].Country = "Canada";
  g[4].TaxDedUk = Amount("90");
  d.ForeignGridRowCount = 5;

  d.OtherDivRows[0].TypeCode = "OUNITRST";
  d.OtherDivRows[1].TypeCode = "FRGNDIV";
  d.OtherDivRows[1].Box6_1A_1 = "Netherlands";
  d.OtherDivRows[1].VALUE = Amount("700");
  d.OtherDivRows[1].Box6_1A_7 = 1;
  d.OtherDivRowCount = 2;

  // The kinds share one table but are counted apart: 6.2C reads the FORPENSS row at index 0 and
  // 6.2B the FORPENUN row at index 1, each as instance 0.
  d.PensionRows[0].TYPE = "FORPENSS";
  d.PensionRows[0].Country = "Ireland";
  d.PensionRows[1].TYPE = "FORPENUN";
  d.PensionRows[1].Country = "Germany";
  d.PensionRows[1].ACTTOTAL = Amount("3000");
  d.PensionRows[1].Box6_2B_2 = 1;
  d.PensionRowCount = 2;

  // Only rows 2 and 3 are properties abroad, and they are instances 0 and 1 of the property boxes.
  // If the UK letting were counted too, 6.11 of instance 0 would answer 12000 instead of 6000.
  CBrelPropUKSet* p = d.PropUKRows;
  p[0].TYPE = "UKRENT";
  p[0].GROSS = Amount("12000");
  p[1].TYPE = "GRID2G";
  p[1].Country = "Italy";
  p[1].GROSS = Amount("2500");
  p[1].Box6_2Db_7 = 1;
  p[2].TYPE = "PROPABRD";
  p[2].ADDRESS = "Villa Rosa\r\nCalle Mayor 5";
  p[2].POSTCODE = "E-29600";
  p[2].GROSS = Amount("6000");
  p[2].Box6_11A = 1;
  p[2].Field8829 = Amount("350");
  p[2].Box6_27 = Amount("-120");
  p[2].Box6_28 = Amount("90");
  p[2].Box6_32 = Amount("15");
  p[3].TYPE = "PROPABRD";
  p[3].GROSS = Amount("4000");
  d.PropUKRowCount = 4;
  return data;
}

TEST(ForeignAnswersTest, GridLinesAnswerTheNthRowOfTheirKind) {
  const auto data = ForeignReturn();
  ExpectAnswers(*data, {
      // Grid 6.1 leaves out row 0 (skip flag) and row 2 (another kind).
      {0, "SA106|6.1.3", "1000"},
      {1, "SA106|6.1.1", "Belgium"},
      {3, "SA106|6.1.1", ""},  // past the lines: the cleared row after the last
      {0, "SA106|6.1.8", ""},  // not a box of the line
      {0, "SA106|6.1A.1", "Netherlands"},
      {0, "SA106|6.1A.3", "700"},
      {0, "SA106|6.1A.7", "Y"},
      {0, "SA106|6.1A.2", "N"},
      {0, "SA106|6.2A.1", "Spain"},
      {0, "SA106|6.2A.2", "Y"},
      {0, "SA106|6.2A.6", "170"},
      {0, "SA106|6.2B.1", "Germany"},
      {0, "SA106|6.2B.2", "Y"},
      {0, "SA106|6.2B.3", "3000"},
      {0, "SA106|6.2C.1", "Ireland"},
      {0, "SA106|6.2C.7", "N"},
      {0, "SA106|6.2E.1", "Jersey"},
      {0, "SA106|6.2E.2", "N"},  // fixed, whatever the row holds
      {0, "SA106|6.2E.3", "400"},
      {0, "SA106|6.2F.1", "Canada"},
      {0, "SA106|6.2F.4", "90"},
      {0, "SA106|6.2Db.1", "Italy"},
      {0, "SA106|6.2Db.2", "N"},
      {0, "SA106|6.2Db.3", "2500"},
      {0, "SA106|6.2Db.4", ""},  // the grid has no box 4
      {0, "SA106|6.2Db.7", "Y"},
      {0, "SA106|6.3.01", "Consultancy"},
      {0, "SA106|6.3.03", ""},
      {0, "SA106|6.3.06", "Y"},
      {1, "SA106|6.4.3", "200"},
      {1, "SA106|6.4.2", "0"},
      {1, "SA106|6.4.6", "N"},
  });
}

// A line's ticks and numbers answer only while its text or an amount answers.
TEST(ForeignAnswersTest, TicksOfAnEmptyGridLineAnswerEmpty) {
  const auto data = ForeignReturn();
  ExpectAnswers(*data, {
      {0, "SA106|6.1.2", "Y"},  // only the gross amount is filled
      {0, "SA106|6.1.7", "N"},
      {2, "SA106|6.1.2", ""},   // ticks set, nothing else
      {2, "SA106|6.1.7", ""},
      {3, "SA106|6.1.2", ""},
      {1, "SA106|6.2E.2", ""},  // no such line: even the fixed "N" stays empty
      {0, "SA106|6.4.2", ""},   // numbers and tick, but 6.4.1, 6.4.3 and 6.4.5 empty
      {0, "SA106|6.4.4", ""},
      {0, "SA106|6.4.6", ""},
      {1, "SA106|6.2B.2", ""},
  });
}

// Address and postcode are joined by a line break even when both are empty, so the missing third
// property answers "\r\n" for 6.101.1 but nothing for 6.11. Box 6.27 drops the sign of its amount,
// turning -120 into 120. Box 6.28 shows the row's 90 only because the F4 flag is clear in this
// return.
TEST(ForeignAnswersTest, PropertyBlocksAnswerThePropertiesAbroadOnly) {
  const auto data = ForeignReturn();
  ExpectAnswers(*data, {
      {0, "SA106|6.101.1", "Villa Rosa\r\nCalle Mayor 5\r\nE-29600"},
      {0, "SA106|6.11", "6000"},
      {0, "SA106|6.11A", "Y"},
      {0, "SA106|6.11B", "N"},
      {0, "SA106|6.25", "350"},
      {0, "SA106|6.27", "120"},
      {0, "SA106|6.28", "90"},
      {0, "SA106|6.32", "15"},
      {1, "SA106|6.11", "4000"},
      {1, "SA106|6.28", ""},
      {2, "SA106|6.11", ""},
      {2, "SA106|6.101.1", "\r\n"},
  });
}

TEST(ForeignAnswersTest, PageFlagsChooseTheBoxesThatAnswer) {
  const auto asMapped = [](ReturnData&) {};
  // This field is the F4 property flag, not an amount. Setting it moves the page's amounts to
  // other boxes: the 3000 goes from 6.29 to 6.34, and the -250, which 6.31 answers without its
  // sign, appears with it in 6.38.
  const auto f4Property = [](ReturnData& d) { d.TaxFormRow.SA106Box6_28 = 1; };
  const auto noF5 = [](ReturnData& d) { d.TaxFormRow.SA106Box6_2Da_1Part3 = 0; };
  const auto noForeignPage = [](ReturnData& d) { d.TaxFormRow.SA106Box6_2Da_1 = 0; };
  // Null and zero part ways here: box 6.6 answers its 4 while this amount is null, and a filled
  // zero empties it.
  const auto zeroQ1A = [](ReturnData& d) { d.TaxFormRow.SA100BoxQ1A = Amount("0"); };
  struct FlagCase {
    const char* change;
    std::function<void(ReturnData&)> apply;
    const char* key;
    const char* answer;
  };
  const FlagCase kCases[] = {
      {"F4 clear", asMapped, "SA106|6.29", "3000"},
      {"F4 clear", asMapped, "SA106|6.30", "400"},
      {"F4 clear", asMapped, "SA106|6.31", "250"},
      {"F4 clear", asMapped, "SA106|6.33", ""},
      {"F4 clear", asMapped, "SA106|6.34", ""},
      {"F4 clear", asMapped, "SA106|6.38", ""},
      {"F4 set", f4Property, "SA106|6.28", ""},
      {"F4 set", f4Property, "SA106|6.29", ""},
      {"F4 set", f4Property, "SA106|6.31", ""},
      {"F4 set", f4Property, "SA106|6.32", ""},
      {"F4 set", f4Property, "SA106|6.33", "700"},
      {"F4 set", f4Property, "SA106|6.34", "3000"},
      {"F4 set", f4Property, "SA106|6.35", "400"},
      {"F4 set", f4Property, "SA106|6.36", "50"},
      {"F4 set", f4Property, "SA106|6.37", ""},
      {"F4 set", f4Property, "SA106|6.38", "-250"},
      {"F5 set", asMapped, "SA106|6.2Da.1", "Pension from Spain"},
      {"F5 set", asMapped, "SA106|6.2Da.2", "N"},
      {"F5 set", asMapped, "SA106|6.2Da.3", "400"},
      {"F5 clear", noF5, "SA106|6.2Da.1", ""},
      {"F5 clear", noF5, "SA106|6.2Da.2", ""},
      {"F5 clear", noF5, "SA106|6.2Da.3", ""},
      {"no foreign page", noForeignPage, "SA106|6.2Da.5", ""},
      {"no foreign page", noForeignPage, "SA106|6.1", "1000"},
      {"Q1A null", asMapped, "SA106|6.6", "4"},
      {"Q1A zero", zeroQ1A, "SA106|6.6", ""},
  };
  for (const FlagCase& c : kCases) {
    // A fresh return for each case keeps one case's change from reaching the next, so the order of
    // the table does not matter.
    const auto data = ForeignReturn();
    c.apply(*data);
    EXPECT_EQ(AnswerBoxValue(*data, 0, c.key), c.answer) << c.change << ": " << c.key;
  }
}

// A single box has no lines, so 6.1 answers the same for instance 5, while a grid's bare name such
// as 6.1A is no box at all. The unset flag 6.5A gives "N", which sets it apart from a box that
// does not exist, like 6.40.
TEST(ForeignAnswersTest, SingleBoxesAndUnknownBoxes) {
  const auto data = ForeignReturn();
  ExpectAnswers(*data, {
      {0, "SA106|6.1", "1000"},
      {0, "SA106|6.1A", ""},
      {0, "SA106|6.5A", "N"},
      {0, "SA106|6.39", "See notes"},
      {5, "SA106|6.1", "1000"},
      {0, "SA106|6.5.01", ""},
      {0, "SA106|6.40", ""},
      {0, "sa106|6.1", ""},
  });
}

}  // namespace
