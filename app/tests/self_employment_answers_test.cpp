// The self-employment ("Trade") and partnership ("SA104") answers, from a Return data
// filled by hand; the expected texts were worked out from the answer rules.

#include "app/answers/box_answers.h"
#include "app/tests/sample_individual.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using answers::AnswerBoxValue;

// The instance is the row number, counted from 0. The box is given without its form, which
// ExpectAnswers puts in front.
struct Case {
  int instance;
  const char* box;
  const char* answer;
};

// Builds the key from form and box, "Trade|3.1" for example. A mismatch does not stop the loop, so
// one run reports all the wrong boxes, each with its instance, as in "Trade|3.1 #0".
void ExpectAnswers(const ReturnData& data, const std::string& form,
                   std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerBoxValue(data, c.instance, form + "|" + c.box), c.answer)
        << form << "|" << c.box << " #" << c.instance;
  }
}

// Three trades, row 3 left cleared; the per-return boxes 3.94 to 3.96 filled.
std::unique_ptr<ReturnData> ThreeTrades() {
  auto data = std::make_unique<ReturnData>();
  // A trade and its accounting period share one index across TradeRows and AccPeriodRows. The
  // third trade gets no values in TradeRows, only a flag in its period.
  data->TradeRowCount = 3;
  CBrelTradeSet& trade = data->TradeRows[0];
  trade.NAME = "Smith Plumbing";
  // The blanks at the end must go while the line break inside stays; the postcode and the reason
  // ending in a tab test the same trimming.
  trade.ADDRESS = "1 Pipe Lane\r\nLeeds  ";
  trade.Postcode = "LS6 2QQ ";
  trade.SOURCESTART = Day(1, 5, 1999);
  trade.DetailsHaveChanged = 1;
  // Box3_26 and Box3_72 both hold zero, yet box 3.26 answers empty and box 3.72 answers "0".
  trade.Box3_26 = Amount("0");
  trade.Box3_64 = Amount("12.5");
  trade.Box3_72 = Amount("0");
  trade.cCOBChargeableThisYear = Amount("600");
  trade.LossBFWD = Amount("75");
  trade.TaxReturnNotes = "Notes  ";
  CBrelAccPeriodSet& period = data->AccPeriodRows[0];
  period.FromDate = Day(1, 5, 1999);
  period.ToDate = Day(30, 4, 2000);
  period.DetailsOnLastYearsReturn = 1;
  period.DoNotCoverReason = "Short year \t";
  period.TURNOVER = Amount("0");
  period.OtherIncome = Amount("-20");
  period.Box3_30 = Amount("0");
  period.BalOtherCapAllowClaimed = Amount("300");
  period.OtherLiabilities = Amount("640.25");
  period.IncludeVAT = 1;
  period.Box3_27 = 1;

  data->TradeRows[1].NAME = "Jones Design";
  // This trade has a period start but no SOURCESTART. In the first trade the two dates are the
  // same, so only this row shows that box 3.4 follows the period.
  data->AccPeriodRows[1].FromDate = Day(1, 1, 1999);
  data->AccPeriodRows[1].TURNOVER = Amount("45000");
  data->AccPeriodRows[1].Box3_27 = 1;
  // The third trade says "includes VAT" but the VAT question is not marked answered.
  data->AccPeriodRows[2].IncludeVAT = 1;

  // These values belong to the return and not to a trade, so they sit in the single residence row.
  // The partnership boxes 4.23 and 4.25 read the same two fields.
  data->ResidenceRow.Box4_23 = 1;
  data->ResidenceRow.Box4_25 = Amount("250");
  return data;
}

TEST(TradeAnswersTest, EachTradeAnswersFromItsOwnRows) {
  const auto data = ThreeTrades();
  ExpectAnswers(*data, "Trade", {
      {0, "3.1", "Smith Plumbing"}, {1, "3.1", "Jones Design"},
      {0, "3.3A", "1 Pipe Lane\r\nLeeds"}, {0, "3.3P", "LS6 2QQ"},
      {0, "3.4", "01/05/1999"}, {1, "3.4", "01/01/1999"}, {0, "3.5", "30/04/2000"},
      {0, "3.6", "Y"}, {1, "3.6", "N"}, {0, "3.10", "Y"}, {0, "3.9", "N"},
      {0, "3.999.1", "Short year"}, {0, "3.7", "01/05/1999"}, {0, "3.8", ""},
      // Amounts that answer empty at zero, and amounts that answer "0".
      {0, "3.26", ""}, {0, "3.29", ""}, {1, "3.29", "45000"}, {0, "3.64", "12.5"},
      {0, "3.50", "-20"}, {0, "3.30", "0"}, {0, "3.72", "0"}, {0, "3.31", ""},
      // Boxes 3.21 and 3.68 read one column.
      {0, "3.21", "300"}, {0, "3.68", "300"},
      {0, "3.82", "600"}, {0, "3.88", "75"}, {0, "3.108", "640.25"}, {0, "3.116", "Notes"},
      {0, "3.3", ""}, {0, "3.117", ""},
  });
}

