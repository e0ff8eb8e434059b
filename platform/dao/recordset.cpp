/*
 * Shows a table, or the rows of a SELECT, as a set with one current row whose columns are held in
 * members bound by DoFieldExchange. Opening notes the first and last row ids and loads the first
 * row, if there is one; the full list of ids is read later, by the first call that needs positions
 * or a count. Until then m_unlistedRow says which row is current, afterwards m_rowIds and
 * m_position do, and CurrentRowId hides the difference. AddNew and Edit set a mode, Update writes
 * the members to the table, and moving to another row drops the mode without writing.
 */
#include "platform/dao/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/dao/literal_parameters.h"
#include "platform/dao/sql_name.h"
#include "platform/dao/statement.h"

namespace {

[[noreturn]] void ThrowNoCurrentRecord() {
  throw CDaoException(SQLITE_MISUSE, "No current record.");
}

// Tells a query from a table name by its first word, in any case. At least 7 characters are needed
// so that the one after the word can be read: "SELECT *" passes, while a table named "Selection"
// fails on its second "i".
bool IsSelect(std::string_view sql) {
  std::size_t start = sql.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || sql.size() - start < 7) return false;
  constexpr std::string_view kSelect = "select";
  for (std::size_t i = 0; i < kSelect.size(); ++i) {
    char c = sql[start + i];
    if (c != kSelect[i] && c != kSelect[i] - 'a' + 'A') return false;
  }
  char after = sql[start + kSelect.size()];
  return !std::isalnum(static_cast<unsigned char>(after)) && after != '_';
}

// A SELECT is copied into a temporary table, so that its rows too have row ids.
std::string NewTemporaryTableName() {
  // Shared by all record sets of the process, so that two open on one connection get different
  // tables.
  static int count = 0;
  return "[lomux_select_" + std::to_string(++count) + "]";
}

// Calls `each` with every row id that the SELECT gives. Its literals become parameters
// where they can, so that a search run again with other values is not parsed again.
void ForEachRowId(CDaoDatabase& database, const std::string& select,
                  const std::function<void(long long)>& each) {
  if (const std::optional<dao::LiteralParameters> literals = dao::TakeLiterals(select)) {
    auto statement = database.Prepared(literals->sql);
    literals->Bind(statement->Handle());
    while (statement->Step()) each(statement->ColumnInteger(0));
    return;
  }
  dao::Statement statement(database.Connection(), select);
  while (statement.Step()) each(statement.ColumnInteger(0));
}

}  // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_pDatabase(database) {}

CDaoRecordset::~CDaoRecordset() { Close(); }

std::string CDaoRecordset::GetDefaultDBName() { return ""; }

void CDaoRecordset::Open(int openType, const char* sql) {
  if (IsOpen()) throw CDaoException(SQLITE_MISUSE, "The record set is open already.");
  try {
    OpenSource(openType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : openType, sql);
  } catch (...) {
    // The failure may come after the temporary table or an own database was made; Close undoes
    // whatever part was done.
    Close();
    throw;
  }
}

