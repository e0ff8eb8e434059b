// An import on which the database itself fails: one message that says why and how many
// clients were stored, those clients whole, nothing after them. A lock of a moment is
// no failure: the import waits it out.

#include <chrono>
#include <thread>

#include "import/import_clients.h"
#include "import/tests/csm_report.h"
#include "import/tests/importer_fixture.h"

namespace {

constexpr int kClients = 6;
constexpr int kShortLockWaitMilliseconds = 50;

// The fourth client's row brings a megabyte of ballast, more than the file may grow by.
constexpr char kFullAtTheFourthClient[] =
    "CREATE TABLE ballast (data BLOB); "
    "CREATE TRIGGER fill AFTER INSERT ON Client WHEN (SELECT count(*) FROM Client) = 4 "
    "BEGIN INSERT INTO ballast VALUES (zeroblob(1000000)); END";

struct FailureCase {
  const char* name;
  const char* setUp;  // run on the database before the import
  const char* heldElsewhere;  // run on another connection and held through the import
  const char* cause;  // the engine's own words
  int stored;
};

const FailureCase kCases[] = {
    {"full disk at the fourth client", kFullAtTheFourthClient, "",
     "database or disk is full", 3},
    {"read-only", "PRAGMA query_only = 1", "", "attempt to write a readonly database", 0},
    {"locked by another program", "", "BEGIN IMMEDIATE", "database is locked", 0},
    {"locked even for reading", "", "BEGIN EXCLUSIVE", "database is locked", 0},
    {"read by another program throughout", "", "BEGIN; SELECT count(*) FROM Client",
     "database is locked", 0},
};

class ImportFailureTest : public ImportersTest {};

TEST_F(ImportFailureTest, IsReportedOnceWithTheClientsStoredEachWhole) {
  for (const FailureCase& c : kCases) {
    SCOPED_TRACE(c.name);
    UseNewDatabase();
    const long long pages = QueryNumber(Database().Connection(), "PRAGMA page_count");
    Database().Execute("PRAGMA max_page_count = " + std::to_string(pages + 50));
    if (*c.setUp != '\0') Database().Execute(c.setUp);
    // The stop is under test here, not the length of the wait before it.
    sqlite3_busy_timeout(Database().Connection(), kShortLockWaitMilliseconds);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(sqlite3_db_filename(Database().Connection(), "main"), &other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.heldElsewhere, nullptr, nullptr, nullptr), SQLITE_OK);
    const std::size_t shown = presenter_.MessageBoxes().size();
    Import(ID_IMPORT_CSM_1998, File(ManyClientsReport(kClients)));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(presenter_.MessageBoxes().size(), shown + 1);
    EXPECT_EQ(presenter_.MessageBoxes()[shown].text, ImportStoppedMessage(c.cause, c.stored));
    const ClientsFound found = FindManyClients(Database().Connection(), kClients);
    EXPECT_EQ(found.whole, c.stored);
    EXPECT_TRUE(found.broken.empty()) << found.broken.front();
  }
}

// Another program reads for a second, as the professional product may while the import
// runs: each client's commit waits for the read to end, and every client is stored.
TEST_F(ImportFailureTest, OutlastsAReaderOfOneSecond) {
  constexpr int kManyClients = 20;
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(Database().Connection(), "main"), &reader),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Client", nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::thread endRead([reader] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  });
  Import(ID_IMPORT_CSM_1998, File(ManyClientsReport(kManyClients)));
  endRead.join();
  sqlite3_close(reader);

  EXPECT_TRUE(presenter_.MessageBoxes().empty()) << presenter_.MessageBoxes().front().text;
  const ClientsFound found = FindManyClients(Database().Connection(), kManyClients);
  EXPECT_EQ(found.whole, kManyClients);
  EXPECT_TRUE(found.broken.empty()) << found.broken.front();
}

TEST(ImportStoppedMessage, SaysTheCauseAndTheClientsStored) {
  EXPECT_EQ(ImportStoppedMessage("database or disk is full", 1),
            "The import stopped: the database could not be written (database or disk is full)."
            "\r\n1 client was stored, each whole; the client being imported and the rest of the "
            "file were not.");
  EXPECT_NE(ImportStoppedMessage("x", 135).find("\r\n135 clients were stored"), std::string::npos);
}

}  // namespace
