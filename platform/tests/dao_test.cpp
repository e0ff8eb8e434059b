/*
 * Tests the DAO layer over real SQLite files, from its currency and date values up to databases
 * and record sets. Record sets bind members to columns in DoFieldExchange; the same bindings
 * create the table, fill members on a move and supply values on Update. The table tests share a
 * fixture that makes a new file with an empty [Sample] table and removes it afterwards. Writes go
 * through AddNew or Edit, then member assignments, then Update, and are often read back through
 * another set or connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/dao/currency.h"
#include "platform/dao/database.h"
#include "platform/dao/date_time.h"
#include "platform/dao/recordset.h"
#include "platform/dao/schema.h"
#include "platform/tests/other_users.h"

namespace {

// One bound column of each kind, keyed by a unique [ID].
class SampleSet : public CDaoRecordset {
 public:
  explicit SampleSet(CDaoDatabase* database) : CDaoRecordset(database) {
    // Must equal the number of DFX calls in DoFieldExchange; Open throws when the two differ, as
    // MisuseIsReported shows with 6.
    m_nFields = 7;
    m_nDefaultType = dbOpenDynaset;
  }
  // Used when the set was constructed with a null database and has to open one itself.
  std::string GetDefaultDBName() override { return defaultDatabase; }
  std::string GetDefaultSQL() override { return "[Sample]"; }
  // The order of these calls is also the column order of the table that CreateTableFor builds. A
  // binding added here needs a matching m_nFields and changes the column list expected in
  // CreatesOneTypedColumnPerBinding.
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", ID, 1);
    DFX_Text(pFX, "[NAME]", NAME, 255, 1);
    DFX_Short(pFX, "[YEAR]", YEAR, 1);
    DFX_Bool(pFX, "[Active]", Active, 1);
    DFX_Byte(pFX, "[KIND]", KIND, 1);
    DFX_Currency(pFX, "[AMOUNT]", AMOUNT, 1);
    DFX_DateTime(pFX, "[DOB]", DOB, 1);
  }

  std::string defaultDatabase;
  LONG ID = 0;
  std::string NAME;
  short YEAR = 0;
  BOOL Active = FALSE;
  BYTE KIND = 0;
  COleCurrency AMOUNT;
  COleDateTime DOB;
};

// Two text columns, for reading the engine's own catalogue through a SELECT.
class PairSet : public CDaoRecordset {
 public:
  explicit PairSet(CDaoDatabase* database) : CDaoRecordset(database) { m_nFields = 2; }
  std::string GetDefaultSQL() override { return "[Pairs]"; }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, "[name]", first, 255, 1);
    DFX_Text(pFX, "[type]", second, 255, 1);
  }
  std::string first;
  std::string second;
};

// The process id keeps parallel runs apart and the counter keeps calls within one run apart. Only
// a name is made: no file exists until a test creates it.
std::string TempPath(const char* suffix) {
  static int count = 0;
  std::string name = "dao_test_" + std::to_string(getpid()) + "_" + std::to_string(++count) + suffix;
  return (std::filesystem::temp_directory_path() / name).string();
}

// Currency is a 64-bit count of ten-thousandths, so Amount(12345000) is 1234.5.
COleCurrency Amount(LONGLONG tenThousandths) { return COleCurrency(CY{tenThousandths}); }

COleCurrency NullAmount() {
  COleCurrency amount;
  amount.SetStatus(COleCurrency::null);
  return amount;
}

TEST(Currency, TextBothWays) {
  struct Case {
    LONGLONG value;
    const char* text;
  };
  // The last two rows are the ends of the range. The lowest value has a magnitude one larger than
  // the highest, so its digits do not fit a positive LONGLONG.
  const Case kCases[] = {
      {12345000, "1234.5"},
      {-100, "-0.01"},
      {0, "0"},
      {10000, "1"},
      {1, "0.0001"},
      {-12345678, "-1234.5678"},
      {LLONG_MAX, "922337203685477.5807"},
      {LLONG_MIN, "-922337203685477.5808"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CurrencyToText(CY{c.value}), c.text);
    // Starts at a value no case expects, so a parse that succeeds without writing its result is
    // caught, even for zero.
    CY read{42};
    EXPECT_TRUE(CurrencyFromText(c.text, &read)) << c.text;
    EXPECT_EQ(read.int64, c.value) << c.text;
  }
}

TEST(Currency, ReadsWrittenAmountsAndRoundsHalfToEven) {
  struct Case {
    const char* text;
    LONGLONG value;
  };
  // Digits beyond the fourth decimal are rounded: 0.00005 is half a unit and goes to even 0,
  // 0.00015 is 1.5 units and goes to 2, while 0.000051 is past the half and goes to 1. The pound
  // sign is split from the digits because a hexadecimal escape would otherwise take in the 7.
  const Case kCases[] = {
      {" 1,234.56\t", 12345600}, {"(5)", -50000},    {"\xA3" "7.5", 75000},
      {"-\xA3" "7.5", -75000},   {"+3", 30000},      {".5", 5000},
      {"2.", 20000},             {"1.23456", 12346}, {"0.00005", 0},
      {"0.00015", 2},            {"0.000051", 1},    {"-1.00005", -10000},
  };
  for (const Case& c : kCases) {
    COleCurrency amount;
    EXPECT_TRUE(amount.ParseCurrency(c.text)) << c.text;
    EXPECT_EQ(amount, Amount(c.value)) << c.text;
  }
}

TEST(Currency, BadTextGivesAnInvalidZero) {
  // Commas need digits on both sides, a sign cannot be combined with brackets, and the large
  // amount is one ten-thousandth above the maximum.
  const char* kTexts[] = {"",   "abc", "1.2.3", "1,",  ",1",   "--1", "1e3",
                          "12 34", "(-5)", "5-", "922337203685477.5808", "1.5x"};
  for (const char* text : kTexts) {
    // A nonzero start shows that failure clears the amount as well as setting the status.
    COleCurrency amount = Amount(99);
    EXPECT_FALSE(amount.ParseCurrency(text)) << text;
    EXPECT_EQ(amount.GetStatus(), COleCurrency::invalid) << text;
    EXPECT_EQ(amount.m_cur.int64, 0) << text;
  }
  COleCurrency invalid;
  invalid.SetStatus(COleCurrency::invalid);
  EXPECT_EQ(invalid.Format(), "Invalid Currency");
  EXPECT_EQ(NullAmount().Format(), "");
  EXPECT_EQ(Amount(-5000).Format(), "-0.5");
}

TEST(Currency, ArithmeticKeepsStatusAndCatchesOverflow) {
  const COleCurrency a(10, 5000);   // 10.5
  const COleCurrency b(-2, -2500);  // -2.25
  const COleCurrency biggest = Amount(LLONG_MAX);
  struct Case {
    const char* what;
    COleCurrency result;
    COleCurrency expected;
  };
  COleCurrency invalid;
  invalid.SetStatus(COleCurrency::invalid);
  // In ten-thousandths a is 105000 and b is -22500, so a - b is 127500. Division drops the
  // remainder towards zero: -7 / 2 gives -3. Null takes precedence over invalid, and overflow or
  // division by zero yields invalid rather than a wrapped number or a crash.
  const Case kCases[] = {
      {"a + b", a + b, Amount(82500)},
      {"a - b", a - b, Amount(127500)},
      {"-b", -b, Amount(22500)},
      {"a * 3", a * 3, Amount(315000)},
      {"a / 4", a / 4, Amount(26250)},
      {"-0.0007 / 2 truncates", Amount(-7) / 2, Amount(-3)},
      {"overflow", biggest + Amount(1), invalid},
      {"product overflow", biggest * 2, invalid},
      {"divide by zero", a / 0, invalid},
      {"null wins", NullAmount() + invalid, NullAmount()},
      {"invalid spreads", invalid - a, invalid},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.result, c.expected) << c.what;

  EXPECT_LT(b, a);
  EXPECT_NE(NullAmount(), Amount(0));
  // (10.5 - 2.25) * 2 is 16.5, or 165000 units.
  COleCurrency sum = a;
  sum += b;
  sum *= 2;
  EXPECT_EQ(sum, Amount(165000));
}

TEST(DateTime, CalendarDatesMatchOleDates) {
  struct Case {
    int year, month, day, hour, minute, second;
    DATE value;
  };
  // The whole part counts days from 30 December 1899 and the size of the fraction is the time of
  // day. So -1.25 is one day back, then 0.25 of a day forward: 29 December at 06:00. The last two
  // rows are the first and last dates accepted.
  const Case kCases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},       {1900, 1, 1, 0, 0, 0, 2.0},
      {1899, 12, 29, 6, 0, 0, -1.25},     {1899, 12, 30, 12, 0, 0, 0.5},
      {2000, 2, 29, 18, 0, 0, 36585.75},  {1800, 1, 1, 0, 0, 0, -36522.0},
      {100, 1, 1, 0, 0, 0, -657434.0},    {9999, 12, 31, 0, 0, 0, 2958465.0},
  };
  for (const Case& c : kCases) {
    COleDateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(built.GetStatus(), COleDateTime::valid) << c.value;
    EXPECT_EQ(built.m_dt, c.value);
    COleDateTime read(c.value);
    EXPECT_EQ(read.GetYear(), c.year) << c.value;
    EXPECT_EQ(read.GetMonth(), c.month) << c.value;
    EXPECT_EQ(read.GetDay(), c.day) << c.value;
    EXPECT_EQ(read.GetHour(), c.hour) << c.value;
    EXPECT_EQ(read.GetMinute(), c.minute) << c.value;
    EXPECT_EQ(read.GetSecond(), c.second) << c.value;
  }
  // Before day 0 the whole part runs backwards and the time still forwards.
  EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.75));
  EXPECT_LT(COleDateTime(-1.75), COleDateTime(0.0));
  // With a whole part of zero the sign has no effect: -0.5 is noon on day 0, just like 0.5.
  EXPECT_EQ(COleDateTime(-0.5).GetHour(), 12);
  EXPECT_EQ(COleDateTime(-0.5).GetDay(), 30);
}

TEST(DateTime, ImpossibleDatesAreInvalid) {
  COleDateTime date;
  // SetDate returns 1 on failure and 0 on success. The failed object stays usable: the valid
  // SetDate further down makes it valid again.
  EXPECT_EQ(date.SetDate(2001, 2, 29), 1);
  EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(date.GetYear(), -1);
  EXPECT_EQ(date.Format("%d/%m/%Y"), "Invalid DateTime");
  EXPECT_EQ(COleDateTime(2000, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);
  // Past the last day, 2958465; the year 99 below is just before the first one, 100.
  EXPECT_EQ(COleDateTime(1e7).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(COleDateTime(99, 12, 31, 0, 0, 0).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(date.SetDate(2000, 2, 29), 0);
  EXPECT_EQ(date.m_dt, 36585.0);

  COleDateTime nothing;
  nothing.SetStatus(COleDateTime::null);
  EXPECT_EQ(nothing.Format(), "");
  EXPECT_EQ(nothing.Format("%d/%m/%Y"), "");
}

TEST(DateTime, FormatsTexts) {
  struct Case {
    DATE value;
    const char* format;  // nullptr: the default text
    const char* text;
  };
  // The default text leaves out the time at midnight and the date on day 0, so 36585.0 prints a
  // date alone and 0.5 a time alone.
  const Case kCases[] = {
      {36585.75, "%d/%m/%Y", "29/02/2000"},
      {36585.75, "%d/%m/%Y %H:%M:%S", "29/02/2000 18:00:00"},
      {36585.75, "%a %A %b %B %j %y %I%p %%", "Tue Tuesday Feb February 060 00 06PM %"},
      {36585.75, nullptr, "29/02/2000 18:00:00"},
      {36585.0, nullptr, "29/02/2000"},
      {0.5, nullptr, "12:00:00"},
      {-1.25, nullptr, "29/12/1899 06:00:00"},
  };
  for (const Case& c : kCases) {
    COleDateTime date(c.value);
    EXPECT_EQ(c.format ? date.Format(c.format) : date.Format(), c.text) << c.value;
  }
  // An unknown directive and a percent sign at the end both throw, instead of being copied to the
  // output.
  EXPECT_THROW(COleDateTime(0.0).Format("%Q"), std::invalid_argument);
  EXPECT_THROW(COleDateTime(0.0).Format("50%"), std::invalid_argument);
}

TEST(DateTime, ParsesUkTexts) {
  struct Case {
    const char* text;
    int year, month, day, hour, minute, second;
  };
  // Numbers read day first unless a four-digit year leads. Two-digit years split at 30: 29 becomes
  // 2029 and 30 becomes 1930. 12:30 AM is half past midnight, and a time alone falls on day 0.
  const Case kCases[] = {
      {"29/02/2000", 2000, 2, 29, 0, 0, 0},
      {"  1/2/2000 ", 2000, 2, 1, 0, 0, 0},
      {"01-02-00", 2000, 2, 1, 0, 0, 0},
      {"1.2.29", 2029, 2, 1, 0, 0, 0},
      {"1/1/30", 1930, 1, 1, 0, 0, 0},
      {"2000-02-29 18:00", 2000, 2, 29, 18, 0, 0},
      {"29 Feb 2000 6:05:09 pm", 2000, 2, 29, 18, 5, 9},
      {"february 29, 2000", 2000, 2, 29, 0, 0, 0},
      {"29/02/2000 12:30 AM", 2000, 2, 29, 0, 30, 0},
      {"12:00", 1899, 12, 30, 12, 0, 0},
  };
  for (const Case& c : kCases) {
    COleDateTime date;
    EXPECT_TRUE(date.ParseDateTime(c.text)) << c.text;
    EXPECT_EQ(date, COleDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second)) << c.text;
  }
}

TEST(DateTime, BadTextGivesAnInvalidDate) {
  // Rejected here are days and months that do not exist, a date without a year, an hour without
  // minutes, 13 with PM, a year above 9999, trailing characters and a number too long for an int.
  const char* kTexts[] = {"",           "31/02/2000", "29/02/2001",      "1/13/2000",
                          "abc",        "1/2",        "1/2/2000 25:00",  "1/2/2000 10",
                          "12:60",      "1//2/2000",  "13:00 PM",        "10000/1/1",
                          "1/2/2000 x", "1/2/2000;", "1/2/99999999999"};
  for (const char* text : kTexts) {
    // Starts valid, so the status check shows that a failed parse replaces the old date.
    COleDateTime date(36585.0);
    EXPECT_FALSE(date.ParseDateTime(text)) << text;
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << text;
    EXPECT_EQ(date.Format(), "Invalid DateTime") << text;
  }
}

TEST(DaoDatabase, OpeningWhatIsNoDatabaseFails) {
  std::string missing = TempPath(".db");
  std::string text = TempPath(".txt");
  // The padding makes the file longer than the 100-byte header SQLite reads first, so it is
  // refused for its content and not for being short. The temporary stream closes at the end of the
  // statement, before Open reads the file.
  std::ofstream(text) << "Name,Amount\nSmith,12.50\n" << std::string(200, 'x');
  for (const std::string& path : {missing, text, std::string()}) {
    CDaoDatabase database;
    try {
      database.Open(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const CDaoException& error) {
      EXPECT_FALSE(error.IsKeyViolation());
      EXPECT_FALSE(error.Description().empty());
    }
    EXPECT_FALSE(database.IsOpen());
  }
  std::filesystem::remove(text);
}

// SQLite follows a link to a database by itself. One another user planted in a shared
// sticky folder is refused, naming it, and the database it points to is left as it was.
TEST(DaoDatabase, ALinkAnotherUserPlantedInASharedFolderIsRefused) {
  if (!other_users::CanMakeFilesOfOtherUsers()) {
    GTEST_SKIP() << "only root can give a link to another user";
  }
  const std::string file = TempPath(".db");
  CDaoDatabase().Create(file);
  const std::string shared = TempPath("");
  std::filesystem::create_directory(shared);
  // Set separately because create_directory does not give the sticky bit and its permissions
  // depend on the umask.
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string link = shared + "/clients.db";
  std::filesystem::create_symlink(file, link);
  other_users::GiveTo(link, other_users::kNobody);
  // Taken before the attempt, to show afterwards that the refused Open did not write to the
  // target.
  const auto modified = std::filesystem::last_write_time(file);
  CDaoDatabase database;
  try {
    database.Open(link);
    ADD_FAILURE() << "opened " << link;
  } catch (const CDaoException& error) {
    EXPECT_EQ(error.Description(), "Permission denied: " + link);
  }
  EXPECT_FALSE(database.IsOpen());
  EXPECT_EQ(std::filesystem::last_write_time(file), modified);
  std::filesystem::remove_all(shared);
  std::filesystem::remove(file);
}

// Gives each test its own database file. The sample table is built from a set with no database,
// since only its bindings and table name are needed. The file is closed before it is removed.
class DaoTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database.Create(path);
    SampleSet table(nullptr);
    CreateTableFor(database, table);
  }
  void TearDown() override {
    database.Close();
    std::filesystem::remove(path);
  }

  // Opens a set of its own for one row, so sets a test already holds do not see the row until
  // Requery. It writes through the shared connection and therefore joins a transaction begun on
  // it.
  void AddRow(LONG id, const std::string& name) {
    SampleSet set(&database);
    set.Open();
    set.AddNew();
    set.ID = id;
    set.NAME = name;
    set.Update();
  }

  std::string path = TempPath(".db");
  CDaoDatabase database;
};

TEST_F(DaoTableTest, CreatesOneTypedColumnPerBinding) {
  PairSet columns(&database);
  // SQLite offers its column list as a table-valued function, so an ordinary SELECT through a
  // record set can read it.
  columns.Open(AFX_DAO_USE_DEFAULT_TYPE, "SELECT name, type FROM pragma_table_info('Sample')");
  std::vector<std::string> seen;
  for (; !columns.IsEOF(); columns.MoveNext()) seen.push_back(columns.first + " " + columns.second);
  EXPECT_EQ(seen, (std::vector<std::string>{"ID INTEGER", "NAME TEXT", "YEAR INTEGER",
                                            "Active INTEGER", "KIND INTEGER", "AMOUNT INTEGER",
                                            "DOB REAL"}));
  // A set read from a SELECT cannot write.
  EXPECT_THROW(columns.AddNew(), CDaoException);

  // The fixture has already made [Sample]; a second creation must fail rather than replace it.
  SampleSet again(nullptr);
  EXPECT_THROW(CreateTableFor(database, again), CDaoException);
}

TEST_F(DaoTableTest, StoredRowsReadBackExactly) {
  SampleSet set(&database);
  set.Open();
  set.AddNew();
  set.ID = 7;
  set.NAME = "\xA3" "5 caf\xE9 \x80";
  set.YEAR = -2;
  // Stored as the number -1 and not reduced to 1, as the read-back below confirms.
  set.Active = -1;
  set.KIND = 255;
  set.AMOUNT = Amount(-12345678901234);
  set.DOB = COleDateTime(-1.2345678901234);
  set.Update();

  // AddNew blanks the members left over from row 7. Row 8 then sets only its key, so the null
  // amount and date must survive the trip through the file.
  set.AddNew();
  EXPECT_EQ(set.NAME, "");
  EXPECT_EQ(set.AMOUNT.GetStatus(), COleCurrency::null);
  EXPECT_EQ(set.DOB.GetStatus(), COleDateTime::null);
  set.ID = 8;
  set.Update();
  set.Close();

  SampleSet read(&database);
  read.Open();
  ASSERT_EQ(read.GetRecordCount(), 2);
  EXPECT_EQ(read.ID, 7);
  EXPECT_EQ(read.NAME, "\xA3" "5 caf\xE9 \x80");
  EXPECT_EQ(read.YEAR, -2);
  EXPECT_EQ(read.Active, -1);
  EXPECT_EQ(read.KIND, 255);
  EXPECT_EQ(read.AMOUNT, Amount(-12345678901234));
  // Exact equality holds because the column is REAL, which keeps the full double.
  EXPECT_EQ(read.DOB, COleDateTime(-1.2345678901234));
  read.MoveNext();
  EXPECT_EQ(read.ID, 8);
  EXPECT_EQ(read.NAME, "");
  EXPECT_EQ(read.AMOUNT, NullAmount());
  EXPECT_EQ(read.DOB.GetStatus(), COleDateTime::null);
}

TEST_F(DaoTableTest, EditChangesTheCurrentRow) {
  AddRow(1, "Ann");
  AddRow(2, "Bob");
  SampleSet set(&database);
  set.Open();
  // Moves from Ann to Bob; Edit then applies to that row, and the fresh set below checks that Ann
  // is unchanged.
  set.MoveNext();
  set.Edit();
  set.NAME = "Robert";
  set.AMOUNT = Amount(5000);
  set.Update();
  set.Close();

  SampleSet read(&database);
  read.Open();
  EXPECT_EQ(read.GetRecordCount(), 2);
  EXPECT_EQ(read.NAME, "Ann");
  read.MoveNext();
  EXPECT_EQ(read.NAME, "Robert");
  EXPECT_EQ(read.AMOUNT, Amount(5000));
}

TEST_F(DaoTableTest, RepeatedKeyIsAKeyViolationAndCanBeRetried) {
  AddRow(1, "Ann");
  SampleSet set(&database);
  set.Open();
  set.AddNew();
  set.ID = 1;
  set.NAME = "Bob";
  try {
    set.Update();
    FAIL() << "a repeated key was stored";
  } catch (const CDaoException& error) {
    EXPECT_TRUE(error.IsKeyViolation()) << error.Description();
    // Room for seven characters and the terminator: a longer message is cut to fit and still ends
    // in NUL.
    char message[8];
    EXPECT_TRUE(error.GetErrorMessage(message, sizeof message));
    EXPECT_EQ(std::string(message), error.Description().substr(0, 7));
  }
  // Still adding, with the members as they were: a new key is enough.
  set.ID = 2;
  set.Update();
  EXPECT_EQ(set.GetRecordCount(), 2);
  set.MoveLast();
  EXPECT_EQ(set.NAME, "Bob");
}

TEST_F(DaoTableTest, OtherFailuresAreNoKeyViolation) {
  // SQLite lets NULL pass a CHECK, so the refusal relies on the blank row storing YEAR as 0. The
  // other columns match the bindings CheckedSet inherits.
  database.Execute("CREATE TABLE [Checked] ([ID] INTEGER, [NAME] TEXT, [YEAR] INTEGER CHECK (YEAR > 0),"
                   " [Active] INTEGER, [KIND] INTEGER, [AMOUNT] INTEGER, [DOB] REAL)");
  class CheckedSet : public SampleSet {
   public:
    using SampleSet::SampleSet;
    std::string GetDefaultSQL() override { return "[Checked]"; }
  };
  CheckedSet checked(&database);
  checked.Open();
  checked.AddNew();
  try {
    checked.Update();
    FAIL() << "a refused row was stored";
  } catch (const CDaoException& error) {
    EXPECT_FALSE(error.IsKeyViolation()) << error.Description();
  }

  SampleSet missing(&database);
  try {
    missing.Open(AFX_DAO_USE_DEFAULT_TYPE, "[Missing]");
    FAIL() << "opened a missing table";
  } catch (const CDaoException& error) {
    EXPECT_FALSE(error.IsKeyViolation());
    EXPECT_NE(error.Description().find("Missing"), std::string::npos) << error.Description();
  }
  // A failed Open must leave the set closed.
  EXPECT_FALSE(missing.IsOpen());
}

// Names of the rows a second connection sees: only what has been committed.
std::vector<std::string> CommittedNames(const std::string& path) {
  CDaoDatabase other;
  other.Open(path);
  SampleSet set(&other);
  set.Open();
  std::vector<std::string> names;
  for (; !set.IsEOF(); set.MoveNext()) names.push_back(set.NAME);
  return names;
}

// Rolling back the first inner level drops Bob but keeps Ann. Committing the second keeps Cy, yet
// the other connection still sees no rows until the outermost commit publishes Ann and Cy
// together.
TEST_F(DaoTableTest, NestedTransactionsCommitOnlyAtTheOutermost) {
  database.BeginTrans();
  AddRow(1, "Ann");
  database.BeginTrans();
  AddRow(2, "Bob");
  database.Rollback();
  database.BeginTrans();
  AddRow(3, "Cy");
  database.CommitTrans();
  EXPECT_TRUE(CommittedNames(path).empty());
  database.CommitTrans();
  EXPECT_EQ(CommittedNames(path), (std::vector<std::string>{"Ann", "Cy"}));

  database.BeginTrans();
  AddRow(4, "Dee");
  database.Rollback();
  EXPECT_EQ(CommittedNames(path), (std::vector<std::string>{"Ann", "Cy"}));
  // With no transaction open, both calls throw rather than being ignored.
  EXPECT_THROW(database.CommitTrans(), CDaoException);
  EXPECT_THROW(database.Rollback(), CDaoException);
}

TEST_F(DaoTableTest, AFullDiskIsADatabaseFailureAndRollsBack) {
  AddRow(1, "Ann");
  // The engine never shrinks the limit below the pages in use: the file cannot grow.
  database.Execute("PRAGMA max_page_count = 1");
  database.BeginTrans();
  try {
    // These rows would need about two million characters, so the limit is reached long before the
    // loop ends.
    for (LONG id = 2; id < 1000; ++id) AddRow(id, std::string(2000, 'x'));
    FAIL() << "the file grew past its limit";
  } catch (const CDaoException& error) {
    EXPECT_TRUE(error.IsDatabaseFailure()) << error.Description();
    EXPECT_FALSE(error.IsKeyViolation());
  }
  // SQLite may already have undone the transaction when the disk filled; Rollback must still
  // succeed and leave just the row committed earlier.
  database.Rollback();
  EXPECT_EQ(CommittedNames(path), std::vector<std::string>{"Ann"});
}

TEST_F(DaoTableTest, FindFirstMovesToTheFirstMatch) {
  AddRow(1, "a");
  AddRow(2, "b");
  AddRow(3, "b");
  SampleSet set(&database);
  set.Open();
  EXPECT_TRUE(set.FindFirst("[NAME] = 'b'"));
  EXPECT_EQ(set.ID, 2);
  set.MoveNext();
  EXPECT_EQ(set.ID, 3);
  // A search that finds nothing leaves the current row where it was and does not move to the end.
  // A filter naming an unknown column throws instead of returning false.
  EXPECT_FALSE(set.FindFirst("[ID] > 10"));
  EXPECT_EQ(set.ID, 3);
  EXPECT_FALSE(set.IsEOF());
  EXPECT_THROW(set.FindFirst("[NOPE] = 1"), CDaoException);
}

// Searches run again and again with other values: each must find what its own text
// says, whether its literals were taken out as parameters or left as written.
TEST_F(DaoTableTest, FindFirstReadsEveryLiteralAsWritten) {
  AddRow(1, "a");
  AddRow(2, "O'Brien");
  AddRow(3, "Ann 2");
  AddRow(-1, "[ID] = 1");
  struct Case {
    const char* filter;
    LONG found;  // 0: nothing matches
  };
  // Quotes are doubled inside a literal, and one name is itself the text of a condition.
  // Comparison is case-sensitive unless NOCASE is given, while LIKE ignores ASCII case. The number
  // with twenty digits exceeds 64 bits and must simply match nothing.
  const Case kCases[] = {
      {"[ID] = 3", 3},
      {"[ID] = 1", 1},
      {"[ID] = -1", -1},
      {"[NAME] = 'O''Brien'", 2},
      {"[NAME] = 'o''brien' COLLATE NOCASE", 2},
      {"[NAME] = 'o''brien'", 0},
      {"[NAME] = '[ID] = 1'", -1},
      {"[NAME] = 'Ann 2' AND [ID] >= 3", 3},
      {"[NAME] LIKE 'o%'", 2},
      {"[ID] = 3.0", 3},
      {"[ID] = 0x3", 3},
      {"[ID] = 99999999999999999999", 0},
  };
  // Runs each filter twice, once straight after opening and once after MoveLast, because the
  // search must give the same row whatever the current position.
  for (bool listed : {false, true}) {
    for (const Case& c : kCases) {
      SampleSet set(&database);
      set.Open();
      if (listed) set.MoveLast();
      // Read instead of assumed, as a search without a match must leave the set on this row.
      const LONG before = set.ID;
      EXPECT_EQ(set.FindFirst(c.filter), c.found != 0) << c.filter;
      EXPECT_EQ(set.ID, c.found != 0 ? c.found : before) << c.filter;
    }
    SampleSet set(&database);
    set.Open();
    if (listed) set.MoveLast();
    // An unclosed quote is an error in both states, not an empty result.
    EXPECT_THROW(set.FindFirst("[NAME] = 'b"), CDaoException);
  }
}

// Between its uses a record set holds no lock on the file: another program can write.
TEST_F(DaoTableTest, ASetAtRestLetsAnotherConnectionWrite) {
  AddRow(1, "a");
  SampleSet set(&database);
  set.Open();
  EXPECT_TRUE(set.FindFirst("[NAME] = 'a'"));
  // The set has now searched and written but stays open, so a lock left by either step would make
  // the insert below fail.
  set.AddNew();
  set.ID = 2;
  set.Update();
  CDaoDatabase other;
  other.Open(path);
  EXPECT_NO_THROW(other.Execute("INSERT INTO [Sample] ([ID]) VALUES (3)"));
}

// Another program's commit holds the file for a moment; opening waits for it to end.
TEST_F(DaoTableTest, OpeningWaitsOutAnotherProgramsCommit) {
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
  // Takes the lock at once, before the thread starts, so Open is sure to meet a locked file.
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread commit([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
  });
  CDaoDatabase other;
  // Must return control whatever happens: leaving the test before join would destroy a running
  // thread, which ends the program.
  EXPECT_NO_THROW(other.Open(path));
  commit.join();
  sqlite3_close(writer);
}

// Statements the connection holds whose text names the table.
int StatementsNaming(CDaoDatabase& database, const std::string& table) {
  int count = 0;
  // Passing null starts at the connection's first statement, and passing a statement gives the one
  // after it.
  for (sqlite3_stmt* statement = sqlite3_next_stmt(database.Connection(), nullptr);
       statement != nullptr; statement = sqlite3_next_stmt(database.Connection(), statement)) {
    if (std::string(sqlite3_sql(statement)).find(table) != std::string::npos) ++count;
  }
  return count;
}

// A SELECT gets a table of its own, named once: what was prepared for it goes with it.
TEST_F(DaoTableTest, AClosedQueryLeavesNoStatementBehind) {
  AddRow(1, "a");
  SampleSet query(&database);
  query.Open(dbOpenSnapshot, "SELECT * FROM [Sample]");
  EXPECT_TRUE(query.FindFirst("[ID] = 1"));
  // Proves that the name is right and that statements exist; without it, the count of zero after
  // Close could pass for the wrong reason.
  EXPECT_GT(StatementsNaming(database, "lomux_select_"), 0);
  query.Close();
  EXPECT_EQ(StatementsNaming(database, "lomux_select_"), 0);
}

TEST_F(DaoTableTest, MovesStopAtBothEnds) {
  SampleSet set(&database);
  set.Open();
  // An empty set is at both ends at once, so any move or Edit has no row to act on and throws.
  EXPECT_TRUE(set.IsBOF());
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(set.GetRecordCount(), 0);
  EXPECT_THROW(set.MoveNext(), CDaoException);
  EXPECT_THROW(set.MoveFirst(), CDaoException);
  EXPECT_THROW(set.Edit(), CDaoException);
  set.Close();

  AddRow(1, "a");
  AddRow(2, "b");
  set.Open();
  EXPECT_FALSE(set.IsBOF());
  set.MoveNext();
  EXPECT_EQ(set.ID, 2);
  // Stepping past the last row is allowed once and gives the end position. Another MoveNext
  // throws, while MovePrev returns to the last row.
  set.MoveNext();
  EXPECT_TRUE(set.IsEOF());
  EXPECT_THROW(set.MoveNext(), CDaoException);
  set.MovePrev();
  EXPECT_EQ(set.ID, 2);
  set.MoveFirst();
  set.MovePrev();
  EXPECT_TRUE(set.IsBOF());
}

TEST_F(DaoTableTest, RequerySeesRowsAddedSinceOpening) {
  AddRow(1, "a");
  SampleSet table(&database);
  table.Open();
  SampleSet query(&database);
  // No row matches yet, so this set opens empty; Requery later runs the same SELECT again and
  // lands on row 2.
  query.Open(dbOpenSnapshot, "SELECT * FROM [Sample] WHERE [NAME] = 'b'");
  AddRow(2, "b");
  AddRow(3, "b");
  // The count stays as it was at opening even though the rows came through the same connection.
  // Requery refreshes it and returns to the first row.
  EXPECT_EQ(table.GetRecordCount(), 1);
  table.MoveNext();
  table.Requery();
  EXPECT_EQ(table.GetRecordCount(), 3);
  EXPECT_EQ(table.ID, 1);
  query.Requery();
  EXPECT_EQ(query.GetRecordCount(), 2);
  EXPECT_EQ(query.ID, 2);
}

TEST_F(DaoTableTest, MisuseIsReported) {
  SampleSet set(&database);
  EXPECT_THROW(set.IsEOF(), CDaoException);  // not open
  set.Open();
  EXPECT_THROW(set.Update(), CDaoException);  // no AddNew or Edit
  EXPECT_THROW(set.Open(), CDaoException);    // open already
  set.Close();
  // One fewer than the seven bindings: Open refuses the mismatch and leaves the set closed.
  set.m_nFields = 6;
  EXPECT_THROW(set.Open(), CDaoException);
  EXPECT_FALSE(set.IsOpen());
}

TEST_F(DaoTableTest, SetWithoutDatabaseOpensItsDefaultAndClosingTheDatabaseClosesSets) {
  AddRow(5, "e");
  SampleSet own(nullptr);
  own.defaultDatabase = path;
  own.Open();
  EXPECT_EQ(own.ID, 5);
  own.Close();
  // The set opened this database itself, so closing the set also lets go of it.
  EXPECT_EQ(own.m_pDatabase, nullptr);

  SampleSet open(&database);
  open.Open();
  // The set is still alive but must report itself closed. TearDown closes the database again, so a
  // second Close has to be harmless.
  database.Close();
  EXPECT_FALSE(open.IsOpen());
}

}  // namespace
