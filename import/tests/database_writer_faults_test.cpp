// The database writer when the database refuses: attempts that start again, the last
// one's message, a taken key, and a table that another program has locked.

#include "import/pending_entries.h"
#include "import/tests/writer_fixture.h"

namespace {

// Each test spoils the database in one way, runs WriteReturnToDatabase on it, and then reads the
// tables and the presenter's message boxes. A failed client or tax form starts a new attempt
// without a message, a single data row gets another key or is reported and left out, and a refusal
// that lasts ends the write with 0 and one message.
class DatabaseWriterFaultsTest : public WriterTest {
 protected:
  // Inserts into the table fail `times` times. The count is kept outside the database,
  // where the rollback of a failed attempt does not reach it.
  void RefuseInserts(const std::string& table, int times) {
    refusalsLeft_ = times;
    // SQLite keeps the address of refusalsLeft_, so the trigger counts down the fixture's own
    // member. The function exists on this connection only.
    sqlite3_create_function(
        Database().Connection(), "refusal", 0, SQLITE_UTF8, &refusalsLeft_,
        [](sqlite3_context* context, int, sqlite3_value**) {
          int& left = *static_cast<int*>(sqlite3_user_data(context));
          // The old value is returned: with 3 left the calls give 3, 2 and 1, which WHEN takes as
          // true, and from then on 0.
          sqlite3_result_int(context, left > 0 ? left-- : 0);
        },
        nullptr, nullptr);
    // FAIL stops the statement but rolls nothing back, so undoing the attempt is left to the
    // writer.
    Database().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [" + table +
                       "] WHEN refusal() BEGIN SELECT RAISE(FAIL, 'refused'); END");
  }

 private:
  int refusalsLeft_ = 0;
};

TEST_F(DatabaseWriterFaultsTest, EachRefusedClientTakesTheNextReferenceCode) {
  RefuseInserts("Client", 3);
  view_->HasPersonal = 1;
  EXPECT_EQ(view_->WriteReturnToDatabase(1), 1);
  EXPECT_EQ(Rows("SELECT REFCODE FROM Client"), std::vector<std::string>{"Smith4"});
  EXPECT_EQ(Count("TaxForm"), 1);
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

// The client row of an attempt whose tax form was refused goes with the attempt: the
// client is stored once, by the attempt that stored everything.
TEST_F(DatabaseWriterFaultsTest, ARefusedTaxFormTakesItsClientBackWithIt) {
  RefuseInserts("TaxForm", 3);
  view_->HasPersonal = 1;
  EXPECT_EQ(view_->WriteReturnToDatabase(1), 1);
  const std::vector<std::string> client = Rows("SELECT CLIENTID, REFCODE FROM Client");
  ASSERT_EQ(client.size(), 1u);
  // Joining the tax form's own CLIENTID into the expected row proves that both rows come from the
  // same, fourth attempt.
  EXPECT_EQ(client[0], Rows("SELECT CLIENTID FROM TaxForm").at(0) + "|Smith4");
  EXPECT_EQ(Rows("SELECT count(*) FROM PersonalAllowances JOIN Client USING (CLIENTID)"),
            std::vector<std::string>{"1"});
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

TEST_F(DatabaseWriterFaultsTest, TheHundredthFailureIsShownOnceAndTheDataCleared) {
  // With no WHEN clause no attempt can succeed, so the writer has to stop by itself.
  Database().Execute("CREATE TRIGGER refuse BEFORE INSERT ON Client "
                     "BEGIN SELECT RAISE(ABORT, 'The client table is closed.'); END");
  view_->HasData = 1;
  view_->HasPersonal = 1;
  EXPECT_EQ(view_->WriteReturnToDatabase(1), 0);
  ASSERT_EQ(presenter_.MessageBoxes().size(), 1u);
  EXPECT_EQ(presenter_.MessageBoxes()[0].text, "The client table is closed.");
  EXPECT_EQ(presenter_.MessageBoxes()[0].buttons, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Count("Client"), 0);
  EXPECT_EQ(Count("TaxForm"), 0);
  EXPECT_EQ(view_->HasPersonal, 0);
  EXPECT_EQ(view_->HasData, 0);
  EXPECT_EQ(view_->ClientRow.SURNAME, "");
}

TEST_F(DatabaseWriterFaultsTest, ATakenRowKeyMovesTheRowSilently) {
  Database().Execute("INSERT INTO Employ (EMPLRNAME, ID, CLIENTID) VALUES ('Earlier', 501001, 5)");
  view_->EmployRowCount = 1;
  view_->EmployRows[0].EMPLRNAME = "Acme";
  view_->WriteReturnToDatabase(1);
  // The first key tried is 500000 + 1001, which is taken; the replacement is 500000 plus a number
  // from 0 to 32767.
  const std::vector<std::string> rows =
      Rows("SELECT ID BETWEEN 500000 AND 532767 AND ID <> 501001 FROM Employ "
           "WHERE EMPLRNAME = 'Acme'");
  EXPECT_EQ(rows, std::vector<std::string>{"1"});
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

TEST_F(DatabaseWriterFaultsTest, ARowThatNoKeyCuresIsShownAndTheWriteGoesOn) {
  // The index is on the name, so a new ID cannot help.
  Database().Execute("CREATE UNIQUE INDEX one_employer ON Employ (EMPLRNAME); "
                     "INSERT INTO Employ (EMPLRNAME, ID, CLIENTID) VALUES ('Acme', 1, 5)");
  view_->EmployRowCount = 1;
  view_->EmployRows[0].EMPLRNAME = "Acme";
  view_->VocatRowCount = 1;
  view_->VocatRows[0].ORGNAME = "School";
  EXPECT_EQ(view_->WriteReturnToDatabase(1), 1);
  EXPECT_EQ(presenter_.MessageBoxes().size(), 1u);
  EXPECT_EQ(Count("Employ"), 1);
  EXPECT_EQ(Rows("SELECT ORGNAME, CLIENTID FROM Vocation"), std::vector<std::string>{"School|1001"});
}

TEST_F(DatabaseWriterFaultsTest, ALockHeldByAnotherProgramIsReportedOnce) {
  view_->HasPersonal = 1;
  sqlite3* other = nullptr;
  // A second connection to the same file stands in for the other program.
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(Database().Connection(), "main"), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(view_->WriteReturnToDatabase(1), 0);
  // The lock has to be gone before Count reads the table.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(presenter_.MessageBoxes().size(), 1u);
  EXPECT_EQ(Count("Client"), 0);
}

}  // namespace
