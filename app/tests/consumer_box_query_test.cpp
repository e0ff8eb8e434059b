// The consumer road end to end in one process: the fixture return
// (fixtures/consumer/tax_return.txt) read through the registered storage engine and
// walked into the Return data of the program's own record view, then asked for its
// boxes by a library loaded at run time, as the online filing component asks. The
// answers are worked out by hand from the fixture.

#include "app/tests/program_window.h"
#include "app/tests/walked_return.h"

#include <sstream>

namespace {

const auto* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

class ConsumerBoxQueryTest : public consumer::WalkedReturnTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WalkedReturnTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(window_.Open());
    std::ostringstream importLog;  // the warnings are the mapping tests' concern
    consumer::FieldMapping mapping(window_.Data(), importLog);
    ASSERT_NO_FATAL_FAILURE(Walk(CONSUMER_TAX_RETURN, mapping));
  }

  ProgramWindow window_;
};

TEST_F(ConsumerBoxQueryTest, TheFrameAnswersTheWalkedReturnsBoxes) {
  struct Case {
    const char* key;
    const char* answer;
  };
  const Case kCases[] = {
      {"SA100|Q1A", "75"},
      {"SA100|F250", "HM Inspector of Taxes\nLeeds 1 District"},
      {"SA100|F300", "Mr John Andrew Smith\r\n12 Acacia Avenue\nLeeds\r\nLS1 4AB"},
      {"SA100|900", "1234567890"},
      {"SA100|903", "123AB45678"},
      // The pages: 2 is yes, except box 8.0, which ticks on 1.
      {"SA100|1", "N"},
      {"SA100|5", "Y"},
      {"SA100|6.0", "Y"},
      {"SA100|8.0", "Y"},
      {"SA100|9.0", "Y"},
      {"SA100|9.1", "N"},
      // Savings: the tax on taxed interest is its gross less its net.
      {"SA100|10.0", "Y"},
      {"SA100|10.1", "250.75"},
      {"SA100|10.2", "800"},
      {"SA100|10.3", "200"},
      {"SA100|10.4", "1000"},
      {"SA100|10.14", "312.5"},
      {"SA100|10.27", ""},
      // State benefits and other income; question 12 was not answered "yes".
      {"SA100|11.0", "Y"},
      {"SA100|11.1", "4108.2"},
      {"SA100|11.8", "120"},
      {"SA100|11.9", "1500"},
      {"SA100|11.14", "Incapacity benefit from 6 October 1999"},
      {"SA100|12.0", "N"},
      {"SA100|12.14", ""},
      {"SA100|13.0", "Y"},
      {"SA100|13.4", "10"},
      {"SA100|13.5", "20"},
      {"SA100|13.6", ""},
      // Reliefs.
      {"SA100|14.0", "Y"},
      {"SA100|14.1", "500"},
      {"SA100|14.2", "200"},
      {"SA100|14.6", "1000"},
      {"SA100|15.0", "Y"},
      {"SA100|15.1", "300"},
      {"SA100|15.10", "50"},
      {"SA100|15A.0", "N"},
      {"SA100|15A.1", "250"},
      // Allowances: the taxpayer was born after 5 April 1935, so his birth date is not
      // asked for; his wife, born before it and the older of the two, gives hers. The
      // wife's boxes answer, the husband's do not.
      {"SA100|16.0", "Y"},
      {"SA100|16.1", ""},
      {"SA100|16.3", ""},
      {"SA100|16.4", "01/07/1934"},
      {"SA100|16.5", "Mrs Jane Mary Smith"},
      {"SA100|16.6", "21/06/1960"},
      {"SA100|16.10", ""},
      {"SA100|16.12", ""},
      {"SA100|16.16", "100"},
      // Tax paid and the repayment to the taxpayer's own bank.
      {"SA100|18.0", "Y"},
      {"SA100|18.1", "1234.56"},
      {"SA100|18.2B", "0"},
      {"SA100|18.3", "0.00"},
      {"SA100|18.6", "Y"},
      {"SA100|19.0", "N"},
      {"SA100|19B.1", "Y"},
      {"SA100|19B.2", ""},
      {"SA100|19B.3", "Northern Bank plc"},
      {"SA100|19B.4", "J A Smith"},
      {"SA100|19B.5", "401162"},
      {"SA100|19B.6", "12345678"},
      {"SA100|19B.12a", ""},
      {"SA100|19B.13a", ""},
      {"SA100|20.0", "N"},
      {"SA100|21.0", "Y"},
      // Personal details and the declaration.
      {"SA100|22.1", "0113 496 0000"},
      {"SA100|22.4A", "John"},
      {"SA100|22.4B", "Andrew"},
      {"SA100|22.4C", "Smith"},
      {"SA100|22.5", "M"},
      {"SA100|22.6", "14/03/1936"},
      {"SA100|22.7", "AB123456C"},
      {"SA100|902", "AB123456C"},
      {"SA100|23.1", "Y"},
      {"SA100|23.2", "N"},
      {"SA100|23.5", "Box 18.1 is an estimate"},
      {"SA100|Sender", "Individual"},
      // Non-residence.
      {"SA109|9.1", "Y"},
      {"SA109|9.2", "N"},
      {"SA109|9.3", "Y"},
      {"SA109|9.4", ""},
      {"SA109|9.5", "Y"},
      {"SA109|9.6", ""},
      {"SA109|9.7", "N"},
      {"SA109|9.8", "Y"},
      {"SA109|9.9", "Y"},
      {"SA109|9.10", ""},
      {"SA109|9.11", "200"},
      {"SA109|9.12", "Y"},
      {"SA109|9.13", ""},
      {"SA109|9.14", "45"},
      {"SA109|9.15", "British"},
      {"SA109|9.16", "Spain"},
      {"SA109|9.17", ""},
      {"SA109|9.18", "Y"},
      {"SA109|9.19", ""},
      {"SA109|9.20", "Y"},
      {"SA109|9.21", ""},
      {"SA109|9.22", ""},
      {"SA109|9.23", ""},
      {"SA109|9.24", "Y"},
      {"SA109|9.25", ""},
      {"SA109|9.26", "30/09/1999"},
      {"SA109|9.27", "Y"},
      {"SA109|9.28", ""},
      {"SA109|9.29", ""},
      {"SA109|9.30", "Y"},
      {"SA109|9.31", ""},
      {"SA109|9.32", "Spain"},
      {"SA109|9.33", ""},
      {"SA109|9.34", "Y"},
      {"SA109|9.35", "45.5"},
      {"SA109|9.36", "Moved to Spain on 30 September 1999"},
  };
  for (const Case& c : kCases) EXPECT_EQ(window_.AskBox(0, c.key), c.answer) << c.key;
}

