// The "Employment" and "SA102" answers end to end: the employment fixture return
// (fixtures/consumer/employment.txt) walked into the Return data of the program's own
// frame, then asked for boxes and counts through the frame's window as the online
// filing component asks. The expected texts were worked out from the fixture by hand.

#include "app/tests/program_window.h"
#include "app/tests/walked_return.h"

#include <climits>
#include <sstream>
#include <string>

namespace {

const auto* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

class EmploymentAnswersTest : public consumer::WalkedReturnTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WalkedReturnTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(window.Open());
    std::ostringstream log;
    consumer::FieldMapping mapping(window.Data(), log);
    ASSERT_NO_FATAL_FAILURE(Walk(CONSUMER_EMPLOYMENT, mapping));
  }

  ProgramWindow window;
};

struct BoxCase {
  int instance;
  const char* key;
  const char* answer;
};

TEST_F(EmploymentAnswersTest, AnswersEachEmploymentFromItsRow) {
  const BoxCase kCases[] = {
      // The first employment has only benefits, which no box answers.
      {0, "Employment|1.2", ""}, {0, "Employment|1.6", "N"}, {0, "Employment|1.8", ""},
      {1, "Employment|1.1", "123/AB45678901234"},
      {1, "Employment|1.2", "Acme Widgets Ltd"},
      {1, "Employment|1.3", "06/04/1999"},
      {1, "Employment|1.4", ""},  // a date of 0 is no date
      {1, "Employment|1.5A", "1 Factory Lane\nLeeds"},
      {1, "Employment|1.5P", "LS12 6AB"},
      {1, "Employment|1.6", "Y"}, {1, "Employment|1.7", "N"},
      {1, "Employment|1.8", "25000"}, {1, "Employment|1.9", "300"},
      {1, "Employment|1.10", "150"}, {1, "Employment|1.11", "4800.4"},
      {1, "Employment|1.12", "100"}, {1, "Employment|1.13", "110"},
      {1, "Employment|1.14", "120"},
      {1, "Employment|1.15", "130"},  // mileage without its sign
      {1, "Employment|1.16", "2400"}, {1, "Employment|1.17", "1200"},
      {1, "Employment|1.18", "500"}, {1, "Employment|1.19", "75"},
      {1, "Employment|1.20", ""},  // the phone is not answered
      {1, "Employment|1.21", "350"}, {1, "Employment|1.22", "45"},
      {1, "Employment|1.23", "55"}, {1, "Employment|1.24", "10"},
      {1, "Employment|1.25", "20"}, {1, "Employment|1.26", "30"},
      {1, "Employment|1.27", "40"}, {1, "Employment|1.28", "50"},
      {1, "Employment|1.29", "60"}, {1, "Employment|1.30", "70"},
      {1, "Employment|1.30A", "N"}, {1, "Employment|1.31", "80"},
      {1, "Employment|1.32", "90"}, {1, "Employment|1.33", "100.5"},
      {1, "Employment|1.34", "110"}, {1, "Employment|1.35", "120"},
      {1, "Employment|1.36", "Y"}, {1, "Employment|1.37", "130"},
      {1, "Employment|1.38", "140"}, {1, "Employment|1.39", "150"},
      {1, "Employment|1.39A", "Y"}, {1, "Employment|1.40", "Bonus paid late"},
      // Past the employments a cleared row answers; outside the table nothing does.
      {2, "Employment|1.2", ""}, {2, "Employment|1.6", "N"},
      {-1, "Employment|1.6", ""}, {100, "Employment|1.6", ""},
      {1, "Employment|1.41", ""}, {1, "employment|1.2", ""},
  };
  for (const BoxCase& c : kCases) {
    EXPECT_EQ(window.AskBox(c.instance, c.key), c.answer) << c.instance << " " << c.key;
  }
}

