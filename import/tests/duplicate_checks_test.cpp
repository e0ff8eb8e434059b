// The duplicate-row checks on a professional database in a temporary file, and the
// record view's check on its document's database.

#include "import/duplicate_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "app/recordsets/professional_database.h"
#include "app/recordsets/prop_loan_set.h"
#include "app/recordsets/recordset_family.h"
#include "app/recordsets/row_layout.h"
#include "app/returndata/converter_view.h"
#include "app/shell/converter_doc.h"
#include "app/tests/program_frame.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/recording_presenter.h"

namespace {

// Puts rows into a fresh database and asks HasEqualRow whether an equal one is there, so that the
// expected answers state which fields of each table count. A case carries a function that fills
// the stored row and one that changes the row asked about; Ask joins them into a question that
// runs later, on whatever database it is handed. Store writes through a recordset chosen by its
// layout, and TemporaryDatabase keeps one test's rows from another's. The last test goes through
// the record view instead, whose document must have its database open before it is asked.
const auto* const kQtEnvironment = testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// A new professional database in a temporary file, open while the object lives.
class TemporaryDatabase {
 public:
  // The process id keeps test programs running side by side apart, and the counter keeps apart the
  // objects within one program: the second one in process 4242 uses duplicate_checks_4242_2.db.
  // The file must be created with its tables before it is opened.
  TemporaryDatabase() {
    static int count = 0;
    path_ =
        (std::filesystem::temp_directory_path() /
         ("duplicate_checks_" + std::to_string(getpid()) + "_" + std::to_string(++count) + ".db"))
            .string();
    CreateProfessionalDatabase(path_);
    database.Open(path_);
  }
  // The connection is closed before its file is removed.
  ~TemporaryDatabase() {
    database.Close();
    std::filesystem::remove(path_);
  }

  // Lets a second connection open the same file, as the record view's document does below.
  const std::string& Path() const { return path_; }

  CDaoDatabase database;

 private:
  std::string path_;
};

// Writes the image as a new row of its own table. The set is found by comparing the addresses of
// the layouts, which works because sets of one type share one layout object. If no set of the
// family has that layout, nothing is stored and nothing is reported.
void Store(CDaoDatabase& database, const CBrelDaoRecordset& image) {
  auto sets = MakeRecordsetFamily(&database);
  for (auto& set : sets) {
    if (&set->Layout() != &image.Layout()) continue;
    set->Open();
    set->AddNew();
    set->CopyFieldsFrom(image);
    // Assigned after the copy, which could otherwise overwrite it.
    set->ID = 1;
    set->Update();
  }
}

COleCurrency Amount(LONG pounds) { return COleCurrency(pounds, 0); }
COleCurrency NullAmount() {
  COleCurrency amount;
  amount.SetStatus(COleCurrency::null);
  return amount;
}
// An invalid amount is a status of its own, apart from null, and the cases below expect a row
// holding one to be found again once stored.
COleCurrency InvalidAmount() {
  COleCurrency amount;
  amount.SetStatus(COleCurrency::invalid);
  return amount;
}
COleDateTime InvalidDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::invalid);
  return date;
}
COleDateTime NullDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::null);
  return date;
}

using Question = std::function<bool(CDaoDatabase&)>;

// Stores a row filled by `fill` (unless the table is to stay empty), then asks about a
// row filled alike and changed by `change`.
template <class Set>
Question Ask(std::function<void(Set&)> fill, std::function<void(Set&)> change,
             bool storeFirst = true) {
  // Everything is captured by value, because the question runs long after the arguments of Ask are
  // gone. Filling both rows with the same function means that they differ only by what `change`
  // does.
  return [=](CDaoDatabase& database) {
    Set stored;
    fill(stored);
    if (storeFirst) Store(database, stored);
    Set asked;
    fill(asked);
    change(asked);
    return HasEqualRow(database, asked);
  };
}

// Generic, so that it converts to the change function of whichever set a case names.
constexpr auto Unchanged = [](auto&) {};

void Savings(CBrelInterestSet& row) {
  row.DESCRIPTN = "Savings";
  row.ACCOUNTNO = "0123";
  row.TYPE = "BANK";
  row.GROSSINT = Amount(100);  // NETINT stays null
  row.YEAR = 2000;
  row.CLIENTID = 7;
  row.OrderingNo = 1;
}

void Dividend(CBrelDividendSet& row) {
  row.ID = 520001;
  row.VALUE = Amount(50);
  row.ITERNO = 1;  // TAXCREDIT and DATE stay null
}

// The smallest row for tables that need nothing but a year, a client and a place in the order; all
// other fields keep the values the set starts with.
template <class Set>
void FirstOfTheYear(Set& row) {
  row.YEAR = 2000;
  row.CLIENTID = 7;
  row.OrderingNo = 1;
}

