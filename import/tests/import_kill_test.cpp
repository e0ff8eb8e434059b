// A CSM import killed at many points: the database is sound after each kill, and every
// client of the report is in it whole or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/recordsets/professional_database.h"
#include "import/tests/csm_report.h"
#include "platform/tests/run_command.h"
#include "util/tests/temp_folder.h"

extern char** environ;

namespace {

constexpr int kClients = 8;
constexpr int kKillPoints = 30;

class ImportKillTest : public testing::Test {
 protected:
  // The children make their temporary files (a registry each) in the test's folder:
  // killed, they cannot remove them, and the folder goes with everything in it.
  void SetUp() override {
    if (const char* temporary = std::getenv("TMPDIR")) savedTemporary_ = temporary;
    setenv("TMPDIR", folder_.Path().c_str(), 1);
    std::ofstream file(report_, std::ios::binary);
    for (const std::string& line : ManyClientsReport(kClients)) file << line << "\r\n";
  }
  void TearDown() override {
    if (savedTemporary_) {
      setenv("TMPDIR", savedTemporary_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  void NewDatabase() {
    std::filesystem::remove(database_);
    CreateProfessionalDatabase(database_);
  }

  // The child's exit status, killed or not.
  int RunChild(long long killAt) {
    const std::string kill = std::to_string(killAt);
    const char* argv[] = {CSM_IMPORT_CHILD, database_.c_str(), report_.c_str(), kill.c_str(),
                          nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, CSM_IMPORT_CHILD, nullptr, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
      return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }

  TempFolder folder_;
  std::optional<std::string> savedTemporary_;
  std::string report_ = folder_ / "report.prn";
  std::string database_ = folder_ / "brelwin.db";
};

// Opens the database as the next program would and checks it.
ClientsFound CheckDatabase(const std::string& path) {
  sqlite3* connection = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &check, nullptr);
  EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  ClientsFound found = FindManyClients(connection, kClients);
  sqlite3_close(connection);
  return found;
}

TEST_F(ImportKillTest, EveryClientIsWholeOrAbsentAfterAKill) {
  NewDatabase();
  const ProcessResult whole = RunCommand(Quoted(CSM_IMPORT_CHILD) + " " + Quoted(database_) +
                                         " " + Quoted(report_) + " 0");
  ASSERT_EQ(whole.exitCode, 0) << whole.output;
  constexpr std::string_view kStatements = "statements: ";
  const std::size_t said = whole.output.rfind(kStatements);
  ASSERT_NE(said, std::string::npos) << whole.output;
  const long long statements = std::stoll(whole.output.substr(said + kStatements.size()));
  const ClientsFound all = CheckDatabase(database_);
  ASSERT_EQ(all.whole, kClients);
  ASSERT_GT(statements, kKillPoints);

  bool partway = false;
  for (int point = 1; point <= kKillPoints; ++point) {
    const long long killAt = point * statements / (kKillPoints + 1);
    SCOPED_TRACE("killed at statement " + std::to_string(killAt) + " of " +
                 std::to_string(statements));
    NewDatabase();
    const int status = RunChild(killAt);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const ClientsFound found = CheckDatabase(database_);
    EXPECT_TRUE(found.broken.empty()) << found.broken.front();
    partway = partway || (found.whole > 0 && found.whole < kClients);
  }
  EXPECT_TRUE(partway) << "no kill fell between two clients' commits";
}

}  // namespace
