// Times the duplicate check of an [Interest] row on a table of 100,000 rows, for a row
// equal to the last one and for a row found nowhere, beside the same lookup as one
// SQLite statement prepared once, the least the engine can do for it.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/recordsets/interest_set.h"
#include "app/recordsets/professional_database.h"
#include "bench/ratio_reporter.h"
#include "import/duplicate_checks.h"
#include "platform/dao/field_exchange.h"
#include "platform/dao/statement.h"
#include "platform/files/standard_output.h"

namespace {

constexpr int kRows = 100000;

// A professional database whose [Interest] holds rows 1 to kRows of one client.
class InterestTable {
 public:
  InterestTable()
      : path_((std::filesystem::temp_directory_path() /
               ("duplicate_check_bench_" + std::to_string(getpid()) + ".db"))
                  .string()) {
    std::filesystem::remove(path_);
    CreateProfessionalDatabase(path_);
    database.Open(path_);
    database.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                     std::to_string(kRows) +
                     ") INSERT INTO [Interest] ([PL_PClientid], [PL_Clientid], [DESCRIPTN], "
                     "[ACCOUNTNO], [TYPE], [GROSSINT], [NETINT], [YEAR], [ID], [CLIENTID], "
                     "[OrderingNo]) "
                     "SELECT 0, 0, 'Account ' || i, printf('%08d', i), 'BANK', i * 10000, NULL, "
                     "2000, i, 7, i FROM n");
  }
  ~InterestTable() {
    database.Close();
    std::filesystem::remove(path_);
  }

  CDaoDatabase database;

 private:
  std::string path_;
};

InterestTable* table = nullptr;

// Fills `row` as the table holds row `i`; i = 0 names no row.
void FillRow(CBrelInterestSet& row, int i) {
  row.PL_PClientid = 0;
  row.PL_Clientid = 0;
  row.DESCRIPTN = i > 0 ? "Account " + std::to_string(i) : "No such account";
  char account[16];
  std::snprintf(account, sizeof account, "%08d", i);
  row.ACCOUNTNO = account;
  row.TYPE = "BANK";
  row.GROSSINT = COleCurrency(i, 0);
  row.YEAR = 2000;
  row.CLIENTID = 7;
}

void BM_Check(benchmark::State& state) {
  CBrelInterestSet row;
  FillRow(row, static_cast<int>(state.range(0)));
  const bool expected = state.range(0) > 0;
  for (auto _ : state) {
    if (HasEqualRow(table->database, row) != expected) state.SkipWithError("wrong answer");
  }
}

// The same comparison written directly, prepared once and run again and again.
void BM_PreparedStatement(benchmark::State& state) {
  CBrelInterestSet row;
  FillRow(row, static_cast<int>(state.range(0)));
  const bool expected = state.range(0) > 0;
  dao::Statement lookup(table->database.Connection(),
                        "SELECT 1 FROM [Interest] WHERE [PL_PClientid] = ?1 AND [PL_Clientid] = ?2 "
                        "AND [DESCRIPTN] = ?3 AND [ACCOUNTNO] = ?4 AND [TYPE] = ?5 "
                        "AND [GROSSINT] IS ?6 AND [NETINT] IS ?7 AND [YEAR] = ?8 "
                        "AND [CLIENTID] = ?9 LIMIT 1");
  sqlite3_stmt* statement = lookup.Handle();
  dao::BindValue(statement, 1, DfxKind::Long, &row.PL_PClientid);
  dao::BindValue(statement, 2, DfxKind::Long, &row.PL_Clientid);
  dao::BindValue(statement, 3, DfxKind::Text, &row.DESCRIPTN);
  dao::BindValue(statement, 4, DfxKind::Text, &row.ACCOUNTNO);
  dao::BindValue(statement, 5, DfxKind::Text, &row.TYPE);
  dao::BindValue(statement, 6, DfxKind::Currency, &row.GROSSINT);
  dao::BindValue(statement, 7, DfxKind::Currency, &row.NETINT);
  dao::BindValue(statement, 8, DfxKind::Short, &row.YEAR);
  dao::BindValue(statement, 9, DfxKind::Long, &row.CLIENTID);
  for (auto _ : state) {
    lookup.Reset();
    if (lookup.Step() != expected) state.SkipWithError("wrong answer");
  }
}

// Argument: the row asked about, kRows for the last row, 0 for none.
BENCHMARK(BM_Check)->Arg(kRows)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedStatement)->Arg(kRows)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  InterestTable interest;
  table = &interest;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string last = "/" + std::to_string(kRows);
  reporter.PrintRatio("BM_Check" + last, "BM_PreparedStatement" + last);
  reporter.PrintRatio("BM_Check/0", "BM_PreparedStatement/0");
  benchmark::Shutdown();
  return CloseStandardOutput("duplicate_check_bench", 0);
}