TEST(DuplicateChecks, CompareWhatTheirTablesList) {
  struct Case {
    const char* name;
    Question question;
    bool exists;
  };
  // OrderingNo shows that the rules differ by table: interest rows that differ in it are equal,
  // while property loans, plans and trades are not. A null amount or date differs from a real
  // value in both directions, zero included, so each direction has its own case. Residence rows
  // match on client and year alone, whatever the country.
  const Case kCases[] = {
      {"an empty table", Ask<CBrelInterestSet>(Savings, Unchanged, false), false},
      {"an equal row, nulls in both", Ask<CBrelInterestSet>(Savings, Unchanged), true},
      {"another ID and OrderingNo",
       Ask<CBrelInterestSet>(Savings, [](auto& r) { r.ID = 99, r.OrderingNo = 5; }), true},
      {"another OrderingNo of a property loan",
       Ask<CBrelPropLoanSet>(FirstOfTheYear<CBrelPropLoanSet>, [](auto& r) { r.OrderingNo = 2; }),
       false},
      {"another OrderingNo of a plan",
       Ask<CBrelPlanSet>(FirstOfTheYear<CBrelPlanSet>, [](auto& r) { r.OrderingNo = 2; }), false},
      {"another OrderingNo of a trade",
       Ask<CBrelTradeSet>(FirstOfTheYear<CBrelTradeSet>, [](auto& r) { r.OrderingNo = 2; }), false},
      {"a text in other case",
       Ask<CBrelInterestSet>(Savings, [](auto& r) { r.DESCRIPTN = "SAVINGS"; }), false},
      {"a null amount against zero",
       Ask<CBrelInterestSet>(Savings, [](auto& r) { r.NETINT = Amount(0); }), false},
      {"zero against a null amount",
       Ask<CBrelInterestSet>([](auto& r) { Savings(r), r.NETINT = Amount(0); },
                             [](auto& r) { r.NETINT = NullAmount(); }),
       false},
      {"an invalid amount against its stored row",
       Ask<CBrelInterestSet>([](auto& r) { Savings(r), r.GROSSINT = InvalidAmount(); }, Unchanged),
       true},
      {"a null date against a valid one",
       Ask<CBrelDividendSet>(Dividend, [](auto& r) { r.DATE = COleDateTime(2000, 4, 5, 0, 0, 0); }),
       false},
      {"a valid date against a null one",
       Ask<CBrelDividendSet>(
           [](auto& r) { Dividend(r), r.DATE = COleDateTime(2000, 4, 5, 0, 0, 0); },
           [](auto& r) { r.DATE = NullDate(); }),
       false},
      {"equal valid dates",
       Ask<CBrelDividendSet>(
           [](auto& r) { Dividend(r), r.DATE = COleDateTime(2000, 4, 5, 0, 0, 0); }, Unchanged),
       true},
      {"an invalid date against its stored row",
       Ask<CBrelDividendSet>([](auto& r) { Dividend(r), r.DATE = InvalidDate(); }, Unchanged),
       true},
      {"a dividend of another share",
       Ask<CBrelDividendSet>(Dividend, [](auto& r) { r.ID = 520002; }), false},
      {"any residence row of the client and year",
       Ask<CBrelResidenceSet>(
           [](auto& r) { r.nYear = 2000, r.lClientID = 7, r.sCountryOfResidence = "France"; },
           [](auto& r) { r.sCountryOfResidence = "Spain", r.bDualResident = 1; }),
       true},
      {"a residence row of another year",
       Ask<CBrelResidenceSet>([](auto& r) { r.nYear = 2000, r.lClientID = 7; },
                              [](auto& r) { r.nYear = 2001; }),
       false},
      {"income differing only where it is not compared",
       Ask<CBrelIncomeSet>(
           [](auto& r) { r.DESCRIPTN = "Royalties", r.YEAR = 2000; },
           [](auto& r) { r.TaxReturnNotes = "note", r.PL_Clientid = 3, r.OrderingNo = 9; }),
       true},
      {"a property letting differing only in disclosure",
       Ask<CBrelPropUKSet>(FirstOfTheYear<CBrelPropUKSet>,
                           [](auto& r) { r.bDiscloseExpenses = 1; }),
       true},
      {"a property letting with a working integer set",
       Ask<CBrelPropUKSet>(FirstOfTheYear<CBrelPropUKSet>, [](auto& r) { r.Box6_11A = 1; }), false},
      {"an employment with a working amount set",
       Ask<CBrelEmploySet>(FirstOfTheYear<CBrelEmploySet>, [](auto& r) { r.Box1_39 = Amount(5); }),
       false},
      {"share-scheme rows differing only in key and order",
       Ask<CBrelShareSchemesSet>(FirstOfTheYear<CBrelShareSchemesSet>,
                                 [](auto& r) { r.ID = 4, r.OrderingNo = 2; }),
       true},
  };
  for (const Case& c : kCases) {
    // A new database for each case, so that a row stored by one case cannot answer the question of
    // the next.
    TemporaryDatabase file;
    EXPECT_EQ(c.question(file.database), c.exists) << c.name;
  }
}

