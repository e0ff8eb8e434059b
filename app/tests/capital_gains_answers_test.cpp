// The capital gains page, "SA108", from a Return data filled by hand: which row each
// section picks, the category letter, the rounded percentage, the negated loss and
// the F1 list in place of sections 1 and 3.
// The expected texts were worked out from the answer rules.

#include "app/answers/box_answers.h"
#include "app/tests/sample_individual.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using answers::AnswerBoxValue;

struct Disposal {
  const char* description;
  short category;
  int section3;
  double percentage;
  const char* gain;  // OFFSYSGAIN; null leaves it null
};

// Rows 0 to 6: section 1 and section 3 mixed, a total kept as a row (category 5), a
// category below 0, and two rows of category 2.
std::unique_ptr<ReturnData> Disposals() {
  const Disposal kRows[] = {
      {"Unit trust", 0, 0, 92.5, nullptr},
      {"Loss A", 2, 1, 0, "500"},
      {"Total 8.4A", 5, 0, 0, "250"},
      {"Listed shares", 1, 0, 1234.6, nullptr},
      {"Loss B", 3, 1, 0, nullptr},
      {"Odd category", -1, 0, 0.4, nullptr},
      {"Unlisted shares", 2, 0, 0, nullptr},
  };
  auto data = std::make_unique<ReturnData>();
  for (const Disposal& d : kRows) {
    CBrelCGTSet& row = data->CgtRows[data->CgtRowCount++];
    row.DESCRIPTN = d.description;
    row.nCategory = d.category;
    row.Section3Mark = d.section3;
    row.Box1_11 = d.percentage;
    if (d.gain) row.OFFSYSGAIN = Amount(d.gain);
    row.TransactionInfo = std::string("About ") + d.description;
  }
  return data;
}

TEST(CapitalGainsAnswersTest, SectionsPickTheirRowsInOrder) {
  const auto data = Disposals();
  struct Case {
    int instance;
    const char* key;
    const char* answer;
  };
  const Case kCases[] = {
      {0, "SA108|1/1", "Unit trust"},
      {1, "SA108|1/1", "Listed shares"},  // skips a loss and the total
      {2, "SA108|1/1", "Odd category"},   // the category is compared signed
      {3, "SA108|1/1", "Unlisted shares"},
      {4, "SA108|1/1", ""},  // past the section: the cleared row after the last
      {-1, "SA108|1/1", ""},
      {0, "SA108|1/2", "O"},
      {1, "SA108|1/2", "Q"},
      {2, "SA108|1/2", "O"},
      {3, "SA108|1/2", "U"},
      {4, "SA108|1/2", "O"},  // the cleared row's category 0
      {0, "SA108|1/11", "92"},  // a half goes to the even figure, as "%.0f" does
      {1, "SA108|1/11", "1235"},
      {2, "SA108|1/11", "0"},  // 0.4 is not 0, though it rounds to it
      {3, "SA108|1/11", ""},
      {0, "SA108|3/1", "Loss A"},
      {1, "SA108|3/1", "Loss B"},
      {0, "SA108|3/2", "U"},
      {1, "SA108|3/2", "L"},
      {0, "SA108|3/9", "-500"},
      {1, "SA108|3/9", ""},  // a null gain
      {0, "SA108|8.U1", "About Loss A"},  // categories pick whatever the section
      {1, "SA108|8.U1", "About Unlisted shares"},
      {0, "SA108|8.L2", "About Loss B"},
      {0, "SA108|8.M1", " "},  // no row of category 4: the cleared row's blank
      // The F1 flag is clear: the boxes of the F1 list answer empty.
      {0, "SA108|F/1", ""},
      {0, "SA108|8.F2", ""},
      {0, "SA108|1/17", ""},
      {0, "sa108|1/1", ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(AnswerBoxValue(*data, c.instance, c.key), c.answer) << c.key << " #" << c.instance;
  }
}

TEST(CapitalGainsAnswersTest, TheF1FlagFilesSection1AsTheF1List) {
  const auto data = Disposals();
  data->CgtRows[3].bHeldAt31March82 = TRUE;
  data->TaxFormRow.SA108Box8_1 = Amount("5000");
  struct Case {
    int f1Flag;
    int instance;
    const char* key;
    const char* answer;
  };
  const Case kCases[] = {
      {1, 0, "SA108|F/1", "Unit trust"},
      {1, 1, "SA108|F/1", "Listed shares"},  // skips a loss and the total, as section 1
      {1, 4, "SA108|F/1", ""},
      {1, 1, "SA108|F/3", "Y"},
      {1, 0, "SA108|F/3", ""},  // "Y" or nothing, never "N"
      {1, 0, "SA108|8.F1", "5000"},  // box 8.1's value
      {1, 1, "SA108|1/1", ""},
      {1, 0, "SA108|1/2", ""},
      {1, 0, "SA108|3/1", ""},
      {1, 0, "SA108|3/9", ""},
      {1, 0, "SA108|8.1", ""},
      {1, 0, "SA108|8.U1", "About Loss A"},  // the category lines whatever the flag
      {0, 0, "SA108|8.F1", ""},
      {0, 0, "SA108|8.1", "5000"},
  };
  for (const Case& c : kCases) {
    data->TaxFormRow.SA108F1Flag = c.f1Flag;
    EXPECT_EQ(AnswerBoxValue(*data, c.instance, c.key), c.answer)
        << c.key << " #" << c.instance << " F1 flag " << c.f1Flag;
  }
}

// With every row in use no cleared row follows: a pick past the section answers empty
// rather than reading beyond the table.
TEST(CapitalGainsAnswersTest, AFullTableAnswersEmptyPastItsRows) {
  auto data = std::make_unique<ReturnData>();
  data->CgtRowCount = kReturnRows;
  data->CgtRows[kReturnRows - 1].DESCRIPTN = "Last";
  EXPECT_EQ(AnswerBoxValue(*data, kReturnRows - 1, "SA108|1/1"), "Last");
  EXPECT_EQ(AnswerBoxValue(*data, kReturnRows, "SA108|1/1"), "");
  EXPECT_EQ(AnswerBoxValue(*data, kReturnRows, "SA108|1/2"), "");
}

}  // namespace
