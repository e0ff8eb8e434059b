#include "app/recordsets/professional_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/recordsets/recordset_family.h"
#include "app/recordsets/row_layout.h"
#include "platform/dao/database.h"
#include "platform/dao/schema.h"
#include "platform/files/run_folder.h"

namespace {

// The shape of one table: each column of a class once, as a table cannot hold two
// columns of one name while [AccPeriod] binds two of its columns twice.
class TableShape final : public CDaoRecordset {
 public:
  explicit TableShape(CBrelDaoRecordset& row) : m_row(row) {
    m_nFields = recordsets::CountColumns(row.Layout(), recordsets::ColumnRepeats::BindFirstOnly);
  }
  std::string GetDefaultSQL() override { return m_row.GetDefaultSQL(); }
  void DoFieldExchange(CDaoFieldExchange* pFX) override {
    recordsets::ExchangeColumns(m_row, m_row.Layout(), pFX,
                                recordsets::ColumnRepeats::BindFirstOnly);
  }

 private:
  CBrelDaoRecordset& m_row;
};

bool BindsColumn(const CBrelDaoRecordset& row, std::string_view column) {
  for (const recordsets::RowMember& member : row.Layout().members) {
    if (member.column != nullptr && member.column == column) return true;
  }
  return false;
}

// In [Dividend], [OtherDiv] and [CGTAcq] the ID is the parent row's key and ITERNO
// numbers the rows under it, so only the pair is unique; a unique ID alone would refuse
// a holding's second dividend.
void KeyByIdAndIterno(CDaoDatabase& database, std::string_view table) {
  std::string bare(table.substr(1, table.size() - 2));
  database.Execute("DROP INDEX [" + bare + "_ID]; CREATE UNIQUE INDEX [" + bare +
                   "_ID_ITERNO] ON [" + bare + "] ([ID], [ITERNO])");
}

// Only [ID] is the row key, yet a client number must name one client and a partnership
// number one partnership, or two of them would share their rows.
void KeyClientNumbers(CDaoDatabase& database) {
  database.Execute(
      "CREATE UNIQUE INDEX [Client_CLIENTID] ON [Client] ([CLIENTID]); "
      "CREATE UNIQUE INDEX [Partnership_PClientid] ON [Partnership] ([PClientid]); "
      // The importers find a client by tax reference or by reference code, in any case.
      "CREATE INDEX [Client_TAXREF] ON [Client] ([TAXREF] COLLATE NOCASE); "
      "CREATE INDEX [Client_REFCODE] ON [Client] ([REFCODE] COLLATE NOCASE)");
}

// A client's rows are looked up by client number, by the filters that find them
// ("[CLIENTID] = n") and by the duplicate checks. Each lookup reads a handful of rows
// through these instead of the whole table.
void IndexClientRows(CDaoDatabase& database, const CBrelDaoRecordset& row) {
  const std::string_view table = row.Layout().table;
  const std::string bare(table.substr(1, table.size() - 2));
  for (const char* column : {"CLIENTID", "lClientID"}) {
    if (bare == "Client" || !BindsColumn(row, "[" + std::string(column) + "]")) continue;
    database.Execute("CREATE INDEX [" + bare + "_" + column + "] ON [" + bare + "] ([" + column +
                     "])");
  }
}

void CreateTables(CDaoDatabase& database) {
  database.Execute("BEGIN");
  for (const std::unique_ptr<CBrelDaoRecordset>& row : MakeRecordsetFamily(nullptr)) {
    TableShape shape(*row);
    CreateTableFor(database, shape);
    if (BindsColumn(*row, "[ITERNO]")) KeyByIdAndIterno(database, row->Layout().table);
    IndexClientRows(database, *row);
  }
  KeyClientNumbers(database);
  database.Execute("COMMIT");
}

// The description without the ": <path>" that an open adds.
std::string WithoutName(const std::string& description, const std::string& path) {
  const std::string named = ": " + path;
  return description.ends_with(named) ? description.substr(0, description.size() - named.size())
                                      : description;
}

// Gives the finished file at `made` the name `path`, never replacing a file that took
// the name meanwhile.
void GiveName(const std::string& made, const std::string& path) {
  int given = renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
  // A file system whose rename cannot refuse to replace: a link never replaces, and the
  // old name goes with the run folder.
  if (given != 0 && errno == EINVAL) given = link(made.c_str(), path.c_str());
  if (given == 0) return;
  if (errno == EEXIST) throw DatabaseExists(path);
  throw CDaoException(SQLITE_CANTOPEN, std::generic_category().message(errno) + ": " + path);
}

}  // namespace

void CreateProfessionalDatabase(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) throw DatabaseExists(path);
  const std::filesystem::path target(path);
  if (!target.has_filename()) throw CDaoException(SQLITE_CANTOPEN, "No database file named.");
  // Made whole in a run folder beside `path` and only then given the name, so that a
  // run stopped part way leaves nothing under it that could pass for a database.
  const RunFolder folder(target.has_parent_path() ? target.parent_path().string() : ".",
                         target.filename().string());
  if (!folder.IsReady()) {
    throw CDaoException(SQLITE_CANTOPEN, folder.Error().message() + ": " + path);
  }
  const std::string made = folder.Path() + "/" + target.filename().string();
  {
    CDaoDatabase database;
    try {
      database.Create(made);
      CreateTables(database);
    } catch (const CDaoException& error) {
      // The user knows the file only by `path`; the engine's words name no file.
      throw CDaoException(error.ErrorCode(), WithoutName(error.Description(), made) + ": " + path);
    }
  }
  GiveName(made, path);
}
