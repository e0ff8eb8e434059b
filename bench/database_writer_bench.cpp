// Times the database writer storing 1,000 returns, each a client with a few rows of
// several kinds, into a professional database that holds 10,000 clients already: rows
// per second, beside the same rows stored with bare prepared SQLite INSERTs, one
// statement per table, each return's rows one transaction as the writer's are.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/recordsets/client_set.h"
#include "app/recordsets/professional_database.h"
#include "app/recordsets/recordset_family.h"
#include "app/returndata/converter_view.h"
#include "app/shell/converter_doc.h"
#include "app/tests/program_frame.h"
#include "bench/ratio_reporter.h"
#include "import/pending_entries.h"
#include "platform/dao/database.h"
#include "platform/files/standard_output.h"
#include "platform/tests/temp_registry.h"

namespace {

// Two benchmarks run in a fixed order over copies of one starting database. The first has the
// record view write its returns while an SQLite update hook notes which return inserted each row,
// then reads the new rows back into memory. The second stores those same rows with plain prepared
// statements, and main prints the ratio of the two times. They share one Bench object through a
// global pointer, which main sets before the run; without the rows left there by the first, the
// second has nothing to store.
constexpr int kClients = 10000;
constexpr int kReturns = 1000;

// The process id in the name keeps two runs at the same time from sharing a file.
std::string TemporaryPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("database_writer_bench_" + std::to_string(getpid()) + "_" + name + ".db"))
      .string();
}

// Every table's name, bare, in the family's order.
std::vector<std::string> TableNames() {
  // GetDefaultSQL() gives the name with a bracket at each end, and the substr takes both off:
  // "[Client]" becomes "Client". The queries below put the brackets back. The family is made
  // without a database because only the names are wanted.
  std::vector<std::string> names;
  for (const auto& set : MakeRecordsetFamily(nullptr)) {
    std::string table = set->GetDefaultSQL();
    names.push_back(table.substr(1, table.size() - 2));
  }
  return names;
}

// 10,000 clients, each with a tax form, an employment and an interest row.
void MakeStartingDatabase(const std::string& path) {
  CreateProfessionalDatabase(path);
  CDaoDatabase database;
  database.Open(path);
  // A recursive query that yields i from 1 to 10,000, put before each INSERT so that one statement
  // fills a whole table. The rows of a client are tied together by CLIENTID, 100000 + i: client 1
  // is 100001 in all four tables.
  const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < " + std::to_string(kClients) + ") ";
  database.Execute("BEGIN");
  database.Execute(numbers +
                   "INSERT INTO Client (TAXREF, SURNAME, FIRSTNAMES, REFCODE, CLIENTID, Active) "
                   "SELECT printf('%010d', i), 'Client' || i, 'Pat', 'CL' || i, 100000 + i, 1 "
                   "FROM n");
  database.Execute(numbers +
                   "INSERT INTO TaxForm (YEAR, CLIENTID, FORMTYPE) SELECT 2000, 100000 + i, '11' "
                   "FROM n");
  database.Execute(numbers +
                   "INSERT INTO Employ (EMPLRNAME, YEAR, ID, CLIENTID, TAXPAYUK) "
                   "SELECT 'Employer ' || i, 2000, 600000 + i, 100000 + i, i * 10000 FROM n");
  database.Execute(numbers +
                   "INSERT INTO Interest (DESCRIPTN, TYPE, YEAR, ID, CLIENTID, GROSSINT) "
                   "SELECT 'Bank ' || i, 'GRSBANK', 2000, 800000 + i, 100000 + i, i * 100 FROM n");
  database.Execute("COMMIT");
}