void CDaoRecordset::OpenSource(int openType, const char* sql) {
  if (openType != dbOpenTable && openType != dbOpenDynaset && openType != dbOpenSnapshot) {
    throw CDaoException(SQLITE_MISUSE, "Unknown record set type " + std::to_string(openType) + ".");
  }
  if (m_pDatabase == nullptr) {
    m_ownDatabase = std::make_unique<CDaoDatabase>();
    m_pDatabase = m_ownDatabase.get();
    m_pDatabase->Open(GetDefaultDBName());
  }
  const std::string source = sql != nullptr ? sql : GetDefaultSQL();
  m_openType = openType;
  m_source = source;
  if (IsSelect(source)) {
    m_table = NewTemporaryTableName();
    m_pDatabase->Execute("CREATE TEMP TABLE " + m_table + " AS " + source);
    // Set after the table exists, so that Close does not drop one whose creation failed.
    m_temporaryTable = true;
    m_updatable = false;
  } else {
    m_table = dao::BracketName(source);
    m_updatable = openType != dbOpenSnapshot;
  }
  m_columns = dao::DescribeColumns(*this);
  // In brackets once: every statement of the set lists them.
  for (DfxColumn& column : m_columns) dao::BracketNameInPlace(column.name);
  // Being non-empty, this string also marks the set as open.
  m_fetchRowSql = "SELECT " + ColumnList("") + " FROM " + m_table + " WHERE rowid = ?";
  // Prepared now, so that a column the table lacks fails the opening.
  m_pDatabase->Prepared(m_fetchRowSql);
  {
    auto ends = m_pDatabase->Prepared(RowEndsSql());
    // An empty table still gives one row, with NULL in it, and then both members stay empty. Row
    // ids 3, 5 and 9 make 3 the current row and 9 the last.
    if (ends->Step() && sqlite3_column_type(ends->Handle(), 0) != SQLITE_NULL) {
      m_unlistedRow = ends->ColumnInteger(0);
      m_lastRowAtOpen = ends->ColumnInteger(1);
    }
  }
  m_pDatabase->m_openSets.push_back(this);
  if (HasCurrentRow()) LoadCurrentRow();
}

// Works on a closed or partly opened set too, as Open needs after a failure. The bound members
// keep their last values.
void CDaoRecordset::Close() {
  if (IsOpen()) std::erase(m_pDatabase->m_openSets, this);
  if (m_temporaryTable && m_pDatabase->IsOpen()) {
    // Its name is never used again: nothing about it is worth keeping prepared.
    m_pDatabase->UnprepareAbout(m_table);
    // Not worth a failure: a temporary table goes with the connection anyway.
    sqlite3_exec(m_pDatabase->Connection(), ("DROP TABLE temp." + m_table).c_str(), nullptr,
                 nullptr, nullptr);
  }
  m_fetchRowSql.clear();
  m_insertSql.clear();
  m_temporaryTable = false;
  m_table.clear();
  m_updatable = false;
  m_columns.clear();
  m_lastRowAtOpen.reset();
  m_listed = false;
  m_rowIds.clear();
  m_position = 0;
  m_unlistedRow.reset();
  m_addedUnlisted.clear();
  m_editMode = EditMode::None;
  // This comes last, since dropping the table needs the connection. With m_pDatabase null again,
  // the next Open makes a new database object.
  if (m_ownDatabase != nullptr) {
    m_pDatabase = nullptr;
    m_ownDatabase.reset();
  }
}

// A SELECT runs again into a new table, the row limits are read again and the first row becomes
// current. When reopening fails, the set is left closed.
void CDaoRecordset::Requery() {
  RequireOpen();
  const int openType = m_openType;
  const std::string source = m_source;
  Close();
  Open(openType, source.c_str());
}

BOOL CDaoRecordset::IsOpen() const { return !m_fetchRowSql.empty(); }

BOOL CDaoRecordset::IsBOF() const {
  RequireOpen();
  ListRows();
  return m_rowIds.empty() || m_position < 0;
}

BOOL CDaoRecordset::IsEOF() const {
  RequireOpen();
  ListRows();
  return m_rowIds.empty() || m_position >= static_cast<long>(m_rowIds.size());
}

void CDaoRecordset::MoveFirst() {
  RequireOpen();
  ListRows();
  if (m_rowIds.empty()) ThrowNoCurrentRecord();
  MoveTo(0);
}

void CDaoRecordset::MoveLast() {
  RequireOpen();
  ListRows();
  if (m_rowIds.empty()) ThrowNoCurrentRecord();
  MoveTo(static_cast<long>(m_rowIds.size()) - 1);
}

// From the last of 3 rows, position 2, this moves to 3: IsEOF becomes true and the members keep
// the last row. A further call throws.
void CDaoRecordset::MoveNext() {
  if (IsEOF()) ThrowNoCurrentRecord();
  MoveTo(m_position + 1);
}

void CDaoRecordset::MovePrev() {
  if (IsBOF()) ThrowNoCurrentRecord();
  MoveTo(m_position - 1);
}