TEST_F(ConsumerBoxQueryTest, TheFrameCountsTheWalkedReturnsInstances) {
  struct Case {
    const char* key;
    LRESULT count;
  };
  // The return has the land and property, foreign and non-residence pages, no rows
  // that the supplementary pages count, and the foreign page without its F5 part.
  const Case kCases[] = {
      {"SA100", 1},         {"Employment", 0},  {"Trade", 0},       {"SA102", 0},
      {"SA102.Options", 0}, {"SA102.EMI", 0},   {"SA102.AESOP", 0}, {"SA102.Acquired", 0},
      {"SA104", 0},         {"SA105", 1},       {"SA107", 0},       {"SA106", 1},
      {"SA106.F4", 0},      {"SA106.F5", 0},    {"SA106.6.1", 0},   {"SA106.6.1A", 0},
      {"SA106.6.2A", 0},    {"SA106.6.2B", 0},  {"SA106.6.2C", 0},  {"SA106.6.2D", 0},
      {"SA106.6.2E", 0},    {"SA106.6.2F", 0},  {"SA106.6.2G", 0},  {"SA106.6.3", 0},
      {"SA106.6.4", 0},     {"SA108", 0},       {"SA108.F1", 0},    {"SA108.1", 0},
      {"SA108.2", 0},       {"SA108.3", 0},     {"SA108.8.UA", 0},  {"SA108.8.LA", 0},
      {"SA108.8.MA", 0},    {"SA109", 1},       {"sa109", 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(window_.AskCount(c.key), c.count) << c.key;
}

}  // namespace