// Return n: employment and bank interest from a file's entries, two UK dividends, and
// row images of a pension, an interest account and a trade with its period and an
// expense.
void FillReturn(CBrelConverterView& view, int n) {
  using namespace pending;
  // The timed loop calls this for each return without clearing the data itself, so every value is
  // set again each time. "R" and the number cannot match a starting client, whose TAXREF is ten
  // digits.
  view.ClientRow.TAXREF = "R" + std::to_string(n);
  view.ClientRow.SURNAME = "Surname" + std::to_string(n);
  view.ClientRow.FIRSTNAMES = "Alex";
  view.HasData = 1;
  PendingEntryBlock& p = view.PendingEntries;
  // Entries from a file go in by group: a flag says that the group has any, and the text and
  // amount rows are indexed by kind first and entry second. COleCurrency takes whole units and a
  // fraction, so return 5 gets 20005.
  p.Flags[EmploymentPending] = 1;
  p.TextRows[EmploymentOccupationRow][0] = "Works " + std::to_string(n);
  p.AmountRows[EmploymentAmountRow][0] = COleCurrency(20000 + n, 0);
  p.Flags[InterestPending] = 1;
  p.TextRows[InterestDescriptionRow][0] = "Savings";
  p.AmountRows[InterestGrossRow][0] = COleCurrency(100, 0);
  p.Flags[DividendPending] = 1;
  for (int i = 0; i < 2; ++i) {
    p.TextRows[DividendCompanyRow][i] = "Company " + std::to_string(i);
    p.AmountRows[DividendAmountRow][i] = COleCurrency(50 + i, 0);
  }
  // Row images need their count set beside them. The trade's period is the exception here: it is
  // filled at index 0, like its trade, with no count of its own.
  view.PensionRowCount = 1;
  view.PensionRows[0].TYPE = "OTHRPEN";
  view.PensionRows[0].ACTTOTAL = COleCurrency(3000, 0);
  view.InterestRowCount = 1;
  view.InterestRows[0].DESCRIPTN = "Building society";
  view.TradeRowCount = 1;
  view.TradeRows[0].NAME = "Shop";
  view.AccPeriodRows[0].TURNOVER = COleCurrency(9000, 0);
  view.AccPeriodRows[0].Box3_55 = COleCurrency(400, 0);
}

using Value = std::variant<std::monostate, long long, double, std::string>;
// rows[r] and returns[r] belong together and must grow in step. `columns` leaves out the row id
// and gives the number of placeholders when the rows are stored again.
struct TableRows {
  std::string table;
  int columns = 0;
  std::vector<std::vector<Value>> rows;
  std::vector<int> returns;  // the return that stored each row
};

// The return that inserted each row: by table, (row id, return) in the order of the
// inserts. Noted while the writer is timed, so kept cheap: no allocation but a table's
// first row and the lists' growth.
using Inserts = std::vector<std::pair<long long, int>>;
using RowReturns = std::map<std::string, Inserts, std::less<>>;

// SQLite holds only the address of this object while the hook is set, so it must outlive the hook.
// currentReturn has to be set before each return is written.
struct InsertWatch {
  RowReturns rows;
  int currentReturn = 0;
};

// Called by SQLite during the timed writing for each row changed; updates and deletes are passed
// over. The map's std::less<> lets the lookup take a string_view, so no string is built for a
// table already known.
void NoteInsert(void* watch, int operation, const char*, const char* table, sqlite3_int64 rowId) {
  auto& inserts = *static_cast<InsertWatch*>(watch);
  if (operation != SQLITE_INSERT) return;
  auto known = inserts.rows.find(std::string_view(table));
  if (known == inserts.rows.end()) known = inserts.rows.emplace(table, Inserts{}).first;
  known->second.emplace_back(rowId, inserts.currentReturn);
}

// By row id; a row id that a rolled-back attempt had used belongs to its last insert.
void SortByRowId(RowReturns& returns) {
  for (auto& [table, inserted] : returns) {
    // The sort must be stable: equal row ids stay in insert order, which leaves the last insert at
    // the end of its run, where ReturnOf looks.
    std::stable_sort(inserted.begin(), inserted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
}

// Needs lists sorted by SortByRowId. upper_bound finds the first entry beyond the id, and the one
// before it is the id's last insert: with (7, 3) and (7, 4) noted, row 7 belongs to return 4. An
// id that was never noted throws.
int ReturnOf(const RowReturns& returns, const std::string& table, long long rowId) {
  const auto& inserted = returns.at(table);
  const auto after =
      std::upper_bound(inserted.begin(), inserted.end(), rowId,
                       [](long long id, const auto& noted) { return id < noted.first; });
  if (after == inserted.begin() || std::prev(after)->first != rowId) {
    throw std::logic_error("a row that no insert was noted for");
  }
  return std::prev(after)->second;
}

// The rows each table gained since it held `before` rows, with the return of each.
std::vector<TableRows> RowsAdded(sqlite3* connection, const std::vector<long long>& before,
                                 const RowReturns& returns) {
  std::vector<TableRows> added;
  const std::vector<std::string> tables = TableNames();
  for (std::size_t t = 0; t < tables.size(); ++t) {
    TableRows rows;
    rows.table = tables[t];
    sqlite3_stmt* statement = nullptr;
    // A row counts as new when its id is above the highest one the table had before. `before` is
    // indexed in the order of TableNames(), as RowCounts fills it.
    sqlite3_prepare_v2(connection,
                       ("SELECT rowid, * FROM [" + tables[t] + "] WHERE rowid > " +
                        std::to_string(before[t]))
                           .c_str(),
                       -1, &statement, nullptr);
    // Column 0 is the row id asked for in front of the *, so the table's own columns run from 1 to
    // `columns`.
    rows.columns = sqlite3_column_count(statement) - 1;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      rows.returns.push_back(ReturnOf(returns, tables[t], sqlite3_column_int64(statement, 0)));
      std::vector<Value> row;
      for (int c = 1; c <= rows.columns; ++c) {
        // Each value keeps the type SQLite stored it with, so that it is bound again as the same
        // type. Text is copied because SQLite's pointer holds only until the next step.
        switch (sqlite3_column_type(statement, c)) {
          case SQLITE_INTEGER: row.emplace_back(sqlite3_column_int64(statement, c)); break;
          case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(statement, c)); break;
          case SQLITE_TEXT:
            row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
            break;
          default: row.emplace_back(std::monostate{}); break;
        }
      }
      rows.rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (!rows.rows.empty()) added.push_back(std::move(rows));
  }
  return added;
}

// Gives each table's highest row id. For an empty table max() yields NULL, which reads as 0, so
// RowsAdded then takes every row.
std::vector<long long> RowCounts(sqlite3* connection) {
  std::vector<long long> counts;
  for (const std::string& table : TableNames()) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, ("SELECT max(rowid) FROM [" + table + "]").c_str(), -1,
                       &statement, nullptr);
    sqlite3_step(statement);
    counts.push_back(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
  }
  return counts;
}