BOOL CDaoRecordset::FindFirst(const char* filter) {
  RequireOpen();
  if (filter == nullptr) throw CDaoException(SQLITE_MISUSE, "FindFirst needs a filter.");
  // The quick search stops at the last row id known at opening and could miss rows added through
  // this set, so a set that has any is listed instead.
  if (!m_listed && m_addedUnlisted.empty()) {
    // Only rows of the table at opening belong to the set: the first of them found in
    // row order is where a listed set would move.
    std::optional<long long> found;
    // For the filter "[ID] = 7" and a last row of 9, the conditions reach the engine as "([ID] =
    // ?1) AND rowid <= ?2". The parentheses keep an OR in the filter from getting past the row
    // limit. A table that was empty at opening gets "AND 0", which matches nothing.
    ForEachRowId(*m_pDatabase,
                 "SELECT rowid FROM " + m_table + " WHERE (" + filter + ") AND rowid <= " +
                     std::to_string(m_lastRowAtOpen.value_or(0)) +
                     (m_lastRowAtOpen ? "" : " AND 0") + " ORDER BY rowid LIMIT 1",
                 [&found](long long rowId) { found = rowId; });
    if (!found) return FALSE;
    m_editMode = EditMode::None;
    m_unlistedRow = found;
    LoadCurrentRow();
    return TRUE;
  }
  ListRows();
  std::vector<long long> matches;
  ForEachRowId(*m_pDatabase, "SELECT rowid FROM " + m_table + " WHERE (" + filter + ")",
               [&matches](long long rowId) { matches.push_back(rowId); });
  if (matches.empty()) return FALSE;
  // Sorted for binary_search. The loop then follows the set's own order, in which added rows come
  // last, and passes over matches that are not in the set.
  std::sort(matches.begin(), matches.end());
  for (std::size_t i = 0; i < m_rowIds.size(); ++i) {
    if (std::binary_search(matches.begin(), matches.end(), m_rowIds[i])) {
      MoveTo(static_cast<long>(i));
      return TRUE;
    }
  }
  return FALSE;
}

long CDaoRecordset::GetRecordCount() const {
  RequireOpen();
  ListRows();
  return static_cast<long>(m_rowIds.size());
}

void CDaoRecordset::AddNew() {
  RequireUpdatable();
  CDaoFieldExchange exchange(CDaoFieldExchange::Operation::Clear);
  DoFieldExchange(&exchange);
  m_editMode = EditMode::AddNew;
}

// The members are not read again, so what was changed in them before this call is written by
// Update too.
void CDaoRecordset::Edit() {
  RequireUpdatable();
  if (!HasCurrentRow()) ThrowNoCurrentRecord();
  m_editMode = EditMode::Edit;
}

