// The individual's filing view over a form list filled here: counts, box rules and the
// reshaping of texts.

#include "formcontent/sa100_filing_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>

#include "formcontent/doz_instance.h"
#include "formcontent/tests/filled_form_list.h"

namespace {

TEST(Sa100FilingRulesTest, CountsByFormKey) {
  CFormList forms = Filled({
      {"SA102", 0, "2.43", 2, 0, 0, "third option"},
      {"SA106", 0, "1", 0, 1, 1, "in use by text"},
      {"SA106", 0, "1", 0, 2, 2, "Y"},
      {"SA106", 0, "1", 0, 3, 2, "N"},
      {"SA106", 0, "1", 0, 4, 4, "not a column of this grid"},
      {"SA106", 0, "1", 0, 12, 1, "below the grid's rows"},
      {"SA106", 0, "2Da", 0, 1, 2, "Y"},
      {"SA106", 0, "2Db", 0, 1, 2, "Y"},
      {"SA106", 0, "6.11", 3, 0, 0, "fourth"},
      {"SA108", 0, "8.1", 1, 0, 0, "second property"},
      {"SA108", 0, "2", 0, 1, 16, "x"},
      {"SA108", 0, "2", 1, 2, 3, "y"},
      {"SA108", 0, "2", 2, 1, 1, "beyond the instances of 8.1"},
      {"SA108", 0, "8.U1", 0, 0, 0, "first item"},
      {"SA108", 0, "8.UA", 1, 0, 0, "N"},
      {"SA108", 0, "8.UB", 1, 0, 0, "Y"},
      {"SA108", 1, "8.1", 0, 0, 0, "second land form"},
  });
  struct Case {
    const char* current;
    const char* key;
    std::int32_t count;
  };
  const Case kCases[] = {
      {"SA100", "SA102.Options", 3}, {"SA100", "SA102.EMI", 1},  {"SA106", "SA106.F4", 4},
      {"SA102", "SA106.F4", 1},      {"SA100", "SA106.6.1", 2},  {"SA100", "SA106.6.2Da", 0},
      {"SA100", "SA106.6.2Db", 1},   {"SA100", "SA108.2", 2},    {"SA100", "SA108.8.UA", 2},
      {"SA100", "SA108.8.LA", 0},    {"SA100", "SA108", 2},      {"SA100", "SA104", 0},
      {"SA100", "sa108", 0},
  };
  forms.AddForm("SA100", "SA100", CFormList::AfterAdding::KeepSelection);
  DozInstanceTable trades;
  for (const Case& c : kCases) {
    ASSERT_TRUE(forms.SelectForm(c.current));
    EXPECT_EQ(GetNumFormInstancesSA100(forms, c.key, trades), c.count) << c.key;
    EXPECT_EQ(forms.GetCurrentFormCode(), c.current) << c.key;
  }
}

TEST(Sa100FilingRulesTest, TradesAreFiledWhenLastSetAndReadThroughTheTable) {
  CFormList forms = Filled({
      {"Trade", 0, "LastSet", 0, 0, 0, "N"},
      {"Trade", 0, "3.1", 0, 0, 0, "first trade"},
      {"Trade", 1, "LastSet", 0, 0, 0, "Y"},
      {"Trade", 1, "3.1", 0, 0, 0, "second trade"},
      {"Trade", 1, "3.2", 0, 0, 0, "second trade's 3.2"},
      {"Trade", 2, "LastSet", 0, 0, 0, "y"},
  });
  DozInstanceTable trades;
  EXPECT_EQ(GetNumFormInstancesSA100(forms, "trade", trades), 1);
  EXPECT_EQ(GetNumFormInstancesSA100(forms, "Trade", trades), 1);
  EXPECT_EQ(trades, DozInstanceTable{1});

  ASSERT_TRUE(forms.SelectForm("Trade"));
  SetDozInstance(0);
  // Two reads after one choice of instance read the same trade.
  EXPECT_EQ(GetBoxContentSA100(forms, "3.1", 0, 0, trades), "second trade");
  EXPECT_EQ(GetBoxContentSA100(forms, "3.2", 0, 0, trades), "second trade's 3.2");
  EXPECT_EQ(GetDozInstance(), 0);

  for (std::int32_t outside : {1, -1}) {
    SetDozInstance(outside);
    EXPECT_THROW(GetBoxContentSA100(forms, "3.1", 0, 0, trades), std::invalid_argument)
        << outside;
  }
}

TEST(Sa100FilingRulesTest, BoxRulesAndReshaping) {
  CFormList forms = Filled({
      {"SA100", 0, "12.1", 0, 0, 0, "one"},
      {"SA100", 0, "16.5", 0, 0, 0, "abroad"},
      {"SA100", 0, "16.8", 0, 0, 0, "N"},
      {"SA100", 0, "16.10", 0, 0, 0, "N"},
      {"SA100", 0, "19A.3", 0, 0, 0, "1|2|3"},
      {"SA100", 0, "19B.1", 0, 0, 0, "y"},
      {"SA100", 0, "19B.8", 0, 0, 0, "N"},
      {"SA100", 0, "19B.2", 0, 0, 0, "Y"},
      {"SA100", 0, "19B.10a", 0, 0, 0, "ten"},
      {"SA100", 0, "19B.10b", 0, 0, 0, "ten b"},
      {"SA100", 0, "22.5", 0, 0, 0, "MaRRied"},
      {"SA100", 0, "23.5a", 0, 0, 0, "12"},
      {"SA100", 0, "23.5b", 0, 0, 0, "34"},
      {"SA100", 0, "23.5d", 0, 0, 0, "56"},
      {"SA100", 0, "2.77a", 0, 0, 0, "first"},
      {"SA100", 0, "2.77a", 2, 0, 0, "third"},
      {"SA100", 0, "2.77b", 0, 0, 0, "last"},
      {"SA100", 0, "1.1", 0, 0, 0, " 12 345 67 "},
      {"SA100", 0, "5.14", 0, 0, 0, "0.00"},
      {"SA100", 0, "5.15", 0, 0, 0, "0.0"},
      {"SA100", 0, "11.14", 0, 0, 0, " a\r\nb "},
      {"SA100", 0, "9.12", 0, 0, 0, "N"},
      {"SA100", 0, "9.13", 0, 0, 0, "Y"},
      {"SA101", 0, "22.5", 0, 0, 0, "Engaged"},
      {"SA101", 0, "3.94", 0, 0, 0, "hidden"},
      {"SA101", 1, "3.94", 0, 0, 0, "shown"},
      {"SA101", 1, "ShowNIC", 0, 0, 0, "Y"},
      {"SA102", 0, "2.43", 1, 0, 0, " opt\r\n1 "},
      {"SA102", 0, "2.44", 1, 0, 0, "x"},
      {"SA106", 1, "6.6", 0, 0, 0, "second 6.6"},
      {"SA106", 0, "2Da", 0, 1, 3, "grid 2Da"},
      {"SA106", 0, "1", 0, 3, 5, "row 3"},
      {"SA106", 0, "6.101", 1, 0, 0, "extra"},
      {"SA108", 0, "F", 1, 2, 4, "f"},
      {"SA108", 0, "8.F1", 1, 0, 0, "last 8.F1"},
      {"SA108", 0, "1", 1, 1, 12, "g"},
      {"SA108", 0, "2", 1, 2, 5, "p"},
      {"SA108", 0, "2", 0, 1, 10, "never read"},
      {"SA108", 0, "3", 0, 4, 2, "q"},
      {"SA108", 0, "8.1", 2, 0, 0, "last 8.1"},
      {"SA108", 0, "8.U2", 2, 0, 0, " a\r\nb "},
      {"SA108", 0, "8.U5", 2, 0, 0, " five "},
      {"SA108", 1, "9.9", 0, 0, 0, "later"},
  });
  struct Case {
    const char* form;
    std::int32_t doz;
    const char* box;
    const char* text;
  };
  const Case kCases[] = {
      {"SA100", 0, "Sender", "Agent"},
      {"SA100", 0, "12.1", "one"},
      {"SA106", 1, "6.6", "second 6.6"},
      {"SA100", 0, "16.8", "N"},
      {"SA100", 0, "16.10", ""},
      {"SA100", 0, "19A.3", "123"},
      {"SA100", 0, "19B.1", "y"},
      {"SA100", 0, "19B.8", ""},
      {"SA100", 0, "19B.10a", "ten"},
      {"SA100", 0, "19B.10b", ""},
      {"SA100", 0, "22.5", "M"},
      {"SA101", 0, "22.5", "Engaged"},
      {"SA100", 0, "23.5", "123456"},
      {"SA100", 0, "2.77", "first\r\nthird\r\nlast"},
      {"SA102", 1, "2.43", "opt, 1"},
      {"SA102", 1, "2.44", "x"},
      {"SA101", 0, "3.94", ""},
      {"SA101", 1, "3.94", "shown"},
      {"SA106", 0, "6.2Da.3", "grid 2Da"},
      {"SA106", 2, "6.1.5", "row 3"},
      {"SA106", 1, "6.101.1", "extra"},
      {"SA108", 9, "F/4", "f"},
      {"SA108", 0, "8.F1", "last 8.F1"},
      {"SA108", 8, "1/12", "g"},
      {"SA108", 3, "2/5", "p"},
      {"SA108", 0, "2/10", "Bus"},
      {"SA108", 3, "3/2", "q"},
      {"SA108", 0, "8.1", "last 8.1"},
      {"SA108", 5, "8.U2", " five "},
      {"SA108", 4, "8.U2", "a, b"},
      {"SA100", 0, "9.12", "N"},
      {"SA108", 1, "9.9", "later"},
      {"SA100", 0, "1.1", "1234567"},
      {"SA100", 0, "5.14", ""},
      {"SA100", 0, "5.15", "0.0"},
      {"SA100", 0, "11.14", "a, b"},
  };
  const DozInstanceTable noTrades;
  for (const Case& c : kCases) {
    ASSERT_TRUE(forms.SelectForm(c.form));
    SetDozInstance(c.doz);
    EXPECT_EQ(GetBoxContentSA100(forms, c.box, 0, 0, noTrades), c.text)
        << c.box << " at " << c.doz;
    EXPECT_EQ(forms.GetCurrentBoxInstance(), 0) << c.box;
  }
  SetDozInstance(0);
}

TEST(Sa100FilingRulesTest, AnyTextInQ1AKeepsTheAnswersOutAndTheFormCurrent) {
  CFormList forms = Filled({
      {"SA100", 0, "Q1A", 0, 0, 0, "X"},
      {"SA106", 0, "12.1", 0, 0, 0, "kept out"},
  });
  ASSERT_TRUE(forms.SelectForm("SA106"));
  SetDozInstance(0);
  EXPECT_EQ(GetBoxContentSA100(forms, "12.1", 0, 0, {}), "");
  EXPECT_EQ(forms.GetCurrentFormCode(), "SA106");
}

}  // namespace