TEST(DuplicateChecks, EveryCheckedTableFindsAStoredRowAndTheOthersHaveNone) {
  // The names carry their square brackets because they are compared with the table names as the
  // layouts hold them.
  const std::set<std::string> kChecked = {"[Employ]",
                                          "[Pension]",
                                          "[PropUK]",
                                          "[PropLoan]",
                                          "[Interest]",
                                          "[OtherForeignIncome]",
                                          "[Income]",
                                          "[OtherOut]",
                                          "[Vocation]",
                                          "[Plan]",
                                          "[Trade]",
                                          "[AccPeriod]",
                                          "[AccPeriodExpenditure]",
                                          "[Share]",
                                          "[Dividend]",
                                          "[OtherShare]",
                                          "[OtherDiv]",
                                          "[CGT]",
                                          "[Residence]",
                                          "[TUnion]",
                                          "[ShareSchemes]"};
  TemporaryDatabase file;
  // The images serve only as rows to compare and to copy from, so they need no database of their
  // own.
  for (const auto& image : MakeRecordsetFamily(nullptr)) {
    const char* table = image->Layout().table;
    if (!kChecked.contains(table)) {
      // A table without a check is refused with an exception; an answer of false would pass for
      // "no duplicate".
      EXPECT_THROW(HasEqualRow(file.database, *image), std::invalid_argument) << table;
      continue;
    }
    // Asked before and after storing, so that the later true can only come from the row just
    // stored.
    EXPECT_FALSE(HasEqualRow(file.database, *image)) << table;
    Store(file.database, *image);
    EXPECT_TRUE(HasEqualRow(file.database, *image)) << table;
  }
}

TEST(DuplicateChecks, ANullTextOrNumberOfAStoredRowReadsAsEmptyOrZero) {
  TemporaryDatabase file;
  // As another program may leave a row: only the key columns and the amount written.
  file.database.Execute(
      "INSERT INTO [Interest] ([ID], [YEAR], [CLIENTID], [GROSSINT]) VALUES (1, 2000, 7, 1000000)");
  CBrelInterestSet row;
  // The INSERT leaves these columns out, so the row asked about must hold the zero that an
  // unwritten number is read as.
  row.PL_PClientid = 0;
  row.PL_Clientid = 0;
  row.YEAR = 2000;
  row.CLIENTID = 7;
  // Amounts are stored in ten-thousandths, so 100 pounds equals the 1000000 written above. NETINT
  // is null on both sides and stays null, unlike the texts and numbers.
  row.GROSSINT = Amount(100);
  EXPECT_TRUE(HasEqualRow(file.database, row));
  // The stored TYPE is null and reads as empty, so it differs from "BANK": a null text does not
  // match just anything.
  row.TYPE = "BANK";
  EXPECT_FALSE(HasEqualRow(file.database, row));
}

TEST(DuplicateChecks, AFailingDatabaseReachesTheCaller) {
  TemporaryDatabase file;
  file.database.Execute("DROP TABLE [Interest]");
  CBrelInterestSet row;
  // The exception must come through, since a caller told false would take the row for a new one.
  EXPECT_THROW(HasEqualRow(file.database, row), CDaoException);
}

TEST(DuplicateChecks, TheRecordViewAsksItsDocumentsDatabase) {
  TempRegistry registry;
  RecordingPresenter presenter;
  SetPresenter(&presenter);
  FrameApp app;
  CBrelConverterView* view = OpenHiddenRecordView(app);
  ASSERT_NE(view, nullptr);
  auto* document = dynamic_cast<CBrelConverterDoc*>(view->GetDocument());
  ASSERT_NE(document, nullptr);
  ASSERT_NE(document->DocumentDatabase, nullptr);

  CBrelInterestSet row;
  Savings(row);
  // The document has its database object from the start, but asking before it is open throws.
  EXPECT_THROW(view->RecordExists(row), CDaoException);  // no database open
  {
    TemporaryDatabase file;
    // Stored through one connection and looked for through another, so the row can only be found
    // by way of the file.
    Store(file.database, row);
    document->DocumentDatabase->Open(file.Path());
    EXPECT_TRUE(view->RecordExists(row));
    // Closed inside the block, before the temporary database removes the file at its end.
    document->DocumentDatabase->Close();
  }
  // The windows must be gone, and their pending events handled, before the window class is
  // unregistered, because a class still in use by a window cannot be.
  app.CloseAllDocuments();
  ProcessPendingEvents();
  UnregisterClassA(kMainWindowClass, nullptr);
  // The presenter is a local object, so the global pointer to it is cleared before it goes out of
  // scope.
  SetPresenter(nullptr);
}

}  // namespace
