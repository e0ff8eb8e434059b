/*
 * Fills a ReturnData with fixed sample values, through helpers that each write their own part of
 * it: personal details, the tax form, residence and the repeated rows. Amount and Day turn
 * readable values into the currency and date types for these helpers and for other tests. The row
 * helper appends at the current counts, so the data must arrive with those counts at zero. Fields
 * not named here keep what they held before.
 */
#include "app/tests/sample_individual.h"

#include <stdexcept>

// A text that does not parse throws with that text as the message, so a mistyped sample amount
// cannot slip through as some other value.
COleCurrency Amount(const char* text) {
  COleCurrency amount;
  if (!amount.ParseCurrency(text)) throw std::invalid_argument(text);
  return amount;
}

// Turns the order round for COleDateTime: Day(5, 4, 2000) is 5 April 2000 at midnight. An
// impossible date does not throw here; COleDateTime reports it through its status.
COleDateTime Day(int day, int month, int year) { return COleDateTime(year, month, day, 0, 0, 0); }

namespace {

void FillPersonalDetails(ReturnData& data) {
  data.HasData = 1;
  CBrelClientSet& client = data.ClientRow;
  client.TITLE = "Mr";
  // The double space here, the trailing blanks in the postcode, the blank and tab in TAXREF and
  // the dashes in NI are part of the sample. Tidying them would take away the cases where an
  // answer has to clean up its text.
  client.FIRSTNAMES = "John  Albert Edward";
  client.SURNAME = "Smith";
  client.FullName = "Mr John Albert Edward Smith";
  client.SEX = "M";
  client.ADDRESS = "12 High Street\r\nLeeds";
  client.POSTCODE = "LS1 4AB  ";
  client.TAXREF = "12345 \t67890";
  client.NI = "AB-12-34-56-C";
  client.Box903 = "123/A4567";
  client.Contact1 = "0113 496 0000";
  client.Box22_2 = "Smith Accountants";
  client.DOB = Day(15, 3, 1934);
  client.Blindness = Day(1, 2, 1999);

  data.HasSpouse = 1;
  data.SpouseClientRow.SEX = "F";
  data.SpouseClientRow.FullName = "Mrs Mary Smith";
  data.SpouseClientRow.DOB = Day(2, 11, 1933);
  data.DynamicRow.MARRIAGE = Day(21, 6, 1958);
  data.HasPersonal = 1;
  data.PersonalRow.AuthName = "Leeds City Council";
}

void FillTaxForm(CBrelTaxFormSet& form) {
  form.SA100BoxQ1A = Amount("1500.25");
  form.SA100BoxF250 = "HM Inspector of Taxes\r\nLeeds 3   ";
  form.SA100Box1 = 1;
  form.SA100Box2 = 1;
  form.SA100Box5 = 1;
  form.SA100Box8_1 = 1;
  form.SA100Box9_0 = 1;
  // Savings: box 10.3, the gross, is left for the answers to work out.
  form.SA100Box10_0 = 2;
  // Entries 1 and 2 add up to 400, the same figure as entry 4, while entry 3 is not set.
  form.Q10Amounts[1] = Amount("320");
  form.Q10Amounts[2] = Amount("80");
  form.Q10Amounts[4] = Amount("400");
  // State benefits: the retirement pension and jobseeker's allowance.
  form.SA100Box11_0 = 2;
  form.Q11Amounts[1] = Amount("3770.40");
  form.Q11Amounts[5] = Amount("520");
  form.SA100Box11_14 = "Incapacity benefit from 6 September 1999";
  form.Q12Amounts[13] = Amount("100");
  form.Q12Amounts[15] = Amount("150");
  form.SA100Box13_1A = 1;
  // Reliefs.
  form.SA100Box14_0 = 2;
  form.Q14Amounts[1] = Amount("1200");
  // A negative amount with pence, so sign and decimals both have to survive into the answer.
  form.Q14Amounts[11] = Amount("-15.50");
  form.SA100Box15_0 = 2;
  form.SA100Box15_2A = Day(14, 1, 2000);
  // An entered zero, which is not the same case as an entry that was never set.
  form.Q15Amounts[12] = Amount("0");
  form.SA100Box15A_0 = 1;
  form.Q15AAmounts[7] = Amount("60");
  // Allowances.
  form.SA100Box16_0 = 2;
  form.SA100Box16_7 = 1;
  // The last day of the 1999-2000 tax year.
  form.SA100Box16_9 = Day(5, 4, 2000);
  form.SA100Box16_10 = 1;
  form.SA100Box16_15 = 1;
  form.SA100Box16_16 = Amount("197.50");
  // Tax paid and refunds.
  form.SA100Box18_1 = Amount("1250");
  form.SA100Box18_4 = Amount("12.34");
  form.SA100Box18_6 = 1;
  // One penny, the smallest amount above zero that a return can show.
  form.SA100Box18_7 = Amount("0.01");
  // A text column holding "1", unlike the whole-number flags around it; Field5208 is another.
  form.SA100Box19_0 = "1";
  form.SA100Box19A_1 = 1;
  form.SA100Box19A_2 = Amount("35.75");
  form.SA100Box19A_3 = "Cancer Research";
  form.SA100Box19A_5 = 1;
  form.SA100Box19B_2 = 1;
  form.SA100Box19B_3 = "Yorkshire Bank";
  form.SA100Box19B_4 = "J A E Smith";
  form.SA100Box19B_5 = "40-11-62";
  form.SA100Box19B_6 = "12345678";
  form.SA100Box19B_12a = "Acme Nominees";
  form.SA100Box19B_13a = "1 Bank Street  ";
  form.SA100Box19B_13aPart2 = "LS2 9XX ";
  form.SA100Box20_0 = 1;
  form.SA100Box20_1 = Amount("420");
  form.SA100Box22_5 = "M";
  form.Field5208 = "1";
  form.SA100Box23_3 = 1;
  form.SA100Box23_5 = "Figures in box 10.1 are estimated   ";
  form.SA100Box24_2 = "Attorney";
  // Foreign page with its F5 part and F4 property part, and capital gains.
  form.SA106Box6_2Da_1 = 1;
  form.SA106Box6_2Da_1Part3 = 1;
  form.SA106Box6_28 = 1;
  form.SA108PageFlag = 1;
}

void FillResidence(ReturnData& data) {
  data.HasResidence = 1;
  CBrelResidenceSet& residence = data.ResidenceRow;
  // Zeros are written out beside the ones, so the sample holds both values without leaning on what
  // the row starts with.
  residence.Box9_1 = 0;
  residence.Box9_3 = 1;
  residence.bNotOrdinarilyResidentUKThisYear = 1;
  residence.Box9_5 = 1;
  residence.Box9_6 = 0;
  residence.Box9_7 = 0;
  residence.bDualResident = 1;
  residence.Box9_10 = 1;
  residence.Box9_11 = 1;
  residence.nDaysSpentUKThisYear = 45;
  residence.nDaysSpentUKBetween = 12;
  residence.Box9_12 = 1;
  residence.bResidentUKPriorYear = 0;
  residence.sCountryOfNationality = "British";
  residence.sCountryOfResidence = "Spain";
  residence.bOrdinarilyResidentPriorYear = 1;  // not answered: Box9_17 stays clear
  residence.Box9_19 = 1;
  // Neither 0 nor 1, so a test for "equals 1" and a test for "not zero" give different results
  // here.
  residence.nIntendedToStay3Years = 2;
  residence.Box9_22 = 1;
  residence.nIntendsToLiveOutsideUK = 0;
  // The same day is spelled out in mTaxReturnNotes below; keep the two in step.
  residence.dtDeparture = Day(30, 9, 1999);
  residence.Box9_27 = 1;
  residence.bSubmittedFullFacts = 1;
  residence.Flag5826 = 1;  // question 9.29 to 9.31 answered, as the mapping marks it
  residence.nRelevantChangeDuringYear = 1;
  residence.sCountryOfDualResidence = "Spain";
  residence.Box9_33 = 1;
  residence.bAlsoResidentPriorYear = 0;
  residence.cAmountDTR = Amount("12.50");
  residence.mTaxReturnNotes = "Left the UK on 30 September 1999";
}

void FillRows(ReturnData& data) {
  data.EmployRowCount = 2;
  data.EmployRows[0].EMPLRNAME = "Leeds Engineering Ltd";
  data.EmployRows[1].EMPLRNAME = "Harrogate Tools plc";
  // Only the count is set; the partnership's own row gets no values here.
  data.PartnershipRowCount = 1;

  const char* const schemes[] = {"EMI", "APSRELOP", "AESOP", "UNAPOPT"};
  for (const char* scheme : schemes) {
    // The count is used as the index and then raised, so it equals the number of rows written: EMI
    // goes to row 0, UNAPOPT to row 3, and the count ends at 4.
    data.ShareSchemesRows[data.ShareSchemesRowCount++].SchemeType = scheme;
  }
  // PROPABRD stands in rows 1 and 3 with another type between them, so a count by type must look
  // at all four rows.
  const char* const properties[] = {"UKRENT", "PROPABRD", "GRID2G", "PROPABRD"};
  for (const char* property : properties) data.PropUKRows[data.PropUKRowCount++].TYPE = property;

  const char* const foreign[] = {"FRGBAOI", "FRGBAOI", "FRGNTRIN", "FRGBAOI"};
  for (const char* kind : foreign) data.ForeignRows[data.ForeignRowCount++].Type = kind;
  // Three rows have the type FRGBAOI (0, 1 and 3) and one of them is marked, which leaves two
  // unmarked.
  data.ForeignRows[0].Field5594 = 1;  // came with the partnership
  const char* const grids[] = {"GRID2A", "GRID2F", "GRID3", "GRID10", "GRID10"};
  for (const char* grid : grids) data.ForeignGridRows[data.ForeignGridRowCount++].Type = grid;
  data.OtherDivRows[0].TypeCode = "FRGNDIV";
  // Two rows are counted but only row 0 is given a type, so a count by type and the row count
  // differ.
  data.OtherDivRowCount = 2;

  const char* const pensions[] = {"RETIRPEN", "JOBSEEKA", "FORPENUN", "FORPENSS", "FORPENUN"};
  for (const char* pension : pensions) data.PensionRows[data.PensionRowCount++].TYPE = pension;

  const short categories[] = {1, 2, 3, 2, 4, 5};
  for (short category : categories) data.CgtRows[data.CgtRowCount++].nCategory = category;
  // Both section counts are set by hand; nothing here recomputes them when the list of categories
  // changes. The loop leaves CgtRowCount at 6.
  data.CgtSection1Count = 4;
  data.CgtSection3Count = 1;
}

}  // namespace

// The helpers write separate fields, so their order does not matter. A second call on the same
// data would append again: PensionRowCount would go from 5 to 10.
void FillSampleIndividual(ReturnData& data) {
  FillPersonalDetails(data);
  FillTaxForm(data.TaxFormRow);
  FillResidence(data);
  FillRows(data);
}
