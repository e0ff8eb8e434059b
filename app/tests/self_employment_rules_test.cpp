// The self-employment and partnership rules: a return with two trades and two
// partnerships (fixtures/consumer/self_employment.txt) read through the registered
// storage engine, the Return data and log checked against values worked out by hand,
// and the boxes that the filing component then reads from it.

#include "app/answers/box_answers.h"
#include "app/consumer/self_employment_rules.h"
#include "app/tests/member_checks.h"
#include "app/tests/walked_return.h"

#include <string>

namespace consumer {

namespace {

// Checks the trade and partnership rules at both ends: what they write into the Return data, and
// what the box pages read back out of it. Two tests share the fixture, whose base class holds the
// log and data that their bodies compare without starting a walk themselves. A separate test walks
// no file and feeds single fields to a MappedNode whose partnership table is already full. Rows
// are tied together by index: trade i goes with accounting period i, and partnership i with row i
// of the member and share tables, so an index that slips in one table shows up as a mismatch
// between tables.
class SelfEmploymentRulesTest : public MappedReturnTest {
 protected:
  // Passing the path to the base class is all the fixture adds. The test bodies use log and data
  // straight away, so the mapping has to be finished by the time a body starts.
  SelfEmploymentRulesTest() : MappedReturnTest(CONSUMER_SELF_EMPLOYMENT) {}
};

// Both trades give this same text, so the expected log starts with it twice. It has to end in a
// newline, because the pieces of the log are joined with nothing between them. The first copy is
// wrapped in std::string there because two character arrays cannot be added with a plus sign.
constexpr char kLossesUsedWarning[] =
    "Self Employment, page SE3, Box 3.85\n"
    "    'Losses brought forward from last year used this year'\n"
    "    This box is calculated by Corvantis Pro so may differ to Fendrake's value.\n";

// Every trade's and every partnership's warning each time; the one on boxes
// 4.51-4.54 once for its three fields.
const std::string kFixtureLog = std::string(kLossesUsedWarning) + kLossesUsedWarning +
    "Partnership, page P1, Box 4.19\n"
    "    'Losses brought forward from last year used this year'\n"
    "    This box is calculated by Corvantis Pro so may differ to Fendrake's value.\n"
    "Partnership, page P2 Box 4.31, Value in Fendrake = 800.00\n"
    "    This box may be handled differently in Corvantis Pro - Please check.\n"
    "Partnership, page P2 Box 4.32, Value in Fendrake = 25.00\n"
    "    This box may be handled differently in Corvantis Pro - Please check.\n"
    "Partnership, page P2 Box 4.33, Value in Fendrake = 120.00\n"
    "    This box may be handled differently in Corvantis Pro - Please check.\n"
    "Partnership, pages P2-P3, Boxes 4.51-4.54\n"
    "    These boxes are not supported in Corvantis Pro\n"
    "    Boxes 4.68-4.73, 4.74 and 4.78\n"
    "    These boxes are handled differently in Corvantis Pro and have not been imported.\n"
    "Partnership, page P2 Box 4.31, Value in Fendrake = 300.50\n"
    "    This box may be handled differently in Corvantis Pro - Please check.\n";

// Compares the log first and then the rows, member by member. Several amounts are expected in two
// places, which ties the tables together: share 0 holds 800 in Box4_31 and 120 in Box4_33, and
// foreign row 0 holds the same 800 as GrossAmount and 120 as FrgnTaxDeducted. The second
// partnership has 300.5 in Box4_31 and an empty tax in its foreign row. When the fixture file
// changes, both places have to change, and the warnings that quote the amounts as well.
TEST_F(SelfEmploymentRulesTest, MapsTwoTradesAndTwoPartnerships) {
  // One comparison of the whole text fixes the wording, the number and the order of the warnings.
  // Amounts are written differently here and in the data: the log quotes 300.50 with two decimals,
  // while the same member is shown below as 300.5. A mismatch does not end the test, so the member
  // checks still run and help to find the cause.
  EXPECT_EQ(log.str(), kFixtureLog);

  const ReturnData& d = *data;
  const CBrelTradeSet& trade0 = d.TradeRows[0];
  const CBrelTradeSet& trade1 = d.TradeRows[1];
  // A trade's details are split over two tables. Dates of the business and its losses are read
  // from the trade row, while turnover, VAT and capital allowances are read from the accounting
  // period row of the same index.
  const CBrelAccPeriodSet& period0 = d.AccPeriodRows[0];
  const CBrelAccPeriodSet& period1 = d.AccPeriodRows[1];
  const CBrelPartnershipIncomeSet& share0 = d.PartnershipIncomeRows[0];
  // Each entry is a label for the failure message, the member as text, and the text expected. An
  // empty text and a "0" mean different things: a date of 0 leaves SOURCEEND empty, and so does a
  // tax amount that was not entered, but a tick box that is off or a zero amount shows "0".
  // Trailing spaces count too, as in the postcode "LS6 2QQ ", which the data keeps as it was read.
  // Numbers appear without padding, so 12000.5 has one decimal.
  ExpectAll({
      {"TradeRowCount", Shown(d.TradeRowCount), "2"},
      // The first trade; its notes come from the sub-group.
      {"Trade 0 TaxReturnNotes", trade0.TaxReturnNotes, "Figures from the accounts  "},
      {"Trade 0 NAME", trade0.NAME, "Smith Plumbing"},
      {"Trade 0 TYPE", trade0.TYPE, "Plumber"},
      {"Trade 0 ADDRESS", trade0.ADDRESS, "1 Pipe Lane\nLeeds"},
      {"Trade 0 Postcode", trade0.Postcode, "LS6 2QQ "},
      {"Trade 0 SOURCESTART", Shown(trade0.SOURCESTART), "01/05/1999"},
      {"Trade 0 SOURCEEND (date 0)", Shown(trade0.SOURCEEND), ""},
      {"Trade 0 BasisPeriodBegins", Shown(trade0.BasisPeriodBegins), "01/05/1999"},
      {"Trade 0 BasisPeriodEnds", Shown(trade0.BasisPeriodEnds), "05/04/2000"},
      {"Trade 0 DetailsHaveChanged", Shown(trade0.DetailsHaveChanged), "1"},
      {"Trade 0 EstimateNotes", trade0.EstimateNotes, "The figure in box 3.88 is provisional"},
      {"Trade 0 Box3_93", Shown(trade0.Box3_93), "1"},
      {"Trade 0 Box3_22A", Shown(trade0.Box3_22A), "1"},
      {"Trade 0 SpecialTrade", Shown(trade0.SpecialTrade), "0"},
      {"Trade 0 Box3_49", Shown(trade0.Box3_49), "0"},
      {"Trade 0 Box3_22", Shown(trade0.Box3_22), "1500"},
      {"Trade 0 LossOtherIncThisYear", Shown(trade0.LossOtherIncThisYear), "100"},
      {"Trade 0 LossCFWD", Shown(trade0.LossCFWD), "250"},
      {"Trade 0 LossBFWD", Shown(trade0.LossBFWD), "75"},
      {"Period 0 FromDate", Shown(period0.FromDate), "01/05/1999"},
      {"Period 0 ToDate", Shown(period0.ToDate), "30/04/2000"},
      {"Period 0 IncludeVAT", Shown(period0.IncludeVAT), "1"},
      {"Period 0 VATRegistered", Shown(period0.VATRegistered), "1"},
      {"Period 0 DisclosureExpenses", Shown(period0.DisclosureExpenses), "1"},
      {"Period 0 Box3_27", Shown(period0.Box3_27), "1"},
      {"Period 0 AccountingDateChanged", Shown(period0.AccountingDateChanged), "1"},
      {"Period 0 SecondAccountingDateChange", Shown(period0.SecondAccountingDateChange), "0"},
      {"Period 0 DetailsOnLastYearsReturn", Shown(period0.DetailsOnLastYearsReturn), "1"},
      {"Period 0 TURNOVER", Shown(period0.TURNOVER), "45000"},
      {"Period 0 Box3_30", Shown(period0.Box3_30), "12000.5"},
      {"Period 0 Box3_46", Shown(period0.Box3_46), "250"},
      {"Period 0 OtherIncome", Shown(period0.OtherIncome), "120"},
      {"Period 0 CapMotorCars", Shown(period0.CapMotorCars), "1500"},
      {"Period 0 BalMotorCars", Shown(period0.BalMotorCars), "0"},
      {"Period 0 BalOtherCapAllowClaimed", Shown(period0.BalOtherCapAllowClaimed), "300"},
      {"Period 0 OtherLiabilities", Shown(period0.OtherLiabilities), "640.25"},
      {"Period 0 CapAccDrawings", Shown(period0.CapAccDrawings), "18000"},
      // The second trade: a 2 ticks as a 1 does, but only 1 includes VAT.
      {"Trade 1 NAME", trade1.NAME, "Jones Design"},
      {"Trade 1 TYPE (no entry)", trade1.TYPE, ""},
      {"Trade 1 TaxReturnNotes", trade1.TaxReturnNotes, ""},
      {"Trade 1 DetailsHaveChanged", Shown(trade1.DetailsHaveChanged), "1"},
      {"Trade 1 SpecialTrade", Shown(trade1.SpecialTrade), "1"},
      {"Trade 1 EstimateNotes (0)", trade1.EstimateNotes, ""},
      {"Trade 1 Box3_93 (0)", Shown(trade1.Box3_93), "0"},
      {"Trade 1 LossOtherIncBackYear1", Shown(trade1.LossOtherIncBackYear1), "60"},
      {"Trade 1 LossBFWD", Shown(trade1.LossBFWD), "40"},
      {"Trade 1 Box3_89", Shown(trade1.Box3_89), "15.5"},
      {"Trade 1 cCOBChargeableThisYear", Shown(trade1.cCOBChargeableThisYear), "600"},
      {"Trade 1 cCOBAdjustmentOnChangeOfBasis", Shown(trade1.cCOBAdjustmentOnChangeOfBasis),
       "600"},
      {"Trade 1 Field9283", trade1.Field9283, "Note 9283"},
      {"Period 1 FromDate", Shown(period1.FromDate), "01/01/1999"},
      {"Period 1 ToDate", Shown(period1.ToDate), "31/12/1999"},
      {"Period 1 IncludeVAT", Shown(period1.IncludeVAT), "0"},
      {"Period 1 VATRegistered", Shown(period1.VATRegistered), "1"},
      {"Period 1 DisclosureExpenses", Shown(period1.DisclosureExpenses), "1"},
      {"Period 1 Box3_27", Shown(period1.Box3_27), "1"},
      {"Period 1 SecondAccountingDateChange", Shown(period1.SecondAccountingDateChange), "1"},
      {"Period 1 DoNotCoverPeriod", Shown(period1.DoNotCoverPeriod), "1"},
      {"Period 1 Field8853", Shown(period1.Field8853), "1"},
      {"Period 1 DetailsOnLastYearsReturn", Shown(period1.DetailsOnLastYearsReturn), "0"},
      {"Period 1 DoNotCoverReason", period1.DoNotCoverReason, "Accounts to 31 December"},
      {"Period 1 CapOtherBusPlantMach", Shown(period1.CapOtherBusPlantMach), "800"},
      {"Period 1 BalOtherBusPlantMach", Shown(period1.BalOtherBusPlantMach), "50"},
      {"Period 1 CapOtherCapAllowClaimed", Shown(period1.CapOtherCapAllowClaimed), "200"},
      {"Period 1 BalOtherCapAllowClaimed", Shown(period1.BalOtherCapAllowClaimed), "350"},
      // The partnerships, row i of each of their three tables.
      {"PartnershipRowCount", Shown(d.PartnershipRowCount), "2"},
      {"Partnership 0 TAXREF", d.PartnershipRows[0].TAXREF, "5566778899"},
      {"Partnership 0 DESCRIPTION", d.PartnershipRows[0].DESCRIPTION, "Smith & Jones"},
      {"Partnership 0 NAME", d.PartnershipRows[0].NAME, "Smith & Jones"},
      {"Partnership 0 STARTDATE", Shown(d.PartnershipRows[0].STARTDATE), "01/06/1998"},
      {"Member 0 DateJoined", Shown(d.PartnershipClientRows[0].DateJoined), "01/06/1998"},
      {"Member 0 DateLeft", Shown(d.PartnershipClientRows[0].DateLeft), "31/03/2000"},
      {"Share 0 TI_BasisStart", Shown(share0.TI_BasisStart), "01/05/1999"},
      {"Share 0 TI_BasisEnd", Shown(share0.TI_BasisEnd), "30/04/2000"},
      {"Share 0 TI_ProfitLoss", Shown(share0.TI_ProfitLoss), "12000"},
      {"Share 0 Box4_19", Shown(share0.Box4_19), "500"},
      {"Share 0 Box4_28", Shown(share0.Box4_28), "150"},
      {"Share 0 Box4_31", Shown(share0.Box4_31), "800"},
      {"Share 0 US_FrgnOtherAdj", Shown(share0.US_FrgnOtherAdj), "25"},
      {"Share 0 Box4_33", Shown(share0.Box4_33), "120"},
      {"Share 0 Box4_36", Shown(share0.Box4_36), "100"},
      {"Share 0 Box4_37", Shown(share0.Box4_37), "60"},
      {"Share 0 UO_FrgnShareProfitLoss", Shown(share0.UO_FrgnShareProfitLoss), "-30"},
      {"Share 0 Box4_43", Shown(share0.Box4_43), "30"},
      {"Share 0 Box4_68", Shown(share0.Box4_68), "10"},
      {"Share 0 Box4_69", Shown(share0.Box4_69), "20"},
      {"Share 0 Box4_76", Shown(share0.Box4_76), "5"},
      {"Share 0 UO_UKOtherAdjustment", Shown(share0.UO_UKOtherAdjustment), "15"},
      {"Share 0 Box4_39", Shown(share0.Box4_39), "15"},
      {"Share 0 Field9077", Shown(share0.Field9077), "1"},
      {"Share 0 TaxReturnNotes", share0.TaxReturnNotes, "Share of profits"},
      {"Share 0 cCOBAdjustmentOnChangeOfBasis", Shown(share0.cCOBAdjustmentOnChangeOfBasis),
       "45"},
      {"Share 0 cCOBChargeableThisYear", Shown(share0.cCOBChargeableThisYear), "45"},
      {"Partnership 1 DESCRIPTION", d.PartnershipRows[1].DESCRIPTION, "Brown Partners"},
      {"Partnership 1 TAXREF", d.PartnershipRows[1].TAXREF, ""},
      {"Partnership 1 STARTDATE", Shown(d.PartnershipRows[1].STARTDATE), "01/10/1999"},
      {"Member 1 DateJoined", Shown(d.PartnershipClientRows[1].DateJoined), "01/10/1999"},
      {"Member 1 DateLeft", Shown(d.PartnershipClientRows[1].DateLeft), ""},
      {"Share 1 Box4_31", Shown(d.PartnershipIncomeRows[1].Box4_31), "300.5"},
      // The rows the partnerships add to other tables: one foreign row each.
      {"InterestRowCount", Shown(d.InterestRowCount), "1"},
      {"Interest 0 TYPE", d.InterestRows[0].TYPE, "GRSBANK"},
      {"Interest 0 GROSSINT", Shown(d.InterestRows[0].GROSSINT), "150"},
      {"Interest 0 DESCRIPTN", d.InterestRows[0].DESCRIPTN, "Partnership Income"},
      {"Interest 0 Field5591", Shown(d.InterestRows[0].Field5591), "1"},
      {"ForeignRowCount", Shown(d.ForeignRowCount), "2"},
      {"Foreign 0 Type", d.ForeignRows[0].Type, "FRGBAOI"},
      {"Foreign 0 Description", d.ForeignRows[0].Description, "Partnership Income"},
      {"Foreign 0 GrossAmount", Shown(d.ForeignRows[0].GrossAmount), "800"},
      {"Foreign 0 FrgnTaxDeducted", Shown(d.ForeignRows[0].FrgnTaxDeducted), "120"},
      {"Foreign 0 Field5594", Shown(d.ForeignRows[0].Field5594), "1"},
      {"Foreign 1 Type", d.ForeignRows[1].Type, "FRGBAOI"},
      {"Foreign 1 GrossAmount", Shown(d.ForeignRows[1].GrossAmount), "300.5"},
      {"Foreign 1 FrgnTaxDeducted", Shown(d.ForeignRows[1].FrgnTaxDeducted), ""},
      {"Foreign 1 Field5594", Shown(d.ForeignRows[1].Field5594), "1"},
      {"IncomeRowCount", Shown(d.IncomeRowCount), "2"},
      {"Income 0 TYPE", d.IncomeRows[0].TYPE, "SCHDV1RE"},
      {"Income 0 AMOUNT (negated)", Shown(d.IncomeRows[0].AMOUNT), "-100"},
      {"Income 0 Flag5599", Shown(d.IncomeRows[0].Flag5599), "1"},
      {"Income 0 Flag5600", Shown(d.IncomeRows[0].Flag5600), "0"},
      {"Income 1 TYPE", d.IncomeRows[1].TYPE, "SCHDV1RE"},
      {"Income 1 AMOUNT", Shown(d.IncomeRows[1].AMOUNT), "60"},
      {"Income 1 Flag5600", Shown(d.IncomeRows[1].Flag5600), "1"},
      {"ImportWarnedFlags 3", Shown(d.ImportWarnedFlags[3]), "1"},
  });
}

// The rules write the members that the self-employment and partnership pages read.
TEST_F(SelfEmploymentRulesTest, TheMappedReturnAnswersItsBoxes) {
  // The instance is the zero-based row, and the key is a page name and a box number joined by a
  // bar. Instance 1 of "Trade|3.4" is therefore the second trade, whose period starts on
  // 01/01/1999.
  struct Case {
    int instance;
    const char* key;
    const char* answer;
  };
  // The answers are worked out from the members checked in the test above. Boxes 3.27 and 3.28 are
  // opposites that agree with IncludeVAT: it is 1 in period 0, giving Y and N, and 0 in period 1,
  // giving N and Y. They do not agree with the member Box3_27, which is 1 in both periods. Zeros
  // go two ways, since 3.49 is left empty but 3.15 answers "0". Text loses its trailing spaces on
  // the way out: "LS6 2QQ " in the data is answered as "LS6 2QQ".
  const Case kCases[] = {
      {0, "Trade|3.3A", "1 Pipe Lane\nLeeds"},
      {0, "Trade|3.3P", "LS6 2QQ"},
      {1, "Trade|3.4", "01/01/1999"},
      {0, "Trade|3.27", "Y"},
      {0, "Trade|3.28", "N"},
      {1, "Trade|3.27", "N"},
      {1, "Trade|3.28", "Y"},
      {0, "Trade|3.49", ""},  // zero, empty when zero
      {0, "Trade|3.15", "0"},
      {0, "Trade|3.93", "Y"},
      {1, "Trade|3.93", "N"},
      {1, "Trade|3.21", "350"},
      {0, "Trade|3.116", "Figures from the accounts"},
      {0, "SA104|4.3", "01/06/1998"},
      {0, "SA104|4.4", "31/03/2000"},
      {1, "SA104|4.3", "01/10/1999"},
      {0, "SA104|4.43", "30"},
      {1, "SA104|4.31", "300.5"},
      {0, "SA104|4.79", "Share of profits"},
  };
  for (const Case& c : kCases) {
    // The instance goes into the message beside the key because some keys, such as "Trade|3.27",
    // are asked for both rows.
    EXPECT_EQ(answers::AnswerBoxValue(*data, c.instance, c.key), c.answer)
        << c.key << " #" << c.instance;
  }
}

// A partnership beyond the hundredth has no row: its dates of joining and leaving
// are dropped with the rest of it, not written past the end of the table.
TEST(SelfEmploymentRules, APartnershipBeyondAFullTableWritesNoRow) {
  MappedNode node(6278);
  auto& data = node.data;
  // The count is set by hand before a field is mapped, which makes the table look full without
  // building a hundred partnerships. Valid rows run from 0 to kReturnRows - 1, so with 100 rows
  // the next partnership would be given index 100, one past the end.
  data->PartnershipRowCount = kReturnRows;
  // The value must not be zero. A date of 0 is shown as empty, so with a zero the empty dates
  // expected below would prove nothing about whether a row had been written.
  const VariantHolder joined(DOUBLE{36000});
  node.Map(5569, joined);
  node.Map(5570, joined);
  node.Map(5573, VariantHolder(DOUBLE{12}), "12");

  // The count must stay at the limit as well, since code that loops up to it would otherwise read
  // a row that does not exist.
  EXPECT_EQ(data->PartnershipRowCount, kReturnRows);
  // The first and the last row are the likely victims of a wrong index: one if a missing row falls
  // back to 0, the other if the index is cut down to the limit. Both were blank before the fields
  // were mapped, so a text in any of the members checked means that the extra partnership
  // overwrote another one's row.
  for (int row : {0, kReturnRows - 1}) {
    EXPECT_EQ(Shown(data->PartnershipRows[row].STARTDATE), "") << row;
    EXPECT_EQ(Shown(data->PartnershipClientRows[row].DateJoined), "") << row;
    EXPECT_EQ(Shown(data->PartnershipClientRows[row].DateLeft), "") << row;
    EXPECT_EQ(Shown(data->PartnershipIncomeRows[row].TI_ProfitLoss), "") << row;
  }
}

}  // namespace

}  // namespace consumer
