#pragma once
// A record set over one table, as a dynaset: it keeps the row ids of the table's
// rows in order and reads the current row, fresh, into the members that its
// DoFieldExchange binds. Derived classes name the table and bind the columns.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/currency.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/database.h"
#include "platform/dao/date_time.h"
#include "platform/dao/field_exchange.h"
#include "platform/win/types.h"

constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;
constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;

class CDaoRecordset {
 public:
  // A set made on no database is a plain row image until it is opened; Open then
  // opens GetDefaultDBName() for it.
  explicit CDaoRecordset(CDaoDatabase* database = nullptr);
  virtual ~CDaoRecordset();
  CDaoRecordset(const CDaoRecordset&) = delete;
  CDaoRecordset& operator=(const CDaoRecordset&) = delete;

  virtual std::string GetDefaultDBName();  // "" unless overridden
  // A table name, "[Client]", or a SELECT statement.
  virtual std::string GetDefaultSQL() = 0;
  virtual void DoFieldExchange(CDaoFieldExchange* pFX) = 0;

  // Opens on the given table name or SELECT, else on GetDefaultSQL(), and makes
  // the first row current. A snapshot, and a set opened on a SELECT, are read-only.
  void Open(int openType = AFX_DAO_USE_DEFAULT_TYPE, const char* sql = nullptr);
  // Drops a pending AddNew or Edit. The members keep their values.
  void Close();
  BOOL IsOpen() const;
  // Reads the set's rows again, as opened, and makes the first row current; rows added
  // since it was opened are in it.
  void Requery();

  // Both are TRUE on an empty set.
  BOOL IsBOF() const;
  BOOL IsEOF() const;
  // Each drops a pending AddNew or Edit and loads the row it moves to. Moving on
  // from EOF or back from BOF, or to the first or last row of an empty set,
  // throws CDaoException.
  void MoveFirst();
  void MoveNext();
  void MovePrev();
  void MoveLast();
  // Moves to the first row that the SQL condition matches; when none does, the
  // result is FALSE and the set stays where it was.
  BOOL FindFirst(const char* filter);
  long GetRecordCount() const;

  // Clears the members for a new row.
  void AddNew();
  // Starts changing the current row; the members keep their values.
  void Edit();
  // Writes the members of every bound column: a new row goes to the end of the
  // set, and the current row is loaded again. On failure throws CDaoException
  // and stays in AddNew or Edit with the members as they were, so that the
  // caller can change a key and try again.
  void Update();
  // Drops a pending AddNew or Edit and loads the current row again.
  void CancelUpdate();

  CDaoDatabase* m_pDatabase;
  UINT m_nFields = 0;
  int m_nDefaultType = dbOpenDynaset;

 private:
  enum class EditMode { None, AddNew, Edit };

  void OpenSource(int openType, const char* sql);
  void RequireOpen() const;
  void RequireUpdatable() const;
  bool HasCurrentRow() const;
  std::optional<long long> CurrentRowId() const;
  // Reads the row ids of the set, once: a set that is only added to, or searched once,
  // never reads them, which on a large table is most of the cost of opening it.
  void ListRows() const;
  void MoveTo(long position);
  void LoadCurrentRow();
  std::string ColumnList(const char* eachSuffix) const;
  std::string RowEndsSql() const;  // the first and last row ids of the table

  std::unique_ptr<CDaoDatabase> m_ownDatabase;
  std::string m_table;  // in brackets
  int m_openType = dbOpenDynaset;
  std::string m_source;  // what it was opened on: a table name or a SELECT
  bool m_temporaryTable = false;
  bool m_updatable = false;
  std::vector<DfxColumn> m_columns;  // their names in brackets
  std::string m_fetchRowSql;  // reads the bound columns of one row id; empty while closed
  std::string m_insertSql;    // made at the set's first new row
  // The set's rows are those of the table up to m_lastRowAtOpen when it was opened,
  // then those it added. Until they are listed, the current row is m_unlistedRow (the
  // first row, or the one found) and the rows added wait in m_addedUnlisted.
  std::optional<long long> m_lastRowAtOpen;
  mutable bool m_listed = false;
  mutable std::vector<long long> m_rowIds;
  mutable long m_position = 0;
  std::optional<long long> m_unlistedRow;
  std::vector<long long> m_addedUnlisted;
  EditMode m_editMode = EditMode::None;
};