// The program's frame and record view, and the starting database.
class Bench {
 public:
  Bench() : startPath_(TemporaryPath("start")), workPath_(TemporaryPath("work")) {
    view_ = OpenHiddenRecordView(app_);
    if (view_ == nullptr) throw std::runtime_error("the program's frame was not made");
    document_ = dynamic_cast<CBrelConverterDoc*>(view_->GetDocument());
    MakeStartingDatabase(startPath_);
  }
  ~Bench() {
    app_.CloseAllDocuments();
    UnregisterClassA(kMainWindowClass, nullptr);
    std::filesystem::remove(startPath_);
    std::filesystem::remove(workPath_);
  }

  // A fresh copy of the starting database.
  const std::string& FreshCopy() {
    // Replaces the copy left by the previous use, so the caller must have closed its database
    // before asking for another.
    std::filesystem::copy_file(startPath_, workPath_,
                               std::filesystem::copy_options::overwrite_existing);
    return workPath_;
  }

  CBrelConverterView* view_ = nullptr;
  CBrelConverterDoc* document_ = nullptr;
  std::vector<TableRows> written;  // what the writer stored, for the reference
  long long rowCount = 0;

 private:
  // Declared ahead of app_, so it is constructed before the program's frame and destroyed after
  // it.
  TempRegistry registry_;
  FrameApp app_;
  std::string startPath_;
  std::string workPath_;
};

// Benchmark functions receive only their state, so they reach the setup through this pointer to
// main's local object.
Bench* bench = nullptr;