// Box3_27 marks the question as answered and IncludeVAT holds the answer. Box 3.28 is therefore
// not just the opposite of 3.27: without the mark both say "N", even in the third trade, where
// IncludeVAT is 1.
TEST(TradeAnswersTest, VatBoxesNeedTheVatQuestionAnswered) {
  const auto data = ThreeTrades();
  ExpectAnswers(*data, "Trade", {
      {0, "3.27", "Y"}, {0, "3.28", "N"},  // includes VAT
      {1, "3.27", "N"}, {1, "3.28", "Y"},  // excludes VAT
      {2, "3.27", "N"}, {2, "3.28", "N"},  // not answered
      {3, "3.27", "N"}, {3, "3.28", "N"},  // a cleared row
  });
}

// Later trades answer empty, not "N", since a "N" would state something for a box that they do not
// carry.
TEST(TradeAnswersTest, PerReturnBoxesAnswerForTheFirstTradeOnly) {
  const auto data = ThreeTrades();
  ExpectAnswers(*data, "Trade", {
      {0, "3.94", "Y"}, {0, "3.95", "N"}, {0, "3.96", "250"},
      {1, "3.94", ""}, {1, "3.95", ""}, {1, "3.96", ""},
  });
}

// Instances past the filled rows read cleared rows; those outside the table read
// nothing.
TEST(TradeAnswersTest, InstancesPastTheRowsAndOutsideTheTable) {
  // The row count of 3 does not limit the lookup: instances 3 and 99 still give the "N" of a
  // cleared row. From 100 on, and below 0, the answer is empty even for yes/no boxes.
  const auto data = ThreeTrades();
  ExpectAnswers(*data, "Trade", {
      {3, "3.1", ""}, {3, "3.6", "N"}, {99, "3.6", "N"},
      {100, "3.1", ""}, {100, "3.6", ""}, {100, "3.27", ""}, {-1, "3.6", ""}, {-1, "3.94", ""},
  });
}

// One partnership is spread over three tables that share its index: the partnership, the client's
// dates in it and the income share. No trade is counted, which the per-return boxes depend on.
std::unique_ptr<ReturnData> TwoPartnerships() {
  auto data = std::make_unique<ReturnData>();
  data->PartnershipRowCount = 2;
  data->PartnershipRows[0].TAXREF = "5566778899";
  data->PartnershipRows[0].DESCRIPTION = "Smith & Jones";
  data->PartnershipClientRows[0].DateJoined = Day(1, 6, 1998);
  data->PartnershipClientRows[1].DateJoined = Day(1, 10, 1999);
  data->PartnershipClientRows[1].DateLeft = Day(31, 3, 2000);
  CBrelPartnershipIncomeSet& share = data->PartnershipIncomeRows[0];
  share.TI_ProfitLoss = Amount("12000");
  share.cCOBAdjustmentOnChangeOfBasis = Amount("45");
  share.Box4_19 = Amount("500");
  // 7 and 10 differ so that swapping boxes 4.68A and 4.68, whose names are nearly alike, would
  // show.
  share.Box4_68A = Amount("7");
  share.Box4_68 = Amount("10");
  share.TI_TaxDeducted = Amount("33");
  share.TaxReturnNotes = "Share of profits";
  // A share of zero is still an answer: box 4.7 gives "0" here, not empty.
  data->PartnershipIncomeRows[1].TI_ProfitLoss = Amount("0");
  data->ResidenceRow.Box4_23 = 1;
  data->ResidenceRow.Box4_25 = Amount("250");
  return data;
}

TEST(Sa104AnswersTest, EachPartnershipAnswersFromItsOwnRows) {
  const auto data = TwoPartnerships();
  ExpectAnswers(*data, "SA104", {
      {0, "4.1", "5566778899"}, {0, "4.2", "Smith & Jones"},
      {0, "4.3", "01/06/1998"}, {0, "4.4", ""}, {1, "4.3", "01/10/1999"},
      {1, "4.4", "31/03/2000"},
      {0, "4.7", "12000"}, {1, "4.7", "0"}, {0, "4.12A", "45"}, {0, "4.19", "500"},
      {0, "4.68A", "7"}, {0, "4.68", "10"}, {0, "4.75A", "33"},
      {0, "4.79", "Share of profits"}, {1, "4.79", ""},
      {100, "4.1", ""}, {0, "4.80", ""},
  });
}

// Boxes 4.23 to 4.25 are filed here only when no self-employment page carries them.
TEST(Sa104AnswersTest, PerReturnBoxesAnswerForTheFirstPartnershipOfAReturnWithoutTrade) {
  auto data = TwoPartnerships();
  ExpectAnswers(*data, "SA104", {
      {0, "4.23", "Y"}, {0, "4.24", "N"}, {0, "4.25", "250"},
      {1, "4.23", ""}, {1, "4.24", ""}, {1, "4.25", ""},
  });
  // Raising the count is enough; the trade row itself stays cleared. All three boxes then go
  // empty, including 4.24, which must not fall back to "N".
  data->TradeRowCount = 1;
  ExpectAnswers(*data, "SA104", {
      {0, "4.23", ""}, {0, "4.24", ""}, {0, "4.25", ""},
  });
}

}  // namespace