TEST_F(EmploymentAnswersTest, AnswersTheShareSchemesSummaryAndEachSectionsRows) {
  const BoxCase kCases[] = {
      // The summary, the same for every instance.
      {0, "SA102|2.1", "Alpha"}, {3, "SA102|2.1", "Alpha"},
      {0, "SA102|2.2", "Y"}, {0, "SA102|2.14", "N"}, {0, "SA102|2.5", "N"},
      {0, "SA102|2.3", "1000"}, {7, "SA102|2.3", "1000"},
      {0, "SA102|2.15", "15"}, {0, "SA102|2.21", "21"}, {0, "SA102|2.76", "76"},
      {0, "SA102|2.40", ""}, {0, "SA102|2.77", "Summary notes"},
      // Options: instance 0 is the second row, instance 1 the fourth.
      {0, "SA102|2.43", "Alpha plc"}, {0, "SA102|2.44", "A shares"},
      {0, "SA102|2.45A", "05/05/1997"}, {0, "SA102|2.45B", "06/05/1997"},
      {0, "SA102|2.45C", "07/05/1997"}, {0, "SA102|2.46B", "10/01/2000"},
      {0, "SA102|2.47A", "1000"}, {0, "SA102|2.47B", ""},
      {0, "SA102|2.48A", "1.1"}, {0, "SA102|2.48B", "1.2"},
      {0, "SA102|2.49A", "100"}, {0, "SA102|2.49B", "200"}, {0, "SA102|2.49C", "300"},
      {0, "SA102|2.50A", "400"}, {0, "SA102|2.51B", "500"}, {0, "SA102|2.52C", "600"},
      {1, "SA102|2.43", "Beta plc"}, {1, "SA102|2.47A", ""}, {1, "SA102|2.47B", "50"},
      {2, "SA102|2.43", ""},
      // EMI.
      {0, "SA102|2.53", "Emi Co"}, {0, "SA102|2.54", "Ordinary"},
      {0, "SA102|2.55A", "01/06/1998"}, {0, "SA102|2.55B", "01/02/2000"},
      {0, "SA102|2.55C", "01/01/1999"}, {0, "SA102|2.56B", "02/02/2000"},
      {0, "SA102|2.57B", "250"}, {0, "SA102|2.58B", "1.25"}, {0, "SA102|2.58C", "2.5"},
      {0, "SA102|2.59B", "3"}, {0, "SA102|2.59C", "4"}, {0, "SA102|2.60B", "6"},
      {0, "SA102|2.61B", "7"}, {0, "SA102|2.62B", "5"}, {0, "SA102|2.63C", "8"},
      {1, "SA102|2.53", ""}, {1, "SA102|2.57B", ""},
      // AESOP.
      {0, "SA102|2.64", "Gamma plc"}, {0, "SA102|2.65", "Ord"},
      {0, "SA102|2.66", "01/12/1999"}, {0, "SA102|2.67", "5000"}, {0, "SA102|2.68", "300"},
      // Acquired shares, some boxes from the option boxes' members.
      {0, "SA102|2.69", "Delta plc"}, {0, "SA102|2.70", "Pref"},
      {0, "SA102|2.71A", "01/07/1999"}, {0, "SA102|2.71B", "01/08/1999"},
      {0, "SA102|2.72A", ""}, {0, "SA102|2.72B", "75"}, {0, "SA102|2.73A", "250"},
      {0, "SA102|2.74A", "900"}, {0, "SA102|2.74B", "800"},
      {0, "SA102|2.75", "Bought through a savings plan"},
      // No pick for instances that no sender asks for.
      {-1, "SA102|2.43", ""}, {INT_MIN, "SA102|2.69", ""}, {-1, "SA102|2.1", "Alpha"},
  };
  for (const BoxCase& c : kCases) {
    EXPECT_EQ(window.AskBox(c.instance, c.key), c.answer) << c.instance << " " << c.key;
  }
}

TEST_F(EmploymentAnswersTest, CountsEmploymentsAndEachKindOfShareScheme) {
  struct Case {
    const char* key;
    LRESULT count;
  };
  const Case kCases[] = {
      {"Employment", 2}, {"SA102", 1},      {"SA102.Options", 2},
      {"SA102.EMI", 1},  {"SA102.AESOP", 1}, {"SA102.Acquired", 1},
  };
  for (const Case& c : kCases) EXPECT_EQ(window.AskCount(c.key), c.count) << c.key;
}

}  // namespace