void BM_WriteReturns(benchmark::State& state) {
  CDaoDatabase& database = *bench->document_->DocumentDatabase;
  CBrelConverterView& view = *bench->view_;
  for (auto _ : state) {
    state.PauseTiming();
    database.Open(bench->FreshCopy());
    CBrelClientSet clients(&database);
    clients.Open();
    // The view only borrows this local record set; the pointer is taken back below before the set
    // is closed and goes out of scope.
    view.DatabaseClientSet = &clients;
    view.ClearReturnData();
    // A fixed seed gives the same client id in each iteration, which keeps the stored rows
    // comparable.
    std::srand(1);
    view.ClientId = std::rand();
    const std::vector<long long> before = RowCounts(database.Connection());
    InsertWatch inserts;
    sqlite3_update_hook(database.Connection(), NoteInsert, &inserts);
    state.ResumeTiming();
    for (int n = 0; n < kReturns; ++n) {
      inserts.currentReturn = n;
      FillReturn(view, n);
      view.WriteReturnToDatabase(1);
    }
    state.PauseTiming();
    // The hook is removed before `inserts` is sorted and read, and before it goes out of scope.
    // Sorting has to come ahead of RowsAdded, which searches the lists by halves.
    sqlite3_update_hook(database.Connection(), nullptr, nullptr);
    SortByRowId(inserts.rows);
    bench->written = RowsAdded(database.Connection(), before, inserts.rows);
    bench->rowCount = 0;
    for (const TableRows& table : bench->written) bench->rowCount += table.rows.size();
    view.DatabaseClientSet = nullptr;
    clients.Close();
    database.Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(bench->rowCount);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(bench->rowCount),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// Parameters are numbered from 1. SQLITE_STATIC makes SQLite use the text in place, which holds
// because the values stay in bench->written until the insert has run. An empty value is bound as
// NULL.
void Bind(sqlite3_stmt* statement, int parameter, const Value& value) {
  if (const auto* number = std::get_if<long long>(&value)) {
    sqlite3_bind_int64(statement, parameter, *number);
  } else if (const auto* real = std::get_if<double>(&value)) {
    sqlite3_bind_double(statement, parameter, *real);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    sqlite3_bind_text(statement, parameter, text->c_str(), static_cast<int>(text->size()),
                      SQLITE_STATIC);
  } else {
    sqlite3_bind_null(statement, parameter);
  }
}

struct RowAt {
  std::size_t table;
  std::size_t row;
};

// The writer's rows, return by return, each return's in the tables' order.
std::vector<std::vector<RowAt>> RowsByReturn() {
  std::vector<std::vector<RowAt>> byReturn(kReturns);
  // Going through the tables in the outer loop is what leaves each return's list in table order.
  for (std::size_t t = 0; t < bench->written.size(); ++t) {
    for (std::size_t r = 0; r < bench->written[t].rows.size(); ++r) {
      byReturn.at(bench->written[t].returns[r]).push_back({t, r});
    }
  }
  return byReturn;
}

// A failure marks the benchmark as failed but does not leave the caller, which carries on with its
// next statement.
void Execute(sqlite3* connection, const char* sql, benchmark::State& state) {
  if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(connection));
  }
}

// The writer's rows again, straight into a fresh copy, one transaction per return.
void BM_PreparedInserts(benchmark::State& state) {
  // Happens when a filter on the command line picks only this benchmark.
  if (bench->written.empty()) {
    state.SkipWithError("the writer's benchmark did not run first");
    return;
  }
  const std::vector<std::vector<RowAt>> byReturn = RowsByReturn();
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* connection = nullptr;
    sqlite3_open(bench->FreshCopy().c_str(), &connection);
    std::vector<sqlite3_stmt*> inserts;
    for (const TableRows& table : bench->written) {
      std::string placeholders;
      // Three columns give "?, ?, ?". With no column list the INSERT takes values in the table's
      // own order, which is the order SELECT * read them in.
      for (int c = 0; c < table.columns; ++c) placeholders += c == 0 ? "?" : ", ?";
      sqlite3_stmt* insert = nullptr;
      sqlite3_prepare_v2(connection,
                         ("INSERT INTO [" + table.table + "] VALUES (" + placeholders + ")").c_str(),
                         -1, &insert, nullptr);
      inserts.push_back(insert);
    }
    state.ResumeTiming();
    for (const std::vector<RowAt>& rows : byReturn) {
      Execute(connection, "BEGIN", state);
      for (const RowAt at : rows) {
        const std::vector<Value>& row = bench->written[at.table].rows[at.row];
        sqlite3_stmt* insert = inserts[at.table];
        for (std::size_t c = 0; c < row.size(); ++c) Bind(insert, static_cast<int>(c) + 1, row[c]);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("an insert failed");
        // A statement must be reset before it can be stepped again. Old bindings stay, but each
        // row binds every parameter anew.
        sqlite3_reset(insert);
      }
      Execute(connection, "COMMIT", state);
    }
    state.PauseTiming();
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (sqlite3_stmt* insert : inserts) sqlite3_finalize(insert);
    sqlite3_close(connection);
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(bench->rowCount);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(bench->rowCount),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// One run each: every run stores 1,000 returns into a fresh copy.
BENCHMARK(BM_WriteReturns)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
// Registered second because benchmarks run in the order of registration and this one needs the
// writer's rows.
BENCHMARK(BM_PreparedInserts)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  // Must be set before the QApplication is made, which picks its platform then; a value already in
  // the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Made after the QApplication, since it opens the program's frame, and so destroyed before it.
  Bench setup;
  bench = &setup;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names are built by the library from the registration, so a change to Iterations(1) or
  // UseRealTime() there has to be made here too.
  reporter.PrintRatio("BM_WriteReturns/iterations:1/real_time",
                      "BM_PreparedInserts/iterations:1/real_time");
  benchmark::Shutdown();
  return CloseStandardOutput("database_writer_bench", 0);
}
