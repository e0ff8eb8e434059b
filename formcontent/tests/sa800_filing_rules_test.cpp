// The partnership's filing view over a form list filled here: counts, the SA804 flag,
// box rules, partner columns and the money that is added up.

#include "formcontent/sa800_filing_rules.h"

#include <gtest/gtest.h>

#include "formcontent/doz_instance.h"
#include "formcontent/partnership_money.h"
#include "formcontent/tests/filled_form_list.h"

namespace {

TEST(Sa800FilingRulesTest, MoneyReadsAsTheProgramReadsAmounts) {
  struct Case {
    const char* text;
    std::int64_t pence;
  };
  const Case kCases[] = {
      {"(50.5)", -5050},
      {"(50.50)", -5050},
      {"1,234.50", 123450},
      {"\xA3"
       "12",
       1200},
      {"abc", 0},
      {"", 0},
      {"-0.05", -5},
      {"12.345", 1234},
  };
  for (const Case& c : kCases) EXPECT_EQ(MoneyTextToPence(c.text), c.pence) << c.text;
  EXPECT_EQ(PenceToText(123456), "1234.56");
  EXPECT_EQ(PenceToText(-5), "-0.05");
  EXPECT_EQ(PenceToText(0), "0.00");
}

TEST(Sa800FilingRulesTest, CountsByFormKey) {
  struct Case {
    const char* partners;  // box "11.2"
    const char* key;
    std::int32_t count;
  };
  const Case kCases[] = {
      {"3", "SA800P.N1", 1},  {"201", "SA800P.N1", 0}, {"200", "SA800P.N1", 1},
      {"3", "SA800P.N2", 3},  {"201", "SA800P.N2", 0}, {"3", "SA802.2.2", 3},
      {"3", "SA802.2.2A", 1}, {"3", "SA802.2.4", 1},   {"3", "SA803.4.1", 2},
      {"3", "SA802.PF3", 1},  {"3", "SA800P", 1},      {"3", "SA801", 0},
  };
  for (const Case& c : kCases) {
    CFormList forms = Filled({
        {"SA800", 0, "11.2", 0, 0, 0, c.partners},
        {"SA800P", 0, "N2.6a", 1, 0, 0, "second pair"},
        {"SA800P", 0, "N2.6b", 0, 0, 0, "first pair"},
        {"SA802", 0, "2.6", 1, 0, 0, "second page of rows"},
        {"SA802", 0, "2.2", 0, 1, 1, "row in use by text"},
        {"SA802", 0, "2.2", 0, 2, 2, "Y"},
        {"SA802", 0, "2.2", 0, 3, 2, "N"},
        {"SA802", 0, "2.2", 0, 4, 5, "not a column that counts"},
        {"SA802", 0, "2.2", 1, 4, 4, "last row of the second box instance"},
        {"SA802", 0, "2.2A", 0, 6, 3, "x"},
        {"SA802", 0, "2.2A", 0, 7, 3, "below the table"},
        {"SA802", 0, "2.4", 0, 1, 1, "x"},
        {"SA802", 0, "2.4", 1, 2, 1, "box instances of 2.4 are not read"},
        {"SA803", 0, "4.1", 0, 1, 2, "y"},
        {"SA803", 0, "4.1", 1, 7, 4, "z"},
    });
    Sa804Flag flag = Sa804Flag::Clear;
    ASSERT_TRUE(forms.SelectForm("SA800"));
    EXPECT_EQ(GetNumFormInstancesSA800(forms, c.key, flag), c.count) << c.key << " " << c.partners;
    EXPECT_EQ(forms.GetCurrentFormCode(), "SA800") << c.key;
    EXPECT_EQ(flag, Sa804Flag::Clear) << c.key;
  }
}

TEST(Sa800FilingRulesTest, Sa804CountSetsTheFlagWhenTheFileHasNoSa804) {
  struct Case {
    const char* form;  // the one form besides SA800
    const char* box7_7A;
    std::int32_t count;
    Sa804Flag flag;
  };
  const Case kCases[] = {
      {"SA804", "", 1, Sa804Flag::Clear},
      {"SA800P", "1200.00", 1, Sa804Flag::Set},
      {"SA800P", "", 0, Sa804Flag::Set},
  };
  for (const Case& c : kCases) {
    CFormList forms =
        Filled({{"SA800", 0, "7.7A", 0, 0, 0, c.box7_7A}, {c.form, 0, "1", 0, 0, 0, "x"}});
    ASSERT_TRUE(forms.SelectForm(c.form));
    Sa804Flag flag = c.flag == Sa804Flag::Set ? Sa804Flag::Clear : Sa804Flag::Set;
    EXPECT_EQ(GetNumFormInstancesSA800(forms, "SA804", flag), c.count) << c.form;
    EXPECT_EQ(flag, c.flag) << c.form << " " << c.box7_7A;
    EXPECT_EQ(forms.GetCurrentFormCode(), c.form);
  }
}

TEST(Sa800FilingRulesTest, BoxTexts) {
  CFormList forms = Filled({
      {"SA800", 0, "1.16", 0, 0, 0, "name of the nominee"},
      {"SA800", 0, "1.17", 0, 0, 0, "0.00"},
      {"SA800", 1, "1.16", 0, 0, 0, "second name"},
      {"SA800", 1, "1.17", 0, 0, 0, "12.00"},
      {"SA800", 0, "3.97", 0, 0, 0, "1000.00"},
      {"SA800", 0, "3.98", 0, 0, 0, "(50.50)"},
      {"SA800", 1, "3.97", 0, 0, 0, "1000.00"},
      {"SA800", 1, "3.98", 0, 0, 0, "(50.5)"},
      {"SA800", 0, "3.116", 0, 0, 0, "Notes. "},
      {"SA800", 2, "3.116", 0, 0, 0, "Only notes."},
      {"SA800", 0, "11.2", 0, 0, 0, "201"},
      {"SA800", 1, "11.2", 0, 0, 0, "12"},
      {"SA800", 0, "N1.24", 0, 0, 0, "100.10"},
      {"SA800", 0, "N1.24A", 0, 0, 0, "0.90"},
      {"SA800", 0, "7.8", 0, 0, 0, "own 7.8"},
      {"SA800", 0, "7.8A", 0, 0, 0, "from 7.8A"},
      {"SA800", 1, "4.2", 0, 0, 0, "second instance"},
      {"SA802", 0, "2.2", 1, 2, 3, "2.2 at F = 5"},
      {"SA802", 0, "2.2A", 1, 2, 1, "2.2A at F = 7"},
      {"SA802", 0, "2.4", 0, 3, 2, "2.4 at F = 2"},
      {"SA802", 0, "2.11", 2, 0, 0, "2.11 at F = 2"},
      {"SA803", 0, "4.1", 1, 2, 4, "4.1 at F = 8"},
      {"SA803", 0, "4.1", 2, 0, 0, "last 4.1"},
  });
  struct Case {
    const char* form;
    std::int32_t formInstance;  // selected before the read
    std::int32_t filed;
    const char* box;
    std::int32_t row;
    std::int32_t column;
    Sa804Flag flag;
    const char* text;
  };
  const auto clear = Sa804Flag::Clear;
  const auto set = Sa804Flag::Set;
  const Case kCases[] = {
      {"SA800", 0, 0, "Sender", 0, 0, clear, "Agent"},
      {"SA800", 1, 0, "1.16", 0, 0, clear, "name of the nominee"},
      {"SA800", 0, 0, "1.17", 0, 0, clear, ""},
      {"SA800", 0, 1, "1.16", 0, 0, clear, ""},
      {"SA800", 0, 1, "1.17", 0, 0, clear, "12.00"},
      {"SA800", 0, 0, "3.97", 0, 0, clear, "949.50"},
      {"SA800", 1, 0, "3.97", 0, 0, clear, "949.50"},
      {"SA800", 0, 0, "3.98", 0, 0, clear, ""},
      {"SA800", 0, 0, "3.116", 0, 0, clear,
       "Notes. Tax deducted from trading income (other than CIS25 deductions) (Box 3.98).\r\n"
       "The amount in box 3.98, (50.50), has been included in box 3.97\r\n"
       "under Inland Revenue Special Cases And Exclusions guidelines when filing by internet."},
      {"SA800", 2, 0, "3.116", 0, 0, clear, "Only notes."},
      {"SA800", 0, 0, "11.2", 0, 0, clear, "0"},
      {"SA800", 1, 0, "11.2", 0, 0, clear, "12"},
      {"SA800", 0, 0, "N1.24", 0, 0, clear, "101.00"},
      {"SA800", 0, 0, "N1.24A", 0, 0, clear, ""},
      {"SA800", 0, 0, "7.8", 0, 0, set, "from 7.8A"},
      {"SA800", 0, 0, "7.8", 0, 0, clear, "own 7.8"},
      {"SA800", 0, 1, "4.2", 0, 0, clear, "second instance"},
      {"SA802", 0, 5, "2.2.3", 0, 0, clear, "2.2 at F = 5"},
      {"SA802", 0, 7, "2.2A.1", 0, 0, clear, "2.2A at F = 7"},
      {"SA802", 0, 2, "2.4.2", 0, 0, clear, "2.4 at F = 2"},
      {"SA802", 0, 2, "2.11", 0, 0, clear, "2.11 at F = 2"},
      {"SA803", 0, 8, "4.1.4", 0, 0, clear, "4.1 at F = 8"},
      {"SA803", 0, 0, "4.1", 0, 0, clear, "last 4.1"},
  };
  for (const Case& c : kCases) {
    ASSERT_TRUE(forms.SelectForm(c.form));
    forms.SetCurrentInstance(c.formInstance);
    SetDozInstance(c.filed);
    EXPECT_EQ(GetBoxContentSA800(forms, c.box, c.row, c.column, c.flag), c.text)
        << c.box << " at " << c.filed;
    EXPECT_EQ(forms.GetCurrentBoxInstance(), 0) << c.box;
  }
  SetDozInstance(0);
}

TEST(Sa800FilingRulesTest, PartnerColumns) {
  // Instance 0 holds a short statement, instance 1 a full one.
  CFormList forms = Filled({
      {"SA800P", 1, "PSFull", 0, 0, 0, "Y"},
      {"SA800P", 0, "N2.1a", 0, 0, 0, "a0"},
      {"SA800P", 0, "N2.1b", 0, 0, 0, "b0"},
      {"SA800P", 0, "N2.1a", 1, 0, 0, "a1"},
      {"SA800P", 0, "N2.1b", 1, 0, 0, "b1"},
      {"SA800P", 0, "N2.1a", 2, 0, 0, "a2"},
      {"SA800P", 0, "N2.1b", 2, 0, 0, "b2"},
      {"SA800P", 1, "N2.1a", 0, 0, 0, "a0"},
      {"SA800P", 1, "N2.1b", 0, 0, 0, "b0"},
      {"SA800P", 1, "N2.1a", 1, 0, 0, "a1"},
      {"SA800P", 1, "N2.1b", 1, 0, 0, "b1"},
      {"SA800P", 1, "N2.1a", 2, 0, 0, "a2"},
      {"SA800P", 1, "N2.1b", 2, 0, 0, "b2"},
      {"SA800P", 0, "N2.24a", 0, 0, 0, "10.00"},
      {"SA800P", 0, "N2.24Aa", 0, 0, 0, "(2.50)"},
      {"SA800P", 0, "N2.24Aa", 1, 0, 0, "3"},
  });
  ASSERT_TRUE(forms.SelectForm("SA800P"));
  const char* kShort[] = {"a0", "a1", "b0", "a2", "b1"};
  const char* kFull[] = {"a0", "b0", "a1", "b1", "a2"};
  for (std::int32_t filed = 0; filed < 5; ++filed) {
    SetDozInstance(filed);
    forms.SetCurrentInstance(0);
    EXPECT_EQ(GetBoxContentSA800(forms, "N2.1", 0, 0, Sa804Flag::Clear), kShort[filed]) << filed;
    forms.SetCurrentInstance(1);
    EXPECT_EQ(GetBoxContentSA800(forms, "N2.1", 0, 0, Sa804Flag::Clear), kFull[filed]) << filed;
    EXPECT_EQ(forms.GetCurrentBoxInstance(), 0);
  }
  struct Case {
    std::int32_t filed;
    const char* box;
    const char* text;
  };
  const Case kSums[] = {
      {0, "N2.24", "7.50"},
      {1, "N2.24", "3.00"},
      {2, "N2.24", ""},
      {0, "N2.24A", ""},
  };
  forms.SetCurrentInstance(0);
  for (const Case& c : kSums) {
    SetDozInstance(c.filed);
    EXPECT_EQ(GetBoxContentSA800(forms, c.box, 0, 0, Sa804Flag::Clear), c.text) << c.filed;
  }
  SetDozInstance(0);
}

}  // namespace
