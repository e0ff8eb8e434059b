// create_brel_db on a file system that refuses the database's growth, and stopped at
// each of its steps: the message names the file, and nothing is left behind that could
// pass for a database.

#include "app/recordsets/professional_database.h"
#include "platform/tests/run_command.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(CreateBrelDbTest, AFileSystemThatRefusesGrowthIsNamedAndLeavesNothing) {
  TempFolder folder;
  const std::string database = folder / "clients.db";
  // The shell's file-size limit, in blocks of 512 bytes, fails every write past it as a
  // full disk would; with SIGXFSZ ignored the write returns an error instead.
  const ProcessResult result = RunCommand("trap '' XFSZ; ulimit -f 64; " +
                                          Quoted(CREATE_BREL_DB) + " " + Quoted(database));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.output.starts_with("create_brel_db: ")) << result.output;
  EXPECT_TRUE(result.output.ends_with(": " + database + "\n")) << result.output;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The child's stop: `signalNumber` raised as its `statement`-th statement starts.
struct Stop {
  int signalNumber = 0;
  long long statement = 0;  // 0: never
  long long started = 0;
};
Stop planned;

int CountStatement(unsigned, void*, void*, void*) {
  if (++planned.started == planned.statement) raise(planned.signalNumber);
  return 0;
}

// Run by the engine for each connection it opens.
int WatchStatements(sqlite3* connection, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, CountStatement, nullptr);
  return SQLITE_OK;
}

struct Ending {
  int status;            // as waitpid gives it
  long long statements;  // that a child which finished ran
};

// Makes the database at `path` as create_brel_db does, in a child started with the
// stop signals at their defaults.
Ending MakeInChild(const std::string& path, Stop childStop) {
  int channel[2];
  if (pipe(channel) != 0) return {-1, 0};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
      signal(signalNumber, SIG_DFL);
    }
    planned = childStop;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchStatements));
    CreateProfessionalDatabase(path);
    const bool told = write(channel[1], &planned.started, sizeof planned.started) ==
                      static_cast<ssize_t>(sizeof planned.started);
    _exit(told ? 0 : 1);
  }
  close(channel[1]);
  long long statements = 0;
  if (read(channel[0], &statements, sizeof statements) != sizeof statements) statements = 0;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {status, statements};
}

int TablesIn(const std::string& path) {
  sqlite3* connection = nullptr;
  int tables = -1;
  if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(connection, "SELECT count(*) FROM sqlite_master WHERE type = 'table'",
                       -1, &count, nullptr);
    if (sqlite3_step(count) == SQLITE_ROW) tables = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
  }
  sqlite3_close(connection);
  return tables;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(CreateBrelDbTest, StoppedAtAnyStepItLeavesNothingAndAKilledRunBlocksNoOther) {
  constexpr int kWholeTables = 32;
  TempFolder folder;
  const std::string database = folder / "clients.db";
  const Ending whole = MakeInChild(database, {});
  ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << whole.status;
  ASSERT_EQ(TablesIn(database), kWholeTables);
  std::filesystem::remove(database);

  // Stops at steps spread from the first statement to the last.
  constexpr long long kStops = 40;
  ASSERT_GE(whole.statements, kStops);
  for (long long point = 0; point < kStops; ++point) {
    const long long statement = 1 + point * (whole.statements - 1) / (kStops - 1);
    SCOPED_TRACE("Ctrl+C at statement " + std::to_string(statement) + " of " +
                 std::to_string(whole.statements));
    const Ending stopped = MakeInChild(database, {SIGINT, statement});
    EXPECT_TRUE(WIFSIGNALED(stopped.status) && WTERMSIG(stopped.status) == SIGINT)
        << stopped.status;
    ASSERT_EQ(Names(folder.Path()), std::vector<std::string>());
  }

  // Killed outright, the run leaves its work beside the name, not under it; the next
  // run removes that and makes the database.
  const Ending killed = MakeInChild(database, {SIGKILL, whole.statements / 2});
  EXPECT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL);
  EXPECT_FALSE(std::filesystem::exists(database));
  const ProcessResult next = RunCommand(Quoted(CREATE_BREL_DB) + " " + Quoted(database));
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"clients.db"});
  EXPECT_EQ(TablesIn(database), kWholeTables);
}

}  // namespace