void CDaoRecordset::Update() {
  RequireOpen();
  if (m_editMode == EditMode::None) {
    throw CDaoException(SQLITE_MISUSE, "Update without AddNew or Edit.");
  }
  if (m_editMode == EditMode::AddNew && m_insertSql.empty()) {
    std::string placeholders;
    for (std::size_t i = 0; i < m_columns.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    m_insertSql =
        "INSERT INTO " + m_table + " (" + ColumnList("") + ") VALUES (" + placeholders + ")";
  }
  {
    auto statement = m_pDatabase->Prepared(
        m_editMode == EditMode::AddNew
            ? m_insertSql
            : "UPDATE " + m_table + " SET " + ColumnList(" = ?") + " WHERE rowid = ?");
    CDaoFieldExchange exchange(CDaoFieldExchange::Operation::Store, statement->Handle());
    DoFieldExchange(&exchange);
    if (m_editMode == EditMode::Edit) {
      // With 2 columns the SET list takes parameters 1 and 2, and the row id is 3.
      sqlite3_bind_int64(statement->Handle(), static_cast<int>(m_columns.size()) + 1,
                         *CurrentRowId());
    }
    statement->Step();
  }
  if (m_editMode == EditMode::AddNew) {
    const long long added = sqlite3_last_insert_rowid(m_pDatabase->Connection());
    if (m_listed) {
      m_rowIds.push_back(added);
    } else {
      // A set that was empty has its first row now, as a listed one would.
      if (!m_unlistedRow) m_unlistedRow = added;
      m_addedUnlisted.push_back(added);
    }
  }
  m_editMode = EditMode::None;
  // After AddNew this brings back the row that was current before: the new row becomes current
  // only in a set that was empty.
  if (HasCurrentRow()) LoadCurrentRow();
}

void CDaoRecordset::CancelUpdate() {
  RequireOpen();
  if (m_editMode == EditMode::None) return;
  m_editMode = EditMode::None;
  if (HasCurrentRow()) LoadCurrentRow();
}

void CDaoRecordset::RequireOpen() const {
  if (!IsOpen()) throw CDaoException(SQLITE_MISUSE, "The record set is not open.");
}

void CDaoRecordset::RequireUpdatable() const {
  RequireOpen();
  if (!m_updatable) throw CDaoException(SQLITE_READONLY, "The record set is not updatable.");
}

bool CDaoRecordset::HasCurrentRow() const { return CurrentRowId().has_value(); }

std::optional<long long> CDaoRecordset::CurrentRowId() const {
  if (!m_listed) return m_unlistedRow;
  if (m_position < 0 || m_position >= static_cast<long>(m_rowIds.size())) return std::nullopt;
  return m_rowIds[m_position];
}

// Switches the set from m_unlistedRow to m_rowIds and m_position, once for each opening. Rows
// added meanwhile go to the end, where Update also puts them in a listed set.
void CDaoRecordset::ListRows() const {
  if (m_listed) return;
  if (m_lastRowAtOpen) {
    ForEachRowId(*m_pDatabase,
                 "SELECT rowid FROM " + m_table + " WHERE rowid <= " +
                     std::to_string(*m_lastRowAtOpen) + " ORDER BY rowid",
                 [this](long long rowId) { m_rowIds.push_back(rowId); });
  }
  m_rowIds.insert(m_rowIds.end(), m_addedUnlisted.begin(), m_addedUnlisted.end());
  // Ids 3, 5 and 9 with row 5 current give position 1. The 0 from value_or could be a real row id,
  // so m_unlistedRow is tested again below.
  const auto current = std::find(m_rowIds.begin(), m_rowIds.end(), m_unlistedRow.value_or(0));
  m_position = m_unlistedRow && current != m_rowIds.end()
                   ? static_cast<long>(current - m_rowIds.begin())
                   : 0;
  m_listed = true;
}

// The position may be -1 or one past the last row; then nothing is loaded and the members keep
// their values.
void CDaoRecordset::MoveTo(long position) {
  ListRows();
  m_editMode = EditMode::None;
  m_position = position;
  if (HasCurrentRow()) LoadCurrentRow();
}

// Needs a current row, which each caller makes sure of first.
void CDaoRecordset::LoadCurrentRow() {
  auto fetch = m_pDatabase->Prepared(m_fetchRowSql);
  sqlite3_bind_int64(fetch->Handle(), 1, *CurrentRowId());
  if (!fetch->Step()) {
    throw CDaoException(SQLITE_NOTFOUND, "The current record has been deleted.");
  }
  CDaoFieldExchange exchange(CDaoFieldExchange::Operation::Load, fetch->Handle());
  DoFieldExchange(&exchange);
}

// Each in its own query: the engine reads a lone min() or max() from the end of the
// table, but both together from every row.
std::string CDaoRecordset::RowEndsSql() const {
  return "SELECT (SELECT min(rowid) FROM " + m_table + "), (SELECT max(rowid) FROM " + m_table +
         ")";
}

// Keeps the order of the bindings, which Load and Store count on: the suffix " = ?" gives "[A] =
// ?, [B] = ?" and "" gives "[A], [B]".
std::string CDaoRecordset::ColumnList(const char* eachSuffix) const {
  std::string list;
  for (const DfxColumn& column : m_columns) {
    if (!list.empty()) list += ", ";
    list += column.name;
    list += eachSuffix;
  }
  return list;
}
