#include "app/recordsets/professional_database.h"

#include <filesystem>
#include <string_view>

#include "app/recordsets/recordset_family.h"
#include "app/recordsets/row_layout.h"
#include "platform/dao/database.h"
#include "platform/dao/schema.h"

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

}  // namespace

void CreateProfessionalDatabase(const std::string& path) {
  CDaoDatabase database;
  database.Create(path);
  const auto discard = [&] {
    database.Close();
    std::error_code ignored;  // the first failure is the one worth reporting
    std::filesystem::remove(path, ignored);
  };
  try {
    CreateTables(database);
  } catch (const CDaoException& error) {
    discard();
    // The engine's words ("database or disk is full") name no file.
    throw CDaoException(error.ErrorCode(), error.Description() + ": " + path);
  } catch (...) {
    discard();
    throw;
  }
}
